// The three pages of the adult options sheet: preferences, the Stepple ladders of the
// activities, and the users of the product's own list.
//
// A page is set up the first time it is shown (the preferences page at once); the sheet asks
// Exists() before it reads one. Pages keep their values in plain members and move them to and
// from their controls with ShowValues and ReadValues.
#pragma once

#include "kit/game_block.h"
#include "platform/device_mode.h"
#include "shell/adult_values.h"

#include <QWidget>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CBitmapSlider;
class CTickSlider;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
struct PrinterChoice;

// What the pages ask of the sheet that holds them; the sheet (shell/adult_sheet.h) implements it.
class AdultPagesHost {
public:
    // The signed-in user's block as the sheet holds it, and a change to it.
    virtual GameBlock LiveBlock() const = 0;
    virtual void SetLiveBlock(const GameBlock& block) = 0;
    // The printer of the preferences copy; print setup's choice goes into the copy at once.
    virtual const platform::DeviceModeBytes& PrinterSettings() const = 0;
    virtual void SetPrinter(const PrinterChoice& choice) = 0;
    // Whether the activity page holds or shows this user's ladders.
    virtual bool ActivityPageHolds(const std::string& name) const = 0;
    // The users page changed the list.
    virtual void UsersChanged() = 0;

protected:
    ~AdultPagesHost() = default;
};

class CPagePreferences : public QWidget {
    Q_OBJECT
public:
    // childDesktop: the exit and switch choices are the launcher's and not on the page.
    CPagePreferences(AdultPagesHost& sheet, bool childDesktop);

    void ShowValues();
    void ReadValues();

    PreferenceValues m_values;

private:
    void OnUseSystemVolume();
    void OnOwnVolume();
    void OnSliderChanged(int position);
    void OnSliderUpDown();
    void OnSwitchOptions();
    void OnPrintSetup();
    void EnableButtons();

    AdultPagesHost& m_sheet;
    bool m_childDesktop;
    QRadioButton* m_systemVolume;
    QRadioButton* m_ownVolume;
    CTickSlider* m_volume;
    std::array<QRadioButton*, 2> m_exit{};
    std::array<QRadioButton*, 2> m_saving{};
    std::array<QRadioButton*, 2> m_switch{};
    std::array<QRadioButton*, 3> m_printer{};
    QPushButton* m_options;
    QPushButton* m_printSetup;
};

class CPageActivitySettings : public QWidget {
    Q_OBJECT
public:
    // Where the users shown come from: the product's own list, the child-desktop launcher
    // (only the signed-in child, who alone can be changed) or the network launcher's roster.
    enum class UserSource { OwnList, ChildDesktop, Roster };

    CPageActivitySettings(AdultPagesHost& sheet, UserSource source);

    bool Exists() const { return m_exists; }
    // The ladders and check boxes as levels and flags.
    LadderValues ReadLadders() const;
    void ShowLadders(const LadderValues& ladders);
    // Play or Quit: every user's edited ladders into their block (the signed-in user's into the
    // live block too) and their file.
    void Commit();
    // Another user than the signed-in one has been shown.
    bool Switched() const { return m_switched; }
    // Users whose ladders the page holds or shows, besides the signed-in user: the users page
    // must not rename or remove them while the sheet is open.
    bool HoldsUser(const std::string& name) const;
    const std::string& SignedInUser() const { return m_signedIn; }
    // The users page changed the list: the combo is filled again when next shown.
    void SetUsersChanged() { m_usersChanged = true; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One user of the combo: a name of the product's list, or a roster entry, told apart by its
    // pupil number (Guest's is 0), so pupils of one name never share their settings.
    struct ShownUser {
        std::string name;
        std::uint16_t pupil{0};
        auto operator<=>(const ShownUser&) const = default;
    };
    // The launcher's signed-in child when the roster has no entry for them.
    static constexpr std::uint16_t kNotInRoster = 0xFFFF;

    void Initialise();
    void FillUsers();
    // The users for the combo, Guest first: the product's list (Guest made when missing), or
    // the roster's pupils.
    std::vector<ShownUser> OwnUsers();
    std::vector<ShownUser> RosterUsers();
    // The roster entry of the launcher's signed-in child: the pupil whose folder the launcher
    // named, else the first of that name; kNotInRoster when none.
    std::uint16_t SignedInPupil(const std::vector<ShownUser>& roster) const;
    // A roster pupil's folder; nothing for Guest, who has none.
    static std::optional<std::string> PupilFolder(std::uint16_t pupil);
    void OnUserChanged(int index);
    void OnApplyToAll();
    void OnTopics(std::size_t ladder);
    LadderValues StoredLadders(const ShownUser& user) const;
    // Ladders into the user's block and file (the live block for the signed-in user).
    void StoreLadders(const ShownUser& user, const LadderValues& ladders);

    AdultPagesHost& m_sheet;
    UserSource m_source;
    bool m_exists{false};
    bool m_switched{false};
    bool m_usersChanged{false};
    std::string m_signedIn;
    ShownUser m_signedInUser;
    ShownUser m_shown;
    std::vector<ShownUser> m_choices; // the combo's users, in its order
    std::map<ShownUser, LadderValues> m_pending;
    std::array<CBitmapSlider*, 4> m_ladders{};
    QComboBox* m_users;
    QCheckBox* m_remember;
    QCheckBox* m_access;
    QPushButton* m_applyAll;
    std::uint32_t m_reservedA{1};
};

class CPageUserNames : public QWidget {
    Q_OBJECT
public:
    CPageUserNames(AdultPagesHost& sheet, bool launcher);

    bool Exists() const { return m_exists; }
    void ShowValues();
    void ReadValues();

    std::int32_t m_selfAdd{1};

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillUserList();
    void OnAdd();
    void OnRename();
    void OnRemove();
    std::vector<std::string> Names() const;
    // The selected user when they may get a new name or be removed; otherwise the message why
    // not (guestMessage for Guest, protectedMessage with the name for a protected user).
    std::optional<std::string> ChangeableSelection(std::uint32_t guestMessage,
                                                   std::uint32_t protectedMessage,
                                                   std::uint32_t icon);
    // The signed-in user, or one the activity page holds: neither may be renamed or removed.
    bool Protected(const std::string& name) const;
    void InsertSorted(const std::string& name);

    AdultPagesHost& m_sheet;
    bool m_launcher;
    bool m_exists{false};
    std::string m_signedIn;
    QListWidget* m_list{nullptr};
    QPushButton* m_add{nullptr};
    QCheckBox* m_selfAddCheck{nullptr};
};

// The adult options sheet: the preferences, Stepple and users pages, with its own row of
// buttons ("&Quit", "&Help", "Cre&dits", "&Play").
//
// The sheet edits the game title's copy of the preferences and the current user's game block,
// and writes only when the adult presses "&Play" or "&Quit": Escape and the close box leave
// every record and file as it was. (The users page's additions, new names and removals, and a
// confirmed "Apply Settings To All Users", take effect at once.)
#pragma once

#include "engine/prefs.h"
#include "shell/adult_dialogs.h"
#include "shell/adult_pages.h"
#include "shell/adult_values.h"
#include "shell/game_block.h"

#include <QDialog>
#include <string>

class QTabWidget;

class CAdultSheet : public QDialog, public AdultPagesHost {
    Q_OBJECT
public:
    static constexpr int kPlay = 1;
    static constexpr int kQuit = 1134;
    static constexpr int kCancel = 2;

    // launcher: users come from a launcher; childDesktop: that launcher is the child desktop.
    CAdultSheet(bool launcher, bool childDesktop, QWidget* parent = nullptr);
    ~CAdultSheet() override;

    // The game title's preferences copy and the current user's live block (32 bytes); both
    // stay the caller's. Shows them on the pages.
    void SetRecords(CPrefs::Image* record, std::uint8_t* liveBlock);

    // Runs the sheet: kPlay, kQuit or kCancel.
    int Run();

    CPagePreferences& Preferences() const { return *m_preferences; }
    CPageActivitySettings& Activities() const { return *m_activities; }
    CPageUserNames& Users() const { return *m_users; }
    QTabWidget& Tabs() const { return *m_tabs; }

    // ---- For the pages ----
    GameBlock LiveBlock() const override;
    void SetLiveBlock(const GameBlock& block) override;
    const platform::DeviceModeBytes& PrinterSettings() const override;
    void SetPrinter(const PrinterChoice& choice) override;
    bool ActivityPageHolds(const std::string& name) const override;
    void UsersChanged() override;

    void reject() override;

private:
    void Commit(int result);
    // Opens the help page with the desktop's program for it; says so in a message box when
    // the page is missing or no program opens it.
    void OnHelp();
    void ShowHelpProblem(const std::string& text);
    void OnCredits();

    bool m_launcher;
    PrefsRecord m_record;
    CPrefs::Image* m_recordImage{nullptr};
    std::uint8_t* m_liveBlock{nullptr};
    QTabWidget* m_tabs;
    CPagePreferences* m_preferences;
    CPageActivitySettings* m_activities;
    CPageUserNames* m_users;
};

// Builds and runs the sheet over the game title's records. Without a desktop (no Qt
// application) nothing is shown and the answer is kCancel.
int RunAdultSheet(CPrefs::Image& record, std::uint8_t* liveBlock, bool launcher, bool childDesktop);

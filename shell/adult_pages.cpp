/*
 * Puts the adult options on three pages: preferences, the Stepple ladders of each user, and the
 * list of users. The pages share state through their host sheet, which holds the printer settings
 * and the signed-in user's live game block. Preferences move between m_values and the controls
 * through ShowValues and ReadValues. The ladders page keeps unsaved edits per user in m_pending
 * until Commit writes them, while the users page changes the user files at once and then tells the
 * sheet. The last two pages fill themselves when first shown, and a user whose ladders are still
 * held can be neither renamed nor removed.
 */
#include "shell/adult_pages.h"

#include "engine/game_calls.h"
#include "engine/launcher_user.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "shell/adult_controls.h"
#include "shell/adult_dialogs.h"
#include "shell/brel_app.h"
#include "shell/game_block.h"
#include "shell/stepple_ladders.h"
#include "shell/string_table.h"
#include "shell/users.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The sample played when the user picks a volume, so that they hear how loud it is.
constexpr int kVolumeSound = 575;
// The network launcher's user name, and a folder, with their NULs.
constexpr std::size_t kRosterNameSize = 33;
constexpr std::size_t kFolderSize = 1024;
// CBitmapSlider takes the track's height less 6, so 18 stands for a track 24 pixels high.
constexpr int kLadderHeight = 18;

QRadioButton* Radio(const char* text, const char* id, QWidget* parent) {
    auto* button = new QRadioButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromUtf8(id));
    return button;
}

// A group box holding one radio group, its buttons one under the other.
template <std::size_t N>
QGroupBox* RadioGroup(const char* caption, std::array<QRadioButton*, N>& buttons,
                      const std::array<std::pair<const char*, const char*>, N>& items,
                      QWidget* parent) {
    // A button's place in items is the number of its choice: the first is 0, the second 1. Check
    // and Checked use the same index, so changing the order of the captions changes what a stored
    // value means.
    auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
    auto* layout = new QVBoxLayout(group);
    // Makes the buttons exclude one another as a group of their own. It belongs to the box and
    // goes with it.
    auto* exclusive = new QButtonGroup(group);
    for (std::size_t i = 0; i < N; ++i) {
        buttons[i] = Radio(items[i].first, items[i].second, group);
        exclusive->addButton(buttons[i]);
        layout->addWidget(buttons[i]);
    }
    return group;
}

// Checks the button whose index is the choice; the exclusive group clears the one checked before.
// A number with no button leaves the selection as it was, because the checked button of such a
// group cannot be cleared by itself. Null entries are passed over, for groups the page did not
// build.
template <std::size_t N> void Check(std::array<QRadioButton*, N>& buttons, int choice) {
    for (std::size_t i = 0; i < N; ++i) {
        if (buttons[i] != nullptr) {
            buttons[i]->setChecked(static_cast<int>(i) == choice);
        }
    }
}

// Gives the index of the checked button. When none is checked, or the group was not built, the
// caller gets its own value back, so a stored setting is not overwritten by a missing control.
template <std::size_t N> int Checked(const std::array<QRadioButton*, N>& buttons, int otherwise) {
    for (std::size_t i = 0; i < N; ++i) {
        if (buttons[i] != nullptr && buttons[i]->isChecked()) {
            return static_cast<int>(i);
        }
    }
    return otherwise;
}

// The guest's name comes from the string table, and the comparison minds case.
bool IsGuest(const std::string& name) {
    return name == LoadStringResource(strings::kGuestName).value_or("Guest");
}

void Tell(const std::string& text, std::uint32_t icon) {
    platform::MessageBox(platform::kNoWindow, text,
                         LoadStringResource(strings::kProductTitle).value_or(""),
                         platform::MB_OK | icon);
}

// The block stored in a folder's preferences file; the defaults when it holds none.
GameBlock ReadBlockAt(const std::string& folder) {
    // The buffer starts as a default block, so FromBytes gets a whole block even when the read
    // writes nothing into it.
    GameBlock::Bytes bytes = GameBlock{}.ToBytes();
    ReadGameBlockAt(folder.c_str(), bytes.data(), static_cast<std::int16_t>(bytes.size()));
    return GameBlock::FromBytes(bytes.data());
}

void ShowFileError() {
    platform::MessageBox(platform::kNoWindow,
                         "Could neither create a path for the user, nor create a public "
                         "directory.\nCould not add user",
                         "File Error", platform::MB_OK | platform::MB_ICONINFORMATION);
}

void ShowRenameError() {
    platform::MessageBox(platform::kNoWindow,
                         "Could not write the user's new name.\nThe user keeps the old name.",
                         "File Error", platform::MB_OK | platform::MB_ICONINFORMATION);
}

// Guest first, then the others in order ignoring case.
bool ListsBefore(const std::string& a, const std::string& b) {
    // The guest rule decides only when exactly one of the two is Guest. Two equal names compare as
    // not before each other, which the sort and the binary search that use this function both
    // need.
    if (IsGuest(a) != IsGuest(b)) {
        return IsGuest(a);
    }
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
}

} // namespace

// ---- CPagePreferences ----

CPagePreferences::CPagePreferences(AdultPagesHost& sheet, bool childDesktop)
    : m_sheet(sheet), m_childDesktop(childDesktop) {
    setObjectName(QStringLiteral("Preferences"));
    auto* layout = new QGridLayout(this);

    auto* sound = new QGroupBox(QStringLiteral("Sound Volume"), this);
    auto* soundLayout = new QGridLayout(sound);
    auto* volumeGroup = new QButtonGroup(sound);
    m_systemVolume = Radio("Use System Volume", "1032", sound);
    m_ownVolume = Radio("", "1033", sound);
    volumeGroup->addButton(m_systemVolume);
    volumeGroup->addButton(m_ownVolume);
    m_volume = new CTickSlider(sound);
    m_volume->setObjectName(QStringLiteral("1007"));
    m_volume->setFixedSize(260, 30);
    soundLayout->addWidget(m_systemVolume, 0, 0, 1, 2);
    soundLayout->addWidget(m_ownVolume, 1, 0);
    soundLayout->addWidget(m_volume, 1, 1);
    layout->addWidget(sound, 0, 0);

    const char* exitCaption = "Exit Tallisk";
    const char* switchCaption = "Single Switch Input";
    if (childDesktop) {
        // On the child desktop these two settings are shown as a line of text only. No radio
        // buttons are made for them, so ReadValues leaves their values alone.
        for (const auto& [caption, id] :
             {std::pair{exitCaption, "1066"}, std::pair{switchCaption, "1065"}}) {
            auto* group = new QGroupBox(QString::fromUtf8(caption), this);
            auto* text = new QLabel(QStringLiteral("Current Settings Taken From Zorblat"), group);
            text->setObjectName(QString::fromUtf8(id));
            (new QVBoxLayout(group))->addWidget(text);
            // This compares pointers, not text. It works because the pair carries the very pointer
            // held in exitCaption; a second literal with the same words would not do.
            layout->addWidget(group, caption == exitCaption ? 1 : 2, 0);
        }
        // Null tells EnableButtons that there is no options button here.
        m_options = nullptr;
    } else {
        layout->addWidget(RadioGroup<2>(exitCaption, m_exit,
                                        {{{"Allow Exit", "1002"}, {"Don't Allow Exit", "1003"}}},
                                        this),
                          1, 0);
        QGroupBox* scanning =
            RadioGroup<2>(switchCaption, m_switch, {{{"On", "1004"}, {"Off", "1005"}}}, this);
        m_options = new QPushButton(QStringLiteral("&Options..."), scanning);
        m_options->setObjectName(QStringLiteral("1006"));
        scanning->layout()->addWidget(m_options);
        layout->addWidget(scanning, 2, 0);
        // Index 0 is "On" and 1 is "Off"; the options button follows the click at once, without
        // waiting for ReadValues.
        connect(m_switch[0], &QRadioButton::clicked, this, [this] { m_options->setEnabled(true); });
        connect(m_switch[1], &QRadioButton::clicked, this,
                [this] { m_options->setEnabled(false); });
        connect(m_options, &QPushButton::clicked, this, &CPagePreferences::OnSwitchOptions);
    }
    layout->addWidget(RadioGroup<2>("Save Work", m_saving,
                                    {{{"Allow Saving", "1056"}, {"Don't Allow Saving", "1057"}}},
                                    this),
                      0, 1);
    QGroupBox* printing = RadioGroup<3>(
        childDesktop ? "Printing" : "Printer", m_printer,
        {{{"Color/Grayscale", "1082"}, {"B/W \"Coloring Book\"", "1083"}, {"Off", "1068"}}}, this);
    m_printSetup = new QPushButton(QStringLiteral("Print &Setup..."), printing);
    m_printSetup->setObjectName(QStringLiteral("1059"));
    printing->layout()->addWidget(m_printSetup);
    layout->addWidget(printing, 1, 1, 2, 1);

    // The radio buttons are tied by clicked, which Qt sends for the user's clicks but not for
    // setChecked. ShowValues can therefore set them without running these slots and playing a
    // sound.
    connect(m_systemVolume, &QRadioButton::clicked, this, &CPagePreferences::OnUseSystemVolume);
    connect(m_ownVolume, &QRadioButton::clicked, this, &CPagePreferences::OnOwnVolume);
    connect(m_volume, &CTickSlider::positionChanged, this, &CPagePreferences::OnSliderChanged);
    connect(m_volume, &CTickSlider::upDownPressed, this, &CPagePreferences::OnSliderUpDown);
    // The first two choices print and the third is "Off", so only the last one turns the setup
    // button off.
    for (std::size_t i = 0; i < 2; ++i) {
        connect(m_printer[i], &QRadioButton::clicked, this,
                [this] { m_printSetup->setEnabled(true); });
    }
    connect(m_printer[2], &QRadioButton::clicked, this,
            [this] { m_printSetup->setEnabled(false); });
    connect(m_printSetup, &QPushButton::clicked, this, &CPagePreferences::OnPrintSetup);

    // Positions 0 to 7 give eight volumes. Notices are asked for here, unlike in the scan options,
    // because OnSliderChanged has to hear of each move.
    m_volume->Create(0, 7, 0, 1, true);
}

// Copies m_values to the controls. The slider shows the stored volume even while the system's
// volume is chosen, but can be moved only with the page's own volume.
void CPagePreferences::ShowValues() {
    Check(m_printer, m_values.printerChoice);
    m_systemVolume->setChecked(m_values.volumeSource == 0);
    m_ownVolume->setChecked(m_values.volumeSource == 1);
    Check(m_saving, m_values.savingChoice);
    Check(m_exit, m_values.exitChoice);
    Check(m_switch, m_values.switchChoice);
    m_volume->SetPos(VolumeToSliderPos(m_values.volume), true);
    m_volume->setEnabled(m_values.volumeSource == 1);
    EnableButtons();
}

// Copies the controls back to m_values. The scan rate and progression are not read here, since
// OnSwitchOptions has already stored them.
void CPagePreferences::ReadValues() {
    m_values.volumeSource = m_ownVolume->isChecked() ? 1 : 0;
    m_values.printerChoice = Checked(m_printer, m_values.printerChoice);
    m_values.savingChoice = Checked(m_saving, m_values.savingChoice);
    // The child desktop has no buttons for these two, so what was loaded stays.
    if (!m_childDesktop) {
        m_values.exitChoice = Checked(m_exit, m_values.exitChoice);
        m_values.switchChoice = Checked(m_switch, m_values.switchChoice);
    }
    // The volume is worked out from the slider's position, so it becomes one of the eight volumes
    // the slider can show.
    m_values.volume = SliderPosToVolume(m_volume->GetPos());
    m_volume->setEnabled(m_values.volumeSource == 1);
}

// Works from m_values and not from the buttons, so the values must be set first. Choice 0 of the
// switch is "On" and choice 2 of the printer is "Off".
void CPagePreferences::EnableButtons() {
    if (m_options != nullptr) {
        m_options->setEnabled(m_values.switchChoice == 0);
    }
    m_printSetup->setEnabled(m_values.printerChoice != 2);
}

void CPagePreferences::OnUseSystemVolume() {
    // The system's volume takes over when the sheet is committed, not before.
    m_volume->setEnabled(false);
    m_values.volumeSource = 0;
}

void CPagePreferences::OnOwnVolume() {
    m_volume->setEnabled(true);
    m_values.volumeSource = 1;
    // The sample is played only when there is a volume control. It uses the volume already stored,
    // as the slider has not moved.
    if (HasVolumeControl() != 0) {
        PlaySoundAtVolume(kVolumeSound, static_cast<std::int16_t>(m_values.volume));
    }
}

// Runs for each change the slider reports, so the user hears the new volume while moving it.
void CPagePreferences::OnSliderChanged(int position) {
    m_values.volume = SliderPosToVolume(position);
    PlaySoundAtVolume(kVolumeSound, static_cast<std::int16_t>(m_values.volume));
}

// Moves the choice and the focus back to the system's volume. Setting the buttons from code sends
// no clicked, so m_values.volumeSource and the slider's state follow only with the next
// ReadValues.
void CPagePreferences::OnSliderUpDown() {
    m_systemVolume->setFocus();
    m_systemVolume->setChecked(true);
    m_ownVolume->setChecked(false);
}

void CPagePreferences::OnSwitchOptions() {
    CSwitchOptionsDlg dialog(m_values.scanProgression, m_values.scanRate, this);
    dialog.exec();
    // Taken over whatever the answer was: the dialog changes these two only on "OK" and otherwise
    // gives back what it was handed.
    m_values.scanProgression = dialog.Progression();
    m_values.scanRate = dialog.Rate();
}

void CPagePreferences::OnPrintSetup() {
    // No choice, from "Cancel" or from a system without printers, leaves the sheet's printer as it
    // is.
    if (const auto choice = RunPrintSetup(m_sheet.PrinterSettings(), this)) {
        m_sheet.SetPrinter(*choice);
    }
}

// ---- CPageActivitySettings ----

CPageActivitySettings::CPageActivitySettings(AdultPagesHost& sheet, UserSource source)
    : m_sheet(sheet), m_source(source), m_signedIn(CBrelApp::GetSettings().Loaded().CurrentUser()) {
    // With a roster the signed-in name comes from the network launcher and replaces the one from
    // the settings. The array starts zeroed, so a read that fills in nothing gives an empty name.
    // The folder is not wanted yet, hence the null and 0.
    if (source == UserSource::Roster) {
        std::array<char, kRosterNameSize> name{};
        ReadNetworkLauncherUser(name.data(), static_cast<std::int32_t>(name.size()), nullptr, 0);
        m_signedIn = name.data();
    }
    setObjectName(QStringLiteral("Stepple"));
    auto* layout = new QVBoxLayout(this);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(new QLabel(QStringLiteral("Current User:"), this));
    m_users = new QComboBox(this);
    m_users->setObjectName(QStringLiteral("1085"));
    userRow->addWidget(m_users, 1);
    layout->addLayout(userRow);

    auto* grid = new QGridLayout;
    static constexpr std::array<const char*, 4> kSliderIds = {"1021", "1022", "1023", "1024"};
    static constexpr std::array<const char*, 4> kTopicsIds = {"1031", "1040", "1074", "1075"};
    // One index ties together the ladder's description, its slider, both object names and its row.
    // The two name tables hold four entries, so a fifth ladder needs a fifth name in each.
    for (std::size_t i = 0; i < Ladders().size(); ++i) {
        const LadderInfo& info = Ladders()[i];
        const int row = static_cast<int>(i);
        grid->addWidget(new QLabel(QString::fromUtf8(info.title), this), row, 0);
        m_ladders[i] = new CBitmapSlider(info.trackPicture, info.trackWidth, kLadderHeight, this);
        m_ladders[i]->setObjectName(QString::fromUtf8(kSliderIds[i]));
        grid->addWidget(m_ladders[i], row, 1);
        auto* topics = new QPushButton(QStringLiteral("Topics"), this);
        topics->setObjectName(QString::fromUtf8(kTopicsIds[i]));
        grid->addWidget(topics, row, 2);
        // The index is captured by value because the loop variable is gone when the button is
        // clicked.
        connect(topics, &QPushButton::clicked, this, [this, i] { OnTopics(i); });
    }
    layout->addLayout(grid);
    m_access = new QCheckBox(QStringLiteral("Allow child access to &Stepple"), this);
    m_access->setObjectName(QStringLiteral("1011"));
    m_remember = new QCheckBox(QStringLiteral("&Remember progress from session to session"), this);
    m_remember->setObjectName(QStringLiteral("1009"));
    m_applyAll = new QPushButton(QStringLiteral("Apply Settings To All &Users"), this);
    m_applyAll->setObjectName(QStringLiteral("1086"));
    layout->addWidget(m_access);
    layout->addWidget(m_remember);
    layout->addWidget(m_applyAll, 0, Qt::AlignRight);
    connect(m_applyAll, &QPushButton::clicked, this, &CPageActivitySettings::OnApplyToAll);
}

// Runs at every showing. The first one builds the contents; later ones fill the combo again only
// if the users have changed since, so a plain switch between pages keeps the edits on view.
void CPageActivitySettings::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_exists) {
        Initialise();
    } else if (m_usersChanged) {
        FillUsers();
    }
}

void CPageActivitySettings::Initialise() {
    // Set before FillUsers runs, because FillUsers keeps the ladders on the page only once this is
    // true.
    m_exists = true;
    for (std::size_t i = 0; i < Ladders().size(); ++i) {
        // The range runs from 1 to steps + 2, so a ladder of 5 steps has positions 1 to 7. It has
        // to be set before ShowLadders moves the slider.
        m_ladders[i]->Create(Ladders()[i].steps, 1);
    }
    m_signedInUser = {m_signedIn, 0};
    if (m_source == UserSource::Roster) {
        // The pupil's number is looked up before anything is shown: users are compared by it, and
        // it decides whose ladders are the live ones.
        m_signedInUser.pupil = SignedInPupil(RosterUsers());
    }
    // The signed-in user's ladders are on the page before the combo is filled: when they are
    // missing from the list, what is kept for them is what they had.
    m_shown = m_signedInUser;
    ShowLadders(StoredLadders(m_shown));
    FillUsers();
}

void CPageActivitySettings::FillUsers() {
    m_usersChanged = false;
    // Clearing, filling and selecting all change the combo's index. Without the block each would
    // run OnUserChanged while the list is half built. The block lasts until this function returns.
    const QSignalBlocker quiet(m_users);
    m_users->clear();
    if (m_source == UserSource::ChildDesktop) {
        // Only the signed-in child is shown, and only they are changed.
        m_applyAll->setEnabled(false);
        // The combo holds this one entry, and OnUserChanged ignores it.
        m_choices = {m_signedInUser};
        m_users->addItem(QString::fromStdString(m_signedIn));
        return;
    }
    const bool roster = m_source == UserSource::Roster;
    // The entries go into the combo in the order of m_choices, so an index in one is an index in
    // the other. OnUserChanged depends on that.
    m_choices = roster ? RosterUsers() : OwnUsers();
    for (const ShownUser& user : m_choices) {
        m_users->addItem(QString::fromStdString(user.name));
    }
    // The shown user is found by their whole name (a roster pupil by their entry), never by a
    // part of the name. A signed-in pupil missing from the roster is shown without an entry.
    const auto found = std::find_if(m_choices.begin(), m_choices.end(), [&](const ShownUser& user) {
        return roster ? user == m_shown : platform::equalsNoCase(user.name, m_shown.name);
    });
    int shown = found == m_choices.end() ? -1 : static_cast<int>(found - m_choices.begin());
    // In a user list, a shown user who is not found gives way to the first entry. Their ladders
    // are put in m_pending before m_shown moves on, since the sliders are about to be overwritten.
    // In a roster the index stays -1 and the combo shows no selection.
    if (shown < 0 && !roster) {
        shown = 0;
        const ShownUser& first = m_choices.front();
        if (first != m_shown && m_exists) {
            m_pending[m_shown] = ReadLadders();
            m_shown = first;
            m_switched = m_switched || m_shown != m_signedInUser;
            ShowLadders(StoredLadders(m_shown));
        }
    }
    m_users->setCurrentIndex(shown);
    // This function runs again whenever the users change. The unique connection keeps one change
    // of user from being handled several times.
    connect(m_users, &QComboBox::currentIndexChanged, this, &CPageActivitySettings::OnUserChanged,
            Qt::UniqueConnection);
}

// Gives the users of the list file in display order. Pupil number 0 marks them all, as they have
// no roster entry and are told apart by name.
std::vector<CPageActivitySettings::ShownUser> CPageActivitySettings::OwnUsers() {
    std::vector<std::string> names;
    for (const UserEntry& entry : ReadUserList(UserListFile())) {
        names.push_back(entry.name);
    }
    const std::string guest = LoadStringResource(strings::kGuestName).value_or("Guest");
    if (std::find(names.begin(), names.end(), guest) == names.end()) {
        // Everyone may play as Guest: a list without Guest gets them back, with a folder.
        UserEntry entry{guest, {}};
        // Zero means that no folder could be made; Guest is then left out and not offered without
        // one.
        if (CreateUserDir(entry, UserListFile()) != 0) {
            names.push_back(guest);
        }
    }
    std::sort(names.begin(), names.end(), ListsBefore);
    std::vector<ShownUser> users;
    for (std::string& name : names) {
        users.push_back({std::move(name), 0});
    }
    return users;
}

std::vector<CPageActivitySettings::ShownUser> CPageActivitySettings::RosterUsers() {
    // A negative count is taken as an empty roster, since it would otherwise become an enormous
    // size for the vector.
    const std::int32_t count = std::max(0, GetRosterCount());
    std::vector<LauncherChildRecord> pupils(static_cast<std::size_t>(count));
    ReadRosterNames(pupils.data(), count);
    std::vector<ShownUser> users;
    for (const LauncherChildRecord& pupil : pupils) {
        // Records without a positive number stand for no pupil and are dropped. 0 has to stay
        // free, because it marks Guest.
        if (pupil.number > 0) {
            users.push_back({pupil.RosterName(), static_cast<std::uint16_t>(pupil.number)});
        }
    }
    // Pupils of one name stay in roster order.
    std::stable_sort(users.begin(), users.end(), [](const ShownUser& a, const ShownUser& b) {
        return ListsBefore(a.name, b.name);
    });
    // Guest goes in after the sort, so this entry is first even if a pupil bears the same name.
    users.insert(users.begin(), {LoadStringResource(strings::kGuestName).value_or("Guest"), 0});
    return users;
}

// Finds the signed-in pupil by folder first, because several pupils may share a name. The name is
// tried only when no folder matches, and then the first pupil of that name is taken. With neither,
// kNotInRoster keeps the user apart from all entries of the roster.
std::uint16_t CPageActivitySettings::SignedInPupil(const std::vector<ShownUser>& roster) const {
    std::array<char, kFolderSize> folder{};
    ReadNetworkLauncherUser(nullptr, 0, folder.data(), static_cast<std::int32_t>(folder.size()));
    std::string launcherFolder = folder.data();
    if (!launcherFolder.empty() && launcherFolder.back() == '\\') {
        launcherFolder.pop_back();
    }
    const auto withFolder = std::find_if(roster.begin(), roster.end(), [&](const ShownUser& user) {
        std::optional<std::string> pupilFolder = PupilFolder(user.pupil);
        // An empty launcher folder matches nobody. Guest has no folder and is passed over here,
        // but can still be found by name below.
        if (!pupilFolder || launcherFolder.empty()) {
            return false;
        }
        if (!pupilFolder->empty() && pupilFolder->back() == '\\') {
            pupilFolder->pop_back();
        }
        return platform::equalsNoCase(*pupilFolder, launcherFolder);
    });
    if (withFolder != roster.end()) {
        return withFolder->pupil;
    }
    const auto withName = std::find_if(roster.begin(), roster.end(), [this](const ShownUser& user) {
        return platform::equalsNoCase(user.name, m_signedIn);
    });
    return withName != roster.end() ? withName->pupil : kNotInRoster;
}

// Gives nothing for Guest (0), for a user outside the roster, and when the folder cannot be found.
// Callers must test for that before they read or write a file.
std::optional<std::string> CPageActivitySettings::PupilFolder(std::uint16_t pupil) {
    std::array<char, kFolderSize> folder{};
    if (pupil == 0 || pupil == kNotInRoster ||
        GetPupilDir(pupil, folder.data(), static_cast<std::int32_t>(folder.size())) == 0) {
        return std::nullopt;
    }
    return std::string(folder.data());
}

// Looks in the order in which values are newest. Edits waiting in m_pending come first, so going
// back to a user shows what was set for them. The signed-in user's values come from the live block
// in memory, and the others' from their files.
LadderValues CPageActivitySettings::StoredLadders(const ShownUser& user) const {
    if (const auto found = m_pending.find(user); found != m_pending.end()) {
        return found->second;
    }
    if (user == m_signedInUser) {
        return BlockToLadders(m_sheet.LiveBlock());
    }
    if (m_source == UserSource::Roster) {
        const auto folder = PupilFolder(user.pupil);
        // A roster user without a folder is shown with the ladders of a default block.
        return BlockToLadders(folder ? ReadBlockAt(*folder) : GameBlock{});
    }
    return BlockToLadders(ReadUserBlock(user.name));
}

LadderValues CPageActivitySettings::ReadLadders() const {
    LadderValues ladders;
    ladders.rememberProgress = m_remember->isChecked() ? 1 : 0;
    // This value has no control on the page. It is carried from ShowLadders to here so that saving
    // does not lose it.
    ladders.reservedA = m_reservedA;
    ladders.ladderAccess = m_access->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < m_ladders.size(); ++i) {
        // Levels and slider positions are numbered differently, and the conversion depends on the
        // ladder's number of steps. ShowLadders does the reverse with the same steps.
        ladders.levels[i] = SliderPosToLevel(Ladders()[i].steps, m_ladders[i]->GetPos());
    }
    return ladders;
}

// Overwrites all the controls. Whoever changes the shown user must first keep the old values with
// ReadLadders.
void CPageActivitySettings::ShowLadders(const LadderValues& ladders) {
    m_remember->setChecked(ladders.rememberProgress != 0);
    m_access->setChecked(ladders.ladderAccess != 0);
    m_reservedA = ladders.reservedA;
    for (std::size_t i = 0; i < m_ladders.size(); ++i) {
        m_ladders[i]->SetPos(LevelToSliderPos(Ladders()[i].steps, ladders.levels[i]), true);
    }
}

void CPageActivitySettings::OnUserChanged(int index) {
    // The combo reports -1 when it has no selection; that and any index past m_choices are
    // ignored.
    if (m_source == UserSource::ChildDesktop || index < 0 ||
        static_cast<std::size_t>(index) >= m_choices.size()) {
        return;
    }
    const ShownUser chosen = m_choices[static_cast<std::size_t>(index)];
    if (chosen == m_shown) {
        return;
    }
    // The order matters: the controls still hold the old user's ladders, so they are kept under
    // the old user before m_shown changes and the new ones are shown.
    m_pending[m_shown] = ReadLadders();
    m_shown = chosen;
    // Once another user than the signed-in one has been chosen this stays true, even after going
    // back.
    m_switched = m_switched || chosen != m_signedInUser;
    ShowLadders(StoredLadders(chosen));
}

// True for the user on view and for those with edits waiting. Pupil numbers are not looked at and
// case is ignored, so a name counts as held if any of these users bears it.
bool CPageActivitySettings::HoldsUser(const std::string& name) const {
    const auto same = [&name](const ShownUser& other) {
        return platform::equalsNoCase(other.name, name);
    };
    return same(m_shown) || std::any_of(m_pending.begin(), m_pending.end(),
                                        [&same](const auto& entry) { return same(entry.first); });
}

// Writes one user's ladders into their whole game block. The block is read first and only the
// ladder part replaced, so the user's other settings survive. Where it is kept depends on the
// user: the live block for the signed-in one, a pupil's folder for a roster, and the user's own
// block otherwise.
void CPageActivitySettings::StoreLadders(const ShownUser& user, const LadderValues& ladders) {
    if (user == m_signedInUser) {
        GameBlock live = m_sheet.LiveBlock();
        LaddersToBlock(ladders, live);
        // WriteUserGame is given only a name, so the changed block is handed to the sheet before
        // the write.
        m_sheet.SetLiveBlock(live);
        WriteUserGame(user.name);
        return;
    }
    if (m_source == UserSource::Roster) {
        // Guest has no pupil folder: nothing is written for them.
        const auto folder = PupilFolder(user.pupil);
        if (!folder) {
            return;
        }
        GameBlock block = ReadBlockAt(*folder);
        LaddersToBlock(ladders, block);
        const GameBlock::Bytes bytes = block.ToBytes();
        WriteGameBlockAt(folder->c_str(), bytes.data(), static_cast<std::int16_t>(bytes.size()));
        return;
    }
    GameBlock block = ReadUserBlock(user.name);
    LaddersToBlock(ladders, block);
    WriteUserBlock(user.name, block);
}

// The user on view is put in with the others first, as their latest edits exist only in the
// controls. The controls hold a user's values only after Initialise, so the page must have been
// shown before this is called.
void CPageActivitySettings::Commit() {
    m_pending[m_shown] = ReadLadders();
    for (const auto& [user, ladders] : m_pending) {
        StoreLadders(user, ladders);
    }
    m_pending.clear();
}

void CPageActivitySettings::OnApplyToAll() {
    if (m_source == UserSource::ChildDesktop) {
        return;
    }
    // The ladders are taken before the question is asked; a "No" leaves everything, including the
    // waiting edits, as it was.
    const LadderValues ladders = ReadLadders();
    CApplyAllDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Every user gets the flags and levels; each keeps their own progress where their level
    // stays, so no child's progress is handed to another.
    if (m_source == UserSource::Roster) {
        for (const ShownUser& pupil : m_choices) {
            StoreLadders(pupil, ladders);
        }
    } else {
        // The list is read from the file again, so the entries written are those it holds now and
        // not those the combo was filled with.
        for (const UserEntry& entry : ReadUserList(UserListFile())) {
            StoreLadders({entry.name, 0}, ladders);
        }
    }
    // Edits still waiting for single users would overwrite the shared settings at the next Commit,
    // so they are dropped.
    m_pending.clear();
}

void CPageActivitySettings::OnTopics(std::size_t ladder) {
    const LadderInfo& info = Ladders()[ladder];
    CSteppleTopicsDlg dialog(
        QString::fromStdString(
            LoadStringResource(static_cast<std::uint32_t>(info.topicsCaption)).value_or("")),
        this, m_ladders[ladder], info.basePicture, info.highlightPicture);
    // The dialog gets one entry per topic, each 1: a ladder with 5 topics on the left and 4 on the
    // right gives nine entries. This comes before exec() because the layout must be ready when the
    // dialog paints.
    dialog.SetTopics(
        info.leftTopics, info.rightTopics,
        std::vector<std::int32_t>(static_cast<std::size_t>(info.leftTopics + info.rightTopics), 1));
    // On "OK" the dialog moves the slider itself, so nothing is read back. As with a move by hand,
    // the new position is saved only by Commit.
    dialog.exec();
}

// ---- CPageUserNames ----

CPageUserNames::CPageUserNames(AdultPagesHost& sheet, bool launcher)
    : m_sheet(sheet), m_launcher(launcher),
      m_signedIn(CBrelApp::GetSettings().Loaded().CurrentUser()) {
    setObjectName(QStringLiteral("Users"));
    auto* layout = new QVBoxLayout(this);
    // Under the launcher the page is a single line of text. The list, the buttons and the check
    // box are not made, so code that can run in this mode has to test for them.
    if (launcher) {
        auto* text =
            new QLabel(QStringLiteral("Use Vornel PLX Class Setup to change the Class List"), this);
        text->setObjectName(QStringLiteral("1066"));
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        return;
    }
    auto* row = new QHBoxLayout;
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1063"));
    row->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    m_add = new QPushButton(QStringLiteral("&Add"), this);
    m_add->setObjectName(QStringLiteral("1152"));
    m_add->setDefault(true);
    auto* rename = new QPushButton(QStringLiteral("&Rename"), this);
    rename->setObjectName(QStringLiteral("1054"));
    auto* remove = new QPushButton(QStringLiteral("R&emove"), this);
    remove->setObjectName(QStringLiteral("1055"));
    buttons->addWidget(m_add);
    buttons->addWidget(rename);
    buttons->addWidget(remove);
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row);
    m_selfAddCheck = new QCheckBox(QStringLiteral("Allow New &Users To Add Themselves"), this);
    m_selfAddCheck->setObjectName(QStringLiteral("1058"));
    layout->addWidget(m_selfAddCheck);
    connect(m_add, &QPushButton::clicked, this, &CPageUserNames::OnAdd);
    connect(rename, &QPushButton::clicked, this, &CPageUserNames::OnRename);
    connect(remove, &QPushButton::clicked, this, &CPageUserNames::OnRemove);
}

// The list is read from the file at the first showing only. After that the page's own actions keep
// it in step with the file.
void CPageUserNames::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_exists) {
        m_exists = true;
        if (!m_launcher) {
            FillUserList();
            ShowValues();
        }
    }
}

void CPageUserNames::ShowValues() {
    if (m_selfAddCheck != nullptr) {
        m_selfAddCheck->setChecked(m_selfAdd != 0);
    }
}

void CPageUserNames::ReadValues() {
    // Before the first showing the box has not yet received the stored value. Reading it then
    // would turn a stored 1 into 0.
    if (m_selfAddCheck != nullptr && m_exists) {
        m_selfAdd = m_selfAddCheck->isChecked() ? 1 : 0;
    }
}

std::vector<std::string> CPageUserNames::Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < m_list->count(); ++i) {
        names.push_back(m_list->item(i)->text().toStdString());
    }
    return names;
}

// The list must already be in ListsBefore order for the binary search. With Guest, Anna, Carl in
// the list, "ben" goes to row 2, between Anna and Carl. The new row also becomes the selected one.
void CPageUserNames::InsertSorted(const std::string& name) {
    const std::vector<std::string> names = Names();
    const auto at = std::upper_bound(names.begin(), names.end(), name, ListsBefore);
    m_list->insertItem(static_cast<int>(at - names.begin()), QString::fromStdString(name));
    m_list->setCurrentRow(static_cast<int>(at - names.begin()));
}

void CPageUserNames::FillUserList() {
    const std::string guest = LoadStringResource(strings::kGuestName).value_or("Guest");
    std::vector<UserEntry> users = ReadUserList(UserListFile());
    // An empty list gets Guest as its first user. If even that fails the error is shown and the
    // page stays empty.
    if (users.empty()) {
        UserEntry entry{guest, {}};
        if (CreateUserDir(entry, UserListFile()) == 0) {
            ShowFileError();
            return;
        }
        users.push_back(entry);
    }
    for (const UserEntry& user : users) {
        InsertSorted(user.name);
    }
    // Each InsertSorted has moved the selection, so it is set once more at the end: to the
    // signed-in user, or to the first row when they are not listed.
    const auto current = m_list->findItems(QString::fromStdString(m_signedIn), Qt::MatchExactly);
    m_list->setCurrentRow(current.isEmpty() ? 0 : m_list->row(current.front()));
    m_add->setEnabled(m_list->count() < static_cast<int>(kMaxUsers));
}

// The signed-in user is in use, and the ladders page may still write to a user it holds. A rename
// or removal in between would leave those ladders without their owner.
bool CPageUserNames::Protected(const std::string& name) const {
    return platform::equalsNoCase(name, m_signedIn) || m_sheet.ActivityPageHolds(name);
}

void CPageUserNames::OnAdd() {
    // The limit is tested again on the click, before a name is asked for that could not be added.
    if (m_list->count() >= static_cast<int>(kMaxUsers)) {
        m_add->setEnabled(false);
        Tell(LoadStringResource(strings::kTooManyUsers).value_or(""), platform::MB_ICONWARNING);
        return;
    }
    CUserNameDlg dialog(
        CUserNameDlg::Kind::Add, Names(),
        [this](const std::string& name) {
            UserEntry entry{name, {}};
            // The folder and the list entry come first and the row on the page after them. A
            // failure therefore leaves the page as it was, and false keeps the dialog open for
            // another name.
            if (CreateUserDir(entry, UserListFile()) == 0) {
                ShowFileError();
                return false;
            }
            InsertSorted(name);
            // Tells the sheet that the set of users is no longer the one its other pages have
            // read.
            m_sheet.UsersChanged();
            return true;
        },
        this);
    dialog.exec();
}

// Gives the selected name if it may be renamed or removed. Otherwise it tells the user why not,
// with the texts and icon of the calling action, and gives nothing. With no row selected it stays
// silent.
std::optional<std::string> CPageUserNames::ChangeableSelection(std::uint32_t guestMessage,
                                                               std::uint32_t protectedMessage,
                                                               std::uint32_t icon) {
    const QListWidgetItem* item = m_list->currentItem();
    if (item == nullptr) {
        return std::nullopt;
    }
    const std::string name = item->text().toStdString();
    // The first row is refused whatever its name, along with any row named Guest.
    if (m_list->row(item) == 0 || IsGuest(name)) {
        Tell(LoadStringResource(guestMessage).value_or(""), icon);
        return std::nullopt;
    }
    if (Protected(name)) {
        Tell(FormatStringResource(protectedMessage, name), icon);
        return std::nullopt;
    }
    return name;
}

void CPageUserNames::OnRename() {
    const auto selected = ChangeableSelection(
        strings::kCannotRenameGuest, strings::kCannotRenameSignedIn, platform::MB_ICONINFORMATION);
    if (!selected) {
        return;
    }
    // A copy of its own, which the commit function below captures by value, so it does not depend
    // on the list item that is deleted after the rename.
    const std::string old = *selected;
    CUserNameDlg dialog(
        CUserNameDlg::Kind::Rename, Names(),
        [this, old](const std::string& name) {
            // Zero means the rename failed; the row is then left alone and the dialog stays open.
            if (RenameUser(old, name, UserListFile()) == 0) {
                ShowRenameError();
                return false;
            }
            // takeItem hands over ownership, so the item has to be deleted. The dialog is modal,
            // so the current row is still the renamed user's. It goes before the new name is
            // inserted, which is then sorted against the other users only.
            delete m_list->takeItem(m_list->currentRow());
            InsertSorted(name);
            m_sheet.UsersChanged();
            return true;
        },
        this);
    dialog.exec();
}

void CPageUserNames::OnRemove() {
    const auto selected = ChangeableSelection(
        strings::kCannotRemoveGuest, strings::kCannotRemoveSignedIn, platform::MB_ICONWARNING);
    if (!selected) {
        return;
    }
    const std::string name = *selected;
    // Anything but a clear yes leaves the user in place.
    if (platform::MessageBox(platform::kNoWindow,
                             FormatStringResource(strings::kConfirmRemove, name),
                             LoadStringResource(strings::kProductTitle).value_or(""),
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) {
        return;
    }
    RemoveUser(name, UserListFile());
    // The row is noted before the item goes, because taking it out moves the selection.
    const int row = m_list->currentRow();
    delete m_list->takeItem(row);
    // The user above is selected next: removing row 3 selects row 2. The first row cannot be
    // removed, so there is one above.
    m_list->setCurrentRow(std::max(0, row - 1));
    // With one user fewer the list is below its limit again, so adding is possible even if it had
    // been turned off.
    m_add->setEnabled(true);
    m_sheet.UsersChanged();
}

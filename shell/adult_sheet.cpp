/*
 * Builds a dialog of three tabbed pages above a row of buttons and carries values between those
 * pages and the caller's records. SetRecords has to run before Run, because Commit writes through
 * the pointers kept there. Preference edits collect in m_record, a private working copy, and reach
 * the caller's image only in Commit; reject ends the dialog without that copy. The pages call back
 * through the host overrides for the live block, the printer and news of user changes.
 */
#include "shell/adult_sheet.h"

#include "engine/game_calls.h"
#include "platform/document.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "shell/adult_pages.h"
#include "shell/string_table.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstring>
#include <filesystem>
#include <string>

CAdultSheet::CAdultSheet(bool launcher, bool childDesktop, QWidget* parent)
    : QDialog(parent), m_launcher(launcher) {
    setWindowTitle(
        QString::fromStdString(LoadStringResource(strings::kAdultOptionsCaption).value_or("")));
    ApplyDialogColors(this);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_preferences = new CPagePreferences(*this, childDesktop);
    using UserSource = CPageActivitySettings::UserSource;
    // Without a launcher the page uses its own list whatever childDesktop says; with one,
    // childDesktop true gives ChildDesktop and false gives Roster.
    m_activities = new CPageActivitySettings(
        *this, !launcher ? UserSource::OwnList
                         : (childDesktop ? UserSource::ChildDesktop : UserSource::Roster));
    m_users = new CPageUserNames(*this, launcher);
    m_tabs->addTab(m_preferences, QStringLiteral("Preferences"));
    m_tabs->addTab(m_activities, QStringLiteral("Stepple"));
    m_tabs->addTab(m_users, QStringLiteral("Users"));
    layout->addWidget(m_tabs);

    auto* row = new QHBoxLayout;
    // Qt makes a dialog's push buttons auto-default, so Enter would press whichever has the focus.
    // Turning that off leaves "&Play" as the one Enter presses. The object names of "&Quit" and
    // "&Play" match the values of kQuit and kPlay.
    const auto button = [this, row](const char* text, const char* id) {
        auto* made = new QPushButton(QString::fromUtf8(text), this);
        made->setObjectName(QString::fromUtf8(id));
        made->setAutoDefault(false);
        row->addWidget(made);
        return made;
    };
    QPushButton* quit = button("&Quit", "1134");
    // Buttons appear in the order they are made; the stretch keeps "&Quit" at the left and pushes
    // the other three to the right.
    row->addStretch();
    QPushButton* help = button("&Help", "57668");
    QPushButton* credits = button("Cre&dits", "1136");
    QPushButton* play = button("&Play", "1");
    play->setDefault(true);
    layout->addLayout(row);
    connect(play, &QPushButton::clicked, this, [this] { Commit(kPlay); });
    connect(quit, &QPushButton::clicked, this, [this] { Commit(kQuit); });
    connect(help, &QPushButton::clicked, this, &CAdultSheet::OnHelp);
    connect(credits, &QPushButton::clicked, this, &CAdultSheet::OnCredits);
}

CAdultSheet::~CAdultSheet() = default;

// Keeps both pointers rather than copies, so the records must outlive the sheet's use of them.
void CAdultSheet::SetRecords(CPrefs::Image* record, std::uint8_t* liveBlock) {
    m_recordImage = record;
    m_liveBlock = liveBlock;
    m_record.Load(*record);
    m_preferences->m_values =
        PrefsToPages(m_record.Fields(), IsPrintingAllowed() != 0, IsColorPrinting() != 0);
    // The self-add value travels with the preferences but is shown on the users page, so it is
    // handed over before that page shows its values. Commit takes it back the same way.
    m_users->m_selfAdd = m_preferences->m_values.selfAdd;
    m_preferences->ShowValues();
    m_users->ShowValues();
}

int CAdultSheet::Run() {
    return exec();
}

GameBlock CAdultSheet::LiveBlock() const {
    return GameBlock::FromBytes(m_liveBlock);
}

// Writes straight into the caller's bytes; unlike the preferences, there is no working copy here
// for reject to drop.
void CAdultSheet::SetLiveBlock(const GameBlock& block) {
    block.ToBytes(m_liveBlock);
}

const platform::DeviceModeBytes& CAdultSheet::PrinterSettings() const {
    return m_record.Fields().m_printerSettings;
}

// Changes only the working record, so a cancelled sheet forgets the printer. The leading :: is
// needed because this member hides the free function of the same name.
void CAdultSheet::SetPrinter(const PrinterChoice& choice) {
    ::SetPrinter(m_record.Fields(), choice.deviceMode.data(), choice.driver, choice.device,
                 choice.port);
}

bool CAdultSheet::ActivityPageHolds(const std::string& name) const {
    return m_activities->Exists() && m_activities->HoldsUser(name);
}

void CAdultSheet::UsersChanged() {
    m_activities->SetUsersChanged();
}

// Qt sends Escape and the close box here. QDialog's own version would answer 0, which is none of
// the sheet's results.
void CAdultSheet::reject() {
    done(kCancel);
}

void CAdultSheet::Commit(int result) {
    m_preferences->ReadValues();
    m_users->ReadValues();
    if (m_activities->Exists()) {
        m_activities->Commit();
        // This comparison must come before PagesToPrefs, which overwrites the old settings: a
        // stored rate of 10 and a page rate of 12 differ here, but would both be 12 afterwards.
        if (m_launcher && ScanSettingsChanged(m_preferences->m_values, m_record.Fields())) {
            platform::MessageBox(platform::kNoWindow,
                                 LoadStringResource(strings::kScanNotice).value_or(""),
                                 LoadStringResource(strings::kProductTitle).value_or(""),
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION);
        }
    }
    // The preferences page's own selfAdd may be out of date, so a copy takes the value from the
    // users page.
    PreferenceValues values = m_preferences->m_values;
    values.selfAdd = m_users->m_selfAdd;
    PagesToPrefs(values, m_record.Fields());
    *m_recordImage = m_record.ToImage();
    if (result == kPlay && m_activities->Exists() && m_activities->Switched()) {
        platform::MessageBox(
            platform::kNoWindow,
            FormatStringResource(strings::kStillSignedIn, m_activities->SignedInUser()),
            LoadStringResource(strings::kProductTitle).value_or(""),
            platform::MB_OK | platform::MB_ICONINFORMATION);
    }
    done(result);
}

void CAdultSheet::OnHelp() {
    // Our help is an HTML document with the help file's stem.
    std::string path = HelpFilePath(GetResourcePath(), "Brel", IsWin95Line() != 0);
    // Both possible endings, "4.HLP" and "3.HLP", finish in a four-character extension, so
    // "Brel4.HLP" becomes "Brel4.html".
    path.replace(path.size() - 4, 4, ".html");
    const auto native = platform::mapPath(path);
    // With an error code, is_regular_file answers false instead of throwing, so a path that cannot
    // be examined is reported as not found.
    std::error_code error;
    if (!native || !std::filesystem::is_regular_file(*native, error)) {
        ShowHelpProblem("The help page cannot be found:\n" + path);
    } else if (!platform::OpenDocument(*native)) {
        ShowHelpProblem("No program on this computer could open the help page:\n" +
                        native->string());
    }
}

void CAdultSheet::ShowHelpProblem(const std::string& text) {
    platform::MessageBox(platform::kNoWindow, text,
                         LoadStringResource(strings::kProductTitle).value_or(""),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void CAdultSheet::OnCredits() {
    CCreditsDlg credits;
    credits.Run();
}

int RunAdultSheet(CPrefs::Image& record, std::uint8_t* liveBlock, bool launcher,
                  bool childDesktop) {
    // Qt cannot create widgets without an application object, so this test precedes the sheet's
    // construction.
    if (QApplication::instance() == nullptr) {
        return CAdultSheet::kCancel;
    }
    CAdultSheet sheet(launcher, childDesktop);
    sheet.SetRecords(&record, liveBlock);
    return sheet.Run();
}

// The Stepple and users pages of the adult options sheet, driven through their widgets on the
// offscreen Qt platform over the headless back end, with users and blocks on disk.
#include "engine/game_calls.h"
#include "platform/little_endian.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "qt_test_support.h"
#include "shell/adult_controls.h"
#include "shell/adult_dialogs.h"
#include "shell/adult_pages.h"
#include "shell/adult_sheet.h"
#include "shell/users.h"
#include "shell_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <optional>

namespace shelltest {
namespace {

namespace fs = std::filesystem;
using brel_test::writeFile;

// Tests call MakeUsers first, then Store and SetBlock for the blocks they need, and OpenSheet
// last, so that the sheet opens over finished data. Stored and Block then show what reached the
// disk and what reached the running title.
class AdultPagesTest : public ShellFixture {
protected:
    // Users with folders kids\Kid001... in list order, and the signed-in user.
    void MakeUsers(const std::vector<std::string>& names, const std::string& signedIn) {
        std::string list = "[User List]\n";
        // Folder numbers follow the list position, counted from 1: for Zed, amy, Guest the second
        // line is amy=kids\Kid002\, with the closing backslash as part of the value.
        for (std::size_t i = 0; i < names.size(); ++i) {
            char folder[32];
            std::snprintf(folder, sizeof folder, "Kid%03zu", i + 1);
            fs::create_directories(Root() / "kids" / folder);
            list += names[i] + "=kids\\" + folder + "\\\n";
        }
        writeFile(Root() / "Brel.ini", list);
        // The signed-in name is not checked against the list, which lets a test sign in a user who
        // is not listed.
        CBrelApp::GetSettings().SetCurrentUser(signedIn);
    }
    void Store(const std::string& name, const GameBlock& block) { WriteUserBlock(name, block); }
    GameBlock Stored(const std::string& name) { return ReadUserBlock(name); }

    // The sheet over the title's records, shown without a modal loop of its own.
    CAdultSheet& OpenSheet(int tab, const std::function<void(CPrefs&)>& edit = {}) {
        CopyPrefsTo(m_record.data());
        // m_record holds the encoded image, so an edit has to decode it, change the fields and
        // encode it again before the sheet gets it.
        if (edit) {
            PrefsRecord record;
            record.Load(m_record);
            edit(record.Fields());
            m_record = record.ToImage();
        }
        std::int16_t length = 0;
        m_sheet = std::make_unique<CAdultSheet>(false, false);
        m_sheet->SetRecords(&m_record, m_title.GetGameBlock(&length));
        // The sheet has to be shown before the click, which takes its position from the laid-out
        // tab bar. Tabs count from 0: 1 is the Stepple page and 2 the users page.
        m_sheet->show();
        QTabBar* bar = m_sheet->Tabs().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        return *m_sheet;
    }
    // Ladders count from 1 while a block's activities count from 0: Ladder(3) is widget 1023 and
    // edits activities[2].
    CBitmapSlider* Ladder(int number) {
        return Find<CBitmapSlider>(m_sheet.get(), std::to_string(1020 + number).c_str());
    }
    QComboBox* UserCombo() { return Find<QComboBox>(m_sheet.get(), "1085"); }
    void ChooseUser(const char* name) {
        QComboBox* combo = UserCombo();
        combo->setCurrentIndex(combo->findText(QString::fromUtf8(name)));
    }
    // One step right of the thumb on a ladder.
    void StepUp(CBitmapSlider* ladder) {
        QTest::mouseClick(ladder, Qt::LeftButton, {}, QPoint(ladder->width() - 2, 10));
    }
    const std::vector<platform::headless::RecordedBox>& Boxes() { return m_platform->boxes(); }

    // The sheet gets a pointer to this image and writes the result back into it on Play. Declared
    // before m_sheet, it is destroyed after it, so the pointer stays valid for the sheet's whole
    // life.
    CPrefs::Image m_record{};
    std::unique_ptr<CAdultSheet> m_sheet;
};

// Sets the first ladder from the arguments and gives the third a fixed {3, 2}, so a test can also
// see whether a ladder it left alone kept its level and progress.
GameBlock WithNumberLine(std::int16_t level, std::int16_t progress) {
    GameBlock block;
    block.activities[0] = {level, progress};
    block.activities[2] = {3, 2};
    return block;
}

TEST_F(AdultPagesTest, EachShownUsersLaddersAreStoredOnlyOnPlay) {
    // Escape goes first because nothing in the loop clears the recorded boxes: after a Play pass,
    // its note would still be there and the check for no boxes would fail.
    for (const bool play : {false, true}) {
        SCOPED_TRACE(play ? "Play" : "Escape");
        MakeUsers({"Zed", "amy", "Guest"}, "amy");
        Store("Zed", WithNumberLine(7, 5));
        Store("amy", WithNumberLine(4, 9));
        // The running title holds its own copy of the signed-in user's block, so it starts out
        // equal to amy's stored one and is checked separately below.
        SetBlock(WithNumberLine(4, 9));

        OpenSheet(1);
        // The signed-in user is found by name in the sorted combo.
        EXPECT_EQ(UserCombo()->currentText(), QStringLiteral("amy"));
        // Stored levels count from 0 and ladder positions from 1, so level 4 shows as 5.
        EXPECT_EQ(Ladder(1)->GetPos(), 5);
        StepUp(Ladder(1));
        // Changing the user must keep amy's step pending: Play later stores her level as 5
        // although Zed is the one on show.
        ChooseUser("Zed");
        EXPECT_EQ(Ladder(1)->GetPos(), 8) << "Zed's stored level";
        StepUp(Ladder(1));
        EXPECT_EQ(Stored("Zed"), WithNumberLine(7, 5)) << "nothing is written before the end";
        EXPECT_EQ(CBrelApp::GetSettings().Loaded().CurrentUser(), "amy");

        if (play) {
            Click(Find<QPushButton>(m_sheet.get(), "1"));
            // Zed goes from level 7 to 8, and his progress of 5 falls to 0 because the level
            // changed. His third ladder was not moved and keeps {3, 2}.
            EXPECT_EQ(Stored("Zed"), WithNumberLine(8, 0));
            EXPECT_EQ(Stored("amy"), WithNumberLine(5, 0));
            EXPECT_EQ(Block(), WithNumberLine(5, 0));
            ASSERT_EQ(Boxes().size(), 1U);
            EXPECT_EQ(Boxes()[0].request.text,
                      "Note that this session is still being played by \"amy.\"\nTo play as a "
                      "new user, please exit and sign in.");
        } else {
            QTest::keyClick(m_sheet.get(), Qt::Key_Escape);
            EXPECT_EQ(Stored("Zed"), WithNumberLine(7, 5));
            EXPECT_EQ(Stored("amy"), WithNumberLine(4, 9));
            EXPECT_EQ(Block(), WithNumberLine(4, 9));
            EXPECT_TRUE(Boxes().empty());
        }
        EXPECT_EQ(CBrelApp::GetSettings().Loaded().CurrentUser(), "amy");
        // OpenSheet builds the new sheet before the assignment destroys the old one, so without
        // this reset two sheets would exist at once in the next pass.
        m_sheet.reset();
    }
}

TEST_F(AdultPagesTest, ASignedInUserMissingFromTheListKeepsTheirBlock) {
    MakeUsers({"Guest", "Zed"}, "amy");
    GameBlock live = WithNumberLine(4, 9);
    // With both flags set as well, the final comparison covers more than the ladders: Play with
    // Guest on show must not put any of Guest's values into amy's running block.
    live.rememberProgress = 1;
    live.ladderAccess = 1;
    SetBlock(live);

    OpenSheet(1);
    EXPECT_EQ(UserCombo()->currentText(), QStringLiteral("Guest")) << "amy is not listed";
    Click(Find<QPushButton>(m_sheet.get(), "1"));
    EXPECT_EQ(Block(), live) << "amy's ladders were never edited";
}

TEST_F(AdultPagesTest, ApplyToAllGivesFlagsAndLevelsButNobodyElsesProgress) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        MakeUsers({"Guest", "Ann", "Bob"}, "Ann");
        Store("Guest", WithNumberLine(0, 0));
        Store("Ann", WithNumberLine(6, 4));
        Store("Bob", WithNumberLine(6, 8));
        SetBlock(WithNumberLine(6, 4));
        OpenSheet(1);
        StepUp(Ladder(3)); // trading: level 3 becomes 4 for everyone
        // The handler is queued before the click because the dialog opens and gets its answer
        // inside that click.
        WhenShown<CApplyAllDlg>(
            [yes](CApplyAllDlg& dialog) { Click(Find<QPushButton>(&dialog, yes ? "1" : "2")); });
        Click(Find<QPushButton>(m_sheet.get(), "1086"));
        GameBlock ann = WithNumberLine(6, 4);
        GameBlock bob = WithNumberLine(6, 8);
        GameBlock guest = WithNumberLine(0, 0);
        // The third ladder moves from 3 to 4 for all three users, so its progress restarts. On the
        // first ladder Ann's level 6 is also Bob's, so he keeps his 8, while Guest rises from 0 to
        // 6.
        if (yes) {
            for (GameBlock* block : {&ann, &bob, &guest}) {
                block->activities[2] = {4, 0};
                block->activities[0].level = 6;
            }
            guest.activities[0].second = 0; // Guest's level changed: their progress starts over
        }
        // Checked while the sheet is still open: Yes writes the blocks at once, whereas a plain
        // ladder step waits for Play. After No, even Ann's own step is not on disk.
        EXPECT_EQ(Stored("Ann"), ann);
        EXPECT_EQ(Stored("Bob"), bob) << "Bob keeps his own progress";
        EXPECT_EQ(Stored("Guest"), guest);
        QTest::keyClick(m_sheet.get(), Qt::Key_Escape);
        m_sheet.reset();
    }
}

TEST_F(AdultPagesTest, ScanOptionsChangeOnlyThroughOkAndAVolumeOf50ComesBackAs57) {
    MakeUsers({"Guest"}, "Guest");
    OpenSheet(0, [](CPrefs& record) {
        record.m_volume = 50;
        record.m_scanRate = 4;
        record.m_scanAutomatic = 1;
    });
    Click(Find<QRadioButton>(m_sheet.get(), "1004"));
    auto* options = Find<QPushButton>(m_sheet.get(), "1006");
    ASSERT_TRUE(options->isEnabled());
    // Cancel goes first, so the OK pass also proves that the cancelled steps were dropped: it must
    // find the rate at 4 again before two key presses take it to 6.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        WhenShown<CSwitchOptionsDlg>([ok](CSwitchOptionsDlg& dialog) {
            CTickSlider* rate = dialog.RateSlider();
            EXPECT_EQ(rate->Model().Ticks().size(), 8U);
            EXPECT_EQ(rate->GetPos(), 4);
            rate->setFocus();
            QTest::keyClick(rate, Qt::Key_Right);
            QTest::keyClick(rate, Qt::Key_Right);
            Click(Find<QRadioButton>(&dialog, "1015"));
            if (ok) {
                dialog.accept();
            } else {
                dialog.reject();
            }
        });
        Click(options);
    }
    // Scanning is switched off after the options were accepted. The new rate and the cleared
    // automatic flag must still be stored, along with scanning being off.
    Click(Find<QRadioButton>(m_sheet.get(), "1005"));
    EXPECT_FALSE(options->isEnabled());
    Click(Find<QRadioButton>(m_sheet.get(), "1068"));
    EXPECT_FALSE(Find<QPushButton>(m_sheet.get(), "1059")->isEnabled());
    Click(Find<QPushButton>(m_sheet.get(), "1"));
    PrefsRecord stored;
    stored.Load(m_record);
    EXPECT_EQ(stored.Fields().m_scanRate, 6);
    EXPECT_EQ(stored.Fields().m_scanAutomatic, 0U);
    EXPECT_EQ(stored.Fields().m_scanningOn, 0U);
    EXPECT_EQ(stored.Fields().m_printingAllowed, 0U);
    EXPECT_EQ(stored.Fields().m_volume, 57) << "untouched, yet rounded to a slider step";
}

TEST_F(AdultPagesTest, UnderTheChildDesktopExitAndScanningStayTheLaunchersAndUsersAreNotListed) {
    MakeUsers({"Guest", "Ann"}, "Ann");
    CopyPrefsTo(m_record.data());
    // The record is prepared by hand because OpenSheet passes false for both constructor flags.
    // Exit is 0 and scanning 1, so storing one fixed value for the two absent choices would spoil
    // at least one of them.
    PrefsRecord edited;
    edited.Load(m_record);
    edited.Fields().m_exitAllowed = 0;
    edited.Fields().m_scanningOn = 1;
    m_record = edited.ToImage();
    std::int16_t length = 0;
    m_sheet = std::make_unique<CAdultSheet>(true, true);
    m_sheet->SetRecords(&m_record, m_title.GetGameBlock(&length));
    m_sheet->show();
    // findChild returns null when no such widget exists, which is the expected result here.
    EXPECT_EQ(m_sheet->findChild<QRadioButton*>(QStringLiteral("1002")), nullptr);
    EXPECT_EQ(m_sheet->findChild<QRadioButton*>(QStringLiteral("1004")), nullptr);
    QTabBar* bar = m_sheet->Tabs().tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    // The list on disk has two users, yet the combo offers one, and the button that applies
    // ladders to everyone is disabled.
    EXPECT_EQ(UserCombo()->count(), 1);
    EXPECT_FALSE(Find<QPushButton>(m_sheet.get(), "1086")->isEnabled());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(m_sheet->findChild<QListWidget*>(QStringLiteral("1063")), nullptr);
    Click(Find<QPushButton>(m_sheet.get(), "1"));
    PrefsRecord stored;
    stored.Load(m_record);
    EXPECT_EQ(stored.Fields().m_exitAllowed, 0U);
    EXPECT_EQ(stored.Fields().m_scanningOn, 1U);
}

TEST_F(AdultPagesTest, WithoutItsPictureTheCreditsShowNothing) {
    // The engine has not started here: no resource folder, so no picture 102.
    CCreditsDlg credits;
    EXPECT_FALSE(credits.HasPicture());
    // No handler is queued to close a dialog, so Run has to return by itself when there is no
    // picture.
    EXPECT_FALSE(credits.Run());
}

TEST_F(AdultPagesTest, TheTopicsPictureMovesItsLadder) {
    MakeUsers({"Guest"}, "Guest");
    OpenSheet(1);
    WhenShown<CSteppleTopicsDlg>([](CSteppleTopicsDlg& dialog) {
        // The second topic of the right half: topic 15.
        const QRect area = dialog.PictureArea();
        // The click lands 23 pixels down, past the first row and inside the second.
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, area.topLeft() + QPoint(300, 3 + 15 + 5));
        EXPECT_EQ(dialog.Layout().Selected(), 15);
        dialog.accept();
    });
    Click(Find<QPushButton>(m_sheet.get(), "1031"));
    // A topic number is used directly as the ladder position, since both count from 1.
    EXPECT_EQ(Ladder(1)->GetPos(), 15);
}

TEST_F(AdultPagesTest, TheUsersPageRefusesWhatMustNotChange) {
    struct Case {
        const char* name;
        const char* select;  // the list entry selected first
        const char* button;  // 1152 add, 1054 rename, 1055 remove
        const char* typed;   // typed into the name dialog, when one opens
        std::string message; // the box shown; empty for none
        const char* caption;
        bool fullDisk{false}; // no file may grow
    };
    // Guest, the signed-in user and the user on the Stepple page are refused before a name dialog
    // opens. The other cases fail inside it: names are compared without regard to case, even
    // against the user's own entry, and a blank name gets no box at all.
    const std::vector<Case> cases = {
        {"rename Guest", "Guest", "1054", nullptr, "Sorry, you cannot rename the \"Guest\" user.",
         "Quorra Tallisk"},
        {"remove Guest", "Guest", "1055", nullptr, "Sorry, you cannot remove the \"Guest\" user. ",
         "Quorra Tallisk"},
        {"rename the signed-in user", "Cat", "1054", nullptr,
         "\"Cat\" is currently signed in and cannot be renamed.", "Quorra Tallisk"},
        {"remove the signed-in user", "Cat", "1055", nullptr,
         "\"Cat\" is currently signed in and cannot be removed .", "Quorra Tallisk"},
        {"remove the user the Stepple page shows", "Bob", "1055", nullptr,
         "\"Bob\" is currently signed in and cannot be removed .", "Quorra Tallisk"},
        {"add bob beside Bob", "Guest", "1152", "bob",
         "That name is already in the list, please choose a different name.", "New User"},
        {"rename Dan as DAN", "Dan", "1054", "DAN",
         "That name is already in the list, please choose a different name.", "New User"},
        {"add a name with =", "Guest", "1152", "a=b", "User's name cannot contain [, ], or =.",
         "Add User"},
        {"add a name the game cannot show", "Guest", "1152", "Ołga",
         "Sorry, the game cannot show \"ł\" in a name. Please choose a different name.",
         "Add User"},
        {"rename Dan as a name the game cannot show", "Dan", "1054", "Łukasz",
         "Sorry, the game cannot show \"Ł\" in a name. Please choose a different name.",
         "Rename User"},
        {"add blanks only", "Guest", "1152", "   ", "", ""},
        {"rename Dan when the list cannot be written", "Dan", "1054", "Daniella",
         "Could not write the user's new name.\nThe user keeps the old name.", "File Error",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeUsers({"Guest", "Bob", "Cat", "Dan"}, "Cat");
        const std::string listBefore = brel_test::readFile(Root() / "Brel.ini");
        OpenSheet(1);
        // Puts Bob on the Stepple page while Cat stays signed in, so that two different users are
        // protected. It is done before the sheet moves on to the users page.
        ChooseUser("Bob");
        QTabBar* bar = m_sheet->Tabs().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        auto* list = Find<QListWidget>(m_sheet.get(), "1063");
        // Taking element 0 relies on the name being listed, so a case may select only one of the
        // four users made above.
        list->setCurrentItem(list->findItems(QString::fromUtf8(c.select), Qt::MatchExactly)[0]);
        bool dialogShown = false;
        if (c.typed != nullptr) {
            WhenShown<CUserNameDlg>([&c, &dialogShown](CUserNameDlg& dialog) {
                dialogShown = true;
                TypeText(dialog.Edit(), QString::fromUtf8(c.typed));
                dialog.accept();
                // A refused name must leave the dialog open for another try. The reject that
                // follows closes it, so that the button click which opened it can return.
                EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
                dialog.reject();
            });
        }
        const std::size_t boxesBefore = Boxes().size();
        {
            // The limit lives only for this block, so it covers the click but not the files
            // written for later cases. Set to the list's present size, it leaves no room for
            // Daniella, five letters longer than Dan.
            std::optional<brel_test::FileSizeLimit> full;
            if (c.fullDisk) {
                full.emplace(listBefore.size());
            }
            Click(Find<QPushButton>(m_sheet.get(), c.button));
        }
        EXPECT_EQ(dialogShown, c.typed != nullptr);
        if (c.message.empty()) {
            EXPECT_EQ(Boxes().size(), boxesBefore);
        } else {
            ASSERT_EQ(Boxes().size(), boxesBefore + 1);
            EXPECT_EQ(Boxes().back().request.text, c.message);
            EXPECT_EQ(Boxes().back().request.caption, c.caption);
        }
        // Comparing the whole file also shows that the failed write did not leave a shortened or
        // half-written list behind.
        EXPECT_EQ(brel_test::readFile(Root() / "Brel.ini"), listBefore);
        EXPECT_EQ(list->count(), 4);
        QTest::keyClick(m_sheet.get(), Qt::Key_Escape);
        m_sheet.reset();
    }
}

TEST_F(AdultPagesTest, NinetyUsersFillTheList) {
    std::vector<std::string> names = {"Guest"};
    // Guest and User1 to User88 make 89 users, one short of the limit of 90.
    for (int i = 1; i < 89; ++i) {
        names.push_back("User" + std::to_string(i));
    }
    MakeUsers(names, "Guest");
    OpenSheet(2);
    auto* add = Find<QPushButton>(m_sheet.get(), "1152");
    ASSERT_TRUE(add->isEnabled());
    WhenShown<CUserNameDlg>([](CUserNameDlg& dialog) {
        QTest::keyClicks(dialog.Edit(), QStringLiteral("  Newest  "));
        dialog.accept();
    });
    Click(add);
    // The blanks around the typed name are gone from the key. Folders Kid001 to Kid089 are taken,
    // so the new user gets Kid090.
    EXPECT_EQ(platform::profileString("User List", "Newest", "", UserListFile()), "kids\\Kid090\\");
    auto* list = Find<QListWidget>(m_sheet.get(), "1063");
    EXPECT_EQ(list->count(), 90);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Newest"));

    // The button is still enabled at 90 users. This click brings the message instead of the name
    // dialog, so no handler is queued, and only then is the button disabled.
    Click(add);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().request.text,
              "Sorry, the maximum number of users has been exceeded.\n You will need to remove "
              "users before adding more.");
    EXPECT_FALSE(add->isEnabled());

    list->setCurrentRow(5);
    const std::string removed = list->currentItem()->text().toStdString();
    // Removing a user asks for confirmation, so the answer has to be scripted before the click.
    m_platform->scriptAnswers({platform::IDYES});
    Click(Find<QPushButton>(m_sheet.get(), "1055"));
    EXPECT_EQ(list->count(), 89);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(platform::profileString("User List", removed, "<none>", UserListFile()), "<none>");
}

} // namespace
} // namespace shelltest

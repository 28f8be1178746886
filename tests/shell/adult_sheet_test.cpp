// The adult options as an adult uses them, on the offscreen Qt platform over the headless back
// end: the sheet opened by its hot key from the hub, its pages and their dialogs.
#include "engine/game_calls.h"
#include "engine/launcher_user.h"
#include "platform/cursor.h"
#include "platform/document.h"
#include "platform/little_endian.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "program_fixture.h"
#include "qt_test_support.h"
#include "shell/adult_controls.h"
#include "shell/adult_dialogs.h"
#include "shell/adult_pages.h"
#include "shell/adult_sheet.h"
#include "shell/users.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>

namespace shelltest {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error, so callers check the size
// before they read at an offset.
std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AdultSheetTest : public ProgramFixture {
protected:
    // The user list stores folders with backslashes, which are plain characters in a POSIX path,
    // so they are turned into slashes before the folder is joined to the test root.
    fs::path UserFile(const std::string& name) {
        std::string folder = platform::profileString("User List", name, "", UserListFile());
        std::replace(folder.begin(), folder.end(), '\\', '/');
        return Root() / folder / "Brel.PRF";
    }
    // The ladder block follows the preferences record, and its activities are four bytes apart
    // with the 16-bit level first: activity 1 is read at kRecordSize + 20. Nothing here checks the
    // bounds, so the file's size must be known beforehand.
    static std::int16_t LevelIn(const std::vector<std::uint8_t>& file, std::size_t activity) {
        return platform::ReadLeI16(file.data() + CPrefs::kRecordSize + 16 + 4 * activity);
    }
    // The click lands on the tab itself, so the page changes the way it does for a user. The tab's
    // rectangle comes from the bar's layout, so this belongs inside a handler for a sheet already
    // on screen.
    static void ShowTab(CAdultSheet& sheet, int index) {
        QTabBar* bar = sheet.Tabs().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
};

// Two visits with opposite endings. The first commits with Play and leaves two files as the
// reference, and the second changes the same settings and escapes, after which both files must be
// byte for byte the same.
TEST_F(AdultSheetTest, PlayKeepsTheVolumeAndALevelAndEscapeKeepsNothing) {
    Start();
    // The handler is registered before AdultKey opens the sheet. It runs while the sheet is up and
    // must close it, so the checks after AdultKey see the outcome of the finished visit.
    WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Adult Options"));
        Click(Find<QRadioButton>(&sheet, "1033"));
        auto* volume = Find<CTickSlider>(&sheet, "1007");
        ASSERT_TRUE(volume->isEnabled());
        volume->setFocus();
        // The slider starts at position 0, so three steps reach position 3 of 0 to 7. Three
        // sevenths of 100 is 42.86, which is stored as 43.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(volume, Qt::Key_Right);
        }
        ShowTab(sheet, 1);
        auto* ladder = Find<CBitmapSlider>(&sheet, "1021");
        // A click beyond the thumb moves the ladder one step and does not jump to the mouse, so
        // two clicks at the same point raise the level from 0 to 2.
        QTest::mouseClick(ladder, Qt::LeftButton, {}, QPoint(200, 10));
        QTest::mouseClick(ladder, Qt::LeftButton, {}, QPoint(200, 10));
        Click(Find<QPushButton>(&sheet, "1"));
    });
    AdultKey();
    ASSERT_TRUE(m_running);

    const std::vector<std::uint8_t> record = Bytes(Root() / "Brel.PRF");
    // The size is asserted, not just expected, because the reads that follow use fixed offsets
    // into the buffer.
    ASSERT_EQ(record.size(), 316U);
    EXPECT_EQ(platform::ReadLeU32(record.data()), 1U) << "own volume";
    EXPECT_EQ(platform::ReadLeI16(record.data() + 4), 43) << "three steps of the slider";
    // The two kinds of setting land in different files: the volume in the record at the root, the
    // ladder levels in the file in the user's own folder.
    const std::vector<std::uint8_t> guest = Bytes(UserFile("Guest"));
    ASSERT_EQ(guest.size(), 316U);
    EXPECT_EQ(LevelIn(guest, 0), 2);

    WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
        auto* volume = Find<CTickSlider>(&sheet, "1007");
        volume->setFocus();
        QTest::keyClick(volume, Qt::Key_Right);
        Click(Find<QRadioButton>(&sheet, "1032"));
        ShowTab(sheet, 1);
        auto* ladder = Find<CBitmapSlider>(&sheet, "1021");
        // Positions count from 1 and levels from 0, so the stored level 2 shows as position 3.
        EXPECT_EQ(ladder->GetPos(), 3) << "the stored level is shown";
        QTest::mouseClick(ladder, Qt::LeftButton, {}, QPoint(300, 10));
        QTest::keyClick(&sheet, Qt::Key_Escape);
    });
    AdultKey();
    EXPECT_EQ(Bytes(Root() / "Brel.PRF"), record);
    EXPECT_EQ(Bytes(UserFile("Guest")), guest);
    // Unchanged files do not prove that the running game is unchanged, so the engine's own copy of
    // the record is read too. Radio button 1032 was chosen before Escape and must not have reached
    // it.
    CPrefs::Image engineRecord{};
    CopyPrefsTo(engineRecord.data());
    EXPECT_EQ(platform::ReadLeU32(engineRecord.data()), 1U) << "the own volume stays on";
    EXPECT_EQ(IsExitAllowed(), 1);
}

// The cases separate what depends on the module from what depends on the button. Play from module
// 3 goes to module 1, Play from module 2 stays there, and Quit from module 3 also ends in module 1
// with the program still running.
TEST_F(AdultSheetTest, FromTheShapesLabWithScanningOnTheOptionsGoHome) {
    Start();
    struct Case {
        std::int32_t from;
        const char* button; // Play or Quit
        std::int16_t after; // the module entered afterwards
    };
    // Scanning is switched on in the options of each visit and off again before the next: the
    // lab cannot be entered with scanning on.
    for (const Case c : {Case{3, "1", 1}, Case{2, "1", 2}, Case{3, "1134", 1}}) {
        SCOPED_TRACE(c.from);
        m_title.GoToModule(c.from);
        // The module change needs time to run, and the assertion after it makes sure the options
        // really open from the module under test.
        RunFor(1000);
        ASSERT_EQ(GetCurrentModule(), c.from);
        WhenShown<CAdultSheet>([&c](CAdultSheet& sheet) {
            Click(Find<QRadioButton>(&sheet, "1004"));
            Click(Find<QPushButton>(&sheet, c.button));
        });
        AdultKey();
        ASSERT_TRUE(m_running) << "Quit from the shapes lab with scanning on goes home instead";
        EXPECT_EQ(GetCurrentModule(), c.after);
        // This second visit resets the state for the next case. Without it, the next GoToModule(3)
        // would meet scanning still on and the lab would not stay open.
        WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
            Click(Find<QRadioButton>(&sheet, "1005"));
            Click(Find<QPushButton>(&sheet, "1"));
        });
        AdultKey();
    }
}

// With scanning on, the shapes lab leaves at once for the module it was entered from.
TEST_F(AdultSheetTest, WithScanningOnTheShapesLabLeavesAtOnce) {
    Start();
    // Module 2 is the starting point so that the return can be told from a plain trip home, which
    // would end in module 1.
    m_title.GoToModule(2);
    RunFor(1000);
    WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
        Click(Find<QRadioButton>(&sheet, "1004"));
        Click(Find<QPushButton>(&sheet, "1"));
    });
    AdultKey();
    // Committing the scanning choice must not move the program by itself, otherwise the final
    // check would say nothing about the lab.
    ASSERT_EQ(GetCurrentModule(), 2);
    m_title.GoToModule(3);
    // The wait has to cover both entering the lab and coming back from it.
    RunFor(3000);
    EXPECT_TRUE(m_running);
    EXPECT_EQ(GetCurrentModule(), 2);
}

// A network installation whose launcher signed in "Ann", with a roster of Annabel and Bob.
class RosterTest : public AdultSheetTest {
protected:
    // The installation, the registry values, the roster and the command line are all laid down
    // here because a test may call Start as its first step. A test that needs another roster
    // overwrites these values before its own Start.
    RosterTest() {
        const fs::path net = m_home.home() / "net";
        fs::create_directories(net / "Brel");
        for (const char* file : {"Brel0.res", "Brel1.res", "Brel2.res", "Brel3.res", "Brel4.res",
                                 "Brel5.res", "VRNLFNT1.FON"}) {
            fs::copy_file(fs::path(BREL_BUILD_DIR) / file, net / "Brel" / file);
            fs::copy_file(fs::path(BREL_BUILD_DIR) / file, net / file);
        }
        auto product = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                                     "Software\\Vornel\\Quorra Tallisk\\1.15");
        product->setString("Resource Path", net.string());
        product->setString("Network Installation", "TRUE");
        auto launcher = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                                      "Software\\Vornel\\Network Launcher");
        launcher->setString("User Name", "Ann");
        // Drive C: stands for the test root, so this folder's parent is where students.ini is
        // written below. Ann's own folder, Pupil009, lies outside the two numbered entries of the
        // roster, which makes her a user the roster does not list.
        launcher->setString("Prefs Directory", "C:\\roster\\Pupil009");
        brel_test::writeFile(Root() / "roster" / "students.ini",
                             "[Students]\nNum=2\nPupil001=Annabel\nPupil002=Bob\n");
        m_platform->process().setArguments({"brel", "/NETLAUNCH"});
    }
    // A missing file or one of the wrong size gives -1, which differs from the levels the tests
    // expect. An equality check then fails cleanly instead of reading past the end of the buffer.
    static std::int16_t PupilLevel(const fs::path& file, std::size_t activity) {
        const std::vector<std::uint8_t> bytes = Bytes(file);
        return bytes.size() == 316U ? LevelIn(bytes, activity) : -1;
    }
};

// The first visit edits one pupil and then Guest, and shows which folders Play creates. The second
// applies the signed-in user's levels to the whole roster through the confirmation dialog.
TEST_F(RosterTest, PupilsAreMatchedByWholeNameAndGuestGetsNoFolder) {
    Start();
    ASSERT_NE(IsLauncherActive(2), 0);
    WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
        ShowTab(sheet, 1);
        auto* users = Find<QComboBox>(&sheet, "1085");
        ASSERT_EQ(users->count(), 3);
        EXPECT_EQ(users->itemText(0), QStringLiteral("Guest"));
        // Ann is a prefix of Annabel, so a match by prefix would select the wrong pupil here. With
        // no whole-name match the combo has no selection.
        EXPECT_EQ(users->currentIndex(), -1) << "Ann is not Annabel";
        users->setCurrentIndex(users->findText(QStringLiteral("Bob")));
        auto* ladder = Find<CBitmapSlider>(&sheet, "1021");
        QTest::mouseClick(ladder, Qt::LeftButton, {}, QPoint(300, 10));
        QTest::mouseClick(ladder, Qt::LeftButton, {}, QPoint(300, 10));
        // Switching users before Play also checks that Bob's two steps are kept while another user
        // is shown: his file must hold level 2 afterwards.
        users->setCurrentIndex(0); // Guest: shown, never written
        QTest::mouseClick(ladder, Qt::LeftButton, {}, QPoint(300, 10));
        Click(Find<QPushButton>(&sheet, "1"));
    });
    AdultKey();
    const fs::path roster = Root() / "roster";
    EXPECT_EQ(PupilLevel(roster / "Pupil002" / "Brel.PRF", 0), 2);
    EXPECT_FALSE(fs::exists(roster / "Pupil001"));
    // Guest is entry 0 of the combo, so treating the index as a pupil number would create a folder
    // with this name.
    EXPECT_FALSE(fs::exists(roster / "Pupil000"));

    WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
        ShowTab(sheet, 1);
        auto* ladder = Find<CBitmapSlider>(&sheet, "1022");
        QTest::mouseClick(ladder, Qt::LeftButton, {}, QPoint(300, 10));
        // The dialog's handler has to be waiting before button 1086 is clicked, since that click
        // is what opens the dialog.
        WhenShown<CApplyAllDlg>(
            [](CApplyAllDlg& dialog) { Click(Find<QPushButton>(&dialog, "1")); });
        Click(Find<QPushButton>(&sheet, "1086"));
        // Leaving with Escape shows that applying to everyone writes at once: the pupils' files
        // are expected to hold the new levels although Play was never pressed.
        QTest::keyClick(&sheet, Qt::Key_Escape);
    });
    AdultKey();
    EXPECT_EQ(PupilLevel(roster / "Pupil001" / "Brel.PRF", 1), 1);
    EXPECT_EQ(PupilLevel(roster / "Pupil002" / "Brel.PRF", 1), 1);
    // Bob had level 2 here after the first visit. It falls to 0 because the whole set of levels is
    // copied, not just the ladder that was moved.
    EXPECT_EQ(PupilLevel(roster / "Pupil002" / "Brel.PRF", 0), 0) << "every level is Ann's";
    EXPECT_FALSE(fs::exists(roster / "Pupil000"));
}

// With two pupils called Sam the name no longer identifies a file. The test follows each Sam by
// folder, through the initial selection, a separate edit and the apply-to-all step.
TEST_F(RosterTest, PupilsOfOneNameKeepTheirOwnSettings) {
    brel_test::writeFile(Root() / "roster" / "students.ini",
                         "[Students]\nNum=3\nPupil001=Sam\nPupil002=Sam\nPupil003=Bob\n");
    auto launcher = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                                  "Software\\Vornel\\Network Launcher");
    launcher->setString("User Name", "Sam");
    // The user name fits two entries, so only this folder tells which Sam is signed in.
    launcher->setString("Prefs Directory", "C:\\roster\\Pupil002");
    Start();
    // The combo: Guest, Bob, then the two Sams in roster order.
    static constexpr int kFirstSam = 2;
    // These constants are static because EXPECT_EQ binds its arguments by reference, and a lambda
    // without captures could not use a local constant that way.
    static constexpr int kSecondSam = 3;
    WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
        ShowTab(sheet, 1);
        auto* users = Find<QComboBox>(&sheet, "1085");
        ASSERT_EQ(users->count(), 4);
        EXPECT_EQ(users->currentIndex(), kSecondSam) << "the Sam the launcher signed in";
        users->setCurrentIndex(kFirstSam);
        auto* ladder = Find<CBitmapSlider>(&sheet, "1021");
        QTest::mouseClick(ladder, Qt::LeftButton, {}, QPoint(300, 10));
        QTest::mouseClick(ladder, Qt::LeftButton, {}, QPoint(300, 10));
        Click(Find<QPushButton>(&sheet, "1"));
    });
    AdultKey();
    const fs::path roster = Root() / "roster";
    EXPECT_EQ(PupilLevel(roster / "Pupil001" / "Brel.PRF", 0), 2);
    // The check is for inequality because it only has to show that the first Sam's level did not
    // leak. It also holds when the second Sam has no file yet and PupilLevel returns -1.
    EXPECT_NE(PupilLevel(roster / "Pupil002" / "Brel.PRF", 0), 2);

    WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
        ShowTab(sheet, 1);
        auto* users = Find<QComboBox>(&sheet, "1085");
        auto* ladder = Find<CBitmapSlider>(&sheet, "1021");
        users->setCurrentIndex(kFirstSam);
        // Both Sams are viewed in one visit, so the ladder must reload on a switch between entries
        // with the same text: position 3 for level 2, then position 1 for level 0.
        EXPECT_EQ(ladder->GetPos(), 3) << "the first Sam's level";
        users->setCurrentIndex(kSecondSam);
        EXPECT_EQ(ladder->GetPos(), 1) << "the second Sam's own level";
        QTest::mouseClick(Find<CBitmapSlider>(&sheet, "1022"), Qt::LeftButton, {},
                          QPoint(300, 10));
        WhenShown<CApplyAllDlg>(
            [](CApplyAllDlg& dialog) { Click(Find<QPushButton>(&dialog, "1")); });
        Click(Find<QPushButton>(&sheet, "1086"));
        QTest::keyClick(&sheet, Qt::Key_Escape);
    });
    AdultKey();
    for (const char* pupil : {"Pupil001", "Pupil002", "Pupil003"}) {
        SCOPED_TRACE(pupil);
        EXPECT_EQ(PupilLevel(roster / pupil / "Brel.PRF", 1), 1) << "every pupil, each Sam too";
    }
}

// Three visits: forbid and commit, allow and escape, allow and commit. Ctrl+Q is tried after each,
// and RunFor returns false once the program has ended, so only the last try may give false.
TEST_F(AdultSheetTest, CtrlQFollowsTheCommittedExitChoiceOnly) {
    Start();
    WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
        Click(Find<QRadioButton>(&sheet, "1003"));
        Click(Find<QPushButton>(&sheet, "1"));
    });
    AdultKey();
    EXPECT_EQ(IsExitAllowed(), 0);
    CtrlKey('Q');
    // This is an assertion because the later visits need a program that is still running.
    ASSERT_TRUE(RunFor(500)) << "exit is not allowed";

    WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
        Click(Find<QRadioButton>(&sheet, "1002"));
        QTest::keyClick(&sheet, Qt::Key_Escape);
    });
    AdultKey();
    EXPECT_EQ(IsExitAllowed(), 0);
    CtrlKey('Q');
    ASSERT_TRUE(RunFor(500)) << "Escape left exit forbidden";

    WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
        Click(Find<QRadioButton>(&sheet, "1002"));
        Click(Find<QPushButton>(&sheet, "1"));
    });
    AdultKey();
    CtrlKey('Q');
    EXPECT_FALSE(RunFor(2000)) << "exit is allowed again";
}

// The cursor works by a display count and is visible from 0 upwards, so the sheet must raise the
// count to 0 however deep it was hidden and put back the exact depth afterwards.
TEST_F(AdultSheetTest, ThePointerShowsDuringTheOptionsAndComesBackToTheMiddle) {
    Start();
    // The game hides the pointer twice over before the adult key.
    platform::ShowCursor(false);
    platform::ShowCursor(false);
    const int before = m_platform->cursor().showCount();
    // The start value cannot pass for the expected 0, so the test fails if the handler never runs.
    int countInSheet = 99;
    WhenShown<CAdultSheet>([this, &countInSheet](CAdultSheet& sheet) {
        countInSheet = m_platform->cursor().showCount();
        QTest::keyClick(&sheet, Qt::Key_Escape);
    });
    AdultKey();
    EXPECT_EQ(countInSheet, 0) << "the pointer is shown while the sheet is open";
    EXPECT_EQ(m_platform->cursor().showCount(), before);
    EXPECT_EQ(platform::GetCursorPos(), (platform::Point{320, 240}));
    ASSERT_FALSE(m_platform->cursorMoves().empty());
    // The last recorded move is checked as well as the reported position, to show that the program
    // really moved the pointer to the middle of the 640 by 480 view.
    EXPECT_EQ(m_platform->cursorMoves().back().client, (platform::Point{320, 240}));
}

TEST_F(AdultSheetTest, HelpOpensOurDocumentAndCreditsCloseWithAKey) {
    Start();
    std::vector<fs::path> opened;
    // The opener is global to the process and this one holds a reference to a local vector. The
    // previous opener is therefore put back before the first assertion that could leave the test
    // early.
    const auto before = platform::SetDocumentOpener([&opened](const fs::path& document) {
        opened.push_back(document);
        return true;
    });
    bool creditsShown = false;
    WhenShown<CAdultSheet>([&creditsShown](CAdultSheet& sheet) {
        Click(Find<QPushButton>(&sheet, "57668"));
        // The credits handler is registered from inside the sheet's handler, ahead of the click on
        // 1136 that brings the dialog up. Its key press closes the credits so that the sheet can
        // then take Escape.
        WhenShown<CCreditsDlg>([&creditsShown](CCreditsDlg& credits) {
            creditsShown = true;
            QTest::keyClick(&credits, Qt::Key_Space);
        });
        Click(Find<QPushButton>(&sheet, "1136"));
        QTest::keyClick(&sheet, Qt::Key_Escape);
    });
    AdultKey();
    platform::SetDocumentOpener(before);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].filename(), IsWin95Line() != 0 ? "Brel4.html" : "Brel3.html");
    EXPECT_TRUE(fs::exists(opened[0]));
    EXPECT_TRUE(creditsShown);
}

// An opener that returns false and a missing opener must end in the same message, while a
// successful one shows none.
TEST_F(AdultSheetTest, HelpThatNoProgramOpensSaysSoInAMessageBox) {
    Start();
    struct Case {
        const char* name;
        platform::DocumentOpener opener;
        bool boxShown;
    };
    const Case cases[] = {
        {"opened", [](const fs::path&) { return true; }, false},
        {"refused by the desktop", [](const fs::path&) { return false; }, true},
        {"no program at all", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = platform::SetDocumentOpener(c.opener);
        // The list of boxes keeps growing over the cases, so each case is judged by how many it
        // adds.
        const std::size_t boxesBefore = m_platform->boxes().size();
        if (c.boxShown) {
            m_platform->scriptAnswers({platform::IDOK});
        }
        WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
            Click(Find<QPushButton>(&sheet, "57668"));
            QTest::keyClick(&sheet, Qt::Key_Escape);
        });
        AdultKey();
        platform::SetDocumentOpener(before);
        const auto& boxes = m_platform->boxes();
        // Asserting the count first makes sure that back() refers to a box from this case.
        ASSERT_EQ(boxes.size(), boxesBefore + (c.boxShown ? 1 : 0));
        if (c.boxShown) {
            const platform::MessageBoxRequest& box = boxes.back().request;
            EXPECT_NE(box.text.find("No program on this computer could open the help page"),
                      std::string::npos)
                << box.text;
            EXPECT_NE(box.text.find(IsWin95Line() != 0 ? "Brel4.html" : "Brel3.html"),
                      std::string::npos)
                << box.text;
            EXPECT_EQ(box.caption, "Quorra Tallisk");
            EXPECT_EQ(box.icon, platform::MessageBoxIcon::Warning);
        }
    }
}

TEST_F(AdultSheetTest, HelpWithoutItsPageSaysItCannotBeFound) {
    // A resource folder with the game's files but no help page.
    const fs::path folder = m_home.root() / "resources";
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(BREL_BUILD_DIR)) {
        const std::string name = entry.path().filename().string();
        // Both conditions are needed: Brel3.html also starts with Brel, and only the ending keeps
        // the help page out of the folder.
        if (name.starts_with("Brel") && name.ends_with(".res")) {
            fs::create_symlink(entry.path(), folder / name);
        }
    }
    fs::create_symlink(fs::path(BREL_BUILD_DIR) / "VRNLFNT1.FON", folder / "VRNLFNT1.FON");
    fs::create_directory_symlink(fs::path(BREL_BUILD_DIR) / "pictures", folder / "pictures");
    // The path must be in the registry before Start, so that the program takes its resources from
    // this folder.
    platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                  "Software\\Vornel\\Quorra Tallisk\\1.15")
        ->setString("Resource Path", folder.string());
    Start();
    bool opened = false;
    // This opener would report success, so a flag that stays false shows that the page's existence
    // is checked before any opener is called.
    const auto before = platform::SetDocumentOpener([&opened](const fs::path&) {
        opened = true;
        return true;
    });
    m_platform->scriptAnswers({platform::IDOK});
    WhenShown<CAdultSheet>([](CAdultSheet& sheet) {
        Click(Find<QPushButton>(&sheet, "57668"));
        QTest::keyClick(&sheet, Qt::Key_Escape);
    });
    AdultKey();
    platform::SetDocumentOpener(before);
    EXPECT_FALSE(opened);
    ASSERT_EQ(m_platform->boxes().size(), 1U);
    const platform::MessageBoxRequest& box = m_platform->boxes().back().request;
    EXPECT_NE(box.text.find("The help page cannot be found"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(IsWin95Line() != 0 ? "Brel4.html" : "Brel3.html"), std::string::npos)
        << box.text;
}

} // namespace
} // namespace shelltest

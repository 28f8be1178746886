// The hub and signing in, played on the headless back end with our built data: the opening and
// its skips, the name picker, the characters, the exit sign and switch scanning.
#include "hub_fixture.h"
#include "kit/entry_field.h"
#include "kit/font_charset.h"
#include "kit/module_overlay.h"
#include "kit/text_box.h"
#include "platform/display_window.h"
#include "platform/profile.h"
#include "resources/string_list.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <set>

namespace shelltest {
namespace {

// The permissions of the preferences file a test starts with.
struct Permissions {
    bool exitAllowed{true};
    bool scanning{false};
    bool selfAdd{true};
};

// A 316-byte preferences file: the record's defaults with the given permissions, then the
// default game block.
void WritePrefs(const fs::path& root, const Permissions& permissions) {
    std::vector<std::uint8_t> bytes(316, 0);
    const auto put = [&](std::size_t offset, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    put(4, 50);
    for (const std::size_t flag : {8, 16, 20, 32, 36, 44, 52}) {
        put(flag, 1);
    }
    put(12, permissions.exitAllowed ? 1 : 0);
    put(24, permissions.scanning ? 1 : 0);
    put(28, 4);
    put(48, permissions.selfAdd ? 1 : 0);
    for (std::size_t flag = 284; flag < 300; flag += 4) {
        put(flag, 1);
    }
    fs::create_directories(root);
    std::ofstream(root / "Brel.PRF", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class HubTest : public HubFixture {
protected:
    void StartWith(const Permissions& permissions) {
        WritePrefs(Root(), permissions);
        Start();
    }
    // Runs until the condition holds or ms have passed on the fake clock; whether it holds.
    bool RunUntil(const std::function<bool()>& done, std::uint32_t ms = 60000) {
        const std::uint32_t until = m_platform->fakeClock().milliseconds() + ms;
        while (m_running && !done() && m_platform->fakeClock().milliseconds() < until) {
            RunFor(10);
        }
        return done();
    }
    static bool PickerOpen() { return CNamePicker::Current() != nullptr; }
    // Starts, lets the opening run and waits for the picker.
    void StartToPicker(const Permissions& permissions = {}) {
        StartWith(permissions);
        ASSERT_TRUE(RunUntil(PickerOpen));
    }
    // Accepts the picker's selected name with Enter and waits for the sign-in screen.
    void AcceptWithEnter() {
        Key(platform::VK_RETURN);
        ASSERT_TRUE(RunUntil([] { return !PickerOpen(); }));
    }
    static CNamePicker& Picker() { return *CNamePicker::Current(); }
    static std::string Label() { return std::string(CurrentHubParts().labelText); }
    static const CZebAnim* RowOf(std::int32_t name) {
        return Picker().Row(name - Picker().FirstRow()).Anim();
    }
    // Users besides Guest, who comes first as on any machine where the program has run.
    void AddUsers(const std::vector<std::string>& names) {
        std::vector<std::string> all = {"Guest"};
        all.insert(all.end(), names.begin(), names.end());
        for (const std::string& name : all) {
            UserEntry entry{name, {}};
            ASSERT_EQ(CreateUserDir(entry, UserListFile()), 1) << name;
        }
    }
    // Whether the mixer wrote anything but silence since the last clear.
    bool SoundHeard() {
        const std::vector<std::uint8_t> played = m_platform->audio().played();
        return std::any_of(played.begin(), played.end(), [](std::uint8_t s) { return s != 128; });
    }
    // What the stage's view shows now.
    platform::ClientPixels Screen() {
        const platform::ClientPixels* shown = platform::GetClientPixels(View());
        EXPECT_NE(shown, nullptr);
        return shown != nullptr ? *shown : platform::ClientPixels{};
    }
    // The centre of an anim's picture, where switch scanning points at it.
    static platform::Point Centre(const CZebAnim* anim) {
        const RECT r = anim->PictureRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static platform::Point ScanPoint() {
        std::int16_t x = 0;
        std::int16_t y = 0;
        GetMousePos(&x, &y);
        return {x, y};
    }
    // Where switch scanning points at the row of name i: 2 pixels in from its left end.
    static platform::Point RowScanPoint(std::int32_t name) {
        const CTextBox& row = Picker().Row(name - Picker().FirstRow());
        const platform::Point centre = Centre(row.Anim());
        return {centre.x + 2 - (row.Box().right - row.Box().left) / 2, centre.y};
    }
    // Presses the switch (presses times, back to back) once the scan has reached the point.
    void SwitchAt(platform::Point target, int presses = 1) {
        ASSERT_TRUE(RunUntil([&] { return ScanPoint() == target; }))
            << target.x << "," << target.y;
        for (int i = 0; i < presses; ++i) {
            m_platform->click(View(), {320, 240});
        }
        RunFor(300);
    }
    // Rebuilds the hub's file with item tag id (its full id) holding bytes instead.
    void ReplaceHubItem(const std::string& tag, std::uint16_t id,
                        const std::vector<std::uint8_t>& bytes) {
        const fs::path file = m_home.home() / "data" / "Brel1.res";
        resbuild::ResFileWriter hub;
        ASSERT_TRUE(CopyItems(file, hub, [&](const std::string& t, std::uint16_t i) {
            return t != tag || i != id;
        }));
        ASSERT_TRUE(hub.Add(tag, id, bytes));
        std::string error;
        ASSERT_TRUE(hub.Save(file, &error)) << error;
    }
    // An IN# item's bytes: signed 16-bit words, little-endian.
    static std::vector<std::uint8_t> Words(const std::vector<std::int16_t>& words) {
        std::vector<std::uint8_t> bytes;
        for (const std::int16_t word : words) {
            bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>((word >> 8) & 0xFF));
        }
        return bytes;
    }
    // The file of that name in the folder, whatever the case of its letters.
    static fs::path FileIn(const fs::path& folder, const std::string& name) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string found = entry.path().filename().string();
            if (found.size() == name.size() &&
                std::equal(found.begin(), found.end(), name.begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) ==
                           std::tolower(static_cast<unsigned char>(b));
                })) {
                return entry.path();
            }
        }
        return folder / name;
    }
};

// ---- The opening ----

TEST_F(HubTest, ARunStartsAsGuestAndOpensThePickerAfterTheOpening) {
    StartToPicker();
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Guest");
    EXPECT_EQ(AnimGetImage(CurrentHubParts().title), 544);
    // The plate, its label and the exit sign went off the stage for the picker.
    EXPECT_EQ(AnimGetX(CurrentHubParts().namePlate), 641);
    EXPECT_EQ(AnimGetX(CurrentHubParts().exitSign), 641);
    EXPECT_EQ(AnimGetX(CurrentHubParts().label), 641);
}

TEST_F(HubTest, AClickOnANameWhileThePickerGreetsSelectsIt) {
    AddUsers({"Ann"});
    bool clicked = false;
    m_platform->setLookHook([&] {
        if (!clicked && PickerOpen() && IsSoundPlaying(-1) != 0) {
            clicked = true;
            m_platform->click(View(), PointOn(RowOf(1)));
        }
    });
    StartWith({});
    ASSERT_TRUE(RunUntil([&] { return clicked; }));
    m_platform->setLookHook(nullptr);
    RunFor(200);
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(Picker().Selected(), 1);
    // A second click makes it a double click.
    m_platform->click(View(), PointOn(RowOf(1)));
    RunFor(500);
    EXPECT_FALSE(PickerOpen());
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Ann");
}

// A click at a step of the opening.
struct SkipCase {
    const char* name;
    bool (*reached)();
};

class OpeningSkip : public HubTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(OpeningSkip, AClickCutsStraightToTheSignInScreen) {
    bool clicked = false;
    std::uint32_t clickedAt = 0;
    m_platform->setLookHook([&] {
        if (!clicked && CurrentHubParts().title != nullptr && GetParam().reached()) {
            clicked = true;
            clickedAt = m_platform->fakeClock().milliseconds();
            m_platform->click(View(), {320, 20});
        }
    });
    StartWith({});
    ASSERT_TRUE(RunUntil(PickerOpen));
    const std::uint32_t openedAt = m_platform->fakeClock().milliseconds();
    m_platform->setLookHook(nullptr);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(AnimGetImage(CurrentHubParts().title), 544);
    // The whole opening takes more than fifteen seconds; cut short, the picker comes at once
    // (after the sign-in screen, a short hold and the picker's own opening).
    EXPECT_LT(openedAt - clickedAt, 3000u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OpeningSkip,
    ::testing::Values(
        SkipCase{"title", [] { return AnimIsDone(CurrentHubParts().title) == 0; }},
        SkipCase{"walks",
                 [] {
                     const std::int16_t image = AnimGetImage(CurrentHubParts().characters[0]);
                     return image >= 203 && image <= 213;
                 }},
        SkipCase{"name", [] { return CurrentHubParts().label != nullptr; }}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(HubTest, TheTitleReplaysTheOpeningWithoutSigningInAgain) {
    AddUsers({"Ann"});
    StartToPicker();
    Click(RowOf(1));
    AcceptWithEnter();
    ASSERT_EQ(Label(), "Ann");
    bool walked = false;
    m_platform->setLookHook([&] {
        const std::int16_t image = AnimGetImage(CurrentHubParts().characters[0]);
        walked = walked || (image >= 203 && image <= 216);
    });
    // The whole replay runs within the click.
    Click(CurrentHubParts().title, 1000);
    m_platform->setLookHook(nullptr);
    EXPECT_TRUE(walked);
    EXPECT_FALSE(PickerOpen());
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Ann");
    EXPECT_EQ(Label(), "Ann");
}

// ---- Characters ----

class Character : public HubTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(Character, PlaysItsLineEntersItsActivityAndComesBackToTheHub) {
    const std::int16_t module = GetParam();
    StartToPicker();
    AcceptWithEnter();
    m_platform->audio().clearPlayed();
    Click(CurrentHubParts().characters[static_cast<std::size_t>(module - 2)], 3000);
    EXPECT_TRUE(SoundHeard());
    EXPECT_EQ(GetCurrentModule(), module);
    ActivityStep(module);
    EXPECT_EQ(GetCurrentModule(), 1);
    // Back on the sign-in screen at once, with the same user.
    EXPECT_FALSE(PickerOpen());
    EXPECT_EQ(Label(), "Guest");
    EXPECT_EQ(AnimGetImage(CurrentHubParts().title), 544);
}

INSTANTIATE_TEST_SUITE_P(Modules, Character, ::testing::Values(2, 3, 4, 5));

// ---- Exit sign ----

TEST_F(HubTest, WithoutLeaveToExitThereIsNoExitSign) {
    StartToPicker({.exitAllowed = false});
    AcceptWithEnter();
    EXPECT_EQ(CurrentHubParts().exitSign, nullptr);
    // Nothing on the stage shows the exit picture.
    EXPECT_EQ(AnimGetImage(CurrentHubParts().title), 544);
    EXPECT_TRUE(RunFor(500));
}

TEST_F(HubTest, TheExitSignEndsTheProgramOnlyWhenReleasedOverIt) {
    StartToPicker();
    AcceptWithEnter();
    CZebAnim* sign = CurrentHubParts().exitSign;
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(AnimGetImage(sign), 10);
    m_platform->mouseDown(View(), PointOn(sign));
    m_platform->mouseUp(View(), {320, 240});
    EXPECT_TRUE(RunFor(1000));
    EXPECT_EQ(AnimGetImage(sign), 10);

    m_platform->click(View(), PointOn(sign));
    RunFor(5000);
    EXPECT_FALSE(m_running);
    EXPECT_FALSE(m_failed);
}

TEST_F(HubTest, UnderTheChildDesktopTheExitSignIsItsOwnAndThePlateOpensNoPicker) {
    // A fresh swap file in the root of drive C: says the child desktop runs.
    WritePrefs(Root(), {});
    std::ofstream(Root() / "ZORBLAT.SWP", std::ios::binary) << std::string(16, '\0');
    Start();
    RunFor(2000);
    EXPECT_FALSE(PickerOpen());
    CZebAnim* sign = CurrentHubParts().exitSign;
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(AnimGetImage(sign), 12);
    Click(CurrentHubParts().namePlate);
    EXPECT_FALSE(PickerOpen());
    // Held down, the sign shows its own pressed picture; released off it, nothing happens.
    std::int16_t shownWhileHeld = 0;
    m_platform->setLookHook([&] {
        if (shownWhileHeld == 0) {
            shownWhileHeld = AnimGetImage(sign);
            m_platform->mouseUp(View(), {320, 240});
        }
    });
    m_platform->mouseDown(View(), PointOn(sign));
    EXPECT_TRUE(RunFor(1000));
    m_platform->setLookHook(nullptr);
    EXPECT_EQ(shownWhileHeld, 13);
    EXPECT_EQ(AnimGetImage(sign), 12);
    Click(sign, 5000);
    EXPECT_FALSE(m_running);
}

// ---- The name picker ----

// Whether children may add themselves, and how many users there are besides Guest.
struct TypingCase {
    const char* name;
    bool selfAdd;
    std::int32_t otherUsers;
    bool canType;
};

class TypingField : public HubTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingField, ShowsOnlyWhenChildrenMayAddThemselvesAndThereIsRoom) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < GetParam().otherUsers; ++i) {
        names.push_back("Child " + std::to_string(100 + i));
    }
    AddUsers(names);
    // The opening words of a picker with the field are silent here, so that only the next
    // sound, said when names cannot be typed, is heard as the picker opens.
    ReplaceHubItem("SND", 1120, resbuild::SndItemBytes(std::vector<std::uint8_t>(1102, 128)));
    m_platform->setLookHook([this] {
        if (PickerOpen()) {
            m_platform->setLookHook(nullptr);
            m_platform->audio().clearPlayed();
        }
    });
    StartToPicker({.selfAdd = GetParam().selfAdd});
    RunFor(300);
    EXPECT_EQ(SoundHeard(), !GetParam().canType);
    EXPECT_EQ(Picker().CanType(), GetParam().canType);
    EXPECT_EQ(Picker().Entry() != nullptr, GetParam().canType);
    // The list runs from 58 to 240 below the panel's top with the field, to 298 without it.
    const std::int32_t rowHeight = Picker().Row(0).Box().bottom;
    EXPECT_EQ(Picker().Rows(), (GetParam().canType ? 240 - 58 : 298 - 58) / rowHeight);
    AcceptWithEnter();
}

INSTANTIATE_TEST_SUITE_P(
    Picker, TypingField,
    ::testing::Values(TypingCase{"allowed", true, 3, true},
                      TypingCase{"forbidden", false, 3, false},
                      TypingCase{"ninety_users", true, 89, false}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST_F(HubTest, AFewNamesLeaveEmptyRowsAndBothScrollButtonsDimmed) {
    AddUsers({"Ann"});
    StartToPicker();
    EXPECT_EQ(Picker().NameCount(), 2);
    EXPECT_EQ(AnimGetImage(Picker().ScrollUp()), 604);
    EXPECT_EQ(AnimGetImage(Picker().ScrollDown()), 607);
}

TEST_F(HubTest, ScrollButtonsAndKeysMoveTheListAndItsArrows) {
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        names.push_back("Child " + std::to_string(100 + i));
    }
    AddUsers(names);
    StartToPicker();
    const std::int32_t rows = Picker().Rows();
    const std::int32_t last = 21 - rows; // the first row once the list is scrolled to its end
    ASSERT_GT(rows, 1);
    ASSERT_LT(2 * rows, last);
    const auto expect = [&](std::int32_t first, std::int32_t selected) {
        EXPECT_EQ(Picker().FirstRow(), first);
        EXPECT_EQ(Picker().Selected(), selected);
        EXPECT_EQ(AnimGetImage(Picker().ScrollUp()), first == 0 ? 604 : 602);
        EXPECT_EQ(AnimGetImage(Picker().ScrollDown()), first == last ? 607 : 605);
    };
    expect(0, 0);
    {
        SCOPED_TRACE("a click on an arrow scrolls by one name, the selection stays");
        Click(Picker().ScrollDown());
        expect(1, 0);
        Click(Picker().ScrollUp());
        expect(0, 0);
    }
    {
        SCOPED_TRACE("with Ctrl held, by a page");
        m_platform->keyDown(platform::VK_CONTROL);
        Click(Picker().ScrollDown());
        m_platform->keyUp(platform::VK_CONTROL);
        expect(rows, 0);
    }
    {
        SCOPED_TRACE("the page keys, stopping at either end");
        Key(11);
        expect(0, 0);
        for (int i = 0; i < 4; ++i) {
            Key(platform::VK_CLEAR);
        }
        expect(last, 0);
    }
    {
        SCOPED_TRACE("the arrow keys select, scrolling the selected name into view");
        Key(platform::VK_DOWN);
        expect(1, 1);
        for (std::int32_t i = 1; i < rows; ++i) {
            Key(platform::VK_DOWN);
        }
        expect(1, rows);
        Key(platform::VK_UP);
        Key(platform::VK_UP);
        expect(1, rows - 2);
    }
    // The down arrow pressed and let go after ms.
    const auto hold = [&](std::uint32_t ms) {
        const platform::Point on = PointOn(Picker().ScrollDown());
        const std::uint32_t releaseAt = m_platform->fakeClock().milliseconds() + ms;
        m_platform->setLookHook([&, on, releaseAt] {
            if (m_platform->fakeClock().milliseconds() >= releaseAt) {
                m_platform->setLookHook(nullptr);
                m_platform->mouseUp(View(), on);
            }
        });
        m_platform->mouseDown(View(), on);
        RunFor(ms + 500);
    };
    {
        SCOPED_TRACE("a child's unhurried click moves one name; held on, the arrow repeats");
        hold(250);
        expect(2, rows - 2);
        hold(1000);
        EXPECT_GT(Picker().FirstRow(), 4);
        EXPECT_EQ(Picker().Selected(), rows - 2);
    }
}

TEST_F(HubTest, WhileScanningThePickerOffersNamedRowsLiveArrowsAndOk) {
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        names.push_back("Child " + std::to_string(100 + i));
    }
    AddUsers(names);
    StartToPicker({.scanning = true});
    // The scan stands on no target until its first step after the picker has opened.
    ASSERT_TRUE(RunUntil([] { return ScanPoint() != platform::Point{0, 0}; }));
    const auto targets = [&] {
        // Two rounds of the scan, whatever target it stands on now.
        std::set<std::pair<std::int32_t, std::int32_t>> seen;
        const platform::Point ok = Centre(Picker().OkButton());
        int oks = 0;
        bool onOk = false;
        RunUntil([&] {
            const platform::Point at = ScanPoint();
            seen.insert({at.x, at.y});
            oks += at == ok && !onOk ? 1 : 0;
            onOk = at == ok;
            return oks == 3;
        });
        return seen;
    };
    const auto expected = [&](bool up, bool down) {
        std::set<std::pair<std::int32_t, std::int32_t>> points;
        for (std::int32_t r = 0; r < Picker().Rows(); ++r) {
            const platform::Point at = RowScanPoint(Picker().FirstRow() + r);
            points.insert({at.x, at.y});
        }
        for (const auto& [live, button] : {std::pair{up, Picker().ScrollUp()},
                                           std::pair{down, Picker().ScrollDown()}}) {
            if (live) {
                points.insert({Centre(button).x, Centre(button).y});
            }
        }
        points.insert({Centre(Picker().OkButton()).x, Centre(Picker().OkButton()).y});
        return points;
    };
    EXPECT_EQ(targets(), expected(false, true));
    // A press on the down arrow turns a page, and the targets follow the buttons.
    SwitchAt(Centre(Picker().ScrollDown()));
    EXPECT_EQ(Picker().FirstRow(), Picker().Rows());
    EXPECT_EQ(targets(), expected(true, true));
}

// A layout item too short for its words, or an allowed-characters list whose count runs past
// its end, is read no further than it goes.
TEST_F(HubTest, WithoutAWholeLayoutThePickerStaysShutAndTheUserSignedIn) {
    ReplaceHubItem("IN#", 1100, Words(std::vector<std::int16_t>(43, 600)));
    StartWith({.scanning = true});
    EXPECT_FALSE(RunUntil(PickerOpen, 20000));
    EXPECT_EQ(Label(), "Guest");
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Guest");
    // The opening paused scanning for the picker; with no picker to show, the hub resumes it.
    EXPECT_NE(IsScanning(), 0);
    const CZebAnim* store = CurrentHubParts().characters[3];
    EXPECT_TRUE(RunUntil([&] { return ScanPoint() == Centre(store); }, 10000));
}

TEST_F(HubTest, AnAllowedCharactersCountBeyondItsListIsCutToTheList) {
    ReplaceHubItem("IN#", 1101, Words({30000, 'A', 'B'}));
    StartToPicker();
    Type("ABCab");
    EXPECT_EQ(std::string(Picker().Entry()->Text().View()), "AB");
}

// Two clicks on one name, this far apart, with or without switch scanning.
struct DoubleClickCase {
    const char* name;
    std::uint32_t gapMs;
    bool accepted;
};

class DoubleClick : public HubTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClick, AcceptsWithinThirtyTicks) {
    AddUsers({"Ann", "Bob"});
    StartToPicker();
    const CZebAnim* bob = RowOf(2);
    m_platform->click(View(), PointOn(bob));
    RunFor(GetParam().gapMs);
    m_platform->click(View(), PointOn(bob));
    RunFor(500);
    EXPECT_EQ(!PickerOpen(), GetParam().accepted);
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), GetParam().accepted ? "Bob" : "Guest");
    if (!GetParam().accepted) {
        EXPECT_EQ(Picker().Selected(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Picker, DoubleClick,
    ::testing::Values(DoubleClickCase{"within_thirty_ticks", 200, true},
                      DoubleClickCase{"after_thirty_ticks", 1000, false}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(HubTest, ASecondClickAfterTheSelectionMovedOnlySelectsTheName) {
    AddUsers({"Ann", "Bob"});
    StartToPicker();
    const CZebAnim* ann = RowOf(1);
    m_platform->click(View(), PointOn(ann));
    RunFor(100);
    Key(platform::VK_DOWN, 100);
    ASSERT_EQ(Picker().Selected(), 2);
    m_platform->click(View(), PointOn(ann));
    RunFor(500);
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(Picker().Selected(), 1);
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Guest");
}

TEST_F(HubTest, WhileScanningTwoQuickPressesOnANameOnlySelectIt) {
    AddUsers({"Ann", "Bob"});
    StartToPicker({.scanning = true});
    // A press restarts the scan at the first row, so two quick presses both land on it.
    SwitchAt(RowScanPoint(0), 2);
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(Picker().Selected(), 0);
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Guest");
}

// A name typed as another user's name in other capitals, and the user it belongs to.
struct TakenCase {
    const char* name;
    const char* existing;
    const char* typed;
};

class TakenName : public HubTest, public ::testing::WithParamInterface<TakenCase> {};

TEST_P(TakenName, ATypedNameDifferingOnlyInCaseSelectsTheExistingUser) {
    AddUsers({GetParam().existing, "Bob"});
    StartToPicker();
    Type(GetParam().typed);
    EXPECT_EQ(std::string(Picker().Entry()->Text().View()), GetParam().typed);
    EXPECT_FALSE(Picker().ListMode());
    m_platform->audio().clearPlayed();
    Key(platform::VK_RETURN, 500);
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(Picker().Name(Picker().Selected()), GetParam().existing);
    EXPECT_TRUE(Picker().ListMode());
    EXPECT_TRUE(SoundHeard());
    EXPECT_EQ(Picker().NameCount(), 3);
    AcceptWithEnter();
    EXPECT_EQ(Label(), font_charset::FromUtf8(GetParam().existing));
    EXPECT_EQ(ReadUserList(UserListFile()).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Picker, TakenName,
    // A long s is an s in another case too: the list's check finds that name taken.
    ::testing::Values(TakenCase{"letters", "Ann", "aNN"}, TakenCase{"long_s", "\u017Fam", "SAM"}),
    [](const ::testing::TestParamInfo<TakenCase>& info) { return std::string(info.param.name); });

TEST_F(HubTest, APressWaitingAsThePickerOpensSkipsItsScriptsAndPicksNothing) {
    AddUsers({"Ann", "Bob"});
    StartToPicker();
    AcceptWithEnter();
    // How long the picker takes to open after the name plate is pressed presses times.
    const auto open = [&](int presses) {
        const platform::Point plate = PointOn(CurrentHubParts().namePlate);
        const std::uint32_t from = m_platform->fakeClock().milliseconds();
        for (int i = 0; i < presses; ++i) {
            m_platform->click(View(), plate);
        }
        EXPECT_TRUE(RunUntil(PickerOpen, 5000));
        return m_platform->fakeClock().milliseconds() - from;
    };
    const std::uint32_t withScripts = open(1);
    AcceptWithEnter();
    const std::uint32_t skipped = open(2);
    EXPECT_LT(skipped + 100, withScripts);
    RunFor(500);
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(Picker().Selected(), 0);
}

TEST_F(HubTest, ANameThatGetsNoFolderIsNotTakenAndThePickerStaysOpen) {
    StartToPicker();
    // Files stand where the children's folders and the shared folder would go.
    for (const char* folder : {"kids", "Public"}) {
        const fs::path path = FileIn(Root(), folder);
        fs::remove_all(path);
        std::ofstream(path) << "in the way";
    }
    Type("Mia");
    Key(platform::VK_RETURN, 500);
    ASSERT_TRUE(PickerOpen());
    EXPECT_EQ(Picker().NameCount(), 1);
    EXPECT_FALSE(Picker().ListMode());
    EXPECT_EQ(AnimGetImage(Picker().OkButton()), 611);
    EXPECT_EQ(ReadUserList(UserListFile()).size(), 1u);
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Guest");
}

TEST_F(HubTest, AClickOnAGlyphsRightHalfPutsTheCaretBeforeIt) {
    StartToPicker();
    Type("Amy");
    CEntryField& entry = *Picker().Entry();
    ASSERT_EQ(entry.CaretPos(), 3);
    const CTextBox& box = entry.Box();
    // Just right of the middle of "m", the second character.
    const std::int16_t x = static_cast<std::int16_t>((box.GetItemX(1) + box.GetItemX(2)) / 2 + 1);
    const RECT shown = box.Anim()->PictureRect();
    m_platform->click(View(), {x, (shown.top + shown.bottom) / 2});
    RunFor(300);
    EXPECT_EQ(entry.CaretPos(), 1);
    EXPECT_FALSE(Picker().ListMode());
    // Typing goes in at the caret.
    Type("e");
    EXPECT_EQ(std::string(entry.Text().View()), "Aemy");
}

TEST_F(HubTest, OnlyAllowedCharactersReachTheNameAndTheUserList) {
    StartToPicker();
    m_platform->keyDown(platform::VK_SHIFT);
    Key(platform::VK_OEM_4); // '{'
    m_platform->keyUp(platform::VK_SHIFT);
    Key(platform::VK_OEM_4);    // '['
    Key(platform::VK_OEM_PLUS); // '='
    Key(platform::VK_OEM_2);    // '/'
    Key(platform::VK_OEM_5);    // '\'
    Type("jo-'");
    EXPECT_EQ(std::string(Picker().Entry()->Text().View()), "jo-'");
    AcceptWithEnter();
    EXPECT_EQ(Label(), "jo-'");
    // Whatever a caller hands it, the list takes no name that would break its file.
    CUserList users;
    users.Load();
    for (const char* name : {"a[b", "a]b", "a=b", "a\nb", "a\rb"}) {
        EXPECT_EQ(users.Add(name), 0) << name;
    }
}

TEST_F(HubTest, AcceptingTheNameSelectedAtOpeningKeepsTheUser) {
    AddUsers({"Ann"});
    StartToPicker();
    AcceptWithEnter();
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Guest");
    EXPECT_EQ(Label(), "Guest");
    // The name plate opens the picker again; Ann is chosen with the arrow key.
    Click(CurrentHubParts().namePlate);
    ASSERT_TRUE(PickerOpen());
    Key(platform::VK_DOWN);
    AcceptWithEnter();
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Ann");
    EXPECT_EQ(Label(), "Ann");
}

// Names are kept in UTF-8 and drawn through the fonts' own character set: "Zoë" shows the
// font's ë, as a name written in the code page does, in the list and on the plate.
TEST_F(HubTest, NamesAreDrawnInTheFontsCharacterSet) {
    const std::string zoe = "Zo\xC3\xAB";
    const std::string written = "Zo\xEB"; // by an older program, in the code page
    AddUsers({"Zoe", zoe, written});
    StartToPicker();
    const auto index = [](const std::string& name) {
        for (std::int32_t i = 0; i < Picker().NameCount(); ++i) {
            if (Picker().Name(i) == name) {
                return i;
            }
        }
        ADD_FAILURE() << name << " is not listed";
        return std::int32_t{0};
    };
    // The pixels of a name's row (none of these rows is selected).
    const auto row = [&](const std::string& name) {
        const std::int16_t picture = Picker().Row(index(name) - Picker().FirstRow()).Picture();
        std::int16_t width = 0;
        std::int16_t height = 0;
        SpriteGetSize(picture, &width, &height);
        const std::uint8_t* bits = SpriteGetBits(picture);
        std::vector<std::uint8_t> pixels;
        for (std::int16_t y = 0; y < height; ++y) {
            const std::uint8_t* line = bits + static_cast<std::ptrdiff_t>(y) * SpriteGetStride(picture);
            pixels.insert(pixels.end(), line, line + width);
        }
        SpriteReleaseBits(picture);
        return pixels;
    };
    ASSERT_NE(Picker().Selected(), index(zoe));
    EXPECT_EQ(row(zoe), row(written));
    EXPECT_NE(row(zoe), row("Zoe"));

    while (Picker().Name(Picker().Selected()) != zoe) {
        Key(platform::VK_DOWN);
    }
    AcceptWithEnter();
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), zoe);
    EXPECT_EQ(Label(), written);
}

TEST_F(HubTest, ClosingThePickerPutsBackTheKeysItFound) {
    bool forbidden = false;
    m_platform->setLookHook([&] {
        // The adult options forbid leaving before the picker opens.
        if (!forbidden && CurrentHubParts().title != nullptr) {
            forbidden = true;
            EnableQuitKey(0);
        }
    });
    StartToPicker();
    m_platform->setLookHook(nullptr);
    EXPECT_EQ(IsQuitKeyEnabled(), 0);
    EXPECT_EQ(IsAdultKeyEnabled(), 0);
    const ModuleProcs& record = *ModuleRecord(1);
    EXPECT_EQ(record.Init, nullptr);
    AcceptWithEnter();
    EXPECT_EQ(IsQuitKeyEnabled(), 0);
    EXPECT_EQ(IsAdultKeyEnabled(), 1);
    EXPECT_EQ(record.AnimClick, MakeHubRecord().AnimClick);
    EXPECT_EQ(record.Init, MakeHubRecord().Init);
    m_platform->keyDown(platform::VK_CONTROL);
    Key('Q');
    m_platform->keyUp(platform::VK_CONTROL);
    EXPECT_TRUE(RunFor(1000));
}

TEST_F(HubTest, LeavingWithThePickerOpenPutsBackTheHubsRecord) {
    StartToPicker();
    m_platform->keyDown(platform::VK_CONTROL);
    Key('X');
    m_platform->keyUp(platform::VK_CONTROL);
    RunFor(5000);
    EXPECT_FALSE(m_running);
    EXPECT_FALSE(PickerOpen());
    EXPECT_EQ(ModuleRecord(1)->Init, MakeHubRecord().Init);
    EXPECT_EQ(ModuleRecord(1)->Exit, MakeHubRecord().Exit);
    EXPECT_EQ(CurrentHubParts().title, nullptr);
}

// A key panel or the level picker opened over the picker would save the picker's callbacks as
// the hub's and put them back after the picker had gone.
TEST_F(HubTest, NoOtherOverlayOpensOverThePicker) {
    StartToPicker();
    EXPECT_TRUE(CModuleOverlay::AnyOpen());
    CModuleOverlay other;
    EXPECT_FALSE(other.Open(ModuleRecord(1), CModuleOverlay::Callbacks{}, nullptr));
    EXPECT_EQ(ModuleRecord(1)->AnimClick, &NamePickerClick);
    AcceptWithEnter();
    EXPECT_FALSE(CModuleOverlay::AnyOpen());
    EXPECT_EQ(ModuleRecord(1)->AnimClick, MakeHubRecord().AnimClick);
}

// Every character a name may hold has a glyph in the list's font (686) and the plate's (685).
TEST(NameFontsTest, HoldEveryCharacterANameMayHave) {
    resbuild::ResFileWriter hub;
    ASSERT_TRUE(CopyItems(fs::path(BREL_BUILD_DIR) / "Brel1.res", hub));
    for (const std::uint16_t font : {1685, 1686}) {
        const std::vector<std::uint8_t>* item = hub.Find("IST", font);
        ASSERT_NE(item, nullptr) << font;
        const std::optional<std::string_view> characters = StringListItem(*item, 1);
        ASSERT_TRUE(characters.has_value()) << font;
        for (int b = 0; b < 256; ++b) {
            if (font_charset::IsDrawable(static_cast<std::uint8_t>(b))) {
                EXPECT_NE(characters->find(static_cast<char>(b)), std::string_view::npos)
                    << "font " << font << ", byte " << b;
            }
        }
    }
}

// ---- Play-throughs ----

TEST_F(HubTest, PlayThroughSignsInANewChildVisitsAnActivityAndLeaves) {
    bool skipped = false;
    m_platform->setLookHook([&] {
        if (!skipped && CurrentHubParts().title != nullptr &&
            AnimIsDone(CurrentHubParts().title) == 0) {
            skipped = true;
            m_platform->click(View(), {320, 20});
        }
    });
    StartWith({});
    ASSERT_TRUE(RunUntil(PickerOpen, 3000));
    m_platform->setLookHook(nullptr);
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Guest");
    const platform::ClientPixels before = Screen();

    Type("Kid");
    AcceptWithEnter();
    EXPECT_EQ(Label(), "Kid");
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Kid");
    const std::vector<UserEntry> users = ReadUserList(UserListFile());
    const auto kid = std::find_if(users.begin(), users.end(),
                                  [](const UserEntry& u) { return u.name == "Kid"; });
    ASSERT_NE(kid, users.end());
    EXPECT_TRUE(kid->folder.rfind("kids\\Kid", 0) == 0) << kid->folder;
    const fs::path folder = Root() / "kids" / kid->folder.substr(5, 6);
    char name[40] = {};
    platform::GetPrivateProfileString("Settings", "Name", "", name, sizeof name,
                                      (folder / "SETTINGS.INI").string().c_str());
    EXPECT_STREQ(name, "Kid");

    // The name is on the plate in the frame shown.
    RunFor(500);
    const platform::ClientPixels after = Screen();
    const platform::Point label = Centre(CurrentHubParts().label);
    bool changed = false;
    for (std::int32_t x = label.x - 20; x <= label.x + 20; ++x) {
        const auto at = static_cast<std::size_t>(label.y * after.width + x);
        changed = changed || after.pixels[at] != before.pixels[at];
    }
    EXPECT_TRUE(changed);

    m_platform->audio().clearPlayed();
    Click(CurrentHubParts().characters[0], 3000);
    EXPECT_TRUE(SoundHeard());
    EXPECT_EQ(GetCurrentModule(), 2);
    NumberLineStep();
    EXPECT_EQ(GetCurrentModule(), 1);
    EXPECT_EQ(Label(), "Kid");
    EXPECT_FALSE(PickerOpen());

    Click(CurrentHubParts().exitSign, 5000);
    EXPECT_FALSE(m_running);
    EXPECT_FALSE(m_failed);
    EXPECT_EQ(fs::file_size(Root() / "Brel.PRF"), 316u);
    EXPECT_EQ(fs::file_size(FileIn(folder, "Brel.PRF")), 316u);
    // The product settings keep Kid as the current user for the next run.
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Kid");
}

TEST_F(HubTest, ScanningVisitsStoreLabelNumberLineTradingAndExitNeverTheShapesLab) {
    StartToPicker({.scanning = true});
    // The picker's OK button by switch.
    SwitchAt(Centre(Picker().OkButton()));
    ASSERT_FALSE(PickerOpen());
    const HubParts hub = CurrentHubParts();
    const std::vector<platform::Point> expected = {
        Centre(hub.characters[3]), Centre(hub.label),
        {Centre(hub.characters[0]).x - 10, Centre(hub.characters[0]).y - 10},
        Centre(hub.characters[2]), Centre(hub.exitSign)};
    // Targets that move with their idle loops move the scan point a little; a new target
    // moves it far.
    const auto near = [](platform::Point a, platform::Point b) {
        return std::abs(a.x - b.x) <= 40 && std::abs(a.y - b.y) <= 40;
    };
    std::vector<platform::Point> seen = {ScanPoint()};
    while (seen.size() < 10 && RunUntil([&] { return !near(ScanPoint(), seen.back()); }, 5000)) {
        seen.push_back(ScanPoint());
    }
    ASSERT_EQ(seen.size(), 10u);
    std::size_t start = expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        start = near(seen[0], expected[i]) ? i : start;
    }
    ASSERT_LT(start, expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const platform::Point want = expected[(start + i) % expected.size()];
        EXPECT_TRUE(near(seen[i], want)) << i << ": " << seen[i].x << "," << seen[i].y
                                         << " for " << want.x << "," << want.y;
        EXPECT_FALSE(near(seen[i], Centre(hub.characters[1])));
    }
}

TEST_F(HubTest, PlayThroughBySwitchAlone) {
    AddUsers({"Ann"});
    bool pressed = false;
    m_platform->setLookHook([&] {
        // The opening skipped by a press of the switch.
        if (!pressed && CurrentHubParts().title != nullptr &&
            AnimIsDone(CurrentHubParts().title) == 0) {
            pressed = true;
            m_platform->click(View(), {320, 240});
        }
    });
    StartWith({.scanning = true});
    ASSERT_TRUE(RunUntil([&] { return pressed; }));
    m_platform->setLookHook(nullptr);
    ASSERT_TRUE(RunUntil(PickerOpen, 3000));
    // Ann's row, then OK.
    SwitchAt(RowScanPoint(1));
    EXPECT_EQ(Picker().Selected(), 1);
    ASSERT_TRUE(PickerOpen());
    SwitchAt(Centre(Picker().OkButton()));
    ASSERT_FALSE(PickerOpen());
    EXPECT_EQ(Label(), "Ann");

    m_platform->audio().clearPlayed();
    SwitchAt(Centre(CurrentHubParts().characters[3]));
    RunUntil([] { return GetCurrentModule() == 5; }, 5000);
    EXPECT_TRUE(SoundHeard());
    EXPECT_EQ(GetCurrentModule(), 5);
}

} // namespace
} // namespace shelltest

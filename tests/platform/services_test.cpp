/*
 * Checks the small system services against the headless back end, which stands in for a real
 * screen and user. Each test makes a HeadlessPlatform first, calls the free functions as a program
 * would, and then looks at what the back end recorded or was told. Scripted answers, program
 * arguments and the random seed are set before the calls that use them.
 */
#include "platform/cursor.h"
#include "platform/headless/headless_backend.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/random.h"

#include <gtest/gtest.h>
#include <vector>

namespace platform {
namespace {

using headless::HeadlessPlatform;

TEST(MessageBoxes, AnswersComeFromTheScriptAndEveryBoxIsRecorded) {
    HeadlessPlatform platform;
    // One answer is used up by each box, in this order, so the third and fourth box fall back on
    // their first button.
    platform->scriptAnswers({IDCANCEL, IDNO});
    EXPECT_EQ(MessageBox(kNoWindow, "Insert disc 2", "Brel", MB_OKCANCEL | MB_ICONSTOP), IDCANCEL);
    EXPECT_EQ(MessageBox(kNoWindow, "Delete?", "Add User", MB_YESNO | MB_ICONQUESTION), IDNO);
    // Script used up: the first button.
    EXPECT_EQ(MessageBox(kNoWindow, "Again?", "Quorra", MB_ABORTRETRYIGNORE), IDABORT);
    EXPECT_EQ(MessageBox(kNoWindow, "Done", "Quorra", MB_OK), IDOK);

    const auto& boxes = platform->boxes();
    // Stops the test here if a box is missing, since the lines below index into the list.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].request.text, "Insert disc 2");
    EXPECT_EQ(boxes[0].request.caption, "Brel");
    EXPECT_EQ(boxes[0].request.buttons, MessageBoxButtons::OkCancel);
    EXPECT_EQ(boxes[0].request.icon, MessageBoxIcon::Stop);
    EXPECT_EQ(boxes[1].request.buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(boxes[1].answer, IDNO);
    EXPECT_EQ(boxes[2].request.buttons, MessageBoxButtons::AbortRetryIgnore);
}

TEST(MessageBoxes, TypesMapToButtonsAndIcons) {
    struct Case {
        std::uint32_t type;
        MessageBoxButtons buttons;
        MessageBoxIcon icon;
        // The answer expected from DismissAnswer, which goes by the buttons alone: Cancel where
        // there is one, No for a yes/no box, Abort for abort/retry/ignore.
        int dismissed;
    };
    for (const Case& c :
         {Case{MB_OK, MessageBoxButtons::Ok, MessageBoxIcon::None, IDOK},
          Case{MB_OKCANCEL | MB_ICONHAND, MessageBoxButtons::OkCancel, MessageBoxIcon::Stop,
               IDCANCEL},
          Case{MB_YESNO | MB_ICONWARNING, MessageBoxButtons::YesNo, MessageBoxIcon::Warning, IDNO},
          Case{MB_ABORTRETRYIGNORE | MB_ICONINFORMATION, MessageBoxButtons::AbortRetryIgnore,
               MessageBoxIcon::Information, IDABORT},
          Case{0x3 | 0x70, MessageBoxButtons::Ok, MessageBoxIcon::None, IDOK}}) {
        // The buttons and the icon are taken from separate parts of one number, so they combine
        // freely. The last case matches no known choice in either part and falls back on Ok
        // without an icon.
        const MessageBoxRequest request = MakeMessageBoxRequest(kNoWindow, "t", "c", c.type);
        EXPECT_EQ(request.buttons, c.buttons) << c.type;
        EXPECT_EQ(request.icon, c.icon) << c.type;
        EXPECT_EQ(DismissAnswer(request.buttons), c.dismissed) << c.type;
    }
}

TEST(MessageBoxes, BeepsAreCounted) {
    HeadlessPlatform platform;
    MessageBeep(MB_ICONWARNING);
    MessageBeep(0);
    // The type is recorded as given and in order, including 0.
    EXPECT_EQ(platform->beeps(), (std::vector<std::uint32_t>{MB_ICONWARNING, 0}));
}

TEST(Cursor, TheShowCounterHidesBelowZeroAndTheBackEndFollows) {
    HeadlessPlatform platform;
    // The call answers the new count. It goes 0, -1, -2, -1, 0, and the cursor is back only when
    // it reaches 0, so each hide needs its own show.
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_FALSE(platform->cursorVisible());
    EXPECT_EQ(ShowCursor(false), -2);
    EXPECT_EQ(ShowCursor(true), -1);
    EXPECT_FALSE(platform->cursorVisible());
    EXPECT_EQ(ShowCursor(true), 0);
    EXPECT_TRUE(platform->cursorVisible());
    // Answers the shape that was set before, so a caller can put it back.
    EXPECT_EQ(SetCursor(CursorShape::Wait), CursorShape::Arrow);
    EXPECT_EQ(platform->shownCursor(), CursorShape::Wait);
}

TEST(Process, TheCommandLineLeavesOutTheProgramPath) {
    HeadlessPlatform platform;
    platform->process().setArguments({"/work/brel", "/NETLAUNCH", "/w"});
    // The first argument is dropped as the program path and the rest are joined with one blank.
    EXPECT_EQ(GetCommandLine(), "/NETLAUNCH /w");
    EXPECT_FALSE(GetProgramFile().empty());
    // The folder keeps its slash, so a file name can be appended directly.
    EXPECT_TRUE(GetProgramFolder().ends_with('/'));
    EXPECT_TRUE(GetProgramFile().starts_with(GetProgramFolder()));
    platform->process().setArguments({});
    EXPECT_EQ(GetCommandLine(), "");
}

TEST(Random, SeededRunsRepeatAndStayIn15Bits) {
    HeadlessPlatform platform;
    SeedRandom(1);
    // The classic generator's first values for seed 1.
    const std::vector<int> expected{16838, 5758, 10113, 17515, 31051};
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(Random());
    }
    EXPECT_EQ(first, expected);
    SeedRandom(0xFFFF1234u);
    // Both start at the opposite end of the range, so the first draw replaces them.
    int lowest = kRandomMax;
    int highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const int value = Random();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Equality checks two things: no draw leaves the range, and both ends are reached. The fixed
    // seed makes the result the same in every run.
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, kRandomMax);
}

} // namespace
} // namespace platform

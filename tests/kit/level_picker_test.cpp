// The level picker on a started engine: where it opens, choosing on the slide and on the ladder,
// OK, Cancel and the keys, the module's callbacks while open and after, and ladder items it
// refuses.
#include "kit/level_picker.h"

#include "panel_fixture.h"

#include <array>

namespace kit_test {
namespace {

constexpr std::int16_t kBase = 600; // pictures 600..618 of module 1
constexpr std::int16_t kLadderItem = 600;
constexpr std::int16_t kSlideWidth = 130;
constexpr std::int16_t kEndZone = 10;

// A ladder item from its words.
FixtureItem Ladder(std::uint16_t id, const std::vector<std::int16_t>& words) {
    std::vector<std::uint8_t> bytes;
    for (const std::int16_t w : words) {
        bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((w >> 8) & 0xFF));
    }
    return {"IN#", id, bytes};
}

// Segments of 3, 3 and 4 levels (N = 2) of 1, 1 and 2 rows of 10 pixels; the highlight area
// 5 pixels into the ladder picture; an end zone of 10.
const std::vector<std::int16_t> kLadder = {0, 2, 10, 5, 5, kEndZone, 1, 3, 1, 3, 2, 4};

struct Result {
    std::int16_t ok;
    std::int16_t level;
    bool restored; // the module's callbacks were back when the result came
};
std::vector<Result> gResults;
ModuleProcs gModuleRecord{};
ModuleProcs* gRecord = nullptr;

void OnResult(std::int16_t ok, std::int16_t level) {
    gResults.push_back({ok, level, gRecord->AnimClick == gModuleRecord.AnimClick &&
                                       gRecord->Idle == gModuleRecord.Idle &&
                                       gRecord->Key == gModuleRecord.Key});
}

std::vector<FixtureItem> PickerItems(const std::vector<std::int16_t>& ladder,
                                     std::int16_t slideWidth = kSlideWidth) {
    return {SolidPicture(1600, slideWidth, 10), SolidPicture(1601, 6, 14, 41),
            SolidPicture(1602, 100, 20), SolidPicture(1603, 20, 10),
            SolidPicture(1604, 20, 10), SolidPicture(1611, 80, 60),
            SolidPicture(1612, 60, 50, 42), SolidPicture(1613, 40, 20, 43),
            SolidPicture(1614, 40, 20, 44), SolidPicture(1615, 40, 20, 45),
            SolidPicture(1616, 40, 20, 46), SolidPicture(1617, 20, 20, 47),
            SolidPicture(1618, 20, 20, 48), Ladder(1600, ladder)};
}

class LevelPickerTest : public PanelTest {
protected:
    LevelPickerTest() { gResults.clear(); }
    ~LevelPickerTest() override { gRecord = nullptr; }

    void StartPicker(const std::vector<std::int16_t>& ladder = kLadder,
                     std::int16_t slideWidth = kSlideWidth) {
        StartWith(PickerItems(ladder, slideWidth));
        gRecord = Record();
        gModuleRecord = *Record();
    }

    // The popup is open: its callbacks are in the record.
    bool IsOpen() { return Record()->AnimClick == LevelPickerOnClick; }

    // The slide's left edge and middle row on the stage (the stage origin is 0, 0).
    std::int16_t SlideLeft() { return static_cast<std::int16_t>(AnimGetX(Slide())); }
    std::int16_t SlideRow() { return static_cast<std::int16_t>(AnimGetY(Slide()) + 5); }
    CZebAnim* Slide() { return Popup()->Anim(CLevelSliderPopup::kSlide); }
    CZebAnim* Thumb() { return Popup()->Anim(CLevelSliderPopup::kThumb); }

    // The open popup, reached as the engine reaches it: through the record's click callback
    // (which answers 0 for an animation of none of its parts).
    CLevelSliderPopup* Popup() { return m_popup; }

    void Open(std::int16_t level) {
        OpenLevelPicker(Record(), OnResult, kLadderItem, level, kBase, nullptr);
        m_popup = CLevelSliderPopup::Current();
        if (m_popup != nullptr) {
            UpdateStage(-1);
        }
    }

    void Key(std::int32_t key) { Record()->Key(key); }

    CLevelSliderPopup* m_popup{nullptr};
};

TEST_F(LevelPickerTest, OpensOnTheSegmentOfTheLevelAndReportsTheChoice) {
    StartPicker();
    Open(4); // the fifth level: the second of segment 1
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(Record()->Idle, nullptr) << "the module's idle is stopped";
    EXPECT_EQ(Record()->Key, LevelPickerOnKey);
    EXPECT_EQ(Popup()->Segment(), 1);
    // 60 pixels a segment: the thumb stands at segment 1's start (3 to the left) plus a third.
    EXPECT_EQ(AnimGetX(Thumb()), SlideLeft() + 60 - 3 + 20);

    // A click on the end zone chooses the last segment; OK gives its first level.
    Click(static_cast<std::int16_t>(SlideLeft() + kSlideWidth - 3), SlideRow());
    EXPECT_EQ(Popup()->Segment(), 2);
    UpdateStage(-1);
    EXPECT_EQ(AnimGetX(Thumb()), SlideLeft() + kSlideWidth - 1 - 3 - kEndZone / 2);
    Key(13);
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_EQ(gResults[0].ok, 1);
    EXPECT_EQ(gResults[0].level, 6);
    EXPECT_TRUE(gResults[0].restored);
    EXPECT_TRUE(RecordRestored());
}

TEST_F(LevelPickerTest, SlideClicksChooseSegmentsByPosition) {
    StartPicker();
    struct Case {
        int dx; // from the slide's left edge
        std::int16_t segment;
        std::int16_t level; // reported after OK
    };
    const Case cases[] = {
        {-2, 0, 0},  // left of the slide's start: the first segment
        {30, 0, 0},  {59, 0, 0}, {60, 1, 3}, {119, 1, 3},
        {120, 2, 6}, // the end zone: the last segment
        {129, 2, 6},
    };
    for (const Case& c : cases) {
        gResults.clear();
        Open(9);
        ASSERT_TRUE(IsOpen());
        const std::int16_t x = static_cast<std::int16_t>(SlideLeft() + c.dx);
        // The press goes to the slide even where it lies beside it: the popup is asked directly.
        m_engine->OnMouseDown(platform::Point{x, SlideRow()});
        if (c.dx < 0) {
            Record()->AnimClick(Slide(), 0);
        }
        EXPECT_EQ(Popup()->Segment(), c.segment) << c.dx;
        Key(13);
        ASSERT_EQ(gResults.size(), 1u);
        EXPECT_EQ(gResults[0].ok, 1);
        EXPECT_EQ(gResults[0].level, c.level) << c.dx;
    }
}

TEST_F(LevelPickerTest, WithoutAChangeOkAndEscapeReportTheLevelGiven) {
    StartPicker();
    Open(4);
    Key('A'); // other keys do nothing
    Key(32);
    EXPECT_TRUE(IsOpen());
    Key(13);
    Open(5);
    Click(static_cast<std::int16_t>(SlideLeft() + 1), SlideRow());
    Key(27);
    ASSERT_EQ(gResults.size(), 2u);
    EXPECT_EQ(gResults[0].ok, 0);
    EXPECT_EQ(gResults[0].level, 4);
    EXPECT_EQ(gResults[1].ok, 0);
    EXPECT_EQ(gResults[1].level, 5) << "Escape keeps the level given, whatever was chosen";
    EXPECT_TRUE(RecordRestored());
}

TEST_F(LevelPickerTest, ALevelBeyondTheLadderOpensInTheEndZone) {
    StartPicker();
    Open(40);
    EXPECT_EQ(Popup()->Segment(), 2);
    UpdateStage(-1);
    EXPECT_EQ(AnimGetX(Thumb()), SlideLeft() + kSlideWidth - 1 - 3 - kEndZone / 2);
    Key(13);
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_EQ(gResults[0].ok, 0);
    EXPECT_EQ(gResults[0].level, 40);
}

TEST_F(LevelPickerTest, UnfoldingMovesTheButtonsAndTheLadderChooses) {
    StartPicker();
    Open(0);
    CZebAnim* ok = Popup()->Anim(CLevelSliderPopup::kOk);
    CZebAnim* toggle = Popup()->Anim(CLevelSliderPopup::kToggle);
    const std::int16_t foldedY = AnimGetY(ok);
    Click(static_cast<std::int16_t>(AnimGetX(toggle) + 5), static_cast<std::int16_t>(AnimGetY(toggle) + 5));
    UpdateStage(-1);
    ASSERT_TRUE(Popup()->IsUnfolded());
    // The unfolded panel is taller by the ladder picture (60) and its 10-pixel gap; the buttons
    // move down with its bottom edge.
    EXPECT_EQ(AnimGetY(ok), foldedY + 70);
    EXPECT_EQ(AnimGetImage(Popup()->Anim(CLevelSliderPopup::kLadder)), kBase + 11);

    // The ladder's segments: 0 and 1 of one row each in the left column, 2 (two rows) in the
    // left column below them.
    const Rect16& s2 = Popup()->SegmentRect(2);
    EXPECT_EQ(s2.bottom - s2.top, 19);
    EXPECT_EQ(Popup()->SegmentRect(1).top, Popup()->SegmentRect(0).bottom + 1);
    // A press on the ladder follows the pointer while the button is down.
    m_platform->mouseMove(m_window, {s2.left + 1, s2.top + 1});
    Record()->AnimClick(Popup()->Anim(CLevelSliderPopup::kLadder), 0);
    EXPECT_EQ(Popup()->Segment(), 2);

    Click(static_cast<std::int16_t>(AnimGetX(toggle) + 5), static_cast<std::int16_t>(AnimGetY(toggle) + 5));
    UpdateStage(-1);
    EXPECT_FALSE(Popup()->IsUnfolded());
    EXPECT_EQ(AnimGetY(ok), foldedY);
    Key(13);
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_EQ(gResults[0].level, 6);
}

std::optional<LadderLayout> Read(const std::vector<std::int16_t>& words) {
    std::vector<std::uint8_t> bytes = Ladder(0, words).bytes;
    return LadderLayout::Read(bytes);
}

TEST(LadderLayoutTest, LaddersThatCannotBeLaidOutAreRefused) {
    std::vector<std::int16_t> tooMany = {0, 26, 10, 0, 0, 10};
    for (int i = 0; i <= 26; ++i) {
        tooMany.push_back(1);
        tooMany.push_back(1);
    }
    struct Case {
        const char* what;
        std::vector<std::int16_t> ladder;
    };
    const Case cases[] = {
        {"too short for its segments", {0, 2, 10, 5, 5, 10, 1, 3, 1, 3}},
        {"27 segments", tooMany},
        {"a segment without levels", {0, 2, 10, 5, 5, 10, 1, 3, 1, 0, 2, 4}},
        {"a negative level count", {0, 1, 10, 5, 5, 10, 1, -3, 1, 3}},
        // The last segment's first level would be 40001, beyond a 16-bit level.
        {"more levels than 16 bits count", {0, 2, 10, 5, 5, 10, 1, 20000, 1, 20000, 1, 1}},
        {"no header", {0, 2}},
        // Only one segment record: the second one the slide needs is missing.
        {"one segment", {0, 0, 10, 5, 5, 10, 1, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Read(c.ladder).has_value()) << c.what;
    }
    // 26 segments fit.
    tooMany[1] = 25;
    EXPECT_TRUE(Read(tooMany).has_value());
    // A last index below 1 counts as 1.
    const auto one = Read({0, 0, 10, 5, 5, 10, 1, 3, 1, 3});
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->last, 1);
    EXPECT_EQ(one->LevelsBefore(1), 3);
    const auto ladder = Read(kLadder);
    ASSERT_TRUE(ladder.has_value());
    EXPECT_EQ(ladder->LevelsBefore(2), 6);
    EXPECT_EQ(ladder->endZone, kEndZone);
}

TEST_F(LevelPickerTest, AMalformedOrMissingLadderIsRefusedWithTheLevelGiven) {
    StartPicker({0, 2, 10, 5, 5, 10, 1, 3, 1, 0, 2, 4});
    Open(3);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(RecordRestored());
    OpenLevelPicker(Record(), OnResult, 999, 7, kBase, nullptr);
    ASSERT_EQ(gResults.size(), 2u);
    EXPECT_EQ(gResults[0].ok, 0);
    EXPECT_EQ(gResults[0].level, 3);
    EXPECT_EQ(gResults[1].ok, 0);
    EXPECT_EQ(gResults[1].level, 7);
    EXPECT_TRUE(RecordRestored());
}

TEST_F(LevelPickerTest, ASlideNoWiderThanItsEndZoneIsRefused) {
    StartPicker(kLadder, kEndZone);
    Open(3);
    EXPECT_FALSE(IsOpen());
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_EQ(gResults[0].level, 3);
}

TEST_F(LevelPickerTest, APickerDoesNotOpenInsideAnother) {
    StartPicker();
    Open(2);
    ASSERT_TRUE(IsOpen());
    OpenLevelPicker(Record(), OnResult, kLadderItem, 8, kBase, nullptr);
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_EQ(gResults[0].level, 8);
    EXPECT_TRUE(IsOpen()) << "the first stays open";
    Key(27);
    ASSERT_EQ(gResults.size(), 2u);
    EXPECT_EQ(gResults[1].level, 2);
    EXPECT_TRUE(RecordRestored());
}

TEST_F(LevelPickerTest, LeavingTheModulePutsItsCallbacksBack) {
    StartPicker();
    Open(2);
    ASSERT_TRUE(IsOpen());
    GoToModule(2);
    EXPECT_TRUE(RecordRestored());
    EXPECT_TRUE(gResults.empty()) << "the module that asked is gone: no result";
    EXPECT_EQ(CLevelSliderPopup::Current(), nullptr);
}

TEST_F(LevelPickerTest, WithScanningOnASwitchChoosesAndCloses) {
    StartPicker();
    // Scanning on in the user's preferences, taken up when the module is entered again.
    std::array<std::uint8_t, 284> prefs{};
    CopyPrefsTo(prefs.data());
    prefs[24] = 1;
    CopyPrefsFrom(prefs.data());
    GoToModule(2);
    GoToModule(1);
    ASSERT_EQ(IsScanning(), 1);
    m_engine->m_log.clear();

    Open(4);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(IsScanning(), 1) << "the popup's targets are offered instead";
    // The scan starts again on the popup's targets (the first press) and the first of them
    // is the slide's first segment (the second).
    m_engine->OnSwitchPress();
    EXPECT_EQ(Popup()->Segment(), 1);
    m_engine->OnSwitchPress();
    EXPECT_EQ(Popup()->Segment(), 0);
    EXPECT_TRUE(m_engine->LogLines("Notify").empty()) << "the module hears nothing meanwhile";

    Key(13);
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_EQ(gResults[0].ok, 1);
    EXPECT_EQ(gResults[0].level, 0);
    EXPECT_TRUE(RecordRestored());
    EXPECT_EQ(IsScanning(), 1);
    // Told scanning stopped and started again, the module offers its own targets once more.
    EXPECT_EQ(m_engine->LogLines("Notify 1"),
              (std::vector<std::string>{"Notify 1 3", "Notify 1 2"}));
}

// Reopens the picker from its own result callback, once.
bool gReopen = false;
void ReopenOnResult(std::int16_t ok, std::int16_t level) {
    OnResult(ok, level);
    if (gReopen) {
        gReopen = false;
        OpenLevelPicker(gRecord, ReopenOnResult, kLadderItem, 1, kBase, nullptr);
    }
}

TEST_F(LevelPickerTest, TheResultCallbackMayOpenThePickerAgain) {
    StartPicker();
    gReopen = true;
    OpenLevelPicker(Record(), ReopenOnResult, kLadderItem, 4, kBase, nullptr);
    Key(27);
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_TRUE(gResults[0].restored);
    ASSERT_TRUE(IsOpen()) << "the second popup is open";
    ASSERT_NE(CLevelSliderPopup::Current(), nullptr);
    Key(27);
    ASSERT_EQ(gResults.size(), 2u);
    EXPECT_EQ(gResults[1].level, 1);
    EXPECT_TRUE(RecordRestored());
    EXPECT_EQ(CLevelSliderPopup::Current(), nullptr);
}

} // namespace
} // namespace kit_test

// The level picker on a started engine: where it opens, choosing on the slide, by dragging the
// thumb and on the ladder, OK, Cancel and the keys, the module's callbacks while open and after,
// and ladder items it refuses.
#include "kit/level_picker.h"

#include "engine/scan_list.h"
#include "kit/bevel_panel.h"
#include "media/sprite.h"
#include "panel_fixture.h"

#include <array>
#include <functional>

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

// The thumb, 6 x 14, with a see-through notch down its third column: a press there falls
// through to the slide.
constexpr std::int16_t kThumbWidth = 6;
constexpr int kNotch = 2;
FixtureItem NotchedThumb(std::uint16_t id) {
    const std::size_t stride = static_cast<std::size_t>(SpriteStride(kThumbWidth));
    std::vector<std::uint8_t> rows(stride * 14, 41);
    for (std::size_t y = 0; y < 14; ++y) {
        rows[y * stride + kNotch] = 0;
    }
    return {"SPR", id, resbuild::SprItemBytes(kThumbWidth, 14, rows, resbuild::SprPacking::Plain)};
}

std::vector<FixtureItem> PickerItems(const std::vector<std::int16_t>& ladder,
                                     std::int16_t slideWidth = kSlideWidth) {
    return {SolidPicture(1600, slideWidth, 10, 40), NotchedThumb(1601),
            SolidPicture(1602, 100, 20, 40), SolidPicture(1603, 20, 10, 40),
            SolidPicture(1604, 20, 10, 40), SolidPicture(1611, 80, 60, 40),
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

    // The popup the last Open opened.
    CLevelSliderPopup* Popup() { return m_popup; }

    void Open(std::int16_t level, const BevelColours* colours = nullptr) {
        OpenLevelPicker(Record(), OnResult, kLadderItem, level, kBase, colours);
        m_popup = CLevelSliderPopup::Current();
        if (m_popup != nullptr) {
            UpdateStage(-1);
        }
    }

    void Key(std::int32_t key) { Record()->Key(key); }

    // The thumb's left edge once its moves have run.
    std::int16_t ThumbLeft() {
        UpdateStage(-1);
        return AnimGetX(Thumb());
    }

    // Whether the thumb is among the stage's animations, at the point given.
    bool ThumbListedAt(std::int16_t x, std::int16_t y) {
        UpdateStage(-1);
        m_platform->mouseMove(m_window, {x, y});
        std::int16_t kind = 0;
        std::intptr_t item = 0;
        HitTestMouse(4, &kind, &item);
        return kind == 4 && item == reinterpret_cast<std::intptr_t>(Thumb());
    }

    // A press at `press` with the mouse there; the drag's move to `to` and the release there
    // wait in the queue.
    void PressAndDrag(platform::Point press, platform::Point to) {
        m_platform->mouseMove(m_window, press);
        platform::PostMessage(m_window, platform::WM_MOUSEMOVE, 0,
                              platform::MakePointParam(to.x, to.y));
        platform::PostMessage(m_window, platform::WM_LBUTTONUP, 0,
                              platform::MakePointParam(to.x, to.y));
        m_engine->OnMouseDown(press);
    }

    // Runs `step` (with its number) at each quiet moment while the mouse is captured, as a
    // drag holds it, until the press at `press` has been handled.
    void PressWhileDragging(platform::Point press, const std::function<void(int)>& step) {
        int next = 0;
        m_platform->setLookHook([&] {
            if (platform::GetCapture()) {
                step(next++);
            }
        });
        struct Unhook {
            platform::headless::HeadlessPlatform& platform;
            ~Unhook() { platform->setLookHook(nullptr); }
        } unhook{m_platform};
        m_platform->mouseMove(m_window, press);
        m_engine->OnMouseDown(press);
    }

    // Whether the view shows the lit ladder in the middle of the segment's rectangle.
    bool ShownLit(std::int16_t segment) {
        const Rect16& r = Popup()->SegmentRect(segment);
        const platform::ClientPixels* shown = platform::GetClientPixels(m_window);
        const int x = (r.left + r.right) / 2;
        const int y = (r.top + r.bottom) / 2;
        return shown != nullptr &&
               shown->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shown->width) +
                             static_cast<std::size_t>(x)] == 42;
    }

    // Scanning on in the user's preferences, taken up when the module is entered again.
    void TurnScanningOn() {
        std::array<std::uint8_t, 284> prefs{};
        CopyPrefsTo(prefs.data());
        prefs[24] = 1;
        CopyPrefsFrom(prefs.data());
        GoToModule(2);
        GoToModule(1);
    }

    // A click on the toggle, which unfolds the ladder or folds it away again.
    void ClickToggle() {
        CZebAnim* toggle = Popup()->Anim(CLevelSliderPopup::kToggle);
        Click(static_cast<std::int16_t>(AnimGetX(toggle) + 5),
              static_cast<std::int16_t>(AnimGetY(toggle) + 5));
        UpdateStage(-1);
    }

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

// The panel's inside, folded and unfolded, is white (255) unless the caller gives colours.
TEST_F(LevelPickerTest, ThePanelIsFilledWhiteUnlessColoursAreGiven) {
    StartPicker();
    const BevelColours green{5, 1, 7, 25, 60};
    struct Case {
        const BevelColours* colours;
        std::uint8_t fill;
    };
    for (const Case& c : {Case{nullptr, 255}, Case{&green, 60}}) {
        Open(0, c.colours);
        ASSERT_TRUE(IsOpen());
        // Inside the five rings of the bevel.
        const auto inside = [this] {
            const std::int16_t picture = AnimGetImage(Popup()->PanelAnim());
            const std::uint8_t pixel = SpriteGetBits(picture)[10 * SpriteGetStride(picture) + 10];
            SpriteReleaseBits(picture);
            return pixel;
        };
        EXPECT_EQ(inside(), c.fill) << "folded";
        ClickToggle();
        ASSERT_TRUE(Popup()->IsUnfolded());
        EXPECT_EQ(inside(), c.fill) << "unfolded";
        Key(27);
    }
}

TEST_F(LevelPickerTest, UnfoldingMovesTheButtonsAndTheLadderChooses) {
    StartPicker();
    Open(0);
    CZebAnim* ok = Popup()->Anim(CLevelSliderPopup::kOk);
    const std::int16_t foldedY = AnimGetY(ok);
    ClickToggle();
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

    ClickToggle();
    EXPECT_FALSE(Popup()->IsUnfolded());
    EXPECT_EQ(AnimGetY(ok), foldedY);
    Key(13);
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_EQ(gResults[0].level, 6);
}

TEST_F(LevelPickerTest, DraggingTheThumbChoosesTheSegmentUnderItsMiddle) {
    StartPicker();
    // Opened at the fifth level the thumb stands a third into segment 1 (60 pixels a segment,
    // the end zone from 120): its middle is 80 pixels into the slide, and a drag counts from
    // one pixel left of it.
    struct Case {
        const char* what;
        int pressAt; // from the thumb's left edge; the notch lets the press through to the slide
        int dx;
        int dy;
        std::int16_t segment;
        std::int16_t level; // reported after OK
    };
    const Case cases[] = {
        {"onto the end zone's first pixel", 0, 41, 0, 2, 6},
        {"onto the pixel before the end zone", 5, 40, 0, 1, 3},
        {"back to segment 1's first pixel", 0, -19, 0, 1, 3},
        {"onto segment 0's last pixel", 5, -20, 0, 0, 0},
        {"pulled above the slide", 0, 41, -60, 2, 6},
        {"far left of the slide", 0, -300, 0, 0, 0},
        {"far right of and below the slide", 5, 300, 40, 2, 6},
        {"through the notch, right", kNotch, 41, 0, 2, 6},
        {"through the notch, left", kNotch, -20, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gResults.clear();
        Open(4);
        ASSERT_TRUE(IsOpen());
        const std::int16_t x0 = SlideLeft();
        const std::int16_t from = ThumbLeft();
        ASSERT_EQ(from, x0 + 77);
        const platform::Point press{from + c.pressAt, SlideRow()};
        PressAndDrag(press, {press.x + c.dx, press.y + c.dy});
        EXPECT_FALSE(platform::GetCapture());
        EXPECT_EQ(Popup()->Segment(), c.segment);
        // Let go, the thumb snaps to its segment: the segment's start (3 to the left) or the
        // end zone's middle.
        const std::int16_t snapped[] = {static_cast<std::int16_t>(x0 - 3),
                                        static_cast<std::int16_t>(x0 + 57),
                                        static_cast<std::int16_t>(x0 + 121)};
        EXPECT_EQ(ThumbLeft(), snapped[c.segment]);
        EXPECT_TRUE(ThumbListedAt(snapped[c.segment], SlideRow()));
        Key(13);
        ASSERT_EQ(gResults.size(), 1u);
        EXPECT_EQ(gResults[0].ok, 1);
        EXPECT_EQ(gResults[0].level, c.level);
    }
}

TEST_F(LevelPickerTest, WhileUnfoldedTheLitSegmentFollowsTheDraggedThumb) {
    StartPicker();
    Open(4);
    ClickToggle();
    ASSERT_TRUE(Popup()->IsUnfolded());
    const std::int16_t x = ThumbLeft();
    const std::int16_t row = SlideRow();
    std::vector<std::int16_t> segments;
    std::vector<std::array<bool, 3>> lit;
    PressWhileDragging({x, row}, [&](int step) {
        if (step > 0) {
            segments.push_back(Popup()->Segment());
            lit.push_back({ShownLit(0), ShownLit(1), ShownLit(2)});
        }
        if (step == 0) {
            m_platform->mouseMove(m_window, {x + 45, row});
        } else if (step == 1) {
            m_platform->mouseMove(m_window, {x - 25, row});
        } else if (step == 2) {
            m_platform->mouseUp(m_window, {x - 25, row});
        }
    });
    EXPECT_EQ(segments, (std::vector<std::int16_t>{2, 0}));
    EXPECT_EQ(lit, (std::vector<std::array<bool, 3>>{{false, false, true}, {true, false, false}}));
    EXPECT_EQ(ThumbLeft(), SlideLeft() - 3);
    EXPECT_TRUE(ShownLit(0));
    Key(13);
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_EQ(gResults[0].level, 0);
}

TEST_F(LevelPickerTest, AThumbPressTheMouseHasAlreadyLeftDragsNothing) {
    StartPicker();
    Open(4);
    const std::int16_t x = ThumbLeft();
    const std::int16_t top = AnimGetY(Thumb());
    // The press was on the thumb; by the time it is handled the mouse is above the thumb's
    // row, where a drag would not give the thumb back.
    m_platform->mouseMove(m_window, {x + 1, top - 1});
    Click(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(top + 1));
    EXPECT_FALSE(platform::GetCapture());
    EXPECT_TRUE(ThumbListedAt(static_cast<std::int16_t>(SlideLeft() + 57), SlideRow()));
    EXPECT_EQ(Popup()->Segment(), 1);
    Key(13);
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_EQ(gResults[0].ok, 1);
    EXPECT_EQ(gResults[0].level, 3) << "the thumb was taken: its segment's first level";
}

TEST_F(LevelPickerTest, KeysWaitUntilTheThumbIsLetGo) {
    StartPicker();
    Open(4);
    const std::int16_t x = ThumbLeft();
    const std::int16_t row = SlideRow();
    PressWhileDragging({x, row}, [&](int step) {
        if (step == 0) {
            m_engine->OnKeyDown(platform::VK_ESCAPE);
            m_engine->OnKeyDown(platform::VK_RETURN);
            m_platform->mouseMove(m_window, {x + 45, row});
        } else if (step == 1) {
            m_platform->mouseUp(m_window, {x + 45, row});
        }
    });
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(gResults.empty());
    EXPECT_EQ(Popup()->Segment(), 2);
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

// The numbers between the popup's pictures (the base + 5 to + 10) are not the popup's: a picture
// the module made there lives on after the popup has closed.
TEST_F(LevelPickerTest, ClosingLeavesAPictureTheModuleMadeBetweenThePopupsPictures) {
    StartPicker();
    // Made pictures take the first free number counting down, so make them until one lands
    // between the popup's pictures.
    const auto between = static_cast<std::int16_t>(kBase + 5);
    std::int16_t made = 0;
    while (made > between || made == 0) {
        made = SpriteNew(3, 2, 1);
        ASSERT_GT(made, 0);
    }
    ASSERT_EQ(made, between);
    Open(2);
    ASSERT_TRUE(IsOpen());
    Key(27);
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(made, &width, &height);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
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
    TurnScanningOn();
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

TEST_F(LevelPickerTest, ASwitchPressOnTheThumbChoosesWithoutADrag) {
    // Segment 1 of two levels: its second level puts the thumb half a segment in, over the
    // scan target in the segment's middle.
    StartPicker({0, 2, 10, 5, 5, kEndZone, 1, 3, 1, 2, 2, 4});
    TurnScanningOn();
    ASSERT_EQ(IsScanning(), 1);
    Open(4);
    ASSERT_EQ(ThumbLeft(), SlideLeft() + 87);
    bool dragged = false;
    m_platform->setLookHook([&] {
        if (platform::GetCapture()) {
            // No button is held: let the drag go.
            dragged = true;
            m_platform->mouseUp(m_window, {0, 0});
        }
    });
    // The first press highlights segment 0's target; the scan then steps on to segment 1's,
    // which lies on the thumb, and the next press selects it.
    m_engine->OnSwitchPress();
    m_platform->advance(4000);
    m_engine->Scanning()->Step();
    ASSERT_NE(m_engine->Scanning()->Current(), nullptr);
    EXPECT_EQ(m_engine->Scanning()->Current()->GetPoint().x, SlideLeft() + 90);
    m_engine->OnSwitchPress();
    m_platform->setLookHook(nullptr);
    EXPECT_FALSE(dragged);
    EXPECT_EQ(Popup()->Segment(), 1);
    EXPECT_EQ(ThumbLeft(), SlideLeft() + 57);
    Key(13);
    ASSERT_EQ(gResults.size(), 1u);
    EXPECT_EQ(gResults[0].ok, 1);
    EXPECT_EQ(gResults[0].level, 3);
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

// The Open slot picker on a started engine: selecting a saved painting, opening it with OK or a
// second click, and what Cancel and a damaged file leave.
#include "activities/shapelab/slot_picker.h"
#include "browser_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace browser_test;

class SlotPickerTest : public BrowserTest {
protected:
    SlotPickerTest() {
        CSlotPicker::ForgetDoubleClick();
        m_lab = OpenLab();
        SavePainting(*m_lab, 0, 3000, 70);
        SavePainting(*m_lab, 6, 3001, 71);
        m_record->SetPaintType(1);
    }

    std::unique_ptr<CSlotPicker> Open() {
        return std::make_unique<CSlotPicker>(kRows, kColumns, kBase, kLabModule, kPanelColours,
                                             m_record.get(), m_lab.get(), &m_confirmed);
    }

    // The canvas colour of the record the picker read into, or 0 when nothing was read.
    int ReadColour() const { return m_record->PaintType() == 1 ? 0 : m_record->Canvas()[0]; }

    void WaitTicksOf(std::uint32_t ticks) { m_platform->advance(ticks * 1000 / 60 + 1); }

    std::unique_ptr<CRsrcFile> m_lab;
    std::unique_ptr<WorkRecord> m_record = std::make_unique<WorkRecord>();
    std::int16_t m_confirmed{-1};
};

// A second click on the same thumbnail less than 30 ticks after the first opens its painting; a
// later one, or one on another thumbnail, only moves the selection.
TEST_F(SlotPickerTest, ASecondClickOnTheSameThumbnailSoonOpensIt) {
    struct Case {
        const char* name;
        std::int16_t second;
        std::uint32_t gapTicks;
        bool opens;
    };
    const Case cases[] = {
        {"same thumbnail at once", 0, 0, true},
        {"same thumbnail 29 ticks later", 0, 29, true},
        {"same thumbnail 30 ticks later", 0, 30, false},
        {"same thumbnail 31 ticks later", 0, 31, false},
        {"another thumbnail at once", 6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSlotPicker::ForgetDoubleClick();
        m_record->SetPaintType(1);
        auto picker = Open();
        EXPECT_EQ(Click(*picker, picker->Slot(0)), 0) << "a first click only selects";
        EXPECT_EQ(picker->SelectedSlot(), 0);
        EXPECT_FALSE(picker->Done());
        WaitTicksOf(c.gapTicks);
        EXPECT_EQ(Click(*picker, picker->Slot(c.second)), c.opens ? 1 : 0);
        EXPECT_EQ(picker->Done(), c.opens);
        EXPECT_EQ(m_confirmed, c.opens ? 1 : 0);
        EXPECT_EQ(ReadColour(), c.opens ? 70 : 0);
        EXPECT_EQ(picker->SelectedSlot(), c.second);
        // The selection ring stands round the selected slot, OK is available.
        UpdateStage(0);
        const Rect16 ring = AnimBoundsRect(picker->Marker());
        EXPECT_EQ(Centre(ring).x, Centre(picker->SlotRect(c.second)).x);
        EXPECT_EQ(Centre(ring).y, Centre(picker->SlotRect(c.second)).y);
        EXPECT_EQ(AnimGetImage(picker->Ok()), kBase + 6);
    }
}

// OK opens the selected painting; before a selection it is not available. Empty slots take no
// click. Cancel reads nothing.
TEST_F(SlotPickerTest, OkOpensTheSelectionAndCancelNothing) {
    auto picker = Open();
    EXPECT_EQ(Click(*picker, picker->Slot(3)), 0);
    EXPECT_EQ(picker->SelectedSlot(), -1);
    EXPECT_EQ(Click(*picker, picker->Ok()), 0);
    EXPECT_FALSE(picker->Done());
    Click(*picker, picker->Slot(6));
    WaitTicksOf(40);
    EXPECT_EQ(Click(*picker, picker->Ok()), 1);
    EXPECT_TRUE(picker->Done());
    EXPECT_EQ(m_confirmed, 1);
    EXPECT_EQ(ReadColour(), 71);
    picker.reset();

    m_record->SetPaintType(1);
    picker = Open();
    Click(*picker, picker->Slot(0));
    EXPECT_EQ(Click(*picker, picker->Cancel()), 1);
    EXPECT_TRUE(picker->Done());
    EXPECT_EQ(m_confirmed, 0);
    EXPECT_EQ(ReadColour(), 0);
    EXPECT_TRUE(m_platform->boxes().empty());
}

// A saved painting whose record is damaged (a paint type out of range, or cut short) is told
// and not opened; the record stays as it was.
TEST_F(SlotPickerTest, ADamagedPaintingIsToldAndNotOpened) {
    struct Case {
        const char* name;
        std::int32_t paintType;
        std::size_t size;
    };
    const Case cases[] = {
        {"paint type 99", 99, kWorkRecordSize},
        {"cut short", 3, kWorkRecordSize - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto damaged = Record(72);
        damaged->SetPaintType(c.paintType);
        ASSERT_EQ(DeleteWorkChunk(*m_lab, 3001), 0);
        ASSERT_EQ(m_lab->AddResourceData(damaged->bytes.data(), static_cast<std::int32_t>(c.size),
                                         kWorkChunk, 3001),
                  0);
        m_record->SetPaintType(1);
        const std::size_t boxes = m_platform->boxes().size();
        auto picker = Open();
        Click(*picker, picker->Slot(6));
        EXPECT_EQ(Click(*picker, picker->Slot(6)), 1);
        EXPECT_TRUE(picker->Done());
        EXPECT_EQ(m_confirmed, 0);
        EXPECT_EQ(ReadColour(), 0);
        EXPECT_EQ(m_platform->boxes().size(), boxes + 1);
    }
}

// Under switch scanning the targets are the thumbnails and Cancel; once one is selected, Cancel
// and OK come first.
TEST_F(SlotPickerTest, ScanningOffersTheThumbnailsAndTheButtons) {
    TurnScanningOn();
    auto picker = Open();
    UpdateStage(0);
    const auto at = [](CZebAnim* anim) {
        const platform::Point c = Centre(anim);
        return std::pair<int, int>{c.x, c.y};
    };
    const auto targets = [&] {
        std::vector<std::pair<int, int>> points;
        for (const POINT& p : TargetPoints()) {
            points.emplace_back(p.x, p.y);
        }
        return points;
    };
    using Points = std::vector<std::pair<int, int>>;
    EXPECT_EQ(targets(), (Points{at(picker->Slot(0)), at(picker->Slot(6)), at(picker->Cancel())}));
    picker->HandleClick(picker->Slot(6), AnimGetImage(picker->Slot(6)));
    UpdateStage(0);
    EXPECT_EQ(targets(), (Points{at(picker->Cancel()), at(picker->Ok()), at(picker->Slot(0)),
                                 at(picker->Slot(6))}));
}

} // namespace

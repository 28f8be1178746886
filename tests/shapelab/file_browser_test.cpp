// The Save browser on a started engine: the slots it shows from the child's lab file, dragging
// thumbnails between the new painting, the slots and the trash, and what OK and Cancel leave in
// the file.
#include "activities/shapelab/file_browser.h"
#include "browser_fixture.h"
#include "platform/display_window.h"
#include "platform/temp_home.h"

#include <gtest/gtest.h>

namespace {

using namespace browser_test;

class FileBrowserTest : public BrowserTest {
protected:
    explicit FileBrowserTest(std::vector<enginetest::FixtureItem> extra = {})
        : BrowserTest(std::move(extra)), m_record(Record(60)) {}

    // A Save browser over the lab file for a painting of colour 60.
    std::unique_ptr<CShapeFileBrowser> Open(CRsrcFile& lab) {
        return std::make_unique<CShapeFileBrowser>(kRows, kColumns, kBase, Painting(60), kLabModule,
                                                   kPanelColours, m_record.get(), &lab, true,
                                                   &m_confirmed);
    }

    static std::int16_t Shows(CZebAnim* anim) {
        UpdateStage(0);
        return AnimGetImage(anim);
    }

    // Red, green and blue of the stage palette's entries 10..245 (the panel sets others).
    using Colours = std::vector<std::array<int, 3>>;
    Colours StageColours() {
        ShowWholeStage();
        std::array<platform::PaletteEntry, 256> palette{};
        GetStagePalette(0, 256, palette.data());
        Colours colours;
        for (std::size_t i = 10; i < 246; ++i) {
            colours.push_back({palette[i].red, palette[i].green, palette[i].blue});
        }
        return colours;
    }

    std::unique_ptr<WorkRecord> m_record;
    std::int16_t m_confirmed{-1};
};

// Slots show the saved thumbnails the table names; entries naming chunks that are missing (a
// save stopped half-way), or ids no slot can have, show as empty slots, with no message.
TEST_F(FileBrowserTest, ShowsTheSavedThumbnailsAndMissingChunksAsEmptySlots) {
    auto lab = OpenLab();
    SavePainting(*lab, 0, 3000, 70);
    SavePainting(*lab, 3, 3002, 71);
    SavePainting(*lab, 5, 3004, 72);
    SavePainting(*lab, 6, 3005, 73);
    SavePainting(*lab, 7, 3019, 74);
    ASSERT_EQ(lab->DeleteResources(kThumbnailChunk, 3004, 3004), 0);
    ASSERT_EQ(DeleteWorkChunk(*lab, 3005), 0);
    SlotTable table = StoredTable(*lab);
    table[8] = SlotEntry{0, 3020};
    table[9] = SlotEntry{0, -5};
    ASSERT_EQ(StoreSlotTable(*lab, kLabModule, table), 0);

    auto browser = Open(*lab);
    ASSERT_TRUE(browser->Valid());
    EXPECT_FALSE(browser->Done());
    EXPECT_TRUE(m_platform->boxes().empty());
    struct Case {
        std::int16_t slot;
        int colour; // what the window shows in the slot
    };
    const Case cases[] = {{0, 70},
                          {3, 71},
                          {7, 74},
                          {1, kEmptySlotColour},
                          {5, kEmptySlotColour},
                          {6, kEmptySlotColour},
                          {8, kEmptySlotColour},
                          {9, kEmptySlotColour},
                          {19, kEmptySlotColour}};
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        EXPECT_EQ(Shown(Centre(browser->SlotRect(c.slot))), c.colour);
        EXPECT_EQ(Shows(browser->SlotThumbnail(c.slot)) != 2, c.colour != kEmptySlotColour);
    }
    // The new painting's thumbnail: its colour inside the thumbnail frame, OK not yet available.
    const Rect16 thumbnail = AnimBoundsRect(browser->NewThumbnail());
    EXPECT_EQ(thumbnail.right - thumbnail.left, kSlotWidth);
    EXPECT_EQ(thumbnail.bottom - thumbnail.top, kSlotHeight);
    EXPECT_EQ(Shown(Centre(thumbnail)), 60);
    EXPECT_EQ(Shown({thumbnail.left, thumbnail.top}), kFrameColour);
    EXPECT_EQ(Shown({thumbnail.right - 1, thumbnail.bottom - 1}), kFrameColour);
    EXPECT_EQ(Shows(browser->Ok()), kBase + 8);
}

// The new thumbnail stays only in an empty slot; anywhere else it goes back to its place.
TEST_F(FileBrowserTest, TheNewThumbnailStaysOnlyInAnEmptySlot) {
    struct Case {
        const char* name;
        std::int16_t slot; // -1: a point off every slot
        bool stays;
    };
    const Case cases[] = {
        {"empty slot", 4, true}, {"occupied slot", 0, false}, {"off the slots", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lab = OpenLab();
        SavePainting(*lab, 0, 3000, 70);
        auto browser = Open(*lab);
        const Rect16 home = AnimBoundsRect(browser->NewThumbnail());
        TakeStartedSounds();
        const platform::Point to = c.slot >= 0 ? Centre(browser->SlotRect(c.slot))
                                               : platform::Point{home.left - 60, home.top + 20};
        EXPECT_EQ(Drag(*browser, browser->NewThumbnail(), to), 1);
        UpdateStage(0);
        EXPECT_EQ(AnimBoundsRect(browser->NewThumbnail()).left, home.left);
        EXPECT_EQ(AnimBoundsRect(browser->NewThumbnail()).top, home.top);
        EXPECT_EQ(Shows(browser->NewThumbnail()) == 2, c.stays);
        EXPECT_EQ(TakeStartedSounds(),
                  c.stays ? std::vector<std::int32_t>{898} : std::vector<std::int32_t>{});
        EXPECT_EQ(Shows(browser->Ok()), c.stays ? kBase + 6 : kBase + 8);
        if (c.slot >= 0) {
            EXPECT_EQ(Shown(Centre(browser->SlotRect(c.slot))), c.stays ? 60 : 70);
        }
        browser.reset();
        EXPECT_EQ(m_confirmed, 0);
    }
}

// A saved thumbnail over the trash shrinks to a 40 x 30 miniature framed in colour 25; dropped
// there it leaves its slot empty and the trash full, and it can be taken out again.
TEST_F(FileBrowserTest, TheTrashTakesASavedThumbnailAndGivesItBack) {
    auto lab = OpenLab();
    SavePainting(*lab, 2, 3000, 70);
    auto browser = Open(*lab);
    CZebAnim* saved = browser->SlotThumbnail(2);
    bool miniatureSeen = false;
    EXPECT_EQ(Drag(*browser, saved, Centre(browser->TrashRect()),
                   [&] {
                       UpdateStage(0);
                       const Rect16 shown = AnimBoundsRect(saved);
                       miniatureSeen = shown.right - shown.left == 40 &&
                                       shown.bottom - shown.top == 30 &&
                                       Shown({shown.left, shown.top}) == 25 &&
                                       Shown({shown.left + 20, shown.top + 15}) == 70;
                       EXPECT_EQ(Shows(browser->Trash()), kBase + 12) << "the empty trash is lit";
                   }),
              1);
    EXPECT_TRUE(miniatureSeen);
    EXPECT_EQ(TakeStartedSounds(), std::vector<std::int32_t>{899});
    EXPECT_EQ(Shows(saved), 2);
    EXPECT_EQ(Shows(browser->Trash()), kBase + 13);
    EXPECT_EQ(Shown(Centre(browser->SlotRect(2))), kEmptySlotColour);
    EXPECT_EQ(Shows(browser->Ok()), kBase + 6);

    // Out of the trash into another slot.
    EXPECT_EQ(Drag(*browser, browser->Trash(), Centre(browser->SlotRect(11))), 1);
    EXPECT_EQ(Shown(Centre(browser->SlotRect(11))), 70);
    EXPECT_EQ(TakeStartedSounds(), std::vector<std::int32_t>{898});
    EXPECT_EQ(Shows(browser->Trash()), kBase + 11);
    // The empty trash takes no click.
    EXPECT_EQ(Click(*browser, browser->Trash()), 0);
}

// Cancel after any rearrangement leaves the file as it was, byte for byte.
TEST_F(FileBrowserTest, CancelWritesNothing) {
    auto lab = OpenLab();
    SavePainting(*lab, 0, 3000, 70);
    SavePainting(*lab, 1, 3001, 71);
    lab.reset();
    const std::vector<char> before = FileBytes();
    lab = OpenLab();
    auto browser = Open(*lab);
    Drag(*browser, browser->NewThumbnail(), Centre(browser->SlotRect(7)));
    Drag(*browser, browser->SlotThumbnail(0), Centre(browser->TrashRect()));
    Drag(*browser, browser->SlotThumbnail(1), Centre(browser->SlotRect(12)));
    EXPECT_EQ(Click(*browser, browser->Cancel()), 1);
    EXPECT_TRUE(browser->Done());
    browser.reset();
    lab.reset();
    EXPECT_EQ(m_confirmed, 0);
    EXPECT_EQ(FileBytes(), before);
}

// OK stores the new painting under a chunk id with its thumbnail, and the table as arranged;
// a painting thrown away loses both its chunks, also when nothing new was placed.
TEST_F(FileBrowserTest, OkWritesWhatTheChildArranged) {
    struct Case {
        const char* name;
        bool placeNew;
        bool trashFirst;
        bool moveSecond;
    };
    const Case cases[] = {
        {"new painting only", true, false, false},
        {"a deletion alone", false, true, false},
        {"a move alone", false, false, true},
        {"new painting, deletion and move", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(LabPath());
        auto lab = OpenLab();
        SavePainting(*lab, 0, 3000, 70);
        SavePainting(*lab, 1, 3001, 71);
        auto browser = Open(*lab);
        if (c.placeNew) {
            Drag(*browser, browser->NewThumbnail(), Centre(browser->SlotRect(9)));
        }
        if (c.trashFirst) {
            Drag(*browser, browser->SlotThumbnail(0), Centre(browser->TrashRect()));
        }
        if (c.moveSecond) {
            Drag(*browser, browser->SlotThumbnail(1), Centre(browser->SlotRect(15)));
        }
        EXPECT_EQ(Click(*browser, browser->Ok()), 1);
        EXPECT_TRUE(browser->Done());
        browser.reset();
        lab.reset();
        EXPECT_EQ(m_confirmed, 1);
        EXPECT_TRUE(m_platform->boxes().empty());

        lab = OpenLab(true);
        const SlotTable table = StoredTable(*lab);
        EXPECT_EQ(table[0].chunkId, c.trashFirst ? 0 : 3000);
        EXPECT_EQ(lab->HasResource(kWorkChunk, 3000), !c.trashFirst);
        EXPECT_EQ(lab->HasResource(kThumbnailChunk, 3000), !c.trashFirst);
        EXPECT_EQ(table[1].chunkId, c.moveSecond ? 0 : 3001);
        EXPECT_EQ(table[15].chunkId, c.moveSecond ? 3001 : 0);
        const std::int16_t newId = table[9].chunkId;
        EXPECT_EQ(newId != 0, c.placeNew);
        if (c.placeNew) {
            // Not an id the old table named.
            EXPECT_GT(newId, 3001);
            WorkRecord stored;
            EXPECT_EQ(ReadWorkChunk(*lab, newId, stored), 0);
            EXPECT_EQ(stored.bytes, m_record->bytes);
            EXPECT_EQ(lab->GetResourceSize(kThumbnailChunk, newId), 4 + kSlotWidth * kSlotHeight);
        }
        lab.reset();

        // Opened again, the slots show what was kept.
        lab = OpenLab();
        browser = Open(*lab);
        EXPECT_EQ(Shown(Centre(browser->SlotRect(0))), c.trashFirst ? kEmptySlotColour : 70);
        EXPECT_EQ(Shown(Centre(browser->SlotRect(9))), c.placeNew ? 60 : kEmptySlotColour);
        EXPECT_EQ(Shown(Centre(browser->SlotRect(15))), c.moveSecond ? 71 : kEmptySlotColour);
        browser.reset();
        lab.reset();
    }
}

// A save the disk cannot hold stops before anything the slot table names is touched: the table
// still names whole paintings, the one thrown away among them, and the child is told.
TEST_F(FileBrowserTest, ASaveTheDiskCannotHoldLeavesTheSavedPaintingsWhole) {
    auto lab = OpenLab();
    SavePainting(*lab, 0, 3000, 70);
    SavePainting(*lab, 1, 3001, 71);
    auto browser = Open(*lab);
    Drag(*browser, browser->NewThumbnail(), Centre(browser->SlotRect(5)));
    Drag(*browser, browser->SlotThumbnail(0), Centre(browser->TrashRect()));
    {
        const brel_test::FileSizeLimit full(std::filesystem::file_size(LabPath()) + 8192);
        EXPECT_EQ(Click(*browser, browser->Ok()), 1);
    }
    EXPECT_EQ(m_confirmed, 0);
    EXPECT_FALSE(m_platform->boxes().empty());
    browser.reset();
    lab.reset();

    lab = OpenLab(true);
    const SlotTable table = StoredTable(*lab);
    EXPECT_EQ(table[0].chunkId, 3000);
    EXPECT_EQ(table[1].chunkId, 3001);
    EXPECT_EQ(table[5].chunkId, 0);
    for (const SlotEntry& entry : table) {
        if (entry.chunkId != 0) {
            EXPECT_TRUE(lab->HasResource(kWorkChunk, entry.chunkId)) << entry.chunkId;
            EXPECT_TRUE(lab->HasResource(kThumbnailChunk, entry.chunkId)) << entry.chunkId;
        }
    }
}

// Chunks a stopped save left behind, named by no slot, do not use up the twenty ids: the new
// painting takes one of them.
TEST_F(FileBrowserTest, ChunksNoSlotNamesAreReused) {
    auto lab = OpenLab();
    for (std::int16_t k = 0; k < 20; ++k) {
        SavePainting(*lab, 0, static_cast<std::int16_t>(3000 + k), 70);
    }
    ASSERT_EQ(StoreSlotTable(*lab, kLabModule, SlotTable{}), 0);
    auto browser = Open(*lab);
    Drag(*browser, browser->NewThumbnail(), Centre(browser->SlotRect(0)));
    Click(*browser, browser->Ok());
    browser.reset();
    EXPECT_EQ(m_confirmed, 1);
    EXPECT_EQ(StoredTable(*lab)[0].chunkId, 3000);
    WorkRecord stored;
    EXPECT_EQ(ReadWorkChunk(*lab, 3000, stored), 0);
    EXPECT_EQ(stored.bytes, m_record->bytes);
}

// Another copy of the program holding the lab file (the same child elsewhere): the panel says
// so and does not open, and the painting's picture is let go.
TEST_F(FileBrowserTest, ALabFileHeldElsewhereRefusesThePanel) {
    auto holder = OpenLab();
    SavePainting(*holder, 0, 3000, 70);
    auto second = OpenLab();
    ASSERT_FALSE(second->IsOpen() && !second->IsReadOnly());
    const std::int16_t painting = Painting(60);
    auto browser = std::make_unique<CShapeFileBrowser>(kRows, kColumns, kBase, painting, kLabModule,
                                                       kPanelColours, m_record.get(), second.get(),
                                                       true, &m_confirmed);
    EXPECT_FALSE(browser->Valid());
    EXPECT_TRUE(browser->Done());
    ASSERT_FALSE(m_platform->boxes().empty());
    EXPECT_EQ(m_platform->boxes().back().request.text,
              "Another user with the same name is accessing either the Save or Open dialog.\n"
              "Please try again later.\n");
    EXPECT_EQ(browser->NewThumbnail(), nullptr);
    EXPECT_EQ(browser->HandleClick(nullptr, 2), 0);
    browser.reset();
    EXPECT_EQ(SpriteLoad(painting), 0);
    EXPECT_EQ(m_confirmed, 0);
}

// The thumbnails' palette: while the panel is open the item's entries are the stage's, the new
// thumbnail is drawn in the nearest of them, and the palette comes back when it closes.
class ThumbnailPaletteTest : public FileBrowserTest {
protected:
    ThumbnailPaletteTest() : FileBrowserTest({Words(1899, {7, 60, 250, 0, 0, 0, 0, 250})}) {}
};

TEST_F(ThumbnailPaletteTest, IsSetWhileThePanelIsOpen) {
    const Colours before = StageColours();
    auto lab = OpenLab();
    auto browser = Open(*lab);
    const Colours open = StageColours();
    EXPECT_EQ(open[60 - 10], (std::array<int, 3>{250, 0, 0}));
    EXPECT_EQ(open[61 - 10], (std::array<int, 3>{0, 0, 250}));
    // Entry 60 is now red: the thumbnail's old colour 60 is drawn in the nearest new one.
    const int shown = Shown(Centre(browser->NewThumbnail()));
    EXPECT_NE(shown, 60);
    EXPECT_EQ(open[static_cast<std::size_t>(shown - 10)], before[60 - 10]);
    browser.reset();
    EXPECT_EQ(StageColours(), before);
}

TEST_F(FileBrowserTest, WithoutAThumbnailPaletteThePaletteIsLeftAlone) {
    const Colours before = StageColours();
    auto lab = OpenLab();
    auto browser = Open(*lab);
    const Colours open = StageColours();
    EXPECT_EQ(open, before);
    EXPECT_EQ(Shown(Centre(browser->NewThumbnail())), 60);
}

} // namespace

namespace {

// Under switch scanning the panel's targets are its thumbnails and buttons; a switch press on a
// thumbnail picks it up, taking it off the stage, and offers the trash and the slots it may go
// to as point targets.
class ScanningBrowserTest : public FileBrowserTest {
protected:
    ScanningBrowserTest() { TurnScanningOn(); }
};

TEST_F(ScanningBrowserTest, ASwitchPressPicksAThumbnailUp) {
    ASSERT_EQ(IsScanning(), 1);
    auto lab = OpenLab();
    SavePainting(*lab, 3, 3000, 70);
    auto browser = Open(*lab);
    UpdateStage(0);
    const auto centreOf = [](CZebAnim* anim) {
        const platform::Point c = Centre(anim);
        return std::pair<int, int>{c.x, c.y};
    };
    std::vector<std::pair<int, int>> expected = {centreOf(browser->NewThumbnail()),
                                                 centreOf(browser->SlotThumbnail(3)),
                                                 centreOf(browser->Cancel())};
    std::vector<std::pair<int, int>> shown;
    for (const POINT& p : TargetPoints()) {
        shown.emplace_back(p.x, p.y);
    }
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i].first, expected[i].first, 1) << i;
        EXPECT_NEAR(shown[i].second, expected[i].second, 1) << i;
    }

    EXPECT_EQ(
        browser->HandleClick(browser->SlotThumbnail(3), AnimGetImage(browser->SlotThumbnail(3))),
        1);
    UpdateStage(0);
    EXPECT_GE(AnimGetX(browser->SlotThumbnail(3)), 640) << "off the stage while held";
    const auto points = TargetPoints();
    ASSERT_EQ(points.size(), 21u) << "the trash, and every slot: the empty ones and its own";
    EXPECT_EQ(browser->ScanTargetMeaning(0), CShapeFileBrowser::kScanTrash);
    const platform::Point trash = Centre(browser->TrashRect());
    EXPECT_EQ(points[0].x, trash.x);
    EXPECT_EQ(points[0].y, trash.y);
    for (std::int16_t i = 0; i < 20; ++i) {
        EXPECT_EQ(browser->ScanTargetMeaning(static_cast<std::int16_t>(i + 1)), i);
        EXPECT_EQ(points[static_cast<std::size_t>(i + 1)].x, Centre(browser->SlotRect(i)).x);
    }
}

} // namespace

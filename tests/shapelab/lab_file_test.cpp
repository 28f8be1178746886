// The chunks of the child's lab file: the slot table as the browsers see it, and the paintings'
// work records.
#include "activities/shapelab/lab_file.h"
#include "rsrc_fixture.h"

#include <memory>

namespace brel_test {
namespace {

// The slot table is stored under this id, and the paintings' ids count up from it too: 3000 for
// index 0 to 3019 for index 19.
constexpr std::int16_t kModule = 3000;

// A painting saved as 'data' and 'sprt' chunk id, either of them left out on request.
void AddPainting(CRsrcFile& lab, std::int16_t id, bool withData = true, bool withThumbnail = true) {
    // A failed ASSERT in here returns from this helper only; the calling test records the failure
    // but carries on.
    if (withData) {
        auto record = std::make_unique<WorkRecord>();
        record->SetPaintType(1);
        record->SetPaletteSet(1);
        ASSERT_EQ(WriteWorkChunk(lab, id, *record), 0);
    }
    if (withThumbnail) {
        const std::vector<std::uint8_t> picture{2, 0, 1, 0, 9, 9};
        ASSERT_EQ(lab.AddResourceData(picture.data(), 6, kThumbnailChunk, id), 0);
    }
}

TEST(SlotTableTest, EntriesTheChunkDoesNotHoldWholeAreEmpty) {
    // 120 bytes make 30 entries, five more than a table holds, so the longest case also shows that
    // the surplus is ignored.
    std::vector<std::uint8_t> chunk(120);
    for (std::size_t i = 0; i < chunk.size(); i += 4) {
        chunk[i] = static_cast<std::uint8_t>(i / 4 + 1);        // picture
        // 3000 is 0x0BB8. The last entry's low byte is 0xB8 + 29 = 0xD5, so it never carries into
        // the high byte.
        chunk[i + 2] = static_cast<std::uint8_t>(0xB8 + i / 4); // chunk id 3000 + i / 4
        chunk[i + 3] = 0x0B;
    }
    struct Case {
        std::size_t length;
        std::size_t whole;
    };
    // A length of 10 holds two whole entries in 8 bytes; the 2 bytes left over are half of a
    // third, which must read as empty.
    for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{10, 2}, Case{80, 20},
                          Case{100, 25}, Case{120, 25}}) {
        SCOPED_TRACE(c.length);
        const SlotTable table = DecodeSlotTable(std::span(chunk).first(c.length));
        for (std::size_t i = 0; i < kSlotTableEntries; ++i) {
            const SlotEntry expected = i < c.whole ? SlotEntry{static_cast<std::int16_t>(i + 1),
                                                               static_cast<std::int16_t>(3000 + i)}
                                                   : SlotEntry{};
            EXPECT_EQ(table[i], expected) << i;
        }
    }
}

TEST(SlotTableTest, EncodesTwentyFiveLittleEndianEntries) {
    SlotTable table{};
    // -2 is 0xFFFE and 3000 is 0x0BB8, so the first four bytes are FE FF B8 0B, low byte first.
    table[0] = {-2, 3000};
    // Entry 24 starts at byte 24 * 4 = 96, and 3019 is 0x0BCB.
    table[24] = {0x1234, 3019};
    const auto bytes = EncodeSlotTable(table);
    ASSERT_EQ(bytes.size(), 100u);
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0xB8);
    EXPECT_EQ(bytes[3], 0x0B);
    EXPECT_EQ(bytes[96], 0x34);
    EXPECT_EQ(bytes[97], 0x12);
    EXPECT_EQ(bytes[98], 0xCB);
    EXPECT_EQ(bytes[99], 0x0B);
    EXPECT_EQ(DecodeSlotTable(bytes), table);
}

using LabFileTest = RsrcTest;

// A save that stopped half-way, or a hand-edited file, can leave the table naming chunks that
// are not there; such slots show empty, and so do ids no slot may have.
TEST_F(LabFileTest, SlotsWhosePaintingIsNotWholeShowEmpty) {
    auto lab = open();
    AddPainting(*lab, 3000);
    AddPainting(*lab, 3001, false, true);
    AddPainting(*lab, 3002, true, false);
    AddPainting(*lab, 3003);
    AddPainting(*lab, 3020); // a 21st painting: beyond the browsers' ids
    SlotTable stored{};
    stored[0] = {7, 3000};
    stored[1] = {7, 3001}; // no 'data'
    stored[2] = {7, 3002}; // no 'sprt'
    stored[3] = {7, 3005}; // neither
    stored[4] = {7, 3020};
    stored[5] = {7, 2999};
    stored[6] = {7, -1};
    // A slot need not name the chunk of its own index: slot 19 may show painting 3003.
    stored[19] = {7, 3003};
    stored[20] = {7, 3003}; // beyond the slots asked for
    ASSERT_EQ(StoreSlotTable(*lab, kModule, stored), 0);

    // Storing accepted every entry above; it is the read that empties the ones that cannot be
    // shown.
    SlotTable expected{};
    expected[0] = {7, 3000};
    expected[19] = {7, 3003};
    EXPECT_EQ(ReadSlotTable(*lab, kModule, 20), expected);

    // Index 19 is the twentieth slot, so asking for 19 drops it although its painting is whole.
    expected[19] = {};
    EXPECT_EQ(ReadSlotTable(*lab, kModule, 19), expected);
}

TEST_F(LabFileTest, AMissingOrShortSlotChunkReadsNothingPastItsEnd) {
    auto lab = open();
    EXPECT_EQ(ReadSlotTable(*lab, kModule, 20), SlotTable{});

    AddPainting(*lab, 3000);
    AddPainting(*lab, 3001);
    // Seven bytes hold one whole entry, {0, 3001}, and three bytes of a second whose id lacks its
    // high byte. Painting 3000 exists, so a reader that guessed the missing byte as 0x0B would
    // show it.
    const std::vector<std::uint8_t> shortTable{0, 0, 0xB9, 0x0B, 0, 0, 0xB8};
    ASSERT_EQ(lab->AddResourceData(shortTable.data(), 7, kSlotChunk, kModule), 0);
    SlotTable expected{};
    expected[0] = {0, 3001};
    EXPECT_EQ(ReadSlotTable(*lab, kModule, 20), expected);

    // Storing over the short chunk makes it whole again.
    expected[5] = {0, 3000};
    ASSERT_EQ(StoreSlotTable(*lab, kModule, expected), 0);
    EXPECT_EQ(lab->GetResourceSize(kSlotChunk, kModule), 100);
    // Dropping the handle and opening again makes the table come from the file, not from anything
    // the first handle still held.
    lab.reset();
    lab = open();
    EXPECT_EQ(ReadSlotTable(*lab, kModule, 20), expected);
}

TEST_F(LabFileTest, AWorkRecordRoundTripsAndReplacesTheOldOne) {
    auto lab = open();
    auto first = std::make_unique<WorkRecord>();
    first->SetPaintType(3);
    first->SetPaletteSet(2);
    // Only the first record has this pixel, so the full byte comparison at the end would reveal
    // any remnant of it.
    first->CanvasRow(10)[20] = 140;
    ASSERT_EQ(WriteWorkChunk(*lab, 3004, *first), 0);
    auto second = std::make_unique<WorkRecord>();
    second->SetPaintType(9);
    second->SetPaletteSet(8);
    second->SetMarkerOn(true);
    ASSERT_EQ(WriteWorkChunk(*lab, 3004, *second), 0);
    lab.reset();

    lab = open(true);
    EXPECT_EQ(lab->GetResourceSize(kWorkChunk, 3004), 139'052);
    auto read = std::make_unique<WorkRecord>();
    ASSERT_EQ(ReadWorkChunk(*lab, 3004, *read), 0);
    EXPECT_EQ(read->bytes, second->bytes);
}

TEST_F(LabFileTest, AWorkChunkThatIsMissingTooLargeShortOrDamagedIsRefused) {
    auto lab = open();
    auto bad = std::make_unique<WorkRecord>();
    // This record has the right size but a paint type that is refused, so it tests the content
    // check apart from the size checks.
    bad->SetPaintType(99);
    bad->SetPaletteSet(1);
    ASSERT_EQ(lab->AddResourceData(bad->bytes.data(), 139'052, kWorkChunk, 3001), 0);
    const std::vector<std::uint8_t> tooLarge(139'053, 1);
    ASSERT_EQ(lab->AddResourceData(tooLarge.data(), 139'053, kWorkChunk, 3002), 0);
    const std::vector<std::uint8_t> tooShort(139'051, 1);
    ASSERT_EQ(lab->AddResourceData(tooShort.data(), 139'051, kWorkChunk, 3003), 0);

    struct Case {
        std::int16_t id;
        std::int16_t code;
    };
    // Missing gives -16 and too large gives -1, while a refused content and a chunk one byte short
    // share -17.
    for (const Case& c : {Case{3000, -16}, Case{3001, -17}, Case{3002, -1}, Case{3003, -17}}) {
        SCOPED_TRACE(c.id);
        auto record = std::make_unique<WorkRecord>();
        // The 4 marks the caller's record: a refused read must leave it alone. Byte 20 must stay 0
        // as well, where a partial copy of the chunks filled with 1 would leave a 1.
        record->SetPaintType(4);
        EXPECT_EQ(ReadWorkChunk(*lab, c.id, *record), c.code);
        EXPECT_EQ(record->PaintType(), 4);
        EXPECT_EQ(record->bytes[20], 0);
    }
}

TEST_F(LabFileTest, DeletingAWorkChunkLeavesTheOthers) {
    auto lab = open();
    AddPainting(*lab, 3000);
    AddPainting(*lab, 3001);
    // Only the work chunk goes; the thumbnail under the same id stays, and deleting a chunk that
    // is already gone still counts as success.
    ASSERT_EQ(DeleteWorkChunk(*lab, 3000), 0);
    EXPECT_EQ(DeleteWorkChunk(*lab, 3000), 0); // already gone
    EXPECT_FALSE(lab->HasResource(kWorkChunk, 3000));
    EXPECT_TRUE(lab->HasResource(kWorkChunk, 3001));
    EXPECT_TRUE(lab->HasResource(kThumbnailChunk, 3000));
}

TEST_F(LabFileTest, ANewPaintingTakesTheFirstIdWithoutAThumbnail) {
    auto lab = open();
    // The result is an index, not a chunk id: 0 stands for 3000, and the 2 below for the gap at
    // 3002.
    EXPECT_EQ(FreeThumbnailSlot(*lab, kModule, 20), 0);
    AddPainting(*lab, 3000);
    AddPainting(*lab, 3001);
    AddPainting(*lab, 3003);
    EXPECT_EQ(FreeThumbnailSlot(*lab, kModule, 20), 2);
    AddPainting(*lab, 3002, false, true); // a thumbnail alone still takes the id
    EXPECT_EQ(FreeThumbnailSlot(*lab, kModule, 20), 4);
    // With four slots, ids 3000 to 3003 are all taken, which gives -1.
    EXPECT_EQ(FreeThumbnailSlot(*lab, kModule, 4), -1);
}

// On a network installation the child's paintings are worked on in a copy that goes back to
// their network folder when the lab file closes.
TEST_F(LabFileTest, PaintingsSavedOnANetworkInstallationGoHomeWithTheChild) {
    host.networkInstall = true;
    const auto homeFolder = root() / "net" / "kidA";
    std::filesystem::create_directories(homeFolder);
    host.networkFolder = homeFolder.string();
    {
        // The handle must go out of scope before the folder is read below, since closing is what
        // sends the copy home.
        auto lab = OpenLabFile(kModule, LabFileAccess::Write, host);
        ASSERT_EQ(lab->Status(), 0);
        AddPainting(*lab, 3000);
        SlotTable table{};
        table[0] = {0, 3000};
        ASSERT_EQ(StoreSlotTable(*lab, kModule, table), 0);
    }
    // Opening the network folder as an ordinary user folder shows what really arrived there.
    host.networkInstall = false;
    host.userFolder = homeFolder.string();
    auto home = open(true);
    SlotTable expected{};
    expected[0] = {0, 3000};
    EXPECT_EQ(ReadSlotTable(*home, kModule, 20), expected);
}

} // namespace
} // namespace brel_test

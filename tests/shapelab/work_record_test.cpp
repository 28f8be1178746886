// The work record's file image and the checks that keep a damaged record or sample off the
// screen.
#include "activities/shapelab/work_record.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Builds the image through the setters, then copies it into a vector of its own, which a test can
// damage or resize without touching a live record.
std::vector<std::uint8_t> RecordBytes(std::int32_t type, std::int32_t set) {
    auto record = std::make_unique<WorkRecord>();
    record->SetPaintType(type);
    record->SetPaletteSet(set);
    return {record->bytes.begin(), record->bytes.end()};
}

TEST(WorkRecordTest, FieldsLieAtTheirFileOffsets) {
    // 8 bytes of type and set, 395 rows of 352 bytes (139,040) and a 4-byte flag add up to
    // 139,052. Padding added by the compiler would break this sum.
    EXPECT_EQ(sizeof(WorkRecord), 139'052u);
    auto record = std::make_unique<WorkRecord>();
    // Four different bytes make the byte order visible: the low byte 0x0D must come first in the
    // file.
    record->SetPaintType(0x0A0B0C0D);
    record->SetPaletteSet(7);
    record->CanvasRow(0)[0] = 0x51;
    record->CanvasRow(1)[348] = 0x52;   // the last pixel of the second row
    record->CanvasRow(394)[351] = 0x53; // the last padding byte of the last row
    record->SetMarkerOn(true);

    const auto& b = record->bytes;
    EXPECT_EQ(b[0], 0x0D);
    EXPECT_EQ(b[1], 0x0C);
    EXPECT_EQ(b[2], 0x0B);
    EXPECT_EQ(b[3], 0x0A);
    EXPECT_EQ(b[4], 7);
    EXPECT_EQ(b[8], 0x51);
    EXPECT_EQ(b[8 + 352 + 348], 0x52);
    // 8 + 352 * 394 + 351 = 139,047, the byte just before the marker flag, so canvas and flag
    // neither overlap nor leave a gap.
    EXPECT_EQ(b[139'047], 0x53);
    EXPECT_EQ(b[139'048], 1);
    EXPECT_EQ(b[139'049], 0);
    EXPECT_EQ(b[139'050], 0);
    EXPECT_EQ(b[139'051], 0);
}

TEST(WorkRecordTest, OnlyAFlagOfExactlyOneMeansTheMarkerWasOn) {
    struct Case {
        std::uint8_t low;
        std::uint8_t high;
        bool on;
    };
    // {2, 0} shows that nonzero is not enough, and {1, 1} that the low byte alone does not decide.
    for (const Case& c : {Case{1, 0, true}, Case{0, 0, false}, Case{2, 0, false}, Case{1, 1, false},
                          Case{0xFF, 0xFF, false}}) {
        SCOPED_TRACE(testing::Message() << int{c.low} << ' ' << int{c.high});
        auto record = std::make_unique<WorkRecord>();
        record->bytes[139'048] = c.low;
        record->bytes[139'049] = c.high;
        EXPECT_EQ(record->MarkerOn(), c.on);
    }
}

// A record from a file is shown only when it is one whole record whose paint type (1..10) and
// palette set (1..8) can index the screen's tables; anything else leaves the record untouched.
TEST(WorkRecordTest, ADamagedRecordIsRefusedAndChangesNothing) {
    struct Case {
        std::int32_t type;
        std::int32_t set;
        // Bytes added to or cut from the end of a whole record.
        std::ptrdiff_t sizeChange;
        bool loads;
    };
    // The accepted pairs are the two corners of the valid ranges. The last two rows have a valid
    // type and set, so only their size can cause the refusal.
    const Case cases[] = {
        {1, 1, 0, true},   {10, 8, 0, true},  {0, 3, 0, false}, {11, 3, 0, false},
        {-1, 3, 0, false}, {99, 3, 0, false}, {4, 0, 0, false}, {4, 9, 0, false},
        {4, -8, 0, false}, {4, 3, -1, false}, {4, 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << ' ' << c.set << ' ' << c.sizeChange);
        std::vector<std::uint8_t> bytes = RecordBytes(c.type, c.set);
        // Offset 100 is pixel 92 of row 0, so a load has to bring the canvas along with the two
        // leading fields.
        bytes[100] = 0x77;
        bytes.resize(
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(bytes.size()) + c.sizeChange));
        auto record = std::make_unique<WorkRecord>();
        // Type 5 is valid but appears in no case, so a refused load that still wrote the type
        // would show.
        record->SetPaintType(5);
        EXPECT_EQ(LoadWorkRecord(bytes, *record), c.loads);
        EXPECT_EQ(record->PaintType(), c.loads ? c.type : 5);
        EXPECT_EQ(record->bytes[100], c.loads ? 0x77 : 0);
    }
}

TEST(WorkRecordTest, ASampleIsLoweredBy24AndAByteThatWouldWrapIsRefused) {
    struct Case {
        std::uint8_t stored;
        bool loads;
        std::uint8_t shown;
    };
    // Zero stays zero, 24 to 255 drop by 24 (159 becomes 135), and 1 to 23 are refused: 1 - 24
    // would wrap to 233 in a byte.
    for (const Case& c :
         {Case{0, true, 0}, Case{24, true, 0}, Case{25, true, 1}, Case{159, true, 135},
          Case{255, true, 231}, Case{1, false, 0}, Case{23, false, 0}}) {
        SCOPED_TRACE(int{c.stored});
        std::vector<std::uint8_t> bytes = RecordBytes(2, 4);
        bytes[8 + 352 * 200 + 100] = c.stored;
        auto record = std::make_unique<WorkRecord>();
        ASSERT_EQ(LoadSampleRecord(bytes, *record), c.loads);
        if (c.loads) {
            EXPECT_EQ(record->CanvasRow(200)[100], c.shown);
            EXPECT_EQ(record->PaintType(), 2);
            EXPECT_EQ(record->PaletteSet(), 4);
        } else {
            EXPECT_EQ(record->PaintType(), 0); // untouched
        }
    }
}

TEST(WorkRecordTest, ASampleKeepsItsRowPaddingAndItsChecks) {
    std::vector<std::uint8_t> bytes = RecordBytes(2, 4);
    // Pixels end at column 348, so column 350 is padding. As a pixel, the value 5 would get the
    // whole sample refused.
    bytes[8 + 352 * 3 + 350] = 5; // padding is not a pixel: neither lowered nor refused
    auto record = std::make_unique<WorkRecord>();
    ASSERT_TRUE(LoadSampleRecord(bytes, *record));
    EXPECT_EQ(record->CanvasRow(3)[350], 5);

    // Type 12 is outside 1..10, and the shortened image is one byte under a whole record; the
    // sample loader refuses both.
    EXPECT_FALSE(LoadSampleRecord(RecordBytes(12, 4), *record));
    bytes.pop_back();
    EXPECT_FALSE(LoadSampleRecord(bytes, *record));
}

} // namespace

/*
 * Checks reading and writing of little-endian fields at byte offsets in a fixed buffer. Reader and
 * writer both keep an ok() state that a field outside the buffer turns false, so a caller can
 * handle several fields and check once at the end.
 */
#include "platform/little_endian.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

namespace {

// The last four bytes read as -2 both as a 16-bit and as a 32-bit field, which tests sign
// extension at two widths.
constexpr std::array<std::uint8_t, 8> kBytes{0x01, 0x02, 0x03, 0x04, 0xFE, 0xFF, 0xFF, 0xFF};

TEST(LittleEndianTest, ReadsFieldsLowByteFirst) {
    const LittleEndianReader reader(kBytes);
    EXPECT_EQ(reader.U8(4), 0xFEu);
    EXPECT_EQ(reader.U16(0), 0x0201u);
    EXPECT_EQ(reader.I16(4), -2);
    EXPECT_EQ(reader.U32(0), 0x04030201u);
    EXPECT_EQ(reader.I32(4), -2);
    EXPECT_EQ(reader.U64(0), 0xFFFFFFFE04030201u);
    EXPECT_EQ(reader.I64(0), static_cast<std::int64_t>(0xFFFFFFFE04030201u));
    EXPECT_TRUE(reader.ok());
}

TEST(LittleEndianTest, AFieldPastTheEndReadsZeroAndFailsTheReader) {
    struct Case {
        std::size_t at;
        std::size_t width;
    };
    // Fields that cross the end, start at it, or overflow: the largest offset less one, plus 4,
    // wraps round to 2, so a check that simply adds offset and width would accept it.
    const Case cases[] = {
        {7, 2}, {5, 4}, {1, 8}, {8, 1}, {std::numeric_limits<std::size_t>::max() - 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at << ", width " << c.width);
        const LittleEndianReader reader(kBytes);
        const std::uint64_t value = c.width == 1   ? reader.U8(c.at)
                                    : c.width == 2 ? reader.U16(c.at)
                                    : c.width == 4 ? reader.U32(c.at)
                                                   : reader.U64(c.at);
        EXPECT_EQ(value, 0u);
        EXPECT_FALSE(reader.ok());
        EXPECT_EQ(reader.U16(0), 0x0201u) << "later reads inside still work";
        EXPECT_FALSE(reader.ok()) << "the failure stays";
    }
    EXPECT_TRUE(LittleEndianReader(kBytes).Has(6, 2));
    EXPECT_FALSE(LittleEndianReader(std::span<const std::uint8_t>()).Has(0, 1));
}

TEST(LittleEndianTest, WritesRoundTripAndAFieldThatDoesNotFitIsNotWritten) {
    std::array<std::uint8_t, 12> bytes{};
    LittleEndianWriter writer(bytes);
    writer.I16(0, -3);
    writer.U64(2, 0x0807060504030201u);
    EXPECT_TRUE(writer.ok());
    // Bytes 10 and 11 are free, but the field would end at 14 in a buffer of 12. It must be
    // refused whole, not written in part.
    writer.U32(10, 0xAABBCCDDu);
    EXPECT_FALSE(writer.ok());
    const LittleEndianReader reader(bytes);
    EXPECT_EQ(reader.I16(0), -3);
    EXPECT_EQ(reader.U64(2), 0x0807060504030201u);
    EXPECT_EQ(reader.U16(10), 0u) << "nothing of the refused field was written";
}

} // namespace

/*
 * Checks the bytes that ResFileWriter produces, together with the numeric value of a tag. Items go
 * in through Add, and Image returns one byte vector: an 8-byte header, then the item data, then a
 * directory of 16 bytes per item. The header points at the directory, and each directory entry
 * points back at its data.
 */
#include "tools/res_file_writer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace resbuild {
namespace {

std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened before its shift, because a byte promotes to int and a value of 0x80
    // or more shifted by 24 would run into the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(ResTypeValueTest, ReadsTheTagAsABigEndianNumber) {
    EXPECT_EQ(ResTypeValue("SPR"), 0x535052u);
    EXPECT_EQ(ResTypeValue("SP#"), 0x535023u);
    EXPECT_EQ(ResTypeValue("ABCD"), 0x41424344u);
    // Three or four characters pass; other lengths, a space and the control character 0x7F do not.
    for (const char* bad : {"", "AB", "ABCDE", "A B", "AB\x7f"}) {
        EXPECT_FALSE(ResTypeValue(bad)) << bad;
    }
}

TEST(ResFileWriterTest, LaysOutHeaderDataAndSortedDirectory) {
    ResFileWriter writer;
    ASSERT_TRUE(writer.Add("SPR", 7, {1, 2, 3}));
    ASSERT_TRUE(writer.Add("PAL", 9, {4}, 0xBEEF));
    ASSERT_TRUE(writer.Add("SPR", 2, {}));
    ASSERT_TRUE(writer.Add("ABCD", 1, {5, 6}));

    const std::vector<std::uint8_t> image = writer.Image();
    ASSERT_EQ(image.size(), 8u + 6u + 4u * 16u);
    EXPECT_EQ(image[0], 0x1A);
    EXPECT_EQ(image[1], 0x92);
    // The directory starts after 8 header bytes and 3 + 1 + 0 + 2 data bytes.
    EXPECT_EQ(U32At(image, 2), 14u);
    EXPECT_EQ(image[6] | image[7] << 8, 0);

    // PAL (0x50414C) < SPR 2 < SPR 7 < ABCD (0x41424344, four characters).
    struct Expected {
        const char tag[5];
        std::uint16_t id;
        std::uint32_t offset;
        std::uint32_t size;
        std::uint16_t flags;
    };
    // Data lies in directory order, not in the order of the Add calls. The empty SPR 2 takes no
    // room, so it shares offset 9 with SPR 7.
    const Expected entries[] = {
        {"PAL", 9, 8, 1, 0xBEEF},
        {"SPR", 2, 9, 0, 0},
        {"SPR", 7, 9, 3, 0},
        {"ABCD", 1, 12, 2, 0},
    };
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const std::size_t at = 14 + i * 16;
        const Expected& e = entries[i];
        SCOPED_TRACE(e.tag);
        // Four bytes are compared, so the zero after a three-letter tag counts too.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[at]), 4), std::string(e.tag, 4));
        EXPECT_EQ(image[at + 4] | image[at + 5] << 8, e.id);
        EXPECT_EQ(U32At(image, at + 6), e.offset);
        EXPECT_EQ(U32At(image, at + 10), e.size);
        EXPECT_EQ(image[at + 14] | image[at + 15] << 8, e.flags);
    }
    EXPECT_EQ(image[8], 4);
    EXPECT_EQ((std::vector<std::uint8_t>(image.begin() + 9, image.begin() + 14)),
              (std::vector<std::uint8_t>{1, 2, 3, 5, 6}));
}

TEST(ResFileWriterTest, RefusesDuplicatesAndBadTags) {
    ResFileWriter writer;
    ASSERT_TRUE(writer.Add("IST", 5, {1}));
    // A refused duplicate leaves the first item's bytes in place, as Find shows below.
    EXPECT_FALSE(writer.Add("IST", 5, {2}));
    EXPECT_FALSE(writer.Add("IS", 6, {}));
    EXPECT_EQ(writer.Count(), 1u);
    ASSERT_NE(writer.Find("IST", 5), nullptr);
    EXPECT_EQ(*writer.Find("IST", 5), std::vector<std::uint8_t>{1});
    EXPECT_EQ(writer.Find("IST", 6), nullptr);
}

TEST(ResFileWriterTest, AnEmptyFileIsItsHeader) {
    const std::vector<std::uint8_t> image = ResFileWriter().Image();
    EXPECT_EQ(image, (std::vector<std::uint8_t>{0x1A, 0x92, 8, 0, 0, 0, 0, 0}));
}

} // namespace
} // namespace resbuild

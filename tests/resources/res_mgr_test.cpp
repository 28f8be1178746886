/*
 * Tests the resource reader against files built in memory, written to a temporary folder and
 * opened from there. The usual path is Open, then Find for an entry by type and id, then Read,
 * which moves the read position kept in that entry. Damaged images are made by patching single
 * fields of a good one, and each must be refused as a whole. The last test opens the built module
 * files instead, so it needs the build's resource files to exist.
 */
#include "resources/res_fixture.h"
#include "resources/res_mgr.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Overwrites four bytes in place, lowest byte first; the caller must pass a position with four
// bytes left.
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Three items of two types; "SP#" sorts before "SPR".
resbuild::ResFileWriter SampleWriter() {
    // SPR goes in before SP#, yet a directory out of order is refused on opening, so the writer's
    // image has to come out sorted.
    resbuild::ResFileWriter writer;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a writer.
    EXPECT_TRUE(writer.Add("SPR", 1005, {1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(writer.Add("SPR", 7, {9}, 0x0102));
    EXPECT_TRUE(writer.Add("SP#", 1000, {2, 0}));
    return writer;
}

class ResMgrTest : public ::testing::Test {
protected:
    // Declared before the reader and so destroyed after it: the folder is deleted only once the
    // reader is gone.
    ResFixtureFolder m_folder;
    CResMgr m_reader;
};

TEST(ResTypeTest, ReadsTheTagAsABigEndianNumber) {
    // The first character lands in the highest byte: 'S' 0x53, 'P' 0x50, 'R' 0x52 give 0x535052.
    // Numeric order of the types is therefore the alphabetical order of tags of equal length.
    EXPECT_EQ(kResTypeSPR, 0x535052);
    EXPECT_EQ(kResTypeSP, 0x535023);
    EXPECT_EQ(kResTypeAN, 0x414E5F);
}

TEST_F(ResMgrTest, FindsEveryItemAndNothingElse) {
    ASSERT_EQ(m_reader.Open(m_folder.Write("Brel1.res", SampleWriter())), 1);
    EXPECT_EQ(m_reader.EntryCount(), 3);

    const ResEntry* picture = m_reader.Find(kResTypeSPR, 7);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size, 1u);
    EXPECT_EQ(picture->flags, 0x0102);
    EXPECT_EQ(picture->owner, &m_reader);
    EXPECT_NE(m_reader.Find(kResTypeSPR, 1005), nullptr);
    EXPECT_NE(m_reader.Find(kResTypeSP, 1000), nullptr);

    // Near misses: 8 and 1004 lie beside the real ids 7 and 1005, and id 7 exists as SPR but not
    // as SP#. The last two keys sort before the first entry and after the last one.
    const std::pair<std::int32_t, std::int32_t> misses[] = {
        {kResTypeSPR, 8}, {kResTypeSPR, 1004}, {kResTypeSP, 7}, {kResTypePAL, 7},
        {0, 0},           {0x7FFFFFFF, 65535},
    };
    for (const auto& [type, id] : misses) {
        EXPECT_EQ(m_reader.Find(type, id), nullptr) << std::hex << type << " " << id;
    }
}

TEST_F(ResMgrTest, ReadsContinueFromTheReadPosition) {
    ASSERT_EQ(m_reader.Open(m_folder.Write("Brel1.res", SampleWriter())), 1);
    ResEntry* entry = m_reader.Find(kResTypeSPR, 1005);
    ASSERT_NE(entry, nullptr);

    std::uint8_t first[2] = {};
    std::uint8_t rest[4] = {};
    // The position goes from 0 to 2 and then to 6, the item's full size.
    ASSERT_EQ(m_reader.Read(first, entry, 2), 1);
    ASSERT_EQ(m_reader.Read(rest, entry, 4), 1);
    EXPECT_EQ(Bytes(first, first + 2), (Bytes{1, 2}));
    EXPECT_EQ(Bytes(rest, rest + 4), (Bytes{3, 4, 5, 6}));
    EXPECT_EQ(entry->readPos, 6u);

    // Nothing is left of the item: a further read fails and the position stays.
    EXPECT_EQ(m_reader.Read(first, entry, 1), 0);
    EXPECT_EQ(entry->readPos, 6u);

    // Callers rewind by setting the position themselves; the next read starts at the item's first
    // byte again.
    entry->readPos = 0;
    ASSERT_EQ(m_reader.Read(first, entry, 2), 1);
    EXPECT_EQ(Bytes(first, first + 2), (Bytes{1, 2}));
}

TEST_F(ResMgrTest, AReadMayNotRunIntoTheNextItem) {
    ASSERT_EQ(m_reader.Open(m_folder.Write("Brel1.res", SampleWriter())), 1);
    ResEntry* entry = m_reader.Find(kResTypeSP, 1000);
    ASSERT_NE(entry, nullptr);
    std::uint8_t buffer[4] = {};
    // The item holds two bytes and four are asked for. The read fails outright instead of giving
    // the two, and the position does not move.
    EXPECT_EQ(m_reader.Read(buffer, entry, 4), 0);
    EXPECT_EQ(entry->readPos, 0u);
}

TEST_F(ResMgrTest, OpensUnusualButSoundFiles) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::int32_t entries;
    };
    Bytes remainder = SampleWriter().Image();
    // Seven bytes after three entries of 16 are too few for a fourth, so the count stays 3.
    remainder.insert(remainder.end(), {'S', 'P', 'R', 0, 1, 0, 0});
    resbuild::ResFileWriter fourCharacters;
    ASSERT_TRUE(fourCharacters.Add("ABCD", 3, {7}));
    Bytes reservedSet = SampleWriter().Image();
    // Byte 6 comes right after the directory offset, which fills bytes 2 to 5.
    reservedSet[6] = 0xAA;
    const Case cases[] = {
        {"a directory remainder is ignored", remainder, 3},
        {"an empty directory", resbuild::ResFileWriter().Image(), 0},
        {"a four-character tag", fourCharacters.Image(), 1},
        {"the reserved word is not read", reservedSet, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CResMgr reader;
        ASSERT_EQ(reader.Open(m_folder.Write("case.res", c.bytes)), 1);
        EXPECT_EQ(reader.EntryCount(), c.entries);
        // Also run on the empty directory, where a search has no entry to compare with.
        EXPECT_EQ(reader.Find(kResTypeSPR, 1), nullptr);
    }
    CResMgr reader;
    ASSERT_EQ(reader.Open(m_folder.Write("four.res", fourCharacters)), 1);
    // With four characters the tag fills all 32 bits: 'A' 0x41 up to 'D' 0x44.
    EXPECT_NE(reader.Find(0x41424344, 3), nullptr);
}

TEST_F(ResMgrTest, RefusesDamagedFiles) {
    const Bytes good = SampleWriter().Image();
    // The directory is the tail of the image: three entries of 16 bytes, so it starts 48 bytes
    // before the end. Within an entry the patches below change the item's offset at byte 6 and its
    // size at byte 10.
    const std::uint32_t directoryOffset = static_cast<std::uint32_t>(good.size() - 3 * 16);
    // Each change works on its own copy, so the damages do not add up.
    auto patched = [&](auto change) {
        Bytes bytes = good;
        change(bytes);
        return bytes;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"an empty file", {}},
        {"a truncated header", Bytes(good.begin(), good.begin() + 5)},
        {"a reversed magic", patched([](Bytes& b) { std::swap(b[0], b[1]); })},
        {"a directory offset beyond the end",
         patched([&](Bytes& b) { PutU32(b, 2, static_cast<std::uint32_t>(b.size()) + 1); })},
        {"a directory inside the header", patched([](Bytes& b) { PutU32(b, 2, 4); })},
        {"an item running past the end",
         patched([&](Bytes& b) { PutU32(b, directoryOffset + 10, 1000); })},
        {"an item offset past the end",
         patched([&](Bytes& b) { PutU32(b, directoryOffset + 6, 0xFFFFFFF0); })},
        // Lookups halve the directory, so an entry out of order would be lost silently.
        {"a directory out of order", patched([&](Bytes& b) {
             // The SP# entry comes first; swapping it with the second entry puts an SPR in front
             // of it.
             std::swap_ranges(b.begin() + directoryOffset, b.begin() + directoryOffset + 16,
                              b.begin() + directoryOffset + 16);
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh reader for each case, so the checks for a closed, empty reader cannot be met or
        // spoiled by an earlier file.
        CResMgr reader;
        EXPECT_EQ(reader.Open(m_folder.Write("bad.res", c.bytes)), 0);
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_EQ(reader.EntryCount(), 0);
    }
    EXPECT_EQ(m_reader.Open((m_folder.Path() / "missing.res").string()), 0);
}

TEST_F(ResMgrTest, OpeningAgainReplacesTheDirectoryAndCloseForgetsIt) {
    ASSERT_EQ(m_reader.Open(m_folder.Write("Brel1.res", SampleWriter())), 1);
    resbuild::ResFileWriter other;
    ASSERT_TRUE(other.Add("PNT", 2000, {0, 0, 0, 0}));
    // Opened without a Close in between: the entries of the first file must not be found any more.
    ASSERT_EQ(m_reader.Open(m_folder.Write("Brel2.res", other)), 1);
    EXPECT_EQ(m_reader.Find(kResTypeSPR, 7), nullptr);
    EXPECT_NE(m_reader.Find(kResTypePNT, 2000), nullptr);

    EXPECT_EQ(m_reader.Close(), 1);
    EXPECT_FALSE(m_reader.IsOpen());
    EXPECT_EQ(m_reader.Find(kResTypePNT, 2000), nullptr);
}

} // namespace

namespace {

// The files the build leaves beside the program: each opens and places its module's picture
// area at the stage's corner.
TEST(ShippedResFilesTest, EveryModuleFileOpensWithItsOrigin) {
    const std::string dataDir = BREL_BUILD_DIR;
    for (int module = 0; module <= 5; ++module) {
        SCOPED_TRACE(module);
        CResMgr reader;
        const std::string file = dataDir + "/Brel" + std::to_string(module) + ".res";
        ASSERT_EQ(reader.Open(file), 1);
        // The origin's id is the module number times 1000, so module 3 keeps it as PNT 3000 and
        // module 0 as PNT 0.
        ResEntry* origin = reader.Find(kResTypePNT, module * 1000);
        ASSERT_NE(origin, nullptr);
        // Filled with ones, so the zeros expected below can only come from the file.
        std::uint8_t point[4] = {1, 1, 1, 1};
        ASSERT_EQ(reader.Read(point, origin, 4), 1);
        EXPECT_EQ(Bytes(point, point + 4), (Bytes{0, 0, 0, 0}));
    }
}

} // namespace

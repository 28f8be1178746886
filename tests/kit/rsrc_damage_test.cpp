// Files the container did not write as it would: damaged, from the other byte order, or opened
// for reading only.
#include "platform/little_endian.h"
#include "rsrc_fixture.h"

namespace brel_test {
namespace {

constexpr std::uint32_t kData = ChunkType("data");

// A file of two chunks: 10 bytes at 16 and 20 bytes at 26, the index at 46.
std::string TwoChunkFile() {
    // 46 is the 16-byte header plus 10 and 20 bytes of data; 40 is two index entries of 20. The
    // data stays zero.
    std::string file(46 + 40, '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(file.data());
    // The header is four 32-bit fields: where the index begins, its size in bytes, the number of
    // entries and the byte order tag.
    platform::WriteLeU32(bytes, 46);
    platform::WriteLeU32(bytes + 4, 40);
    platform::WriteLeU32(bytes + 8, 2);
    platform::WriteLeU32(bytes + 12, kRsrcNativeTag);
    const std::uint32_t offsets[] = {16, 26};
    const std::uint32_t sizes[] = {10, 20};
    for (int i = 0; i < 2; ++i) {
        // An entry holds a 16-bit id, 16-bit flags, then type, offset and size at 4, 8 and 12; its
        // last four bytes stay zero.
        std::uint8_t* entry = bytes + 46 + 20 * i;
        platform::WriteLeU16(entry, static_cast<std::uint16_t>(i + 1));
        platform::WriteLeU16(entry + 2, kRsrcNativeFlag);
        platform::WriteLeU32(entry + 4, kData);
        platform::WriteLeU32(entry + 8, offsets[i]);
        platform::WriteLeU32(entry + 12, sizes[i]);
    }
    return file;
}

TEST_F(RsrcTest, HeadersAndIndexesThatDoNotFitTheFileAreRefusedUntouched) {
    struct Case {
        const char* name;
        std::size_t at; // byte offset of the 32-bit field changed
        std::uint32_t value;
    };
    // Positions 0, 4 and 8 are header fields; 46 + 8 is the first entry's offset, 46 + 20 + 8 and
    // 46 + 20 + 12 the second's offset and size. A size of 21 ends at 26 + 21 = 47, one byte into
    // the index. An offset of 20 falls inside chunk 1, which covers 16 to 25. 0xFFFFFFF0 plus the
    // size 20 wraps to 4 in 32 bits, so a check on the plain sum would let it through.
    const Case cases[] = {
        {"index beyond the end", 0, 1000},
        {"index inside the header", 0, 8},
        {"index size not 20 per entry", 4, 30},
        {"count past the file", 8, 0x10000000},
        {"count whose index size wraps", 8, 0x0CCCCCCD},
        {"block running into the index", 46 + 20 + 12, 21},
        {"block inside the header", 46 + 8, 4},
        {"blocks overlapping", 46 + 20 + 8, 20},
        {"offset wrapping past 4 GB", 46 + 20 + 8, 0xFFFFFFF0},
    };
    // Group 982 gives the text for an error number. No text is set for the place, which is why the
    // message below has nothing after "At:".
    host.strings[{982, 17}] = "Damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = TwoChunkFile();
        platform::WriteLeU32(reinterpret_cast<std::uint8_t*>(&damaged[c.at]), c.value);
        // The index size follows the count, so that the two agree and the refusal cannot come from
        // a simple mismatch. The product is taken in 32 bits: 0x0CCCCCCD x 20 is 2^32 + 4 and is
        // stored as 4.
        if (c.at == 8) {
            platform::WriteLeU32(reinterpret_cast<std::uint8_t*>(&damaged[4]), c.value * 20);
        }
        writeFile(userFile(), damaged);
        const std::size_t boxesBefore = boxes().size();
        {
            auto file = open();
            EXPECT_EQ(file->Status(), RsrcStatus::kDamaged);
            EXPECT_FALSE(file->IsOpen());
            const auto data = Filled(4, 0);
            EXPECT_EQ(file->AddResourceData(data.data(), 4, kData, 9), RsrcStatus::kNotOpen);
        }
        // Read once the object is gone, so this also covers anything closing might have written.
        EXPECT_EQ(bytes(), damaged);
        // The refused add can report a box of its own, so only the first new one is examined.
        ASSERT_GT(boxes().size(), boxesBefore);
        EXPECT_EQ(boxes()[boxesBefore].request.text, "Error: 17.   At: .  Damaged.");
    }
    // The unchanged file opens, which ties the refusals above to the altered fields and not to the
    // way the file is built.
    writeFile(userFile(), TwoChunkFile());
    EXPECT_EQ(open()->Status(), 0);
}

TEST_F(RsrcTest, AChunkCutShortUnderneathIsNotTakenAsRead) {
    writeFile(userFile(), TwoChunkFile());
    auto file = open(true);
    ASSERT_EQ(file->Status(), 0);
    // Cutting at 30 leaves chunk 1 whole, four bytes of chunk 2 and no index. The open object goes
    // on with the index it read at opening, which is why chunk 1 still loads at the end.
    std::filesystem::resize_file(userFile(), 30); // chunk 2 held bytes 26 to 45
    const std::size_t boxesBefore = boxes().size();

    EXPECT_EQ(file->LoadResource(kData, 2), nullptr);
    std::vector<std::uint8_t> buffer(20);
    // A partial read counts as nothing read: the answer is 0, not the 4 bytes that remain.
    EXPECT_EQ(file->ReadResource(buffer.data(), 20, kData, 2), 0);
    ASSERT_GT(boxes().size(), boxesBefore);
    // rfind with position 0 tests whether the text begins with this string.
    EXPECT_EQ(boxes()[boxesBefore].request.text.rfind("Exception in ReadRsrcFile :\n", 0), 0u);
    EXPECT_NE(file->LoadResource(kData, 1), nullptr);
}

TEST_F(RsrcTest, BytesLeftAfterTheIndexAreTrimmedByTheNextWrite) {
    writeFile(userFile(), TwoChunkFile() + "left over");
    auto file = open();
    ASSERT_EQ(file->Status(), 0);
    ASSERT_EQ(file->DeleteResources(kData, 1, 1), 0);
    // Chunk 1's ten bytes remain as a gap, so the index stays at 46 and now holds one entry; the
    // nine extra bytes are gone.
    EXPECT_EQ(bytes().size(), 46u + 20);
}

// The same two chunks as a machine of the other byte order writes them: every number
// big-endian, the tag bytes "MAC ". Chunk 1 is a 2 x 1 picture.
std::string ForeignFile() {
    std::string file(46 + 40, '\0');
    auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            // The highest byte goes first: 46 is written as 00 00 00 2E.
            file[at + i] = static_cast<char>(value >> (24 - 8 * i));
        }
    };
    auto put16 = [&](std::size_t at, std::uint16_t value) {
        file[at] = static_cast<char>(value >> 8);
        file[at + 1] = static_cast<char>(value);
    };
    put32(0, 46);
    put32(4, 40);
    put32(8, 2);
    file.replace(12, 4, "MAC ");
    put16(16, 2); // width
    put16(18, 1); // height
    file[20] = 7;
    file[21] = 8;
    // The picture needs 6 bytes, two 16-bit size words and 2 x 1 pixels, so bytes 22 to 25 are a
    // gap before the second chunk.
    const std::uint32_t types[] = {kPictureChunk, kData};
    const std::uint32_t offsets[] = {16, 26};
    const std::uint32_t sizes[] = {6, 20};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t entry = 46 + 20 * i;
        put16(entry, static_cast<std::uint16_t>(i + 1));
        // In a foreign file this flag means the writer's byte order, so a reader has to weigh it
        // together with the header's tag.
        put16(entry + 2, kRsrcNativeFlag); // native to the machine that wrote it
        put32(entry + 4, types[i]);
        put32(entry + 8, offsets[i]);
        put32(entry + 12, sizes[i]);
    }
    return file;
}

TEST_F(RsrcTest, AFileFromTheOtherByteOrderIsReadAndKeptWhole) {
    writeFile(userFile(), ForeignFile());
    {
        auto file = open();
        ASSERT_EQ(file->Status(), 0);
        ASSERT_EQ(file->Entries().size(), 2u);
        EXPECT_EQ(file->Entries()[1].offset, 26u);
        EXPECT_EQ(file->GetResourceSize(kData, 2), 20);
        const std::int16_t picture = file->ReadPicture(1);
        ASSERT_GT(picture, 0);
        EXPECT_EQ(host.pictures[picture].width, 2);
        EXPECT_EQ(host.pictures[picture].rows, (std::vector<std::uint8_t>{7, 8}));

        const auto data = Filled(5, 0x5A);
        ASSERT_EQ(file->AddResourceData(data.data(), 5, kData, 3), 0);
    }
    // The add has rewritten the header with this machine's tag. The picture's byte order can no
    // longer be told from the header, yet the second opening must still read its size words
    // correctly.
    EXPECT_EQ(bytes().substr(12, 4), std::string("\x20\x20\x43\x50", 4));
    auto file = open();
    ASSERT_EQ(file->Status(), 0);
    EXPECT_EQ(host.pictures[file->ReadPicture(1)].rows, (std::vector<std::uint8_t>{7, 8}));
    EXPECT_EQ(file->GetResourceSize(kData, 3), 5);
}

TEST_F(RsrcTest, ReadOnlyUseNeverWrites) {
    // Missing: not created.
    {
        // A missing file opened for reading counts as an empty one and not as an error.
        auto file = open(true);
        EXPECT_EQ(file->Status(), 0);
        EXPECT_FALSE(file->HasResource(kData, 1));
    }
    EXPECT_FALSE(std::filesystem::exists(userFile()));

    // Empty: no header written.
    writeFile(userFile(), "");
    open(true).reset();
    EXPECT_EQ(bytes(), "");

    // With waste and a loaded chunk: nothing changes, not even the compaction at closing.
    std::string original = TwoChunkFile();
    // Chunk 1 now covers 18 to 25, so it still ends where chunk 2 begins and the file passes the
    // checks at opening.
    platform::WriteLeU32(reinterpret_cast<std::uint8_t*>(&original[46 + 8]), 18); // 2-byte gap
    platform::WriteLeU32(reinterpret_cast<std::uint8_t*>(&original[46 + 12]), 8);
    writeFile(userFile(), original);
    const std::size_t boxesBefore = boxes().size();
    {
        auto file = open(true);
        ASSERT_EQ(file->Status(), 0);
        EXPECT_TRUE(file->IsReadOnly());
        Handle loaded = file->LoadResource(kData, 1);
        ASSERT_NE(loaded, nullptr);
        const auto data = Filled(4, 1);
        EXPECT_EQ(file->AddResourceData(data.data(), 4, kData, 3), RsrcCause::kAccessDenied);
        EXPECT_EQ(file->WriteResource(loaded), RsrcCause::kAccessDenied);
        EXPECT_EQ(file->DeleteResources(kData, 1, 2), RsrcCause::kAccessDenied);
        EXPECT_EQ(file->RemoveResource(loaded), RsrcCause::kAccessDenied);
        // The picture exists in the host, so the failure below comes from the file being
        // read-only. WritePicture answers 0 for failure where the other calls answer a cause.
        host.pictures[1] = PictureRows{1, 1, {1}};
        EXPECT_EQ(file->WritePicture(1, 1), 0);
        EXPECT_EQ(file->Entries().size(), 2u);
    }
    EXPECT_EQ(bytes(), original);
    EXPECT_EQ(boxes().size() - boxesBefore, 5u); // each refusal is reported
}

TEST_F(RsrcTest, AFileWhoseReadOnlyAttributeIsSetCannotBeOpenedForWriting) {
    writeFile(userFile(), TwoChunkFile());
    ASSERT_TRUE(platform::setReadOnly(userFile().string(), true));
    auto file = open();
    // Unlike a file opened for reading only, this one is not open at all, so the add below gets
    // kNotOpen and not kAccessDenied.
    EXPECT_EQ(file->Status(), RsrcCause::kAccessDenied);
    EXPECT_FALSE(file->IsOpen());
    const auto data = Filled(4, 1);
    EXPECT_EQ(file->AddResourceData(data.data(), 4, kData, 3), RsrcStatus::kNotOpen);
    file.reset();
    // The attribute is taken off after the object is closed; the bytes then show that neither the
    // failed opening nor the refused add changed the file.
    platform::setReadOnly(userFile().string(), false);
    EXPECT_EQ(bytes(), TwoChunkFile());
}

} // namespace
} // namespace brel_test

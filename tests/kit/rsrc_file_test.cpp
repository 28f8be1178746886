/*
 * Checks where CRsrcFile puts chunks in its file and what it hands back for them. The layout is a
 * 16-byte header, the data blocks, then an index of 20-byte entries ordered by offset; adding,
 * rewriting and removing move blocks and index, and the tests follow the offsets by hand. Loaded
 * chunks live in handles that the file object keeps track of until they are released or removed.
 * Much of the tidying happens at closing, so several tests destroy the object and open the file
 * again before looking. Pictures go through the same chunks, with the host holding the pixels.
 */
#include "platform/little_endian.h"
#include "rsrc_fixture.h"

#include <cstring>

namespace brel_test {
namespace {

// The first character is the highest byte of the value, so in the file's little-endian index
// "data" reads backwards, as 61 74 61 64.
constexpr std::uint32_t kData = ChunkType("data");
constexpr std::uint32_t kSlot = ChunkType("slot");

// Two digits for each byte with a space between bytes. The cast to unsigned char matters: with a
// signed char, a byte from 0x80 up would give a negative index into the digits.
std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!text.empty()) {
            text += ' ';
        }
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

TEST_F(RsrcTest, EmptyFileGapReuseAndSortedIndexByteForByte) {
    auto file = open();
    ASSERT_EQ(file->Status(), 0);
    // Opening a new file writes its header at once: index at 16, index size 0, no entries, then
    // the tag.
    EXPECT_EQ(Hex(bytes()), "10 00 00 00 00 00 00 00 00 00 00 00 20 20 43 50");

    const auto first = Filled(100, 0x11);
    ASSERT_EQ(file->AddResourceData(first.data(), 100, kData, 1), 0);
    // The data takes 16 to 115, so the index starts at 116 and its single entry ends the file at
    // 136.
    EXPECT_EQ(file->Header().indexOffset, 116u);
    EXPECT_EQ(bytes().size(), 136u);

    Handle second = NewHandle(50);
    std::memset(*second, 0x22, 50);
    ASSERT_EQ(file->AddResource(second, kData, 2), 0);
    // The new block takes the place where the index began, and the index moves behind it: 116 + 50
    // = 166, plus two entries makes 206.
    EXPECT_EQ(file->Entries()[1].offset, 116u);
    EXPECT_EQ(file->Header().indexOffset, 166u);
    EXPECT_EQ(bytes().size(), 206u);

    Handle loadedFirst = file->LoadResource(kData, 1);
    ASSERT_EQ(file->RemoveResource(loadedFirst), 0);
    // Removing drops only the entry: the index stays at 166 and is one entry shorter, and the 100
    // bytes at 16 become a gap.
    EXPECT_EQ(bytes().size(), 186u);
    DisposeHandle(loadedFirst); // removing leaves the handle with the caller

    // 60 bytes fit into that gap, so the chunk goes to 16 and the index does not move; 40 old
    // bytes are left from 76 to 115.
    const auto third = Filled(60, 0x33);
    ASSERT_EQ(file->AddResourceData(third.data(), 60, kData, 3), 0);

    const std::string all = bytes();
    ASSERT_EQ(all.size(), 206u);
    // A6 is 166, the index offset; 28 is 40, the size of two entries.
    EXPECT_EQ(Hex(all.substr(0, 16)), "A6 00 00 00 28 00 00 00 02 00 00 00 20 20 43 50");
    EXPECT_EQ(all.substr(16, 60), std::string(60, '\x33'));
    EXPECT_EQ(all.substr(76, 40), std::string(40, '\x11')); // the rest of the gap
    EXPECT_EQ(all.substr(116, 50), std::string(50, '\x22'));
    // Chunk 3 comes before chunk 2 because entries follow the offset, not the id: 10 is 16 with
    // size 3C, or 60, and 74 is 116 with size 32, or 50.
    EXPECT_EQ(Hex(all.substr(166)), "03 00 00 80 61 74 61 64 10 00 00 00 3C 00 00 00 00 00 00 00 "
                                    "02 00 00 80 61 74 61 64 74 00 00 00 32 00 00 00 00 00 00 00");
}

// Twenty-one chunks of 100 bytes, then the first `removed` taken out. The waste counts against
// the chunks that start where the one before ended (the chunk after a gap is not counted):
// 100 / 2000 is 5 per cent, 200 / 2000 is 10. A chunk that fits no gap goes after the others
// either way; only the second file is compacted first.
TEST_F(RsrcTest, WastePastFivePercentIsCompactedBeforeAnAdd) {
    struct Case {
        int removed;
        std::uint32_t firstOffset; // of the first chunk left, after the add
        std::uint32_t newOffset;
    };
    // The 21 chunks end at 16 + 2100 = 2116. With one removed nothing moves and the new chunk goes
    // there. With two removed the 19 left are packed from 16 and end at 16 + 1900 = 1916.
    for (const Case& c : {Case{1, 116, 2116}, Case{2, 16, 1916}}) {
        SCOPED_TRACE(c.removed);
        std::filesystem::remove(userFile());
        auto file = open();
        const auto block = Filled(100, 0x44);
        for (std::int16_t id = 1; id <= 21; ++id) {
            ASSERT_EQ(file->AddResourceData(block.data(), 100, kSlot, id), 0);
        }
        ASSERT_EQ(file->DeleteResources(kSlot, 1, static_cast<std::int16_t>(c.removed)), 0);

        // 250 bytes fit neither the gap of 100 nor the one of 200, so reusing a gap cannot hide
        // whether the file was compacted.
        const auto big = Filled(250, 0x55);
        ASSERT_EQ(file->AddResourceData(big.data(), 250, kData, 1), 0);
        EXPECT_EQ(file->Entries().front().offset, c.firstOffset);
        EXPECT_EQ(file->Entries().back().offset, c.newOffset);
        EXPECT_EQ(file->Entries().back().type, kData);
    }
}

TEST_F(RsrcTest, CompactingOnCloseLeavesEveryBlockAfterItsPredecessor) {
    {
        auto file = open();
        for (std::int16_t id = 1; id <= 4; ++id) {
            const auto block =
                Filled(static_cast<std::size_t>(id) * 10, static_cast<std::uint8_t>(id));
            ASSERT_EQ(file->AddResourceData(block.data(), id * 10, kSlot, id), 0);
        }
        // The range includes both ends, so only chunk 2 goes, leaving a gap of 20 bytes from 26 to
        // 45.
        ASSERT_EQ(file->DeleteResources(kSlot, 2, 2), 0);
    }
    // The first object has been destroyed, so this reads what closing left behind. The three
    // blocks should end at 16 + 10 + 30 + 40 = 96.
    auto file = open();
    std::uint32_t position = 16;
    for (const RsrcEntry& entry : file->Entries()) {
        EXPECT_EQ(entry.offset, position);
        position += entry.size;
    }
    EXPECT_EQ(file->Header().indexOffset, position);
    EXPECT_EQ(bytes().size(), position + 3 * 20);
    auto chunks = ChunksOf(*file);
    EXPECT_EQ(chunks.size(), 3u);
    // Closing the gap moves this block from 76 to 56, less than its own length of 40, so source
    // and target overlap and a careless copy would damage it.
    EXPECT_EQ((chunks[{kSlot, 4}]), Filled(40, 4));
}

TEST_F(RsrcTest, RewritingLargerMovesTheChunkAndSmallerKeepsItsPlace) {
    auto file = open();
    const auto a = Filled(100, 0xA1);
    const auto b = Filled(50, 0xB1);
    ASSERT_EQ(file->AddResourceData(a.data(), 100, kData, 1), 0);
    ASSERT_EQ(file->AddResourceData(b.data(), 50, kData, 2), 0);

    // 150 bytes do not fit the 100 the chunk had, and the next block starts right behind it. It is
    // written at 166, the index moves to 316, and its old place becomes a gap.
    Handle larger = file->LoadResource(kData, 1);
    ASSERT_EQ(SetHandleSize(larger, 150), 0);
    std::memset(*larger, 0xA2, 150);
    ASSERT_EQ(file->WriteResource(larger), 0);
    EXPECT_EQ(file->Entries().back().offset, 166u); // where the index began
    EXPECT_EQ(file->Entries().back().size, 150u);
    EXPECT_EQ(file->Header().indexOffset, 316u);

    Handle smaller = file->LoadResource(kData, 2);
    ASSERT_EQ(SetHandleSize(smaller, 20), 0);
    std::memset(*smaller, 0xB2, 20);
    ASSERT_EQ(file->WriteResource(smaller), 0);
    // The chunk with id 2 is now the first entry, because chunk 1 has moved behind it. It stays at
    // 116 although the gap at 16 would hold it.
    EXPECT_EQ(file->Entries()[0].offset, 116u);
    EXPECT_EQ(file->Entries()[0].size, 20u);
    // The index is still at 316 with two entries; the 30 bytes the chunk gave up are not taken
    // back yet.
    EXPECT_EQ(bytes().size(), 356u);

    // The old object has to be closed first: a plain assignment would open the file a second time
    // before letting go of the first.
    file.reset();
    file = open();
    auto chunks = ChunksOf(*file);
    EXPECT_EQ((chunks[{kData, 1}]), Filled(150, 0xA2));
    EXPECT_EQ((chunks[{kData, 2}]), Filled(20, 0xB2));
}

TEST_F(RsrcTest, LoadingTwiceGivesOneHandleAndReleasingReadsAgain) {
    auto file = open();
    const auto data = Filled(30, 0x61);
    ASSERT_EQ(file->AddResourceData(data.data(), 30, kData, 9), 0);

    Handle first = file->LoadResource(kData, 9);
    ASSERT_NE(first, nullptr);
    // A second load must not give a separate copy, or changes made through one handle would be
    // missing from the other.
    EXPECT_EQ(file->LoadResource(kData, 9), first);
    (*first)[0] = 0x7F; // changed in memory only

    // Releasing drops the copy in memory without writing it, so the change to 0x7F is lost and the
    // next load reads 0x61 from the file.
    ASSERT_EQ(file->ReleaseResource(first), 0);
    Handle again = file->LoadResource(kData, 9);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ((*again)[0], 0x61);
    EXPECT_EQ(file->ReleaseResource(nullptr), RsrcStatus::kBadHandle);
    EXPECT_EQ(file->LoadResource(kData, 10), nullptr);

    // Releasing every loaded chunk at once: each is read again on its next use.
    (*again)[0] = 0x7F;
    file->ReleaseAllResources();
    Handle third = file->LoadResource(kData, 9);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ((*third)[0], 0x61);
}

TEST_F(RsrcTest, AddingAChunkOrHandleTwiceIsRefused) {
    auto file = open();
    const auto data = Filled(8, 1);
    ASSERT_EQ(file->AddResourceData(data.data(), 8, kData, 1), 0);
    EXPECT_EQ(file->AddResourceData(data.data(), 8, kData, 1), RsrcStatus::kAlreadyPresent);
    Handle loaded = file->LoadResource(kData, 1);
    // The id 2 is free; it is the handle that is refused, because it already belongs to chunk 1.
    EXPECT_EQ(file->AddResource(loaded, kData, 2), RsrcStatus::kAlreadyPresent);
    EXPECT_EQ(file->AddResourceData(data.data(), -1, kData, 3), RsrcStatus::kNegativeSize);
    // The first id lies above the last, which is an error and not an empty range.
    EXPECT_EQ(file->DeleteResources(kData, 5, 4), RsrcStatus::kBadIdRange);
    EXPECT_EQ(file->Entries().size(), 1u);
}

TEST_F(RsrcTest, ModuleNumberOutsideTheFiveIsRefusedAndNothingIsOpen) {
    // Group 982 holds the texts for error numbers and group 983 the names of the places that fill
    // the "At:" part of the message.
    host.strings[{982, 3}] = "Unknown module";
    host.strings[{982, 5}] = "No file open";
    host.strings[{983, 1}] = "Opening";
    host.strings[{983, 12}] = "Open check";
    // The constructor cannot answer a status, so the failure is kept in Status() and the object
    // can still be called.
    CRsrcFile file(host, 2500, nullptr, RsrcFolder::User, 0, false);
    EXPECT_EQ(file.Status(), RsrcStatus::kBadModule);
    EXPECT_FALSE(file.IsOpen());

    const auto data = Filled(4, 0);
    EXPECT_EQ(file.AddResourceData(data.data(), 4, kData, 1), RsrcStatus::kNotOpen);
    EXPECT_EQ(file.LoadResource(kData, 1), nullptr);
    // One box each from the constructor, the add and the load.
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_EQ(boxes()[0].request.text, "Error: 3.   At: Opening.  Unknown module.");
    EXPECT_EQ(boxes()[1].request.text, "Error: 5.   At: Open check.  No file open.");
    EXPECT_EQ(boxes()[1].request.buttons, platform::MessageBoxButtons::Ok);
    // The refusal comes before anything is created on disk.
    EXPECT_TRUE(std::filesystem::is_empty(root() / "user"));
}

TEST_F(RsrcTest, AFileShorterThanAHeaderStartsAgainEmpty) {
    // Three bytes cannot hold the 16-byte header, so the file is taken as new. A file with a full
    // header that makes no sense is refused instead, as the damage tests show.
    writeFile(userFile(), "\x01\x02\x03");
    auto file = open();
    EXPECT_EQ(file->Status(), 0);
    EXPECT_EQ(Hex(bytes()), "10 00 00 00 00 00 00 00 00 00 00 00 20 20 43 50");
}

TEST_F(RsrcTest, AFileTheCallerOpenedIsWorkedOnAndLeftOpen) {
    // Without a file to work on, the object reports kNoFile and does not fall back to a path.
    CRsrcFile none(host, 3000, nullptr);
    EXPECT_EQ(none.Status(), RsrcStatus::kNoFile);

    auto opened = platform::File::open(userFile().string(), platform::FileAccess::ReadWrite,
                                       platform::FileCreation::OpenAlways,
                                       platform::FileShare::DenyNone);
    ASSERT_TRUE(opened);
    {
        CRsrcFile file(host, 3000, &*opened);
        ASSERT_EQ(file.Status(), 0);
        const auto data = Filled(10, 0x3D);
        ASSERT_EQ(file.AddResourceData(data.data(), 10, kData, 1), 0);
        // Taking the index's place is done from room after the file, cut off again at the end.
        ASSERT_EQ(file.AddResourceData(data.data(), 10, kData, 2), 0);
    }
    // Measured after the object is gone: 16 + 20 + 40 = 76 bytes, with no spare room left at the
    // end.
    EXPECT_EQ(opened->size(), std::optional<std::uint64_t>(16 + 2 * 10 + 2 * 20));
    // Closing succeeds only if the object's destructor left the caller's file open.
    EXPECT_TRUE(opened->close());
    EXPECT_EQ(open()->GetResourceSize(kData, 2), 10);
}

// Picture chunks: i16 width, i16 height, then the rows without padding.
TEST_F(RsrcTest, PictureRoundTripAndReplacement) {
    host.pictures[40] = PictureRows{3, 2, {1, 2, 3, 4, 5, 6}};
    host.pictures[41] = PictureRows{2, 2, {9, 8, 7, 6}};
    auto file = open();
    // The first number is the host's picture, the second the chunk id; 1 means written.
    ASSERT_EQ(file->WritePicture(40, 7), 1);
    std::vector<std::uint8_t> stored(10);
    ASSERT_EQ(file->ReadResource(stored.data(), 10, kPictureChunk, 7), 10);
    // The size words are little-endian, 3 0 and 2 0, followed by the six pixels: 4 + 6 = 10 bytes.
    EXPECT_EQ(stored, (std::vector<std::uint8_t>{3, 0, 2, 0, 1, 2, 3, 4, 5, 6}));

    // Reading makes a new picture in the host and answers its number, so 0 is left free to mean
    // failure.
    const std::int16_t made = file->ReadPicture(7);
    ASSERT_GT(made, 0);
    EXPECT_EQ(host.pictures[made].width, 3);
    EXPECT_EQ(host.pictures[made].rows, host.pictures[40].rows);

    // Unlike AddResourceData, writing a picture under an id in use replaces the chunk: still one
    // entry, now 4 + 2 x 2 = 8 bytes.
    ASSERT_EQ(file->WritePicture(41, 7), 1);
    EXPECT_EQ(file->Entries().size(), 1u);
    EXPECT_EQ(file->GetResourceSize(kPictureChunk, 7), 8);
    const std::int16_t replaced = file->ReadPicture(7);
    EXPECT_EQ(host.pictures[replaced].rows, host.pictures[41].rows);

    EXPECT_EQ(file->ReadPicture(8), 0); // reported as a missing picture
    EXPECT_EQ(file->GetResourceSize(kPictureChunk, 8), RsrcStatus::kNotFound);
}

TEST_F(RsrcTest, PictureChunksThatDoNotFitTheirSizeMakeNoPicture) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> chunk;
        std::uint16_t flags;
        std::int16_t wantWidth; // 0: refused
    };
    // A 4 x 4 picture needs 16 pixels and has 3. The bytes 81 02 make a width of 641 with a single
    // pixel behind it. The words 0 2 and 0 1 give 2 x 1 when read big-endian, which matches the
    // two pixels; read as ours they give 512 x 256, far more than the chunk holds.
    const Case cases[] = {
        {"rows cut short", {4, 0, 4, 0, 1, 2, 3}, kRsrcNativeFlag, 0},
        {"no size words", {4, 0}, kRsrcNativeFlag, 0},
        {"too wide", {0x81, 0x02, 1, 0, 1}, kRsrcNativeFlag, 0},
        {"other byte order", {0, 2, 0, 1, 5, 6}, 0, 2},
        {"other byte order read as ours", {0, 2, 0, 1, 5, 6}, kRsrcNativeFlag, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(userFile());
        auto file = open();
        ASSERT_EQ(file->AddResourceData(c.chunk.data(), static_cast<std::int32_t>(c.chunk.size()),
                                        kPictureChunk, 1),
                  0);
        // Loaded before ReadPicture so that the end of the loop can tell whether reading the
        // picture gives up a handle the caller still uses.
        Handle loaded = file->LoadResource(kPictureChunk, 1);
        if (c.flags != kRsrcNativeFlag) {
            // Pretend the chunk came from the other byte order.
            file.reset();
            std::string all = bytes();
            // The file ends with its only entry of 20 bytes, and the flags sit 2 bytes into it,
            // hence 18 from the end.
            platform::WriteLeU16(reinterpret_cast<std::uint8_t*>(&all[all.size() - 18]), c.flags);
            writeFile(userFile(), all);
            file = open();
            // The handle belonged to the object that was just closed, so the check at the end of
            // the loop must not use it.
            loaded = nullptr;
        }
        const std::int16_t made = file->ReadPicture(1);
        if (c.wantWidth == 0) {
            EXPECT_EQ(made, 0);
        } else {
            ASSERT_GT(made, 0);
            EXPECT_EQ(host.pictures[made].width, c.wantWidth);
            EXPECT_EQ(host.pictures[made].rows, (std::vector<std::uint8_t>{5, 6}));
        }
        if (loaded != nullptr) {
            // A chunk the caller had loaded stays loaded.
            EXPECT_EQ(file->LoadResource(kPictureChunk, 1), loaded);
        }
    }
}

} // namespace
} // namespace brel_test

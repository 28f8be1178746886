/*
 * Builds sound items byte by byte and decodes them back to samples. DeltaStream makes one
 * compressed stream and DeltaItem wraps several behind a chunk table, while ZlibItem packs samples
 * behind the stored tag. DetectSndForm picks the form from the first bytes, DecodeSndItem then
 * gives chunks or nothing, and Joined glues the chunks together for comparison. Damaged items are
 * made by overwriting fields at fixed offsets, so those numbers depend on the layout the builders
 * write.
 */
#include "media/sound_item.h"
#include "platform/little_endian.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& out, std::uint16_t v) {
    // Low byte first, the order of every number in these items; PutU32 relies on it by writing its
    // low half first.
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(Bytes& out, std::uint32_t v) {
    PutU16(out, static_cast<std::uint16_t>(v));
    PutU16(out, static_cast<std::uint16_t>(v >> 16));
}

// A delta stream header: N, B and the first sample, then the ops.
Bytes DeltaStream(std::uint16_t n, std::uint8_t block, std::uint8_t first, const Bytes& ops) {
    // The header takes 9 bytes with the first sample, which is stored plainly and counts towards
    // n.
    Bytes stream;
    PutU16(stream, n);
    PutU16(stream, 0);
    stream.push_back(block);
    stream.insert(stream.end(), {0, 0, 0});
    stream.push_back(first);
    stream.insert(stream.end(), ops.begin(), ops.end());
    return stream;
}

Bytes Decode(const Bytes& stream, std::size_t room) {
    // The decoder returns how many samples it wrote; cutting the buffer to that count makes a
    // comparison check the length as well as the values.
    Bytes out(room, 0xEE);
    out.resize(DecodeDeltaSound(stream, out));
    return out;
}

// A delta item whose chunks are the given streams, each with its decoded length.
Bytes DeltaItem(const std::vector<std::pair<Bytes, std::uint16_t>>& chunks) {
    Bytes item;
    PutU16(item, static_cast<std::uint16_t>(chunks.size()));
    PutU32(item, 1);
    PutU16(item, 10240);
    PutU16(item, 0);
    // Ten header bytes and 8 per table entry come before the streams, so with two chunks the first
    // stream starts at 26. Offsets count from the start of the item.
    std::uint32_t offset = static_cast<std::uint32_t>(10 + 8 * chunks.size());
    for (const auto& [stream, decoded] : chunks) {
        PutU32(item, offset);
        PutU16(item, static_cast<std::uint16_t>(stream.size()));
        PutU16(item, decoded);
        offset += static_cast<std::uint32_t>(stream.size());
    }
    for (const auto& chunk : chunks) {
        item.insert(item.end(), chunk.first.begin(), chunk.first.end());
    }
    return item;
}

Bytes ZlibItem(const Bytes& samples, std::uint32_t declared) {
    // compressBound gives the worst case; compress then replaces it with the real size, and the
    // buffer is cut to that.
    uLongf packedSize = compressBound(samples.size());
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, samples.data(), samples.size());
    packed.resize(packedSize);
    Bytes item(kZlibSoundTag, kZlibSoundTag + sizeof(kZlibSoundTag));
    PutU32(item, declared);
    PutU32(item, static_cast<std::uint32_t>(packed.size()));
    item.insert(item.end(), packed.begin(), packed.end());
    return item;
}

Bytes Ramp(std::size_t length) {
    // The first two bytes, 128 and 129, would read as a count of 33152, far above the 1000 chunks
    // a delta item may have. The period of 251 does not divide 10240, so neighbouring chunks start
    // with different values.
    Bytes samples(length);
    for (std::size_t i = 0; i < length; ++i) {
        samples[i] = static_cast<std::uint8_t>((128 + i) % 251); // never a delta header
    }
    return samples;
}

Bytes Joined(const SoundChunks& chunks) {
    Bytes all;
    for (const auto& chunk : chunks) {
        all.insert(all.end(), chunk.begin(), chunk.end());
    }
    return all;
}

TEST(DeltaSound, DecodesTheCodecsVectors) {
    struct Case {
        const char* what;
        Bytes stream;
        Bytes samples;
    };
    // An op below 0x40 carries a row in its low four bits and is followed by a byte of packed
    // codes, the highest bits first: 0xE4 holds 3, 2, 1, 0, which in row 0 step by +2, +1, -1, -2.
    // The block size there equals the codes in one byte: 8, 4 or 2. An op of 0x40 plus n repeats
    // the last sample n times, and one with the top bit set gives its low seven bits doubled, so
    // 0xFF is 254. Results are held to 0..255.
    const Case cases[] = {
        {"2-bit codes 3 2 1 0", DeltaStream(5, 4, 100, {0x20, 0xE4}), {100, 102, 103, 102, 100}},
        {"1-bit codes, row 0",
         DeltaStream(9, 8, 100, {0x10, 0xA0}),
         {100, 101, 100, 101, 100, 99, 98, 97, 96}},
        {"literals", DeltaStream(3, 0, 7, {0xC0, 0xFF}), {7, 128, 254}},
        {"repeat 3", DeltaStream(4, 0, 77, {0x43}), {77, 77, 77, 77}},
        {"4-bit row 15 code 15 adds 127", DeltaStream(2, 2, 100, {0x0F, 0xF0}), {100, 227}},
        {"4-bit row 15 code 0 clamps at 0", DeltaStream(2, 2, 100, {0x3F, 0x00}), {100, 0}},
        {"4-bit high nibble first, row 0", DeltaStream(3, 2, 50, {0x00, 0x8F}), {50, 51, 59}},
        {"1-bit clamps at 255", DeltaStream(3, 8, 250, {0x1F, 0xFF}), {250, 255, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.stream, 64), c.samples) << c.what;
    }
    // No code means a step of 0: in row 0, codes 0 to 7 give -8 to -1 and 8 to 15 give 1 to 8. A
    // row multiplies this by row + 1, so row 2 code 8 is 3 and row 15 code 14 is 16 * 7 = 112;
    // code 15 there would be 128 and is held to 127.
    EXPECT_EQ(DeltaStep(0, 0), -8);
    EXPECT_EQ(DeltaStep(2, 8), 3);
    EXPECT_EQ(DeltaStep(15, 14), 112);
}

TEST(DeltaSound, StopsAtTheOutputAndAtTheEndOfTheStream) {
    // N claims far more than the room and than the ops give.
    const Bytes stream = DeltaStream(60000, 0, 9, {0x7F, 0x7F});
    EXPECT_EQ(Decode(stream, 10), Bytes(10, 9));
    // The first sample and two repeats of 63 give 127 samples, whatever the header claims.
    EXPECT_EQ(Decode(stream, 1000).size(), 1u + 63 + 63);
    // Three bytes are less than a header, and a count of 0 drops even the first sample.
    EXPECT_TRUE(Decode(Bytes{5, 0, 0}, 10).empty());
    EXPECT_TRUE(Decode(DeltaStream(0, 0, 9, {}), 10).empty());
}

TEST(SndItem, FormsAreChosenByTheFirstBytes) {
    Bytes delta = DeltaItem({{DeltaStream(1, 0, 1, {}), 1}});
    const auto withHeader = [&](std::uint16_t n, std::int32_t second, std::uint16_t largest) {
        Bytes item = delta;
        platform::WriteLeU16(item.data(), n);
        platform::WriteLeU32(item.data() + 2, static_cast<std::uint32_t>(second));
        platform::WriteLeU16(item.data() + 6, largest);
        return item;
    };
    Bytes reference{0x46, 0x45, 0, 0, 'a', 0};
    Bytes zlib = ZlibItem(Bytes(10, 1), 10);
    Bytes rightlySpelt = zlib;
    std::memcpy(rightlySpelt.data(), "ZLIB COMPRESSED DATA FILE\0", 26);
    struct Case {
        const char* what;
        Bytes item;
        SndForm form;
    };
    // Only the header decides here: a count of 1000 still passes as delta although the item's
    // table has a single entry. One field out of range turns the whole item into raw samples
    // instead of an error.
    const Case cases[] = {
        {"file reference", reference, SndForm::FileReference},
        {"zlib, spelled as stored", zlib, SndForm::Zlib},
        {"zlib spelled otherwise is samples", rightlySpelt, SndForm::Raw},
        {"delta", delta, SndForm::Delta},
        {"delta of 1000 chunks", withHeader(1000, 1, 10240), SndForm::Delta},
        {"0 chunks", withHeader(0, 1, 10240), SndForm::Raw},
        {"1001 chunks", withHeader(1001, 1, 10240), SndForm::Raw},
        {"largest 10241", withHeader(1, 1, 10241), SndForm::Raw},
        {"second field 0", withHeader(1, 0, 10240), SndForm::Raw},
        {"short", Bytes{1, 0, 1}, SndForm::Raw},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectSndForm(c.item), c.form) << c.what;
    }
}

TEST(SndItem, RawSamplesAreCutIntoChunksOf10240WithoutAnEmptyOne) {
    for (const auto& [length, chunks, last] :
         {std::tuple{20480u, 2u, 10240u}, std::tuple{20481u, 3u, 1u}, std::tuple{5u, 1u, 5u}}) {
        const auto decoded = DecodeSndItem(Ramp(length));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->size(), chunks) << length;
        EXPECT_EQ(decoded->back().size(), last) << length;
        EXPECT_EQ(Joined(*decoded), Ramp(length));
    }
    // An item without bytes decodes to a value with no chunks, which is not the same as a failed
    // load.
    EXPECT_TRUE(DecodeSndItem({})->empty());
}

TEST(SndItem, ZlibInflatesToWhatTheStreamHolds) {
    const Bytes samples = Ramp(25000);
    const auto decoded = DecodeSndItem(ZlibItem(samples, 25000));
    ASSERT_TRUE(decoded.has_value());
    // 25000 samples make two full chunks and one of 4520.
    EXPECT_EQ(decoded->size(), 3u);
    EXPECT_EQ(Joined(*decoded), samples);
    // A larger declared size keeps the samples inflation produced.
    EXPECT_EQ(Joined(*DecodeSndItem(ZlibItem(samples, 30000))), samples);
}

TEST(SndItem, FieldsThatDoNotFitTheItemFailTheLoad) {
    const Bytes samples = Ramp(300);
    // The overwritten offsets follow ZlibItem's layout: the tag takes 27 bytes, the declared size
    // sits at 27, the stream's length at 31 and the stream itself starts at 35.
    Bytes longStream = ZlibItem(samples, 300);
    platform::WriteLeU32(longStream.data() + 31, 100000);
    Bytes hugeSize = ZlibItem(samples, 300);
    platform::WriteLeU32(hugeSize.data() + 27, 0xFFFFFFF0);
    Bytes smallSize = ZlibItem(samples, 100);
    Bytes broken = ZlibItem(samples, 300);
    broken[40] ^= 0xFF;

    const Bytes stream = DeltaStream(4, 0, 1, {0x43});
    // The table of two chunks ends at 10 + 16 = 26, so an item of 20 bytes cuts its second entry.
    Bytes shortTable = DeltaItem({{stream, 4}, {stream, 4}});
    shortTable.resize(20);
    Bytes streamOutside = DeltaItem({{stream, 4}});
    // In the first table entry the stream's offset is at byte 10 and its length at 14.
    platform::WriteLeU32(streamOutside.data() + 10, 5000);
    Bytes streamTooLong = DeltaItem({{stream, 4}});
    platform::WriteLeU16(streamTooLong.data() + 14, 60000);

    struct Case {
        const char* what;
        Bytes item;
    };
    for (const Case& c :
         {Case{"zlib stream past the item", longStream}, Case{"zlib size past the limit", hugeSize},
          Case{"zlib size below the samples", smallSize}, Case{"zlib stream damaged", broken},
          Case{"delta table past the item", shortTable},
          Case{"delta stream outside the item", streamOutside},
          Case{"delta stream longer than the item", streamTooLong},
          Case{"file reference", Bytes{0x46, 0x45, 0, 0, 'a', 0}}}) {
        EXPECT_FALSE(DecodeSndItem(c.item).has_value()) << c.what;
    }
}

TEST(SndItem, DeltaChunksKeepTheirDecodedLengths) {
    // The first stream claims more samples than its chunk; the second gives fewer.
    const auto decoded = DecodeSndItem(
        DeltaItem({{DeltaStream(500, 0, 9, {0x7F, 0x7F}), 3}, {DeltaStream(2, 0, 40, {}), 4}}));
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), 2u);
    EXPECT_EQ((*decoded)[0], (Bytes{9, 9, 9}));
    // The stream gives one sample for a chunk of 4; the rest is filled with 128, the middle of the
    // 8-bit range.
    EXPECT_EQ((*decoded)[1], (Bytes{40, 128, 128, 128}));
}

TEST(SndItem, ReversalRunsAcrossChunkBorders) {
    // Lengths just past a border leave a last chunk of one sample, so almost every sample has to
    // change to a place in another chunk or position.
    for (std::size_t length : {0u, 1u, 10240u, 10241u, 20481u, 30720u}) {
        Bytes samples = Ramp(length);
        SoundChunks chunks = SplitIntoChunks(samples);
        ReverseSamples(chunks);
        std::reverse(samples.begin(), samples.end());
        EXPECT_EQ(Joined(chunks), samples) << length;
    }
    // Chunks of uneven sizes, as the delta form makes them.
    SoundChunks uneven{{1, 2, 3}, {}, {4}, {5, 6}};
    ReverseSamples(uneven);
    // Each chunk keeps its size while the samples run backwards through all of them; the empty
    // chunk is passed over.
    EXPECT_EQ(uneven, (SoundChunks{{6, 5, 4}, {}, {3}, {2, 1}}));
}

TEST(SndItem, TheFileReferenceNamesAPlainFileOfThePreferencesFolder) {
    const auto reference = [](const std::string& name, bool terminated = true) {
        Bytes item{0x46, 0x45, 0, 0};
        item.insert(item.end(), name.begin(), name.end());
        if (terminated) {
            item.push_back(0);
        }
        return item;
    };
    // The name starts after four header bytes and runs to the zero byte; a separator, a colon or a
    // bare dot name is refused.
    EXPECT_EQ(SndFileName(reference("voice1.raw")), "voice1.raw");
    for (const char* bad : {"", ".", "..", "../Brel.PRF", "a/b", "a\\b", "C:x.raw"}) {
        EXPECT_FALSE(SndFileName(reference(bad)).has_value()) << bad;
    }
    // Without the closing zero the name has no known end, so it is refused rather than read up to
    // the item's last byte.
    EXPECT_FALSE(SndFileName(reference("open", false)).has_value());
}

} // namespace

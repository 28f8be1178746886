/*
 * Checks sprite item decoding, pasting and hit-testing, and the purge list that frees pictures
 * when memory is short, all without a resource file. DecodeSpr is fed hand-built bytes, while the
 * other tests build CSprite objects directly on a CPurgeList owned by the fixture. Sprites join
 * that list through Touch, and its order runs from the least to the most recently used.
 * SetAllocFailure installs a hook that makes chosen allocation requests fail, which lets the tests
 * drive purging with exact counts.
 */
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "media_fixture.h"
#include "tools/le_bytes.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>
#include <zlib.h>

namespace media_test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using resbuild::SprItemBytes;
using resbuild::SprPacking;

// Builds only the 12-byte header and does not check n against anything, so a test can claim more
// or fewer pixel bytes than it appends.
Bytes Header(std::int32_t width, std::int32_t height, std::int32_t n) {
    Bytes out;
    resbuild::PutI32(out, width);
    resbuild::PutI32(out, height);
    resbuild::PutI32(out, n);
    return out;
}

TEST(DecodeSpr, ReadsPlainAndPackedForms) {
    // Width 3 has stride 4, so each row ends in one padding byte and two rows make 8 bytes.
    const Bytes rows = {1, 2, 3, 0, 4, 5, 6, 0};
    for (SprPacking packing : {SprPacking::Plain, SprPacking::Packed}) {
        const auto decoded = DecodeSpr(SprItemBytes(3, 2, rows, packing));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 3);
        EXPECT_EQ(decoded->height, 2);
        EXPECT_EQ(decoded->byteCount, 8u);
        EXPECT_EQ(decoded->pixels, rows);
    }
}

TEST(DecodeSpr, ShortDataIsPaddedToWholeRows) {
    // Width 13 has stride 16; the item gives only 20 of the 32 bytes two rows need.
    Bytes item = Header(13, 2, 20);
    // Appends 20 bytes of value 9 behind the header, which fills row 0 and the first 4 bytes of
    // row 1.
    item.resize(item.size() + 20, 9);
    const auto decoded = DecodeSpr(item);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->byteCount, 20u);
    // The buffer always covers the full 2 * 16 bytes, with bytes 20 to 31 zeroed, while byteCount
    // keeps the 20 the item really gave.
    ASSERT_EQ(decoded->pixels.size(), 32u);
    EXPECT_EQ(decoded->pixels[19], 9);
    EXPECT_EQ(decoded->pixels[20], 0);
}

TEST(DecodeSpr, ShortInflationKeepsTheProducedCount) {
    const Bytes rows(10, 7);
    Bytes item = SprItemBytes(4, 4, rows, SprPacking::Packed);
    // Declare 16 inflated bytes where the stream holds 10.
    item[12] = 16;
    const auto decoded = DecodeSpr(item);
    ASSERT_TRUE(decoded);
    // The count follows what inflation produced and not what was declared; the buffer still holds
    // all 4 * 4 bytes.
    EXPECT_EQ(decoded->byteCount, 10u);
    EXPECT_EQ(decoded->pixels.size(), 16u);
}

TEST(DecodeSpr, RefusesMalformedItems) {
    const Bytes packed = SprItemBytes(4, 1, Bytes(4, 1), SprPacking::Packed);
    // The item is taken by value, so patching one case leaves the shared packed item intact for
    // the next. The four bytes from the given offset must lie inside the item, as the copy does
    // not check.
    auto withI32 = [](Bytes item, std::size_t at, std::int32_t v) {
        Bytes patch;
        resbuild::PutI32(patch, v);
        std::copy(patch.begin(), patch.end(), item.begin() + static_cast<std::ptrdiff_t>(at));
        return item;
    };
    struct Case {
        const char* name;
        Bytes item;
    };
    // A negative width marks a packed item, which is why the most negative one needs its own case:
    // its positive counterpart does not fit in 32 bits. In packed items offset 8 is the stream
    // length and offset 12 the inflated size, so a size of 2 is too small for the 4 bytes this
    // stream yields.
    const Case cases[] = {
        {"shorter than a header", Bytes(11, 0)},
        {"plain n past the item",
         [&] {
             Bytes b = Header(4, 1, 5);
             b.resize(b.size() + 4);
             return b;
         }()},
        {"negative n", Header(4, 1, -1)},
        {"negative height", Header(4, -1, 0)},
        {"width too large", Header(100000, 1, 0)},
        {"most negative width", Header(std::numeric_limits<std::int32_t>::min(), 1, 0)},
        {"height too large", Header(4, 5000, 0)},
        {"packed without its size", Header(-4, 1, 0)},
        {"packed stream past the item",
         withI32(packed, 8, static_cast<std::int32_t>(packed.size()))},
        {"packed size negative", withI32(packed, 12, -1)},
        {"packed size huge", withI32(packed, 12, 0x7FFFFFFF)},
        {"packed size too small", withI32(packed, 12, 2)},
        {"stream damaged",
         [&] {
             Bytes b = packed;
             // Byte 16 is the first byte of the stream, so the header stays valid and only
             // inflation can fail.
             b[16] ^= 0xFF;
             return b;
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DecodeSpr(c.item)) << c.name;
    }
}

class SpriteTest : public testing::Test {
protected:
    // A program-made sprite of width x height filled with index.
    std::unique_ptr<CSprite> Made(std::int32_t width, std::int32_t height, std::uint8_t index) {
        auto sprite = std::make_unique<CSprite>(1990, m_purge);
        sprite->CreateBlank(width, height);
        sprite->SetProgramMade(true);
        // The fill includes the padding of each row: width 13 and height 4 fill 16 * 4 = 64 bytes.
        std::fill_n(sprite->Pixels(), SpriteStride(width) * height, index);
        return sprite;
    }

    // As a fixture member the list outlives the sprites that test bodies create on it.
    CPurgeList m_purge;
};

TEST_F(SpriteTest, PasteOutsideGrowsAndShiftsTheOldPicture) {
    auto dest = Made(20, 20, 5);
    dest->SetHotPoint(3, 4);
    auto source = Made(10, 10, 7);
    // The offset counts from the destination's top-left corner, not its hot point. Four columns
    // are added on the left, so 20 becomes 24, and the source fits the existing height. The hot
    // point keeps its numbers although the picture moved.
    ASSERT_TRUE(dest->Paste(*source, -4, 2));
    EXPECT_EQ(dest->Width(), 24);
    EXPECT_EQ(dest->Height(), 20);
    EXPECT_EQ(dest->Stride(), 24);
    EXPECT_EQ(dest->HotX(), 3);
    EXPECT_EQ(dest->HotY(), 4);
    const std::uint8_t* p = dest->Pixels();
    EXPECT_EQ(p[0 * 24 + 0], 0) << "new corner above the source stays clear";
    EXPECT_EQ(p[0 * 24 + 4], 5) << "old picture moved right by 4";
    EXPECT_EQ(p[2 * 24 + 0], 7) << "source at its place";
    // Column 10 is the first one right of the 10-wide source, so the old picture shows again.
    EXPECT_EQ(p[2 * 24 + 10], 5);
    EXPECT_FALSE(dest->IsPurgeable());
}

TEST_F(SpriteTest, PasteWithinStrideWidensToTheStride) {
    auto dest = Made(13, 4, 5);
    auto source = Made(2, 2, 7);
    // The source covers columns 13 and 14, which fit in the 16-byte stride. The width then becomes
    // the whole stride, 16, and not 15.
    ASSERT_TRUE(dest->Paste(*source, 13, 1));
    EXPECT_EQ(dest->Width(), 16);
    EXPECT_EQ(dest->Height(), 4);
    EXPECT_EQ(dest->Pixels()[1 * 16 + 14], 7);
}

TEST_F(SpriteTest, PasteSkipsTransparentSourcePixels) {
    auto dest = Made(4, 1, 5);
    auto source = Made(4, 1, 0);
    source->Pixels()[1] = 9;
    ASSERT_TRUE(dest->Paste(*source, 0, 0));
    EXPECT_EQ((Bytes(dest->Pixels(), dest->Pixels() + 4)), (Bytes{5, 9, 5, 5}));
    // Transparency belongs to the source: once it is opaque, its zeros overwrite the destination
    // too.
    source->SetTransparent(false);
    ASSERT_TRUE(dest->Paste(*source, 0, 0));
    EXPECT_EQ((Bytes(dest->Pixels(), dest->Pixels() + 4)), (Bytes{0, 9, 0, 0}));
}

TEST_F(SpriteTest, HitTestIgnoresIndexZeroEvenWhenOpaque) {
    auto sprite = Made(4, 4, 3);
    sprite->Pixels()[1 * 4 + 2] = 0;
    sprite->SetTransparent(false);
    sprite->SetHotPoint(1, 1);
    // Points are relative to the hot point (1, 1), so (0, 0) is pixel (1, 1) and (3, 0) would be
    // column 4 of a 4-wide picture.
    EXPECT_TRUE(sprite->HitTest(0, 0));
    EXPECT_FALSE(sprite->HitTest(1, 0)) << "pixel (2, 1) is 0";
    EXPECT_FALSE(sprite->HitTest(3, 0)) << "past the right edge";
    // (2, 2) maps to the last pixel, (3, 3), while (-2, 0) maps to column -1.
    EXPECT_TRUE(sprite->PointInBounds(2, 2));
    EXPECT_FALSE(sprite->PointInBounds(-2, 0));
}

// Sprites listed as if loaded from a file.
class PurgeTest : public testing::Test {
protected:
    void List(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            auto sprite = std::make_unique<CSprite>(static_cast<std::int32_t>(2000 + i), m_purge);
            sprite->SetData(std::make_unique<std::uint8_t[]>(4), 4);
            // Touching in creation order makes m_sprites.front() the oldest entry. The list holds
            // a plain pointer, which stays valid when the vector grows because only the owning
            // unique_ptr moves.
            m_purge.Touch(sprite.get());
            m_sprites.push_back(std::move(sprite));
        }
    }
    // Compared with the list's count, this shows that a purge freed the pixels and did not merely
    // drop the entries.
    std::size_t WithPixels() const {
        return static_cast<std::size_t>(std::count_if(
            m_sprites.begin(), m_sprites.end(), [](const auto& s) { return s->HasPixels(); }));
    }

    CPurgeList m_purge;
    std::vector<std::unique_ptr<CSprite>> m_sprites;
};

TEST_F(PurgeTest, AllocationPurgesTheOldestAsTheTablesSay) {
    struct Case {
        std::size_t listed;
        int failures; // allocation requests that fail before memory comes back
        std::size_t purged;
    };
    const Case cases[] = {
        {500, 0, 100}, // too many listed, memory plentiful
        {150, 1, 75},  // the block fails once: half of fewer than 200
        {250, 1, 100}, // 200 or more: 100 at a time
        {3, 1, 1},     // three or fewer: one
        {1, 1, 1},
    };
    for (const Case& c : cases) {
        // Destroying the last case's sprites must also take them off the list, as the counts
        // expected below start from an empty one.
        m_sprites.clear();
        List(c.listed);
        int failures = c.failures;
        // The hook answers true to refuse a request. With failures at 1 the first request is
        // refused and later ones pass, so 150 listed sprites lose 75 once.
        m_purge.SetAllocFailure([&](std::size_t) { return failures-- > 0; });
        EXPECT_NE(m_purge.Alloc(64), nullptr);
        // The hook refers to the local counter, so it is removed before that goes out of scope.
        m_purge.SetAllocFailure({});
        EXPECT_EQ(m_purge.GetCount(), c.listed - c.purged) << c.listed;
        EXPECT_EQ(WithPixels(), c.listed - c.purged) << c.listed;
        EXPECT_FALSE(m_purge.Find(m_sprites.front().get())) << "the oldest went first";
    }
}

TEST_F(PurgeTest, FailedProbeAlsoPurges) {
    List(10);
    int probeFailures = 1;
    // Alloc also requests a probe block of kProbeBytes. The size is compared first, so other
    // requests do not use up the single failure; half of 10 sprites are then purged.
    m_purge.SetAllocFailure(
        [&](std::size_t bytes) { return bytes == CPurgeList::kProbeBytes && probeFailures-- > 0; });
    EXPECT_NE(m_purge.Alloc(64), nullptr);
    EXPECT_EQ(m_purge.GetCount(), 5u);
}

TEST_F(PurgeTest, NothingLeftToPurgeMakesOneLastRequest) {
    List(2);
    m_purge.SetAllocFailure([](std::size_t) { return true; });
    // Every request is refused, so Alloc works through the whole list before giving up with null.
    EXPECT_EQ(m_purge.Alloc(64), nullptr);
    EXPECT_EQ(m_purge.GetCount(), 0u);
    EXPECT_EQ(WithPixels(), 0u);
}

TEST_F(PurgeTest, AGrowingPasteKeepsItsSourceThroughThePurge) {
    auto dest = std::make_unique<CSprite>(1901, m_purge);
    dest->CreateBlank(2, 2);
    auto source = std::make_unique<CSprite>(1900, m_purge);
    source->CreateBlank(2, 2);
    std::fill_n(source->Pixels(), SpriteStride(2) * 2, std::uint8_t{7});
    // Without this a purge would only unlist the source and leave its pixels, and the test would
    // pass whatever Paste did.
    source->SetPurgeable(true);
    m_purge.Touch(source.get());
    List(CPurgeList::kMaxListed - 1);
    ASSERT_TRUE(m_purge.Find(source.get()));
    ASSERT_EQ(m_purge.Order().front(), source.get()) << "the source is the oldest";

    ASSERT_TRUE(dest->Paste(*source, 4, 0)) << "the allocation purges 100 sprites";
    // The source starts at column 4 and is 2 wide, so the width becomes 6 and column 5 holds its
    // last pixel.
    EXPECT_EQ(dest->Width(), 6);
    EXPECT_EQ(dest->Pixels()[5], 7);
    EXPECT_TRUE(source->HasPixels());
    EXPECT_EQ(m_purge.Order().back(), source.get()) << "used last";
}

TEST_F(SpriteTest, PasteIntoASpriteWithoutAPictureGrowsFromAnEmptyOne) {
    CSprite dest(1995, m_purge); // no pixels and no resource item behind it
    auto source = Made(2, 2, 7);
    source->SetHotPoint(1, 1);
    // The source's hot point (1, 1) is laid on the given point (1, 1), so its corner falls at (0,
    // 0) and the result is 2 x 2, not 3 x 3.
    ASSERT_TRUE(dest.Paste(*source, 1, 1));
    EXPECT_EQ(dest.Width(), 2);
    EXPECT_EQ(dest.Height(), 2);
    EXPECT_EQ((Bytes(dest.Pixels(), dest.Pixels() + 2)), (Bytes{7, 7}));
}

TEST_F(PurgeTest, NotPurgeableSpritesOnlyLeaveTheList) {
    List(2);
    m_sprites[0]->SetPurgeable(false);
    // The unpurgeable sprite uses up this request: it is the oldest, leaves the list and keeps its
    // pixels. The second sprite goes only with the next call.
    EXPECT_TRUE(m_purge.Purge(1));
    EXPECT_TRUE(m_sprites[0]->HasPixels());
    EXPECT_FALSE(m_purge.Find(m_sprites[0].get()));
    EXPECT_TRUE(m_purge.Purge(1));
    EXPECT_FALSE(m_sprites[1]->HasPixels());
    EXPECT_FALSE(m_purge.Purge(1)) << "empty";
}

} // namespace
} // namespace media_test

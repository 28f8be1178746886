/*
 * Runs the sprite cache against resource items that each test makes for itself. Items are queued
 * with AddSprite or AddItem, WriteItems must follow before the cache is asked, and Get or Lookup
 * then hands back shared CSprite objects. Get with true wants pixels and answers null when they
 * cannot be read; with false it may hand back an entry that has none yet. Loaded sprites also
 * stand in the cache's purge list, oldest first, so several tests check the cache, the pixels and
 * that list together.
 */
#include "media/palette.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "media_fixture.h"

#include <gtest/gtest.h>

namespace media_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class SpriteCacheTest : public MediaTest {};

TEST_F(SpriteCacheTest, NoImageAndGlobalSpriteIds) {
    AddSprite(1, 2, 2, Filled(2, 2, 11));
    WriteItems();
    EXPECT_EQ(Cache().Get(5002, true), nullptr);
    EXPECT_EQ(Cache().Lookup(5002), nullptr) << "the table was not touched";
    // Id 3001 resolves to sprite 1, so both ids must lead to the same object and not to two
    // copies.
    CSprite* one = Cache().Get(3001, true);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetId(), 1);
    EXPECT_EQ(Cache().Get(1, false), one);
}

TEST_F(SpriteCacheTest, MissingItemGivesNullThenAPixellessSprite) {
    WriteItems();
    EXPECT_EQ(Cache().Get(1005, true), nullptr);
    // With false the cache makes an entry even though no item backs it, so a caller has to check
    // HasPixels before reading the picture.
    CSprite* sprite = Cache().Get(1005, false);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->HasPixels());
}

TEST_F(SpriteCacheTest, ACacheThatCannotRecordASpriteGivesNull) {
    AddSprite(1005, 2, 2, Filled(2, 2, 11));
    WriteItems();
    // The item for 1005 exists, so the null answers below come from the empty table and not from a
    // failed load.
    ASSERT_EQ(Cache().InitBuckets(0), 0) << "no buckets";
    EXPECT_EQ(Cache().Get(1005, false), nullptr);
    EXPECT_EQ(Cache().Get(1005, true), nullptr);
}

TEST_F(SpriteCacheTest, APasteKeepsItsSourceWhileItLoadsItsDestination) {
    // The destination's own picture is read in by the paste; that allocation purges the 100
    // oldest of the 500 listed sprites, the source first among them.
    AddSprite(1010, 2, 2, Filled(2, 2, 11));
    AddSprite(1011, 2, 2, Filled(2, 2, 12));
    // These fillers plus the source make exactly kMaxListed listed sprites. The destination has no
    // pixels yet and so takes no place in the list.
    for (std::uint16_t id = 1100; id < 1100 + CPurgeList::kMaxListed - 1; ++id) {
        AddSprite(id, 1, 1, Filled(1, 1, 1));
    }
    WriteItems();
    CSprite* source = Cache().Get(1011, true);
    ASSERT_NE(source, nullptr);
    // Loading the fillers after the source is what makes the source the oldest entry, and so the
    // first candidate when the paste allocates.
    for (std::int32_t id = 1100; id < 1100 + static_cast<std::int32_t>(CPurgeList::kMaxListed) - 1;
         ++id) {
        ASSERT_NE(Cache().Get(id, true), nullptr);
    }
    ASSERT_EQ(Cache().GetPurgeList().Order().front(), source) << "the source is the oldest";
    CSprite* dest = Cache().Get(1010, false);
    ASSERT_NE(dest, nullptr);
    ASSERT_FALSE(dest->HasPixels());

    ASSERT_TRUE(dest->Paste(*source, 2, 0));
    EXPECT_EQ(dest->Width(), 4);
    // The destination's two columns of 11 come from its item and the source's two columns of 12
    // start at x 2, giving a row of four.
    EXPECT_EQ((Bytes(dest->Pixels(), dest->Pixels() + 4)), (Bytes{11, 11, 12, 12}));
    EXPECT_TRUE(source->HasPixels());
}

TEST_F(SpriteCacheTest, LoadsPlainPackedAndOddWidthPictures) {
    AddSprite(1010, 13, 3, Filled(13, 3, 12));
    AddSprite(1011, 640, 480, Filled(640, 480, 20), resbuild::SprPacking::Packed);
    WriteItems();
    CSprite* odd = Cache().Get(1010, true);
    ASSERT_NE(odd, nullptr);
    // Rows are padded to a multiple of 4 bytes, so width 13 takes 16. The last pixel of row 2 is
    // therefore at 2 * 16 + 12 = 44.
    EXPECT_EQ(odd->Stride(), 16);
    EXPECT_EQ(odd->Pixels()[2 * 16 + 12], 12);
    EXPECT_TRUE(odd->IsPurgeable());
    CSprite* packed = Cache().Get(1011, true);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->ByteCount(), 640u * 480u);
    // The very last byte shows that the packed data was inflated to its full length.
    EXPECT_EQ(packed->Pixels()[640 * 480 - 1], 20);
}

TEST_F(SpriteCacheTest, MalformedItemDoesNotLoad) {
    Bytes item = resbuild::SprItemBytes(4, 1, Filled(4, 1, 3), resbuild::SprPacking::Plain);
    // Byte 8 is the low byte of n, which follows the 4-byte width and height. Only 4 pixel bytes
    // come after the header, so a count of 200 cannot be met.
    item[8] = 200; // n past the item
    AddItem("SPR", 1012, item);
    WriteItems();
    EXPECT_EQ(Cache().Get(1012, true), nullptr);
}

TEST_F(SpriteCacheTest, HotspotsOfTwentyBytesSetThreeSprites) {
    // Three records and two stray bytes.
    AddItem("HT#", 1000, Bytes{0xED, 0x03, 5,    0,    6, 0, // 1005: (5, 6)
                               0xEE, 0x03, 0xFF, 0xFF, 1, 0, // 1006: (-1, 1)
                               0xEF, 0x03, 2,    0,    3, 0, // 1007: (2, 3)
                               9,    9});
    WriteItems();
    Cache().ApplyHotspots(1000);
    const struct {
        std::int32_t id, x, y;
    } expected[] = {{1005, 5, 6}, {1006, -1, 1}, {1007, 2, 3}};
    for (const auto& e : expected) {
        // No Get came before this, so the entries Lookup finds were made by ApplyHotspots itself.
        CSprite* sprite = Cache().Lookup(e.id);
        ASSERT_NE(sprite, nullptr) << e.id;
        EXPECT_EQ(sprite->HotX(), e.x) << e.id;
        EXPECT_EQ(sprite->HotY(), e.y) << e.id;
        EXPECT_FALSE(sprite->HasPixels()) << "hot points load nothing";
    }
}

TEST_F(SpriteCacheTest, PurgedSpriteReloadsKeepingItsHotPoint) {
    AddSprite(1020, 4, 4, Filled(4, 4, 30));
    AddSprite(1021, 4, 4, Filled(4, 4, 31));
    WriteItems();
    CSprite* first = Cache().Get(1020, true);
    first->SetHotPoint(2, 2);
    // Hot point and transparency are set on the object here, so a reload that reset them would
    // show up below.
    first->SetTransparent(false);
    CSprite* second = Cache().Get(1021, true);
    CPurgeList& purge = Cache().GetPurgeList();
    ASSERT_EQ(purge.Order().front(), first);
    ASSERT_TRUE(purge.Purge(1));
    EXPECT_FALSE(first->HasPixels());

    // With the hot point at (2, 2) this tests pixel (2, 2), whose index 30 is solid only once the
    // pixels are back.
    EXPECT_TRUE(first->HitTest(0, 0)) << "drawing or hit-testing reads the pixels again";
    EXPECT_EQ(first->HotX(), 2);
    EXPECT_FALSE(first->IsTransparent()) << "a purge the game never sees changes nothing";
    // Reloading counts as a use: the sprite moves to the young end and the second one becomes the
    // oldest.
    EXPECT_EQ(purge.Order().back(), first);
    EXPECT_EQ(purge.Order().front(), second);
}

TEST_F(SpriteCacheTest, RemovalDeletesEverySpriteOfTheRange) {
    AddSprite(1030, 2, 2, Filled(2, 2, 1));
    WriteItems();
    Cache().Get(1030, true);
    Cache().Get(1031, false)->CreateBlank(2, 2);
    Cache().Get(2030, false);
    Cache().RemoveSprites(1000, 1999);
    EXPECT_EQ(Cache().Lookup(1030), nullptr);
    EXPECT_EQ(Cache().Lookup(1031), nullptr) << "program-made sprites go too";
    EXPECT_NE(Cache().Lookup(2030), nullptr);
    // The deleted 1030 had been listed. An entry left behind would be a dangling pointer for the
    // next purge.
    EXPECT_EQ(Cache().GetPurgeList().GetCount(), 0u);
}

TEST_F(SpriteCacheTest, PasteLoadsAResourceDestinationFirst) {
    AddSprite(1040, 4, 2, Filled(4, 2, 40));
    WriteItems();
    CSprite* dest = Cache().Get(1040, false);
    ASSERT_FALSE(dest->HasPixels());
    CSprite* source = Cache().Get(1041, false);
    source->CreateBlank(1, 1);
    source->Pixels()[0] = 9;
    ASSERT_TRUE(dest->Paste(*source, 1, 0));
    // The 40s can only come from the item, so Paste must have read it before writing the 9 at x 1.
    EXPECT_EQ((Bytes(dest->Pixels(), dest->Pixels() + 4)), (Bytes{40, 9, 40, 40}));
    EXPECT_FALSE(Cache().GetPurgeList().Find(dest)) << "a changed picture is never purged";
    EXPECT_FALSE(dest->IsPurgeable());
}

// A PAL item whose entry 12 is the given colour and every other entry black.
Bytes PalWith12(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // Two bytes of count, then 256 red, green, blue triples: 770 bytes. Entry 12 starts at 2 + 36
    // = 38.
    Bytes item(2 + 256 * 3, 0);
    item[1] = 1; // 256 entries, stored little-endian
    item[2 + 12 * 3] = red;
    item[2 + 12 * 3 + 1] = green;
    item[2 + 12 * 3 + 2] = blue;
    return item;
}

TEST_F(SpriteCacheTest, RemappedPictureIsKeptSoItIsNeverMappedTwice) {
    AddSprite(1050, 2, 1, Bytes{12, 0, 0, 0});
    WriteItems();
    // From a palette whose entry 12 is red to one where red sits at entry 30.
    CPaletteItem from(0), to(0);
    ASSERT_TRUE(from.LoadFromItem(PalWith12(250, 0, 0), 1.0));
    // Entry 12 is blue here and red moves to entry 30, so index 12 has to be matched by colour and
    // become 30.
    Bytes toItem = PalWith12(0, 0, 250);
    toItem[2 + 30 * 3] = 250;
    ASSERT_TRUE(to.LoadFromItem(toItem, 1.0));

    CSprite* sprite = Cache().Get(1050, true);
    sprite->RemapPalette(from, to);
    EXPECT_EQ(sprite->Pixels()[0], 30);
    EXPECT_EQ(sprite->Pixels()[1], 0) << "black stays at the first black entry";
    // A purge would read index 12 from the item again and lose the mapping, so the sprite must
    // leave the purge list.
    EXPECT_FALSE(sprite->IsPurgeable());
    EXPECT_FALSE(Cache().GetPurgeList().Find(sprite));
}

} // namespace
} // namespace media_test

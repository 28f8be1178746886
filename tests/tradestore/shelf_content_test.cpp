// The goods and price tags as the build puts them in module 5's file: every thing has its six
// pictures and stands on its shelf right over its tag and on the counter top; the tags hold
// their texts' boxes; the tags' font writes every price a tag shows within the tag.
#include "activities/tradestore/price_shelf.h"
#include "activities/tradestore/store_tables.h"
#include "kit/glyph_sheet.h"
#include "media/sprite.h"
#include "resources/built_module_file.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const BuiltModuleFile& StoreModule() {
    static const BuiltModuleFile file(5);
    return file;
}

constexpr int kItemDefinitions = 42;
// The counter top the things stand on, and the tops of the shelf's three rows of tags.
constexpr std::int32_t kCounterTop = 330;
constexpr std::int32_t kTagRowTops[] = {87, 167, 233};

std::optional<restable::Table> Definition(int d) {
    const auto item = StoreModule().Item(restable::TypeValue(store::kItemDefinition), d);
    if (!item) {
        return std::nullopt;
    }
    return restable::Table::Read(store::kItemDefinition, *item).table;
}

TEST(ShelfContentTest, EveryThingHasItsPicturesAndStandsOnItsShelfAndTheCounter) {
    for (int d = 1; d <= kItemDefinitions; ++d) {
        SCOPED_TRACE(d);
        const std::optional<restable::Table> read = Definition(d);
        ASSERT_TRUE(read.has_value());
        const restable::Table& definition = *read;
        const auto shelf = StoreModule().Picture(definition.Head(store::kShelfImage));
        const auto drag = StoreModule().Picture(definition.Head(store::kDragImage));
        const std::int32_t counterImage = definition.Head(store::kCounterImage);
        const auto counter = StoreModule().Picture(counterImage);
        ASSERT_TRUE(shelf && drag && counter);
        // The hand holds it a little larger; on the counter it keeps its shelf size, and so do
        // its three reaction frames.
        EXPECT_GT(drag->width, shelf->width);
        EXPECT_GT(drag->height, shelf->height);
        for (int frame = 0; frame <= 3; ++frame) {
            const auto picture = StoreModule().Picture(counterImage + frame);
            ASSERT_TRUE(picture.has_value()) << frame;
            EXPECT_EQ(picture->width, shelf->width);
            EXPECT_EQ(picture->height, shelf->height);
        }
        EXPECT_EQ(definition.Head(store::kCounterY) + counter->height, kCounterTop);
        // Over each of the nine tags of the shelf it stands on the shelf board, above the tag.
        for (std::size_t p = 0; p < 9; ++p) {
            const std::int32_t x = definition.Head(store::kShelfPlaces, 2 * p);
            const std::int32_t y = definition.Head(store::kShelfPlaces, 2 * p + 1);
            EXPECT_EQ(y + shelf->height + 1, kTagRowTops[p / 3]) << p;
            EXPECT_LE(x + shelf->width, 165) << p;
        }
    }
}

// The width of a text in the tags' font (letter spacing 1 between glyphs, as the tags' labels
// draw it), and the font's line height.
struct TagFont {
    kit::GlyphSheetLayout layout;

    std::int32_t Width(const std::string& text) const {
        std::int32_t width = 0;
        for (const char c : text) {
            const kit::GlyphMetrics& glyph = layout.glyphs[static_cast<unsigned char>(c)];
            EXPECT_TRUE(glyph.defined) << c;
            width += glyph.advance + 1;
        }
        return text.empty() ? 0 : width - 1;
    }
};

TagFont ReadTagFont() {
    auto sheet = StoreModule().Picture(kTagFont);
    const auto chars = StoreModule().Item(kResTypeIST, kTagFont);
    EXPECT_TRUE(sheet.has_value());
    EXPECT_TRUE(chars.has_value());
    if (!sheet || !chars || chars->size() < 2) {
        return {};
    }
    // The character list is a string list of one string: a count, then a length and the bytes.
    const std::vector<std::uint8_t> list(chars->begin() + 2, chars->end());
    const kit::PictureBits bits{sheet->pixels.data(), sheet->width, sheet->height,
                                SpriteStride(sheet->width)};
    return {kit::ReadGlyphSheet(bits, list)};
}

TEST(ShelfContentTest, TheTagsHoldTheirTextsAndTheFontWritesEveryPriceWithinThem) {
    struct Tag {
        std::int16_t normal;
        std::int16_t deal;
        std::int32_t boxRight; // the text's box within the tag picture
        std::int32_t boxBottom;
        std::int32_t boxWidth;
        std::int32_t boxHeight;
    };
    const Tag tags[] = {{122, 125, 47, 25, 43, 20},
                        {123, 126, 48, 25, 43, 20},
                        {124, 127, 48, 25, 43, 20},
                        {135, 136, 54, 40, 49, 30}};
    const TagFont font = ReadTagFont();
    ASSERT_GT(font.layout.lineHeight, 0);
    for (const Tag& tag : tags) {
        SCOPED_TRACE(tag.normal);
        for (const std::int16_t id : {tag.normal, tag.deal}) {
            const auto picture = StoreModule().Picture(id);
            ASSERT_TRUE(picture.has_value()) << id;
            EXPECT_GE(picture->width, tag.boxRight);
            EXPECT_GE(picture->height, tag.boxBottom);
        }
        // The dearest thing of the step table, and a deal's two lines.
        EXPECT_LE(font.Width("$199.99"), tag.boxWidth);
        EXPECT_LE(font.Width(" 3 >"), tag.boxWidth);
        EXPECT_LE(font.Width("$0.40@"), tag.boxWidth);
        // A deal's second line keeps its digits (all above the baseline) inside the box.
        EXPECT_LE(font.layout.lineHeight + font.layout.largestAscent + 1, tag.boxHeight);
    }
    EXPECT_TRUE(StoreModule().Item(kResTypeSND, kFlightToCounterSound).has_value());
}

} // namespace

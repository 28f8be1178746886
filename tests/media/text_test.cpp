// Text items on the headless back end, whose faces are fixed-width: every character is the
// font's width and draws as a box one pixel narrower.
#include "media/dib.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "media/text.h"
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

namespace {

// Font 15: 15 pixels tall, 6 wide; a space is 6, so half a space is 3.
constexpr std::int32_t kFont = 15;
constexpr std::uint8_t kInk = 42;

class TextTest : public ::testing::Test {
protected:
    std::unique_ptr<CText> Make(std::string_view text, std::int32_t font = kFont,
                                POINT at = {100, 50}) {
        return std::make_unique<CText>(text, font, at, kInk, m_purgeList);
    }

    platform::headless::HeadlessPlatform m_platform;
    CPurgeList m_purgeList;
};

TEST_F(TextTest, TheFontTableNamesTheFontFilesFaces) {
    struct Case {
        std::int32_t number;
        const char* face;
        std::int32_t height;
        bool bold;
        bool italic;
    };
    const Case cases[] = {
        {0, "FONTSYS", 15, false, false}, {10, "Wobblet", 12, false, false},
        {16, "FONT0016", 15, true, false}, {17, "FONT0017", 15, false, true},
        {36, "FONT0036", 36, false, false},
    };
    for (const Case& c : cases) {
        const RasterFont* font = FindRasterFont(c.number);
        ASSERT_NE(font, nullptr) << c.number;
        EXPECT_STREQ(font->face, c.face);
        EXPECT_EQ(font->height, c.height);
        EXPECT_EQ(font->bold, c.bold);
        EXPECT_EQ(font->italic, c.italic);
    }
    for (const std::int32_t missing : {1, 14, 37, -1}) {
        EXPECT_EQ(FindRasterFont(missing), nullptr) << missing;
    }
    const auto unknown = Make("words", 14);
    EXPECT_TRUE(unknown->Lines().empty());
    EXPECT_EQ(unknown->Sprite(), nullptr);
}

TEST_F(TextTest, LinesBreakAtEveryKindOfLineEnd) {
    const auto text = Make("one\r\ntwo words\rx\nlast");
    const std::vector<CText::Line>& lines = text->Lines();
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::string> texts = {"one", "two words", "x", "last"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, texts[i]);
        EXPECT_EQ(lines[i].y, static_cast<std::int32_t>(i) * 15);
        EXPECT_EQ(lines[i].width, static_cast<std::int32_t>(texts[i].size()) * 6);
    }
    EXPECT_EQ(text->Width(), 9 * 6);
    EXPECT_EQ(text->Height(), 4 * 15);
}

TEST_F(TextTest, LinesAndWordsUnderAPointIncludeHalfASpaceEachSide) {
    // At (100, 50): "ab cd" on line 0 (x 0..30), "efg" on line 1 (x 0..18).
    const auto text = Make("ab cd\nefg");
    struct Case {
        POINT p;
        std::int32_t line;
        std::int32_t word;
    };
    const Case cases[] = {
        {{100, 50}, 0, 0},  // first pixel of "ab"
        {{97, 50}, 0, 0},   // half a space before the line
        {{96, 50}, -1, -1}, // further out
        {{114, 55}, 0, 0},  // "ab" ends at 12, widened to 15
        {{115, 55}, 0, 1},  // "cd" starts at 18, widened from 15
        {{132, 55}, 0, 1},  // the line ends at 30, widened to 33
        {{133, 55}, -1, -1},
        {{101, 64}, 0, 0},  // last row of line 0
        {{101, 65}, 1, 2},  // first row of line 1: words count on from line 0
        {{120, 65}, 1, 2},  // "efg" ends at 18, widened to 21
        {{121, 65}, -1, -1},
        {{101, 80}, -1, -1}, // below the last line
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text->LineAt(c.p), c.line) << c.p.x << "," << c.p.y;
        EXPECT_EQ(text->WordAt(c.p), c.word) << c.p.x << "," << c.p.y;
    }
}

TEST_F(TextTest, WordsAreCountedBetweenBlanksAndLineEnds) {
    struct Case {
        const char* text;
        std::int32_t words;
    };
    const Case cases[] = {
        {"", 0}, {"one", 1}, {"one two", 2}, {"  spaced   out  ", 2},
        {"a\r\nb\rc\nd", 4}, {"\r\n", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Make(c.text)->WordCount(), c.words) << c.text;
    }
}

TEST_F(TextTest, DrawingIsCutToTheClipRectangle) {
    CDibG stage;
    stage.Create(320, 200, nullptr);
    stage.Fill(1);
    const auto text = Make("ab", kFont, {10, 20});
    const RECT clip{0, 0, 13, 200};
    text->Draw(stage, &clip);
    EXPECT_EQ(stage.GetPixelXY(10, 20), kInk);
    EXPECT_EQ(stage.GetPixelXY(12, 34), kInk);
    EXPECT_EQ(stage.GetPixelXY(13, 20), 1); // outside the clip
    EXPECT_EQ(stage.GetPixelXY(15, 20), 1); // the gap between the boxes stays transparent
    EXPECT_EQ(stage.GetPixelXY(10, 35), 1); // below the line

    text->Draw(stage, nullptr);
    EXPECT_EQ(stage.GetPixelXY(16, 20), kInk);
}

} // namespace

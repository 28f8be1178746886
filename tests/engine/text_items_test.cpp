// Text items on a running engine: drawn over the animation objects, and offered a click on a
// word before anything else on the stage.
#include "engine/game_calls.h"
#include "media/text.h"
#include "test_engine.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

std::vector<std::string> gClicks;
std::int16_t gTextTakes = 1;

std::int16_t TextClickProc(CText* text, std::int16_t word) {
    gClicks.push_back(text->Lines().at(0).text + " " + std::to_string(word));
    return gTextTakes;
}

class TextItemsTest : public EngineFixture {
protected:
    TextItemsTest() {
        Start();
        m_engine->SetStageView(m_window);
        m_engine->GetModuleProcs(1)->TextClick = TextClickProc;
        gClicks.clear();
        gTextTakes = 1;
    }
    ~TextItemsTest() override { m_engine->GetModuleProcs(1)->TextClick = nullptr; }

    void Add(std::string_view text, platform::Point at) {
        ASSERT_NE(m_engine->AddText(text, 15, at, 77), nullptr);
    }
};

TEST_F(TextItemsTest, AClickOnAWordReachesTheModuleWithTheWordsIndex) {
    Add("one two three", {100, 100});
    // "two" spans x 24..42 of the item (6 pixels a character).
    m_engine->OnMouseDown(platform::Point{130, 105});
    EXPECT_EQ(gClicks, std::vector<std::string>{"one two three 1"});

    gClicks.clear();
    m_engine->OnMouseDown(platform::Point{300, 300}); // off the item
    EXPECT_TRUE(gClicks.empty());
}

TEST_F(TextItemsTest, TheTextIsDrawnOnTheStage) {
    Add("hi", {200, 150});
    Rect16 area(0, 0, 640, 480);
    InvalidateRect16(&area);
    m_platform->clearFrames();
    UpdateStage(0);
    ASSERT_FALSE(m_platform->frames().empty());
    const auto& frame = m_platform->frames().back();
    EXPECT_EQ(frame.indexAt(200, 150), 77);
    EXPECT_NE(frame.indexAt(205, 150), 77); // between the characters
}

} // namespace
} // namespace enginetest

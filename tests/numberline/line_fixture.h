// A started engine with the number line's pictures in the home module's file, sprite layers,
// and one CNumberLine in g_numberLine, as module 2's set-up leaves them.
#pragma once

#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "kit/sprite_actor.h"
#include "kit/stage_kit_fixture.h"

#include <vector>

namespace numberline_test {

// The segment pictures of scales 0 to 2 (those of scale 3 are left out), the cover, and a
// 31 x 20 picture for markers.
inline constexpr std::int16_t kSegmentWidth = 160;
inline constexpr std::int16_t kSegmentColour = 50;
inline constexpr std::int16_t kMarkerPicture = 31;

inline std::vector<enginetest::FixtureItem> LinePictures() {
    std::vector<enginetest::FixtureItem> items;
    for (std::uint16_t id = 150; id < 162; ++id) {
        items.push_back(enginetest::SolidPicture(1000 + id, kSegmentWidth, 16, kSegmentColour));
    }
    items.push_back(enginetest::SolidPicture(1020, 598, 30, 60));
    items.push_back(enginetest::SolidPicture(1000 + kMarkerPicture, 31, 20, 70));
    items.push_back(enginetest::SolidPicture(1873, 40, 24, 80));
    return items;
}

// The value numerator / denominator.
inline CFraction Value(std::int32_t numerator, std::int32_t denominator = 1) {
    return CFraction(numerator, denominator);
}

// Where an actor's sprite stands now.
inline Point16 SpritePosition(const CSpriteActor& actor) {
    std::int16_t x = 0;
    std::int16_t y = 0;
    AnimGetPos(actor.Anim(), &x, &y);
    return {x, y};
}

inline std::vector<enginetest::FixtureItem>
WithLinePictures(const std::vector<enginetest::FixtureItem>& extra) {
    std::vector<enginetest::FixtureItem> items = LinePictures();
    items.insert(items.end(), extra.begin(), extra.end());
    return items;
}

class LineFixture : public kit_test::StageKitTest {
protected:
    // Module 1's file holds the line's pictures and extra items.
    explicit LineFixture(const std::vector<enginetest::FixtureItem>& extra = {})
        : StageKitTest(WithLinePictures(extra)) {
        CreateSpriteLayers(10);
        g_numberLine = new CNumberLine();
    }
    ~LineFixture() override {
        delete g_numberLine;
        g_numberLine = nullptr;
        FreeSpriteLayers();
    }

    CNumberLine& Line() { return *g_numberLine; }
    // Lays the line out and draws it.
    void Layout(LineLayout layout, std::int16_t style = kWholeNumbers, std::int16_t decimals = 0) {
        ASSERT_TRUE(Line().SetLayout(&layout, style, decimals));
        Line().Update();
        Settle();
    }
    // Lets the queued moves and pictures take effect.
    static void Settle() { WaitTicks(2); }
};

} // namespace numberline_test

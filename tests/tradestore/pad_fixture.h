// The fixture of the work pad suites: a started engine whose home module holds the pad's strips
// (each box frame and each glyph of its own colour, so a shown frame tells which one shows)
// and short sounds for the clips the pads speak, with a record of the sounds started.
#pragma once

#include "activities/tradestore/work_pad.h"
#include "engine/engine.h"
#include "engine/test_engine.h"
#include "kit/stage_kit_fixture.h"
#include "media/anim.h"
#include "media/sound_mgr.h"
#include "media/sprite.h"
#include "kit/hotspot_panel.h"
#include "platform/window.h"
#include "tools/sprite_items.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace padtest {

// Colours of the strips' frames and glyphs: the first one's, the rest counting up.
inline constexpr std::uint8_t kLargeBoxColour = 10;
inline constexpr std::uint8_t kLargeGlyphColour = 20;
inline constexpr std::uint8_t kSmallBoxColour = 40;
inline constexpr std::uint8_t kSmallGlyphColour = 50;
inline constexpr std::uint8_t kRuleColour = 80;
inline constexpr std::uint8_t kMarkColour = 82;
inline constexpr std::int16_t kLargeBoxHeight = 20;
inline constexpr std::int16_t kSmallBoxHeight = 12;

// A strip of frames side by side, frame f of colour firstColour + f.
inline enginetest::FixtureItem Strip(std::uint16_t id, std::int32_t frames, std::int32_t frameWidth,
                                     std::int32_t height, std::uint8_t firstColour) {
    const std::int32_t width = frames * frameWidth;
    const std::int32_t stride = SpriteStride(width);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            rows[static_cast<std::size_t>((y * stride) + x)] = static_cast<std::uint8_t>(firstColour + (x / frameWidth));
        }
    }
    return {"SPR", id, resbuild::SprItemBytes(width, height, rows, resbuild::SprPacking::Plain)};
}

// Feeds keys to the pad ('E' is Enter, '\t' Tab); answers the replies of the Enters.
inline std::vector<std::int16_t> TypeKeys(CWorkPad& pad, const std::string& keys) {
    std::vector<std::int16_t> replies;
    for (const char key : keys) {
        if (key == 'E') {
            replies.push_back(pad.OnChar(platform::VK_RETURN));
        } else {
            pad.OnChar(static_cast<std::int16_t>(key));
        }
    }
    return replies;
}

// The digit keys of a key panel that are open (enabled and not covered), as a string.
inline std::string OpenDigitKeys(const CHotspotPanel& keys) {
    std::string open;
    for (const HotRegion& region : keys.Regions()) {
        if (region.id >= 0 && region.id < 10 && region.enabled != 0 && region.marked == 0) {
            open += static_cast<char>('0' + region.id);
        }
    }
    std::sort(open.begin(), open.end());
    return open;
}

class PadStageTest : public kit_test::StageKitTest {
protected:
    PadStageTest() : StageKitTest(Items()) {
        m_engine->Sound()->SetStartListener(
            [this](std::int32_t id, std::int32_t /*channel*/) { m_started.push_back(static_cast<std::int16_t>(id % 1000)); });
    }
    ~PadStageTest() override { m_engine->Sound()->SetStartListener({}); }

    // The sounds started since the last call, by their module-relative ids.
    std::vector<std::int16_t> TakeStartedSounds() {
        std::vector<std::int16_t> ids;
        ids.swap(m_started);
        return ids;
    }

    // The colour the shown stage has at the middle of a cell's glyph, and at its box's top-left.
    std::uint8_t GlyphColourAt(const CWorkCell& cell) {
        return ShowWholeStage().indexAt(cell.x + kPadGlyphOffset + 3, cell.y + (cell.height / 2));
    }
    std::uint8_t BoxColourAt(const CWorkCell& cell) { return ShowWholeStage().indexAt(cell.x + 1, cell.y + 1); }

    std::size_t AnimCount() const { return m_engine->Animations()->Objects().size(); }

private:
    static std::vector<enginetest::FixtureItem> Items() {
        std::vector<enginetest::FixtureItem> items{
            Strip(1730, 7, kPadLargeBoxWidth, kLargeBoxHeight, kLargeBoxColour),
            Strip(1731, 17, kPadLargeGlyphWidth, 16, kLargeGlyphColour),
            Strip(1732, 7, kPadSmallBoxWidth, kSmallBoxHeight, kSmallBoxColour),
            Strip(1733, 20, kPadSmallGlyphWidth, 10, kSmallGlyphColour),
            Strip(1734, 1, 144, 2, kRuleColour),
            Strip(1736, 1, 8, 8, kMarkColour),
        };
        for (const std::uint16_t clip : {300, 301, 303, 336, 337, 344, 345, 346, 349, 900, 901, 902, 903,
                                         904, 905, 906, 914, 920}) {
            items.push_back(enginetest::SolidSound(static_cast<std::uint16_t>(1000 + clip), 40, 128));
        }
        return items;
    }

    std::vector<std::int16_t> m_started;
};

} // namespace padtest

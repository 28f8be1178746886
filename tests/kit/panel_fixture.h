// The fixture of the kit's overlay suites (key panels, the calculator, the level picker): a
// started engine whose home module holds solid pictures, sounds, a small calculator font and
// texts, with the module's callback record at hand and clicks given to the engine as the view
// gives them.
#pragma once

#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/test_engine.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "tools/glyph_sheet_items.h"
#include "tools/sprite_items.h"
#include "tools/string_list_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kit_test {

using enginetest::FixtureItem;
using enginetest::SolidPicture;
using enginetest::SolidSound;


inline FixtureItem Strings(std::uint16_t id, const std::vector<std::string>& strings) {
    return {"IST", id, resbuild::StringListBytes(strings)};
}

// A glyph sheet of 3 x 5 blocks (advance 4) for each character of chars, with its list.
inline std::vector<FixtureItem> BlockFont(std::uint16_t id, const std::string& chars) {
    std::vector<resbuild::SheetGlyph> glyphs;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        resbuild::SheetGlyph g;
        g.width = 4;
        g.rows = 5;
        g.top = 4;
        g.pixels.assign(20, 9);
        for (int y = 0; y < 5; ++y) {
            g.pixels[static_cast<std::size_t>(y) * 4 + 3] = 0;
        }
        glyphs.push_back(g);
    }
    const resbuild::GlyphSheet sheet = resbuild::LayOutGlyphSheet(glyphs, {1, 250, 251});
    EXPECT_EQ(sheet.error, "");
    return {{"SPR", id,
             resbuild::SprItemBytes(sheet.width, sheet.height, sheet.rows,
                                    resbuild::SprPacking::Plain)},
            Strings(id, {chars})};
}

// The record of the home module and clicks as the view hands them to the engine.
class PanelTest : public enginetest::EngineFixture {
protected:
    // Writes module 1's file with items and starts the engine in it.
    void StartWith(std::vector<FixtureItem> items) {
        enginetest::WriteModuleFile(m_home.ProgramFolder(), 1, {}, items);
        Start();
        m_engine->SetStageView(m_window);
        m_saved = *Record();
    }

    ModuleProcs* Record() { return m_engine->GetModuleProcs(1); }

    // A press at a stage point given to the engine, with its release waiting in the queue (as
    // press tracking and button tracking read it).
    void Click(std::int16_t x, std::int16_t y) {
        platform::PostMessage(m_window, platform::WM_LBUTTONUP, 0, platform::MakePointParam(x, y));
        m_engine->OnMouseDown(platform::Point{x, y});
    }

    // Whether the record holds the module's own click, key, idle and exit callbacks again.
    bool RecordRestored() {
        const ModuleProcs& r = *Record();
        return r.AnimClick == m_saved.AnimClick && r.Key == m_saved.Key &&
               r.Idle == m_saved.Idle && r.Exit == m_saved.Exit && r.Notify == m_saved.Notify;
    }

    ModuleProcs m_saved{};
};

} // namespace kit_test

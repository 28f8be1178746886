// The whole program on the headless back end with our built resource files, entered into the
// shapes lab's painting screen, with what the window shows and the sounds started.
#pragma once

#include "activities/shapelab/net_space.h"
#include "activities/shapelab/paint_state.h"
#include "engine/game_calls.h"
#include "platform/display.h"
#include "shell/program_fixture.h"

#include <algorithm>
#include <array>
#include <vector>

namespace shelltest {

class LabProgramFixture : public ProgramFixture {
protected:
    // Enters the lab from the hub and cuts the opening talk short with clicks on the bench.
    void EnterLab() {
        Start();
        m_title.GoToModule(3);
        RunFor(2500);
        ASSERT_EQ(m_title.CurrentModule(), 3);
        PressAndRelease({600, 460}, 50, 300);
        PressAndRelease({600, 460}, 50, 300);
        PressAndRelease({600, 460}, 50, 1500);
        ASSERT_FALSE(g_paint.tourRunning);
        ASSERT_EQ(g_paint.paintType, 1);
    }

    // A click with Ctrl held.
    void CtrlClick(platform::Point point) {
        m_platform->keyDown(platform::VK_CONTROL);
        PressAndRelease(point);
        m_platform->keyUp(platform::VK_CONTROL);
        RunFor(100);
    }

    // The colour the window shows at a stage point, from the last frame that drew it.
    platform::Rgb ShownAt(std::int32_t x, std::int32_t y) {
        const auto& frames = m_platform->frames();
        for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
            const std::int32_t fx = x - frame->offset.x;
            const std::int32_t fy = y - frame->offset.y;
            if (fx >= 0 && fy >= 0 && fx < frame->width && fy < frame->height) {
                return frame->colourAt(fx, fy);
            }
        }
        ADD_FAILURE() << "nothing drawn at " << x << "," << y;
        return {};
    }
    static platform::Rgb StageColour(std::uint8_t index) {
        std::array<platform::PaletteEntry, 256> entries{};
        GetStagePalette(0, 256, entries.data());
        return {entries[index].red, entries[index].green, entries[index].blue};
    }

    // The sounds started, by their full ids, in order.
    std::vector<std::int32_t> SoundIds() const {
        std::vector<std::int32_t> ids;
        for (const StartedSound& sound : StartedSounds()) {
            ids.push_back(sound.id);
        }
        return ids;
    }
    bool SoundStarted(std::int32_t id) const {
        const auto ids = SoundIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    static std::vector<std::vector<std::uint8_t>> AllTextures() {
        std::vector<std::vector<std::uint8_t>> all;
        for (const CFaceTexture& face : g_faceTextures) {
            all.push_back(face.Pixels());
        }
        return all;
    }
};

} // namespace shelltest

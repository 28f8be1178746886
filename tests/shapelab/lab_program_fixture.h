// The whole program on the headless back end with our built resource files, entered into the
// shapes lab's painting screen, with what the window shows and the sounds started.
#pragma once

#include "activities/shapelab/lab_module.h"
#include "activities/shapelab/net_space.h"
#include "activities/shapelab/paint_state.h"
#include "engine/game_calls.h"
#include "kit/rect16_ops.h"
#include "platform/display.h"
#include "shell/game_block.h"
#include "shell/program_fixture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace shelltest {

// Stage points inside the painting screen's buttons.
inline constexpr platform::Point kOpenButton{24, 295};
inline constexpr platform::Point kSaveButton{24, 328};
inline constexpr platform::Point kSampleButton{60, 295};
inline constexpr platform::Point kHelpButton{60, 328};
inline constexpr platform::Point kPrintButton{24, 405};
inline constexpr platform::Point kSolidButton{560, 75};
// Stage points inside the problem screen's buttons.
inline constexpr platform::Point kPaintingButton{92, 452};
inline constexpr platform::Point kLabExit{38, 458};
// The guide's hello as the problem screen opens (its full sound id).
inline constexpr std::int32_t kGreetingHello = 3076;
// The painting screen's Done button.
inline constexpr platform::Point kPaintDone{44, 379};

class LabProgramFixture : public ProgramFixture {
protected:
    // Starts the program and enters the lab from the hub onto its problem screen.
    void EnterProblemScreen() {
        Start();
        GoToLab();
    }
    // From the hub into the lab's problem screen, the greeting cut short as its hello starts.
    void GoToLab() {
        const platform::WindowHandle view = platform::GetFocus();
        bool clicked = false;
        m_platform->setLookHook([&] {
            if (!clicked && SoundStarted(kGreetingHello)) {
                clicked = true;
                m_platform->click(view, {600, 300});
            }
        });
        m_title.GoToModule(3);
        RunFor(2500);
        m_platform->setLookHook(nullptr);
        RunFor(300);
        ASSERT_TRUE(clicked);
        ASSERT_EQ(m_title.CurrentModule(), 3);
        ASSERT_NE(LabKind(), 0);
    }

    // The game block kept in the signed-in user's file.
    static GameBlock Stored() { return ReadUserBlock(CBrelApp::GetSettings().Loaded().CurrentUser()); }
    // Starts the program with the lab's stored level and progress flag, then enters the lab.
    void EnterWithStored(std::int16_t level, std::uint32_t rememberProgress) {
        Start();
        StoreLabLevel(level, rememberProgress);
        GoToLab();
    }
    // Keeps the lab's level and the progress flag in the user's game block.
    void StoreLabLevel(std::int16_t level, std::uint32_t rememberProgress) {
        GameBlock block = Block();
        block.rememberProgress = rememberProgress;
        block.activities[1].level = level;
        SetBlock(block);
        SaveUserGame();
    }

    // Enters the lab from the hub, goes on to its painting screen and cuts the opening talk short
    // with clicks on the bench.
    void EnterLab() {
        EnterProblemScreen();
        GoToPainting();
    }
    // From the problem screen: the painting button, a click that cuts the guide's goodbye
    // short, then the painting screen's opening talk cut short.
    void GoToPainting() {
        PressAndRelease(kPaintingButton, 50, 300);
        PressAndRelease({600, 460}, 50, 300);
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

    // A press on a button and its release, then a click elsewhere once the fake clock has moved
    // on by clickAfterMs (nothing for 0), while the button's action may still run.
    void PressThenClick(platform::Point button, std::uint32_t clickAfterMs) {
        const platform::WindowHandle view = platform::GetFocus();
        const std::uint32_t start = m_platform->fakeClock().milliseconds();
        int stage = 0;
        m_platform->setLookHook([&] {
            const std::uint32_t now = m_platform->fakeClock().milliseconds();
            if (stage == 0 && now >= start + 100) {
                stage = 1;
                m_platform->mouseUp(view, button);
            } else if (stage == 1 && clickAfterMs != 0 && now >= start + clickAfterMs) {
                stage = 2;
                m_platform->click(view, {600, 465});
            }
        });
        m_platform->mouseDown(view, button);
        RunFor(500);
        m_platform->setLookHook(nullptr);
        RunFor(500);
    }

    // A press at the first point that a callback may hold on to (a drag loop inside the
    // program), moves through the others 100 ms apart and the release at the last.
    void DragThrough(const std::vector<platform::Point>& points) {
        const platform::WindowHandle view = platform::GetFocus();
        const std::uint32_t start = m_platform->fakeClock().milliseconds();
        std::size_t next = 1;
        bool released = false;
        m_platform->setLookHook([&] {
            const std::uint32_t now = m_platform->fakeClock().milliseconds();
            if (next < points.size() && now >= start + 100 * next) {
                m_platform->mouseMove(view, points[next]);
                ++next;
            } else if (next == points.size() && !released && now >= start + 100 * next) {
                released = true;
                m_platform->mouseUp(view, points.back());
            }
        });
        m_platform->mouseDown(view, points.front());
        RunFor(static_cast<std::uint32_t>(100 * points.size() + 200));
        m_platform->setLookHook(nullptr);
        if (!released) {
            m_platform->mouseUp(view, points.back());
        }
        RunFor(300);
    }
    // The centre of an anim's picture.
    static platform::Point CentreOf(CZebAnim* anim) { return CentreOf(AnimBoundsRect(anim)); }
    static platform::Point CentreOf(const Rect16& rect) {
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    static platform::Rgb StageColour(std::uint8_t index) {
        std::array<platform::PaletteEntry, 256> entries{};
        GetStagePalette(0, 256, entries.data());
        return {entries[index].red, entries[index].green, entries[index].blue};
    }

    // The texel of a face under a stage point.
    static std::uint8_t TexelAt(std::size_t face, std::int32_t x, std::int32_t y) {
        const CFaceTexture& texture = g_faceTextures.at(face);
        return texture.Texel(kNetFlip - y - texture.Box().bottom, x - texture.Box().left);
    }
    // The stage point at the middle of a face's box.
    static platform::Point MiddleOfFace(std::size_t f) {
        const CFaceTexture& face = g_faceTextures.at(f);
        return {face.Box().left + face.Width() / 2, kNetFlip - (face.Box().bottom + face.Height() / 2)};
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

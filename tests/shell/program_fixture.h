// The whole program on the headless back end with our built resource files: started, pumped for
// a while of the fake clock, and given keys as a person would.
#pragma once

#include "engine/exceptions.h"
#include "media/sound_mgr.h"
#include "platform/registry.h"
#include "shell/name_picker.h"
#include "shell_fixture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace shelltest {

// A sound the program started: its full id (module x 1000 + item; negative when reversed) and
// the mixer channel 1..8 it went to.
struct StartedSound {
    std::int32_t id{0};
    std::int32_t channel{0};
    friend bool operator==(const StartedSound&, const StartedSound&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const StartedSound& sound) {
    return out << sound.id << " on " << sound.channel;
}

class ProgramFixture : public ShellFixture {
protected:
    // Longer than the module entry and the hub's opening together.
    static constexpr std::uint32_t kOpeningMs = 25000;

    ProgramFixture() {
        auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                                 "Software\\Vornel\\Quorra Tallisk\\1.15");
        EXPECT_EQ(key->setString("Resource Path", BREL_BUILD_DIR), platform::RegStatus::Ok);
        m_title.Sound()->SetStartListener([this](std::int32_t id, std::int32_t channel) {
            m_startedSounds.push_back({id, channel});
        });
    }
    ~ProgramFixture() override { m_title.Sound()->SetStartListener({}); }
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    // Every sound started since the fixture was made or the record was last cleared, in order.
    const std::vector<StartedSound>& StartedSounds() const { return m_startedSounds; }
    void ClearStartedSounds() { m_startedSounds.clear(); }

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

    // Takes messages until the fake clock has moved on by ms or the program ended. Answers
    // whether it still runs.
    bool RunFor(std::uint32_t ms) {
        const std::uint32_t until = m_platform->fakeClock().milliseconds() + ms;
        while (m_running && m_platform->fakeClock().milliseconds() < until) {
            try {
                m_running = m_app.PumpMessage(&m_exitCode);
            } catch (const CZebExceptionBase&) {
                m_running = false;
                m_failed = true;
            }
        }
        return m_running;
    }
    void Start() {
        ASSERT_TRUE(m_app.InitInstance(m_title));
        m_running = true;
        // The first paint enters the hub, with its fade; then its opening plays and the name
        // picker opens (users from a launcher get none); Enter signs in the user it shows, and
        // the hub idles a while.
        const std::uint32_t until = m_platform->fakeClock().milliseconds() + kOpeningMs;
        while (RunFor(100) && CNamePicker::Current() == nullptr &&
               m_platform->fakeClock().milliseconds() < until) {
        }
        if (CNamePicker::Current() != nullptr) {
            m_platform->pressKey(platform::VK_RETURN);
            RunFor(1000);
        }
    }
    // A click as a person makes it at a point of the view: the press, the program running for
    // holdMs of the fake clock with the button held (a module reading IsMouseDown or tracking
    // the press inside its callback sees it held), the release, then afterMs more. The release
    // comes on time also while the press's callback is still waiting inside the program.
    void PressAndRelease(platform::Point point, std::uint32_t holdMs = 100,
                         std::uint32_t afterMs = 500) {
        const platform::WindowHandle view = platform::GetFocus();
        const std::uint32_t releaseAt = m_platform->fakeClock().milliseconds() + holdMs;
        bool released = false;
        const auto release = [&] {
            if (!released) {
                released = true;
                m_platform->mouseUp(view, point);
            }
        };
        m_platform->setLookHook([&] {
            if (m_platform->fakeClock().milliseconds() >= releaseAt) {
                release();
            }
        });
        m_platform->mouseDown(view, point);
        RunFor(holdMs);
        release();
        m_platform->setLookHook(nullptr);
        RunFor(afterMs);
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
    // Keeps what the window shows now as a PPM picture in $BREL_FRAME_DIR, so a person can look
    // at it; nothing when the variable is not set.
    void KeepWindow(const std::string& name) {
        const char* dir = std::getenv("BREL_FRAME_DIR");
        if (dir == nullptr) {
            return;
        }
        constexpr std::int32_t kWidth = 640;
        constexpr std::int32_t kHeight = 480;
        std::vector<platform::Rgb> shown(static_cast<std::size_t>(kWidth * kHeight));
        for (const auto& frame : m_platform->frames()) {
            for (std::int32_t y = 0; y < frame.height; ++y) {
                for (std::int32_t x = 0; x < frame.width; ++x) {
                    const std::int32_t wx = x + frame.offset.x;
                    const std::int32_t wy = y + frame.offset.y;
                    if (wx >= 0 && wy >= 0 && wx < kWidth && wy < kHeight) {
                        shown[static_cast<std::size_t>(wy * kWidth + wx)] = frame.colourAt(x, y);
                    }
                }
            }
        }
        std::FILE* out = std::fopen((std::string(dir) + "/" + name + ".ppm").c_str(), "wb");
        if (out == nullptr) {
            return;
        }
        std::fprintf(out, "P6\n%d %d\n255\n", kWidth, kHeight);
        for (const platform::Rgb& colour : shown) {
            const std::array<unsigned char, 3> rgb{colour.red, colour.green, colour.blue};
            std::fwrite(rgb.data(), 1, rgb.size(), out);
        }
        std::fclose(out);
    }
    // ---- One step per activity door ----
    // What a person does in the activity just entered (module 2..5), ending back on the hub.
    // Each activity's own work replaces its step here; until it comes, an activity is its
    // background and corner buttons, and its step is the back button.
    void ActivityStep(std::int16_t module) {
        switch (module) {
        case 2: NumberLineStep(); break;
        case 3: ShapesLabStep(); break;
        case 4: TradingStep(); break;
        case 5: StoreStep(); break;
        default: ADD_FAILURE() << "no activity in module " << module;
        }
    }
    void NumberLineStep() { BackButton(); }
    // The lab opens on its problem screen: a click cuts the guide's greeting short, then the
    // lab's own exit button in the bottom-left corner.
    void ShapesLabStep() {
        PressAndRelease({600, 300});
        PressAndRelease({38, 458});
        RunFor(2000);
    }
    void TradingStep() { BackButton(); }
    // The store's exit button in the bottom-left corner; a click while the customer walks in or
    // talks cuts that short instead, so the button is clicked until the hub is back.
    void StoreStep() {
        for (int tries = 0; tries < 20 && m_title.CurrentModule() == 5; ++tries) {
            BackButton();
        }
    }
    // The engine's back button in the stage's bottom-left corner.
    void BackButton() {
        m_platform->click(platform::GetFocus(), {20, 455});
        RunFor(2000);
    }

    // The key with Ctrl held until the program has taken it.
    void CtrlKey(std::uint32_t key) {
        m_platform->keyDown(platform::VK_CONTROL);
        m_platform->pressKey(key);
        RunFor(100);
        m_platform->keyUp(platform::VK_CONTROL);
    }
    // Ctrl+Shift+A, then the time the options and the module's entry take.
    void AdultKey() {
        m_platform->keyDown(platform::VK_CONTROL);
        m_platform->keyDown(platform::VK_SHIFT);
        m_platform->pressKey('A');
        RunFor(100);
        m_platform->keyUp(platform::VK_SHIFT);
        m_platform->keyUp(platform::VK_CONTROL);
        RunFor(1500);
    }

    bool m_running{false};
    bool m_failed{false};
    int m_exitCode{-1};
    std::vector<StartedSound> m_startedSounds;
};

} // namespace shelltest

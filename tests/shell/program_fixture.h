// The whole program on the headless back end with our built resource files: started, pumped for
// a while of the fake clock, and given keys as a person would.
#pragma once

#include "engine/exceptions.h"
#include "platform/registry.h"
#include "shell/name_picker.h"
#include "shell_fixture.h"

namespace shelltest {

class ProgramFixture : public ShellFixture {
protected:
    // Longer than the module entry and the hub's opening together.
    static constexpr std::uint32_t kOpeningMs = 25000;

    ProgramFixture() {
        auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                                 "Software\\Vornel\\Quorra Tallisk\\1.15");
        EXPECT_EQ(key->setString("Resource Path", BREL_BUILD_DIR), platform::RegStatus::Ok);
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
};

} // namespace shelltest

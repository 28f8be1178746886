// The whole program on the headless back end with the built resource files, for the timing runs
// that start it (BREL_BUILD_DIR names the build tree whose resource files it reads).
#pragma once

#include "platform/headless/headless_backend.h"
#include "platform/registry.h"
#include "platform/temp_home.h"
#include "shell/brel_app.h"

#include <cstdint>

namespace program_bench {

// A fresh machine whose registry names the built resource files.
struct Machine {
    Machine() {
        auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                                 "Software\\Vornel\\Quorra Tallisk\\1.15");
        key->setString("Resource Path", BREL_BUILD_DIR);
    }
    platform::headless::HeadlessPlatform platform;
    brel_test::TempHome home;
};

// Takes messages until the fake clock has moved on by ms.
inline void RunFor(CBrelApp& app, platform::headless::HeadlessBackend& backend, std::uint32_t ms) {
    const std::uint32_t until = backend.fakeClock().milliseconds() + ms;
    int exitCode = 0;
    while (backend.fakeClock().milliseconds() < until && app.PumpMessage(&exitCode)) {
        // The test back end keeps every frame shown; they are not the program's memory.
        backend.clearFrames();
    }
}

} // namespace program_bench

// A fresh machine with the game's engine object and application object, as the shell's tests
// need them: a headless platform, a temporary $BREL_HOME, the product settings loaded.
#pragma once

#include "platform/headless/headless_backend.h"
#include "platform/temp_home.h"
#include "shell/brel_app.h"
#include "shell/game_title.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace shelltest {

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        CBrelApp::GetSettings().SetProfileNames({"Vornel", "Quorra Tallisk"});
        CBrelApp::GetSettings().SetDefaults();
        m_title.ResetGameBlock();
    }

    // The native folder behind "C:\", the users root.
    std::filesystem::path Root() const { return m_home.home() / "program"; }
    GameBlock Block() {
        std::int16_t length = 0;
        return GameBlock::FromBytes(m_title.GetGameBlock(&length));
    }
    void SetBlock(const GameBlock& block) {
        std::int16_t length = 0;
        block.ToBytes(m_title.GetGameBlock(&length));
    }

    platform::headless::HeadlessPlatform m_platform;
    brel_test::TempHome m_home;
    CGameTitle m_title;
    CBrelApp m_app;
};

} // namespace shelltest

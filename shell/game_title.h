// The game's engine object: answers the engine's questions for this game (names, version,
// stage size, sound rate), hands out the callback records of its five modules, and holds the
// current user's game block and the adult options' copy of the preferences.
#pragma once

#include "engine/engine.h"
#include "engine/prefs.h"
#include "shell/game_block.h"
#include "shell/user_files_host.h"

#include <array>
#include <cstdint>

class CGameTitle : public CZebEngine {
public:
    static constexpr std::int32_t kModuleCount = 5;

    // Installs the game title as the users code's way to the engine while it lives.
    CGameTitle();
    ~CGameTitle() override;
    CGameTitle(const CGameTitle&) = delete;
    CGameTitle& operator=(const CGameTitle&) = delete;

    const char* GetShortName() override { return "Brel"; }
    const char* GetTitle() override { return "Quorra Tallisk"; }
    const char* GetVersionString() override { return "1.15"; }
    // Colour printing on for every run; stored when saving is allowed.
    void OnBegin() override;
    void OnShutdown() override {}
    // The record of module 1 (hub) to 5 (store); null for any other number.
    ModuleProcs* GetModuleProcs(std::int32_t module) override;
    // Asks the main window to close.
    void Quit() override;
    // Runs the adult options sheet. 0 go to the home module, 1 go back to the module the
    // options were opened from, 2 quit. Only "Play" and "Quit" change the preferences.
    std::int16_t RunAdultOptions() override;
    std::uint8_t* GetGameBlock(std::int16_t* length) override;
    // Flags 1, levels and their values 0.
    void ResetGameBlock() override;
    // The block of the product settings' current user, from or to their file (ReadUserGame,
    // WriteUserGame).
    void LoadUserGame() override;
    void SaveUserGame() override;
    std::int16_t GetSampleRate() override { return 11025; }
    // Palettes are loaded as they are.
    double GetPaletteGamma(std::int32_t) override { return 1.0; }
    void GetScreenSize(std::int32_t* width, std::int32_t* height) override;

    // The adult options' working copy of the current user's preferences.
    CPrefs::Image& AdultCopy() { return m_adultCopy; }

private:
    // What the users' files ask of the engine, answered by this game title.
    class UserFiles final : public UserFilesHost {
    public:
        explicit UserFiles(CGameTitle& title) : m_title(title) {}
        std::string PrefsFileStem() override { return m_title.ShortName(); }
        CPrefs* UserPrefs() override { return m_title.Prefs(); }
        std::uint8_t* CurrentGameBlock(std::int16_t* length) override {
            return m_title.GetGameBlock(length);
        }

    private:
        CGameTitle& m_title;
    };

    CPrefs::Image m_adultCopy{};
    GameBlock::Bytes m_gameBlock{};
    UserFiles m_userFiles{*this};
    UserFilesHost* m_replacedUserFiles{nullptr};
};

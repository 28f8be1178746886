// The values the adult options' pages show, and their transfer from and to the two stored
// records: the preferences (CPrefs) and the current user's game block. Plain code, so the
// sheet's rules are tested without a display.
#pragma once

#include "engine/prefs.h"
#include "shell/game_block.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The preferences page's values and the users page's self-add check.
struct PreferenceValues {
    std::int32_t exitChoice{-1};     // 0 "Allow Exit", 1 "Don't Allow Exit"
    std::int32_t switchChoice{-1};   // 0 "On", 1 "Off"
    std::int32_t volume{0};          // 0..100
    std::int32_t volumeSource{0};    // 0 "Use System Volume", 1 own volume
    std::int32_t printerChoice{-1};  // 0 colour, 1 colouring book, 2 "Off"
    std::int32_t reservedValue{-1};  // reserved B, carried unchanged
    std::int32_t savingChoice{0};    // 0 "Allow Saving", 1 "Don't Allow Saving"
    std::int32_t scanRate{0};        // 0..28
    std::int32_t scanProgression{0}; // 0 "Automatic", 1 "Switch Activated"
    std::int32_t selfAdd{1};         // "Allow New Users To Add Themselves"
};

// The activity page's values: three flags and one level per activity, in module order.
struct LadderValues {
    std::uint32_t rememberProgress{0};
    std::uint32_t reservedA{0};
    std::uint32_t ladderAccess{0};
    std::array<std::int32_t, 4> levels{1, 1, 1, 1};
};

// A preferences record edited in memory, with no file behind it.
class PrefsRecord {
public:
    PrefsRecord() = default;
    PrefsRecord(const PrefsRecord&) = delete;
    PrefsRecord& operator=(const PrefsRecord&) = delete;

    void Load(const CPrefs::Image& image) { m_prefs.CopyFrom(image.data()); }
    CPrefs::Image ToImage() const;
    CPrefs& Fields() { return m_prefs; }
    const CPrefs& Fields() const { return m_prefs; }

private:
    class NoFiles : public PrefsHost {
    public:
        std::uint8_t* GetGameBlock(std::int16_t* length) override;
        void ResetGameBlock() override {}
        bool IsNetworkInstall() override { return false; }
        bool IsLauncherActive() override { return false; }
        bool GetLauncherUserFolder(std::string*) override { return false; }
        std::string GetProgramFolder() override { return {}; }
        std::string GetShortName() override { return {}; }
        std::string GetTitle() override { return {}; }
    };
    NoFiles m_host;
    CPrefs m_prefs{m_host};
};

// The printer choice comes from the engine's current preferences (printing allowed, colour
// printing), the rest from record. A scan rate above 28 shows as 0.
PreferenceValues PrefsToPages(const CPrefs& record, bool printingAllowed, bool colorPrinting);
void PagesToPrefs(const PreferenceValues& values, CPrefs& record);

LadderValues BlockToLadders(const GameBlock& block);
// The flags and levels into block; the value after a level (progress, sub-level) is cleared
// only for a level that changes, and reserved flag B is left alone. Applied to every user's
// own block, this is also what "Apply Settings To All Users" does, so no child's progress is
// handed to another.
void LaddersToBlock(const LadderValues& ladders, GameBlock& block);

// With switching "On": the progression or the rate differs from the record's.
bool ScanSettingsChanged(const PreferenceValues& values, const CPrefs& record);

// The printer chosen in print setup into the record: names cut to their fields, the 148
// device-mode bytes copied.
void SetPrinter(CPrefs& record, const std::uint8_t* deviceMode, std::string_view driver,
                std::string_view device, std::string_view port);

// Volume 0..100 and the volume slider's 0..7, rounded halves away from zero both ways.
std::int32_t VolumeToSliderPos(std::int32_t volume);
std::int32_t SliderPosToVolume(std::int32_t position);

// The adult help file: the resource path with a final backslash, the short name and "4.HLP"
// on the Windows 95 line or "3.HLP" otherwise.
std::string HelpFilePath(std::string_view resourcePath, std::string_view shortName,
                         bool windows95Line);

/*
 * Translates between stored records and the numbers the option pages show. PrefsToPages and
 * PagesToPrefs are opposite directions for the preferences, as BlockToLadders and LaddersToBlock
 * are for the game block, so a change to one needs its partner changed too. Most preference
 * choices are button positions with the permitting answer first, which is why a set flag becomes 0
 * and a clear one 1.
 */
#include "shell/adult_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Clears the whole field first, so a shorter text leaves no old characters behind, and copies at
// most N - 1 so a terminating zero remains: with N = 4, "abcdef" is stored as "abc".
template <std::size_t N> void CopyCut(std::array<char, N>& field, std::string_view text) {
    field.fill('\0');
    std::memcpy(field.data(), text.data(), std::min(text.size(), N - 1));
}

// The product is formed in double, so it cannot overflow 32 bits, and lround settles the fraction.
std::int32_t RoundedRatio(std::int32_t value, std::int32_t multiplier, std::int32_t divisor) {
    return static_cast<std::int32_t>(
        std::lround(static_cast<double>(value) * multiplier / divisor));
}

} // namespace

std::uint8_t* PrefsRecord::NoFiles::GetGameBlock(std::int16_t* length) {
    *length = 0;
    return nullptr;
}

CPrefs::Image PrefsRecord::ToImage() const {
    CPrefs::Image image{};
    m_prefs.CopyTo(image.data());
    return image;
}

PreferenceValues PrefsToPages(const CPrefs& record, bool printingAllowed, bool colorPrinting) {
    PreferenceValues values;
    values.exitChoice = record.m_exitAllowed != 0 ? 0 : 1;
    values.switchChoice = record.m_scanningOn != 0 ? 0 : 1;
    values.volume = static_cast<std::int16_t>(record.m_volume);
    values.volumeSource = record.m_ownVolume != 0 ? 1 : 0;
    const auto rate = static_cast<std::int16_t>(record.m_scanRate);
    // 28 stays 28, while 29 becomes 0.
    values.scanRate = rate <= 28 ? rate : 0;
    values.scanProgression = record.m_scanAutomatic != 0 ? 0 : 1;
    values.reservedValue = record.m_reservedB;
    values.savingChoice = record.m_savingAllowed != 0 ? 0 : 1;
    values.selfAdd = static_cast<std::int32_t>(record.m_selfAddUsers);
    // Forbidden printing wins over the colour flag: the choice is then 2 even if colorPrinting is
    // true.
    values.printerChoice = !printingAllowed ? 2 : (colorPrinting ? 0 : 1);
    return values;
}

// A choice still at -1 matches no button, so its flag is stored as 0; an unset exitChoice
// therefore stores exit as not allowed.
void PagesToPrefs(const PreferenceValues& values, CPrefs& record) {
    record.m_exitAllowed = values.exitChoice == 0 ? 1 : 0;
    record.m_scanningOn = values.switchChoice == 0 ? 1 : 0;
    record.m_volume = static_cast<std::int16_t>(values.volume);
    record.m_ownVolume = values.volumeSource == 1 ? 1 : 0;
    record.m_scanRate = static_cast<std::int16_t>(values.scanRate);
    record.m_scanAutomatic = values.scanProgression == 0 ? 1 : 0;
    record.m_reservedB = static_cast<std::int16_t>(values.reservedValue);
    record.m_savingAllowed = values.savingChoice == 0 ? 1 : 0;
    record.m_selfAddUsers = static_cast<std::uint32_t>(values.selfAdd);
    // Choice 0 stores colour 1 and printing 1, choice 1 stores 0 and 1, and choice 2 stores 0 and
    // 0, so "Off" also clears the colour flag.
    record.m_colorPrinting = values.printerChoice == 0 ? 1 : 0;
    record.m_printingAllowed = (values.printerChoice == 0 || values.printerChoice == 1) ? 1 : 0;
}

LadderValues BlockToLadders(const GameBlock& block) {
    LadderValues ladders;
    ladders.rememberProgress = block.rememberProgress;
    ladders.reservedA = block.reservedA;
    ladders.ladderAccess = block.ladderAccess;
    for (std::size_t i = 0; i < ladders.levels.size(); ++i) {
        ladders.levels[i] = block.activities[i].level;
    }
    return ladders;
}

void LaddersToBlock(const LadderValues& ladders, GameBlock& block) {
    block.rememberProgress = ladders.rememberProgress;
    block.reservedA = ladders.reservedA;
    block.ladderAccess = ladders.ladderAccess;
    for (std::size_t i = 0; i < ladders.levels.size(); ++i) {
        GameBlock::Pair& pair = block.activities[i];
        const auto level = static_cast<std::int16_t>(ladders.levels[i]);
        // Has to be tested before the level is overwritten. Going from 2 to 3 clears second;
        // storing 2 over 2 keeps it.
        if (pair.level != level) {
            pair.second = 0;
        }
        pair.level = level;
    }
}

bool ScanSettingsChanged(const PreferenceValues& values, const CPrefs& record) {
    if (values.switchChoice != 0) {
        return false;
    }
    // Both rates are narrowed to 16 bits, as PagesToPrefs stores them, so like is compared with
    // like.
    const bool automatic = values.scanProgression == 0;
    return automatic != (record.m_scanAutomatic != 0) ||
           static_cast<std::int16_t>(values.scanRate) !=
               static_cast<std::int16_t>(record.m_scanRate);
}

void SetPrinter(CPrefs& record, const std::uint8_t* deviceMode, std::string_view driver,
                std::string_view device, std::string_view port) {
    CopyCut(record.m_printerDriver, driver);
    CopyCut(record.m_printerDevice, device);
    CopyCut(record.m_printerPort, port);
    // Reads as many bytes as the record's field holds, so deviceMode must point to at least that
    // many.
    std::memcpy(record.m_printerSettings.data(), deviceMode, record.m_printerSettings.size());
}

// Volumes between the slider's steps do not survive a round trip: 50 gives 3.5, so position 4, and
// SliderPosToVolume turns 4 into 57.
std::int32_t VolumeToSliderPos(std::int32_t volume) {
    return RoundedRatio(volume, 7, 100);
}

std::int32_t SliderPosToVolume(std::int32_t position) {
    return RoundedRatio(position, 100, 7);
}

std::string HelpFilePath(std::string_view resourcePath, std::string_view shortName,
                         bool windows95Line) {
    std::string path(resourcePath);
    // The empty test must come first, since back() needs a character. "C:\Res" with "Brel" and the
    // Windows 95 line gives "C:\Res\Brel4.HLP".
    if (path.empty() || path.back() != '\\') {
        path += '\\';
    }
    return path + std::string(shortName) + (windows95Line ? "4.HLP" : "3.HLP");
}

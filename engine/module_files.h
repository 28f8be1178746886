#pragma once

#include <cstdint>
#include <string_view>

// Message 40000, shown when the application's resource files cannot be read.
inline constexpr std::string_view kInsertCdMessage =
    "Unable to read from application CD. Please insert CD and press OK\n"
    " or press CANCEL to exit program.\n";

// Message 40010, shown when a module's resource file does not open; %1 is the file name.
inline constexpr std::string_view kOpenResFileMessage =
    "Unable to open resource file %1.\nPress OK to try reading again. Press Cancel to Exit "
    "Program.";

// Kind of drive index i (0 = A .. 25 = Z) of the platform's drive table: 1 removable,
// 2 fixed, 3 remote, 4 CD-ROM, 6 RAM disk, 0 anything else (also outside 0..25).
std::int32_t GetDriveKind(std::int32_t driveIndex);
inline constexpr std::int32_t kDriveCdRom = 4;

// Constants shared by everything that stands on the number line.
#pragma once

#include "media/point16.h"

#include <cstdint>

// Where a value far off the stage is placed: out of sight.
inline const Point16 kOffStagePoint{-10000, -10000};
// An anchor that asks for the picture to be centred on the value's point; a marker replaces it
// by minus half the picture's size when it is placed.
inline const Point16 kCentreAnchor{-32767, 32767};
inline const Point16 kOrigin{0, 0};

// The value at the stage's centre never leaves these limits.
inline constexpr std::int32_t kLowestValue = -9999;
inline constexpr std::int32_t kHighestValue = 9999;
// Beyond these, labels closer than 50 pixels show only every second value.
inline constexpr std::int32_t kDenseLabelLow = -100;
inline constexpr std::int32_t kDenseLabelHigh = 100;

// SetValue's row that keeps the marker's row.
inline constexpr std::int16_t kKeepRow = -10;

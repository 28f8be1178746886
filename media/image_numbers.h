// Picture numbers that mean something of their own.
#pragma once

#include <cstdint>

// The picture number that shows nothing: an animation or a static given it draws no picture, and
// a click on such an object reports it.
inline constexpr std::int16_t kNoImage = 2;

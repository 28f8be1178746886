// Resource and picture numbers: how a full id splits into module and number, and the picture
// numbers that mean something of their own.
#pragma once

#include <cstdint>

// A full resource id is module x kIdSplit + number; a game's id below kIdSplit names an item of
// the current module, and id % kIdSplit is the number a callback is given.
inline constexpr std::int32_t kIdSplit = 1000;

// The picture number that shows nothing: an animation or a static given it draws no picture, and
// a click on such an object reports it.
inline constexpr std::int16_t kNoImage = 2;

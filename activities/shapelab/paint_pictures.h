// Picture helpers of the painting screen: program-made copies of stamps and their quarter turns.
#pragma once

#include <cstdint>

// A new program picture of the picture's size holding a copy of it, then `turns` quarter turns
// clockwise; its id (0 when the picture does not load).
std::int16_t NewStampPicture(std::int16_t picture, std::int32_t turns);
// Copies the picture into the existing program picture `into` (as much as fits), then `turns`
// quarter turns.
void LoadStampPicture(std::int16_t picture, std::int16_t into, std::int32_t turns);
// Turns a square picture a quarter in place (mode 0 clockwise, 1 counter-clockwise).
void RotatePictureInPlace(std::int16_t picture, std::int32_t mode);
// A new picture holding the picture turned a quarter; the old picture is freed. Its id.
std::int16_t RotatedPictureCopy(std::int16_t picture, std::int32_t mode);

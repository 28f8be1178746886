// The texture warp: a picture mapped onto any four-cornered shape by affine interpolation along
// the shape's edges and along each row, in 8.8 fixed point, without filtering or perspective.
#pragma once

#include "media/point16.h"

#include <cstdint>

class CSprite;

// Rows of the edge tables: the tallest shape a warp can fill.
inline constexpr std::int32_t kWarpRows = 640;

// Fills destination from source: the source points sourceCorners[0..3] go to the destination
// points destinationCorners[0..3], and every destination pixel inside the shape takes the source
// pixel at the matching place, 0 included. The right edge of each row and the bottom row are not
// written. Pixels that fall outside either picture are skipped. A shape reaching above row 0 or
// below row kWarpRows, a count other than 4 or a picture without pixels leaves the destination
// unchanged. Always answers 0.
std::int16_t WarpQuad(const CSprite& source, CSprite& destination, const Point16* sourceCorners,
                      const Point16* destinationCorners, std::int32_t count);

// Items that lay out a module's stage, written from readable text:
//   PNT  two numbers: the origin (x y) for id m000, the picture size (width height) for m001;
//        each a signed 16-bit value.
//   SPT  a hot-spot shape: left top right bottom (signed 16-bit game coordinates, right >= left,
//        bottom >= top), optionally followed by the mask: bottom - top + 1 rows of
//        right - left + 1 characters, '#' inside and '.' outside. Without rows the spot is its
//        rectangle. Or @file.png / @file.svg: a 1-bit picture laid over the picture area at
//        game point (0, 0) whose opaque pixels are the spot: the rectangle is their bounding
//        box, with a mask when the box holds any transparent pixel.
//   SP#  a module's hot-spot list: the ids (0..65535) of its SPT items, in list order.
#pragma once

#include "tools/item_encoder.h"

namespace resbuild {

EncodeResult EncodePoint(const ItemSource& source, const BuiltItems& built);
EncodeResult EncodeSpotShape(const ItemSource& source, const BuiltItems& built);
EncodeResult EncodeSpotList(const ItemSource& source, const BuiltItems& built);

} // namespace resbuild

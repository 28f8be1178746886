// Palettes, written from readable text:
//   PAL  a GIMP palette file (@file.gpl: the line "GIMP Palette", optional "Name:" and
//        "Columns:" lines and '#' comments, then one colour a line, "red green blue" and an
//        optional name), or inline "red green blue" triples. At most 256 colours, each value
//        0..255. The item is the signed 16-bit colour count, then one red-green-blue triple
//        per colour.
#pragma once

#include "tools/item_encoder.h"

namespace resbuild {

EncodeResult EncodePalette(const ItemSource& source, const ResFileWriter& built);

} // namespace resbuild

// Palettes, written from readable text:
//   PAL  a GIMP palette file (@file.gpl: the line "GIMP Palette", optional "Name:" and
//        "Columns:" lines and '#' comments, then one colour a line, "red green blue" and an
//        optional name), or inline "red green blue" triples. At most 256 colours, each value
//        0..255. The item is the signed 16-bit colour count, then one red-green-blue triple
//        per colour.
//        After a file name, "reserve FIRST..LAST ..." names entries (a range, or one entry) that
//        the module rewrites at run time: they stay in the item as written, but no picture of
//        the module is mapped to them (sprite_items.h).
#pragma once

#include "tools/item_encoder.h"

namespace resbuild {

EncodeResult EncodePalette(const ItemSource& source, const BuiltItems& built);

} // namespace resbuild

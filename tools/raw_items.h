// Items kept as given: the bytes of the source file, or inline byte values ("1 0x2a 255").
#pragma once

#include "tools/item_encoder.h"

namespace resbuild {

EncodeResult EncodeRaw(const ItemSource& source, const BuiltItems& built);

} // namespace resbuild

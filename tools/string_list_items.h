// IST items, lists of texts: "quoted strings" (see TextScanner for the escapes), written as a
// 16-bit count followed by each string and its terminating zero byte. A string may not hold a
// zero byte.
#pragma once

#include "tools/item_encoder.h"

namespace resbuild {

EncodeResult EncodeStringList(const ItemSource& source, const ResFileWriter& built);

} // namespace resbuild

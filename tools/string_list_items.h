// IST items, lists of texts: "quoted strings" (see TextScanner for the escapes), written as a
// 16-bit count followed by each string and its terminating zero byte. A string may not hold a
// zero byte.
#pragma once

#include "tools/item_encoder.h"

#include <string>
#include <vector>

namespace resbuild {

// The bytes of an IST item holding these strings (none may hold a zero byte).
std::vector<std::uint8_t> StringListBytes(const std::vector<std::string>& strings);

EncodeResult EncodeStringList(const ItemSource& source, const BuiltItems& built);

} // namespace resbuild

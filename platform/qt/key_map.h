// Turns Qt key codes into Windows virtual-key codes.
#pragma once

#include <cstdint>

namespace platform::qt {

// `qtKey` is a Qt::Key value; `keypad` is whether the key came from the numeric keypad. Gives 0
// for keys the program has no code for.
std::uint32_t VirtualKeyFromQt(int qtKey, bool keypad);
// Whether Windows would mark the key's messages as extended: the navigation block's keys (not
// the keypad's), the keypad's Enter and '/'.
bool IsExtendedKey(int qtKey, bool keypad);

} // namespace platform::qt

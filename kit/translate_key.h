// TranslateKey: the character a virtual key types, for the entry fields and the game's other key
// handlers. It reads the live Shift, CapsLock and NumLock states and the extended mark of the
// key message being handled.
#pragma once

#include <cstdint>

// The character (0 = none) that virtual key vk types now. In keypad mode the keypad gives its
// digits and operators whatever NumLock says (its own navigation keys standing for digits);
// with deleteAs127 the navigation block's Delete gives 127. CapsLock shifts letters only, so
// the top-row digits type digits whichever way it is set.
std::int16_t TranslateKey(std::int16_t vk, std::int16_t keypadMode, std::int16_t deleteAs127);

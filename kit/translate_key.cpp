/*
 * Turns a virtual key into the character it types by trying sources in a fixed order. The keypad
 * tables come first, then letters, then the key's unshifted character with US Shift pairs applied.
 * Each later source runs only while the character is still 0, so an earlier match wins. The
 * extended Delete is the exception: it is checked last and overrides whatever was found.
 */
#include "kit/translate_key.h"

#include "platform/messages.h"
#include "platform/window.h"

namespace {

using namespace platform;

// The low bit of a key state is the toggle; the high bit, tested for Shift below, means held down.
bool IsToggled(std::uint32_t vk) {
    return (GetKeyState(vk) & 1) != 0;
}

// Whether the key message being handled carries the extended mark.
bool IsExtendedMessage() {
    const Message current = CurrentMessage();
    return current.message >= WM_KEYFIRST && current.message <= WM_KEYLAST &&
           (current.lParam & kKeyExtendedBit) != 0;
}

char KeypadOperator(std::uint32_t vk) {
    switch (vk) {
    case VK_MULTIPLY:
        return '*';
    case VK_ADD:
        return '+';
    case VK_SUBTRACT:
        return '-';
    case VK_DIVIDE:
        return '/';
    default:
        return 0;
    }
}

char NumLockDigit(std::uint32_t vk) {
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
        // The digit codes are consecutive, so VK_NUMPAD0 + 7 gives '0' + 7, which is '7'.
        return static_cast<char>('0' + (vk - VK_NUMPAD0));
    }
    return vk == VK_DECIMAL ? '.' : 0;
}

// The keypad's keys with NumLock off report the navigation codes.
char KeypadNavigationDigit(std::uint32_t vk) {
    switch (vk) {
    case VK_CLEAR:
        return '5';
    case VK_PRIOR:
        return '9';
    case VK_NEXT:
        return '3';
    case VK_END:
        return '1';
    case VK_HOME:
        return '7';
    case VK_LEFT:
        return '4';
    case VK_UP:
        return '8';
    case VK_RIGHT:
        return '6';
    case VK_DOWN:
        return '2';
    case VK_INSERT:
        return '0';
    case VK_DELETE:
        return '.';
    default:
        return 0;
    }
}

// The character Shift makes of a key's unshifted character on a US layout.
char ShiftedForm(char c) {
    static constexpr char kPairs[][2] = {
        {'\'', '"'}, {',', '<'}, {'-', '_'}, {'.', '>'}, {'/', '?'}, {'0', ')'}, {'1', '!'},
        {'2', '@'},  {'3', '#'}, {'4', '$'}, {'5', '%'}, {'6', '^'}, {'7', '&'}, {'8', '*'},
        {'9', '('},  {';', ':'}, {'=', '+'}, {'[', '{'}, {'\\', '|'}, {']', '}'}, {'`', '~'}};
    for (const auto& pair : kPairs) {
        if (pair[0] == c) {
            return pair[1];
        }
    }
    // A character without a pair is the same with Shift held.
    return c;
}

} // namespace

std::int16_t TranslateKey(std::int16_t vkCode, std::int16_t keypadMode, std::int16_t deleteAs127) {
    // Going through the unsigned 16-bit type keeps a negative code from being sign-extended into a
    // huge value.
    const auto vk = static_cast<std::uint32_t>(static_cast<std::uint16_t>(vkCode));
    const bool shiftDown = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool numLock = IsToggled(VK_NUMLOCK);
    const bool extended = IsExtendedMessage();

    char c = 0;
    if (keypadMode != 0) {
        c = KeypadOperator(vk);
        if (c == 0 && numLock) {
            c = NumLockDigit(vk);
        } else if (c == 0 && !extended) {
            // The separate arrow and editing keys send the same codes but carry the extended mark,
            // so only unmarked ones count as digits: keypad Home gives '7', the other Home does
            // not.
            c = KeypadNavigationDigit(vk);
        }
    } else if (numLock) {
        c = NumLockDigit(vk);
        if (c == 0) {
            c = KeypadOperator(vk);
        }
    }
    if (c == 0 && vk >= 'A' && vk <= 'Z') {
        // Shift and CapsLock cancel each other: with both on, 'A' becomes 'a'. Letter key codes
        // equal the capitals' character codes.
        const bool capital = shiftDown != IsToggled(VK_CAPITAL);
        c = static_cast<char>(capital ? vk : vk - 'A' + 'a');
    }
    if (c == 0) {
        c = UnshiftedCharacter(vk);
        if (c != 0 && shiftDown) {
            c = ShiftedForm(c);
        }
    }
    // Only the extended Delete becomes 127; the keypad's own Delete keeps the '.' it got in keypad
    // mode.
    if (deleteAs127 != 0 && vk == VK_DELETE && extended) {
        c = 127;
    }
    // Widening through unsigned char returns codes above 127 as 128 to 255, never as negative
    // numbers.
    return static_cast<std::int16_t>(static_cast<unsigned char>(c));
}

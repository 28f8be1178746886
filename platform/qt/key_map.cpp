/*
 * Translates Qt key codes into Windows virtual-key codes and tells which keys carry Windows'
 * extended mark. Both entry points depend only on the Qt code and the keypad flag and keep no
 * state, so they can be called in any order. VirtualKeyFromQt tries the keypad, then the runs of
 * letters, digits and function keys, then the named keys, and hands what is left to
 * PunctuationKey.
 */
#include "platform/qt/key_map.h"

#include "platform/window.h"

#include <Qt>

namespace platform::qt {

namespace {

// Qt names the character a key typed, so a shifted key arrives as its shifted character; the
// virtual key is that of the key itself, as on a US layout.
std::uint32_t PunctuationKey(int qtKey) {
    // Both characters of a key share one result, so a key pressed as ':' and released as ';' after
    // Shift went up still gives VK_OEM_1 twice. Plain digits are absent because the caller has
    // already taken them.
    switch (qtKey) {
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    // This 0 passes through VirtualKeyFromQt unchanged as its "no code" answer.
    default:
        return 0;
    }
}

} // namespace

std::uint32_t VirtualKeyFromQt(int qtKey, bool keypad) {
    // Must come before the digit range below: Qt uses the same code for both 5 keys, and only the
    // flag makes one VK_NUMPAD0 + 5 and the other '5'.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
            return VK_NUMPAD0 + static_cast<std::uint32_t>(qtKey - Qt::Key_0);
        }
        switch (qtKey) {
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Slash:
            return VK_DIVIDE;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return VK_DECIMAL;
        // Falls through rather than giving 0, so keypad Enter, or Home with NumLock off, still
        // finds its code in the shared table.
        default:
            break;
        }
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<std::uint32_t>('A' + (qtKey - Qt::Key_A));
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return static_cast<std::uint32_t>('0' + (qtKey - Qt::Key_0));
    }
    // Both sides number these keys consecutively, so Key_F5 becomes VK_F1 + 4. F13 and above end
    // up as 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return VK_F1 + static_cast<std::uint32_t>(qtKey - Qt::Key_F1);
    }
    switch (qtKey) {
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    // Qt reports Shift+Tab as Key_Backtab, which would otherwise give 0.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Clear:
        return VK_CLEAR;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    default:
        return PunctuationKey(qtKey);
    }
}

bool IsExtendedKey(int qtKey, bool keypad) {
    // Returns before the navigation list, so the keypad's Home is not extended while the separate
    // Home key is, though both translate to VK_HOME.
    if (keypad) {
        return qtKey == Qt::Key_Enter || qtKey == Qt::Key_Slash;
    }
    switch (qtKey) {
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace platform::qt

// Modal message boxes and beeps.
//
// The desktop shows a real message box; the test back end answers from a script the test sets
// and records every box. Texts are UTF-8. Flags and answers use the Windows numbers.
#pragma once

#include "platform/messages.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Buttons (low four bits of the type).
inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_OKCANCEL = 0x1;
inline constexpr std::uint32_t MB_ABORTRETRYIGNORE = 0x2;
inline constexpr std::uint32_t MB_YESNO = 0x4;
inline constexpr std::uint32_t MB_TYPEMASK = 0xF;
// Icons (next four bits).
inline constexpr std::uint32_t MB_ICONSTOP = 0x10;
inline constexpr std::uint32_t MB_ICONHAND = 0x10;
inline constexpr std::uint32_t MB_ICONERROR = 0x10;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
inline constexpr std::uint32_t MB_ICONEXCLAMATION = 0x30;
inline constexpr std::uint32_t MB_ICONWARNING = 0x30;
inline constexpr std::uint32_t MB_ICONASTERISK = 0x40;
inline constexpr std::uint32_t MB_ICONINFORMATION = 0x40;
inline constexpr std::uint32_t MB_ICONMASK = 0xF0;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Beep kinds for MessageBeep; 0xFFFFFFFF is the plain speaker beep.
inline constexpr std::uint32_t MB_SIMPLEBEEP = 0xFFFFFFFF;

enum class MessageBoxButtons { Ok, OkCancel, AbortRetryIgnore, YesNo };
enum class MessageBoxIcon { None, Stop, Question, Warning, Information };

// One box as the back end shows it.
struct MessageBoxRequest {
    WindowHandle owner;
    std::string text;
    std::string caption;
    MessageBoxButtons buttons{MessageBoxButtons::Ok};
    MessageBoxIcon icon{MessageBoxIcon::None};
};

// Reads the buttons and icon out of a Windows box type. Button codes this program does not use
// (3, 5 and above) are shown as a single OK button; unknown icon codes show no icon.
MessageBoxRequest MakeMessageBoxRequest(WindowHandle owner, std::string_view text,
                                        std::string_view caption, std::uint32_t type);

// The answer a box gives when it is closed without choosing (Escape or the close box): Cancel
// where there is a Cancel button, No for Yes/No, Abort for Abort/Retry/Ignore, else OK.
int DismissAnswer(MessageBoxButtons buttons);

// What a back end gives for boxes and beeps.
class MessageBoxHost {
public:
    virtual ~MessageBoxHost() = default;
    // Shows the box modally and gives one of the ID answers that its buttons allow.
    virtual int show(const MessageBoxRequest& request) = 0;
    // Plays the beep of that kind (any value allowed).
    virtual void beep(std::uint32_t kind) = 0;
};

// Shows a modal box and gives the answer (IDOK ... IDNO).
int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
               std::uint32_t type);

// Plays a beep; always gives true.
bool MessageBeep(std::uint32_t kind);

} // namespace platform

/*
 * Turns the packed Windows box type into separate button and icon choices and hands the box to the
 * current back end's host, whose answer goes back to the caller unchanged. MessageBox needs a back
 * end in place, while the conversion and the dismiss answer depend on their arguments alone.
 */
#include "platform/message_box.h"

#include "platform/backend.h"

namespace platform {

MessageBoxRequest MakeMessageBoxRequest(WindowHandle owner, std::string_view text,
                                        std::string_view caption, std::uint32_t type) {
    MessageBoxRequest request{owner, std::string(text), std::string(caption)};
    // Buttons and icon sit in separate groups of four bits: type 0x24 gives 0x4 here (Yes/No) and
    // 0x20 in the icon switch (question). Higher bits are ignored.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        request.buttons = MessageBoxButtons::OkCancel;
        break;
    case MB_ABORTRETRYIGNORE:
        request.buttons = MessageBoxButtons::AbortRetryIgnore;
        break;
    case MB_YESNO:
        request.buttons = MessageBoxButtons::YesNo;
        break;
    default:
        request.buttons = MessageBoxButtons::Ok;
        break;
    }
    switch (type & MB_ICONMASK) {
    case MB_ICONSTOP:
        request.icon = MessageBoxIcon::Stop;
        break;
    case MB_ICONQUESTION:
        request.icon = MessageBoxIcon::Question;
        break;
    case MB_ICONWARNING:
        request.icon = MessageBoxIcon::Warning;
        break;
    case MB_ICONINFORMATION:
        request.icon = MessageBoxIcon::Information;
        break;
    default:
        request.icon = MessageBoxIcon::None;
        break;
    }
    return request;
}

int DismissAnswer(MessageBoxButtons buttons) {
    switch (buttons) {
    case MessageBoxButtons::OkCancel:
        return IDCANCEL;
    case MessageBoxButtons::YesNo:
        return IDNO;
    case MessageBoxButtons::AbortRetryIgnore:
        return IDABORT;
    case MessageBoxButtons::Ok:
        return IDOK;
    }
    // Reached just for a value outside the enum. The switch has no default, so a compiler can warn
    // when a new button set lacks an answer.
    return IDOK;
}

int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
               std::uint32_t type) {
    return CurrentBackend().messageBoxHost().show(
        MakeMessageBoxRequest(owner, text, caption, type));
}

bool MessageBeep(std::uint32_t kind) {
    CurrentBackend().messageBoxHost().beep(kind);
    return true;
}

} // namespace platform

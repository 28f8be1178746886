/*
 * Implements the message loop on top of the current back end's queue, window table, timers and
 * window host. Posted messages go into the queue, or into another program's mailbox when the
 * window is a remote one; sent messages run the handler directly. PeekMessage and GetMessage look
 * through the local sources first and take in host events and mailbox requests when nothing
 * matches. DispatchMessage then passes a retrieved message to SendMessage, which also keeps track
 * of the message being handled.
 */
#include "platform/messages.h"

#include "platform/backend.h"

namespace platform {

namespace {

// A filter of 0 to 0 means no filter; otherwise both ends are included.
bool inRange(std::uint32_t message, std::uint32_t first, std::uint32_t last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// Posts what other programs sent to our windows' mailboxes. Only as many are read as the queue
// takes: a sender was told its post arrived, so a read request is never dropped, and the rest
// stay in the mailbox, where a sender that finds it full is told its post failed.
void takeMailboxRequests(Backend& backend) {
    if (!backend.windows().anyMailbox()) {
        return;
    }
    for (WindowHandle window : backend.windows().topLevels()) {
        WindowRecord* record = backend.windows().find(window);
        if (record == nullptr || !record->mailbox) {
            continue;
        }
        // The room is worked out anew for each window: with 9990 posts waiting, the first mailbox
        // may give 10 requests, and if all are queued the next gives none. This limit is why the
        // result of post needs no check below.
        for (const MailboxRequest& request :
             record->mailbox->receive(backend.queue().postRoom())) {
            if (request.message == kRaiseWindowRequest) {
                backend.windows().active = window;
                backend.windowHost().raise(window);
                continue;
            }
            // The time is that of reading the request, as the datagram carries none.
            backend.queue().post(Message{window, request.message, request.wParam, request.lParam,
                                         backend.clock().milliseconds()});
        }
    }
}

void takeHostEvents(Backend& backend) {
    backend.windowHost().pumpEvents();
    takeMailboxRequests(backend);
}

// One look at the queue in the order Windows keeps: posted and input messages, the quit
// request, paint requests, due timers.
bool lookOnce(Backend& backend, Message& out, WindowHandle window, std::uint32_t first,
              std::uint32_t last, Peek mode) {
    const bool remove = mode == Peek::Remove;
    WindowTable& windows = backend.windows();
    const auto forWindow = [&](WindowHandle target) {
        return !window || windows.isWithin(target, window);
    };
    if (auto found = backend.queue().take(remove, [&](const Message& m) {
            return inRange(m.message, first, last) && (!window || forWindow(m.window));
        })) {
        out = *found;
        return true;
    }
    MessageQueue& queue = backend.queue();
    // Quit is held back until no queued message matches, so work queued earlier is handled first.
    // A look limited to one window does not report it, and a look without removal leaves it
    // pending.
    if (queue.quitPending && !window && inRange(WM_QUIT, first, last)) {
        out = Message{kNoWindow, WM_QUIT, static_cast<std::uint64_t>(queue.quitCode), 0,
                      backend.clock().milliseconds()};
        if (remove) {
            queue.quitPending = false;
        }
        return true;
    }
    // Paint messages are made on the spot, and `remove` plays no part: taking one here does not
    // itself mark the window as painted.
    if (inRange(WM_PAINT, first, last)) {
        if (const WindowHandle target = windows.firstToPaint(window)) {
            out = Message{target, WM_PAINT, 0, 0, backend.clock().milliseconds()};
            return true;
        }
    }
    if (inRange(WM_TIMER, first, last)) {
        if (auto due =
                backend.timers().takeDue(backend.clock().milliseconds(), remove, forWindow)) {
            out = *due;
            return true;
        }
    }
    return false;
}

} // namespace

bool PostMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam,
                 std::int64_t lParam) {
    Backend& backend = CurrentBackend();
    // Remote windows are checked first because the local table lookup below would reject them.
    // Such a post can block for up to the mailbox send timeout.
    if (const auto title = backend.remoteWindows().titleOf(window)) {
        return SendToMailbox(backend.runtimeFolder(), *title,
                             MailboxRequest{message, wParam, lParam});
    }
    // A null window is allowed: the message is queued without a target, and DispatchMessage later
    // gives 0 for it.
    if (window && backend.windows().find(window) == nullptr) {
        return false;
    }
    return backend.queue().post(
        Message{window, message, wParam, lParam, backend.clock().milliseconds()});
}

std::int64_t SendMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam,
                         std::int64_t lParam) {
    Backend& backend = CurrentBackend();
    WindowRecord* record = backend.windows().find(window);
    if (record == nullptr) {
        return 0;
    }
    // Copied out before the call, and the record is not used afterwards, so a handler may destroy
    // its own window.
    const WindowProc proc = record->proc;
    const Message sent{window, message, wParam, lParam, backend.clock().milliseconds()};
    // Handlers may dispatch further messages while they wait; the outer one is current again
    // when they return.
    struct CurrentScope {
        // Restoring in a destructor covers a handler that throws as well. The outer message has to
        // be copied before `current` is overwritten below.
        MessageQueue& queue;
        Message outer;
        ~CurrentScope() { queue.current = outer; }
    } scope{backend.queue(), backend.queue().current};
    backend.queue().current = sent;
    return proc ? proc(sent) : DefWindowProc(sent);
}

Message CurrentMessage() {
    return CurrentBackend().queue().current;
}

bool PeekMessage(Message& out, WindowHandle window, std::uint32_t first, std::uint32_t last,
                 Peek mode) {
    Backend& backend = CurrentBackend();
    if (lookOnce(backend, out, window, first, last, mode)) {
        return true;
    }
    // Events taken in here are not reported by this call, even if they match; the next look finds
    // them.
    takeHostEvents(backend);
    return false;
}

bool GetMessage(Message& out, WindowHandle window, std::uint32_t first, std::uint32_t last) {
    Backend& backend = CurrentBackend();
    for (;;) {
        // Look again after taking in host events: waiting with a message already queued would
        // never end.
        if (PeekMessage(out, window, first, last, Peek::Remove) ||
            lookOnce(backend, out, window, first, last, Peek::Remove)) {
            // On quit the result is false, but `out` is filled in and its wParam holds the exit
            // code.
            return out.message != WM_QUIT;
        }
        std::uint32_t timeout = kWaitForever;
        // The wait is cut short for a timer only if the filter lets timer messages through. The
        // next due time ignores `window`, so a wake-up may find nothing and go round again.
        if (inRange(WM_TIMER, first, last)) {
            if (const auto untilDue =
                    backend.timers().untilNextDue(backend.clock().milliseconds())) {
                timeout = *untilDue;
            }
        }
        backend.windowHost().waitForEvents(timeout);
    }
}

std::int64_t DispatchMessage(const Message& message) {
    if (!message.window) {
        return 0;
    }
    return SendMessage(message.window, message.message, message.wParam, message.lParam);
}

bool TranslateMessage(const Message& message) {
    return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
}

void PostQuitMessage(int exitCode) {
    MessageQueue& queue = CurrentBackend().queue();
    // A flag rather than a queued entry, so a full queue cannot refuse it; a second call before it
    // is taken replaces the exit code.
    queue.quitPending = true;
    queue.quitCode = exitCode;
}

void TakeHostEvents() {
    takeHostEvents(CurrentBackend());
}

void DiscardInputMessages() {
    // Goes by message number, so posted messages in these ranges are dropped along with real
    // input, and removeIf keeps the posted count right.
    CurrentBackend().queue().removeIf([](const Message& m) {
        return inRange(m.message, WM_MOUSEFIRST, WM_MOUSELAST) ||
               inRange(m.message, WM_KEYFIRST, WM_KEYLAST);
    });
}

void MessageQueue::addMouseMove(const Message& message) {
    if (!m_messages.empty() && m_messages.back().message.message == WM_MOUSEMOVE &&
        m_messages.back().message.window == message.window) {
        // The replaced move may have been posted, so its place in the count is given back before
        // the entry becomes plain input. Just the last entry is compared: move, key, move stays
        // three messages, which keeps their order.
        forget(m_messages.back());
        m_messages.back() = {message, false};
        return;
    }
    add(message);
}

bool IsWindowEnding(const Message& message, WindowHandle a, WindowHandle b) {
    const bool ending = message.message == WM_CLOSE || message.message == WM_DESTROY ||
                        message.message == WM_ENDSESSION;
    return ending && (message.window == a || message.window == b);
}

} // namespace platform

// How programs reach each other's windows: a top-level window made reachable by title listens
// on a local datagram socket named after the title in the runtime folder ("window-<encoded
// title in lower case>", so titles are found without regard to case). Another program finds
// the window by testing that socket and posts it messages through it; the receiving program
// posts them into its own queue.
//
// A request is 24 bytes, little-endian: the four bytes "BRWM", the message number (u32), wParam
// (u64) and lParam (i64). Anything else read from the socket is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MailboxRequest {
    std::uint32_t message{0};
    std::uint64_t wParam{0};
    std::int64_t lParam{0};
};

// The message number that asks the receiving program to bring the window to the front (sent by
// SetForegroundWindow on another program's window). It is handled by the platform and never
// reaches a window handler.
inline constexpr std::uint32_t kRaiseWindowRequest = 0xB7E1;

inline constexpr int kMailboxSendWaitMs = 500;

class WindowMailbox {
public:
    // Listens for `title` in `runtimeFolder`. Gives null and sets `error` when the socket cannot
    // be made, the path would be too long, or another live program already listens for that
    // title. A socket file left by a program that died is replaced.
    static std::unique_ptr<WindowMailbox> open(const std::string& runtimeFolder,
                                               std::string_view title, std::string& error);
    ~WindowMailbox(); // stops listening and removes the socket file

    WindowMailbox(const WindowMailbox&) = delete;
    WindowMailbox& operator=(const WindowMailbox&) = delete;

    // The socket, for a back end that wants to wake when a request arrives.
    int descriptor() const { return m_fd; }
    // The requests waiting now, oldest first, at most `limit` and at most
    // kMaxRequestsPerReceive so that a flood cannot hold up the program; the rest wait in the
    // socket for the next call, where their senders wait too. Never blocks.
    std::vector<MailboxRequest> receive(std::size_t limit = kMaxRequestsPerReceive);
    static constexpr std::size_t kMaxRequestsPerReceive = 64;

private:
    WindowMailbox(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    int m_fd{-1};
    std::string m_path;
};

// The socket path for a title; empty when it would not fit in a socket address.
std::string MailboxPath(const std::string& runtimeFolder, std::string_view title);

// Whether a live program listens for `title` in `runtimeFolder`.
bool MailboxListening(const std::string& runtimeFolder, std::string_view title);

// Sends one request to the program that listens for `title`, waiting up to kMailboxSendWaitMs
// while its socket's queue is full, so a burst arrives whole. Gives false when none listens or
// the queue stays full.
bool SendToMailbox(const std::string& runtimeFolder, std::string_view title,
                   const MailboxRequest& request);

} // namespace platform

/*
 * Carries window messages between programs as single datagrams over local sockets. A receiver
 * calls open, which binds a socket file at the path MailboxPath works out, then drains it with
 * receive; the object owns the descriptor and the file until it is destroyed. A sender needs no
 * object: it works out the same path, connects, sends one datagram and closes. The two sides meet
 * through that path and the fixed request layout, so a change to either must be made for both.
 */
#include "platform/mailbox.h"

#include "platform/instance.h"
#include "platform/little_endian.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// 4 bytes of magic, then 4 + 8 + 8 bytes of fields at offsets 4, 8 and 16. SendToMailbox and
// receive both spell out these offsets.
constexpr std::size_t kRequestSize = 24;
constexpr std::array<std::uint8_t, 4> kMagic{'B', 'R', 'W', 'M'};

bool makeAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The limit leaves room for the closing zero copied below. An empty path is how MailboxPath
    // reports one that is too long, so that case fails here too.
    if (path.empty() || path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A datagram socket connected to the mailbox at `path`, or -1 when nobody listens there.
int connectTo(const std::string& path) {
    sockaddr_un address{};
    if (!makeAddress(path, address)) {
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    // Connecting doubles as the test for life: it fails when the file is missing and also when a
    // dead program left it behind.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string MailboxPath(const std::string& runtimeFolder, std::string_view title) {
    // Titles are found without regard to case, so the socket is named after the title in
    // lower case.
    std::string folded(title);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Encoding comes after folding, so the %XX escapes keep their capitals: "Quorra Tallisk" ends
    // as "window-quorra%20tallisk".
    std::string path = runtimeFolder + "/window-" + EncodeNameForFile(folded);
    return path.size() < sizeof(sockaddr_un{}.sun_path) ? path : std::string();
}

std::unique_ptr<WindowMailbox> WindowMailbox::open(const std::string& runtimeFolder,
                                                   std::string_view title, std::string& error) {
    if (std::string problem = PrepareRuntimeFolder(runtimeFolder); !problem.empty()) {
        error = std::move(problem);
        return nullptr;
    }
    const std::string path = MailboxPath(runtimeFolder, title);
    sockaddr_un address{};
    if (!makeAddress(path, address)) {
        error = "the title is too long for a socket name in " + runtimeFolder;
        return nullptr;
    }
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("cannot make a socket: ") + std::strerror(errno);
        return nullptr;
    }
    // The socket file takes its mode from the umask: bind under 077 so only we may connect.
    const auto bindIt = [&] {
        // The umask belongs to the whole process, so it is put back straight after bind. The errno
        // of bind is kept for the EADDRINUSE test and the error text below.
        const mode_t previous = umask(077);
        const bool done =
            bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        const int bindErrno = errno;
        umask(previous);
        errno = bindErrno;
        return done;
    };
    bool bound = bindIt();
    // EADDRINUSE says that something exists at the path, not that anyone listens, so a connection
    // attempt decides between a live owner and a leftover.
    if (!bound && errno == EADDRINUSE) {
        struct stat info {};
        // lstat does not follow a symbolic link, so a link counts as "not a socket" and is not
        // unlinked.
        const bool isSocket = lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
        if (const int live = connectTo(path); live >= 0) {
            close(live);
            close(fd);
            error = "another program already listens at " + path;
            return nullptr;
        }
        if (!isSocket) {
            close(fd);
            error = path + " exists and is not a socket";
            return nullptr;
        }
        // Left by a program that died: take its place.
        unlink(path.c_str());
        bound = bindIt();
    }
    if (!bound) {
        // The text is built before close, which may change errno.
        error = "cannot listen at " + path + ": " + std::strerror(errno);
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<WindowMailbox>(new WindowMailbox(fd, path));
}

WindowMailbox::~WindowMailbox() {
    close(m_fd);
    unlink(m_path.c_str());
}

std::vector<MailboxRequest> WindowMailbox::receive(std::size_t limit) {
    std::vector<MailboxRequest> requests;
    // Larger than a request on purpose: a datagram of 25 bytes reports 25 and is dropped, whereas
    // a 24-byte buffer would cut it to a size that looks right.
    std::array<std::uint8_t, 64> buffer{};
    limit = std::min(limit, kMaxRequestsPerReceive);
    // A limit of 0 reads nothing, which leaves requests in the socket when the caller's queue is
    // full.
    while (requests.size() < limit) {
        const ssize_t got = recv(m_fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // An empty socket ends up here (EAGAIN), as does any other error; what was read so far
            // is still returned.
            break;
        }
        if (static_cast<std::size_t>(got) != kRequestSize ||
            std::memcmp(buffer.data(), kMagic.data(), kMagic.size()) != 0) {
            continue;
        }
        const LittleEndianReader fields(std::span(buffer.data(), kRequestSize));
        requests.push_back(MailboxRequest{fields.U32(4), fields.U64(8), fields.I64(16)});
    }
    return requests;
}

bool MailboxListening(const std::string& runtimeFolder, std::string_view title) {
    const int fd = connectTo(MailboxPath(runtimeFolder, title));
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}

bool SendToMailbox(const std::string& runtimeFolder, std::string_view title,
                   const MailboxRequest& request) {
    const int fd = connectTo(MailboxPath(runtimeFolder, title));
    if (fd < 0) {
        return false;
    }
    std::array<std::uint8_t, kRequestSize> bytes{};
    std::memcpy(bytes.data(), kMagic.data(), kMagic.size());
    LittleEndianWriter fields(bytes);
    fields.U32(4, request.message);
    fields.U64(8, request.wParam);
    fields.I64(16, request.lParam);
    // A blocking send waits while the receiver's queue is full (it holds only a few
    // datagrams), up to the send timeout.
    const timeval wait{kMailboxSendWaitMs / 1000, static_cast<suseconds_t>(kMailboxSendWaitMs % 1000) * 1000};
    // 500 ms splits into 0 s and 500000 µs, since the microsecond part must stay below one
    // million.
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
    ssize_t sent = -1;
    // A signal restarts the send with a fresh timeout; a timeout ends the loop with -1, so the
    // result is false.
    do {
        sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    close(fd);
    return sent == static_cast<ssize_t>(bytes.size());
}

} // namespace platform

/*
 * Checks that one holder at a time gets a named lock and that programs reach each other's windows
 * by title through sockets in a runtime folder. Tests needing a second program fork a child that
 * installs its own HeadlessBackend on the parent's folder, so the two sides meet only there. A
 * post goes from the child's PostMessage into the window's mailbox socket, and enters the parent's
 * queue while the parent peeks. The child reports by exit status, because a gtest failure recorded
 * in it would not reach the parent's results.
 */
#include "platform/child_process.h"
#include "platform/headless/headless_backend.h"
#include "platform/instance.h"
#include "platform/mailbox.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/window.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

using headless::HeadlessBackend;
using headless::HeadlessPlatform;

TEST(InstanceLock, OneHolderAtATimeAndFreedWithItsHolder) {
    HeadlessPlatform platform;
    // The result is kept in a variable because it carries the lock; letting it go would free the
    // name before the next request.
    auto first = CreateInstanceLock("Quorra Tallisk");
    ASSERT_EQ(first.status, InstanceLock::Status::Acquired) << first.error;
    // Both requests come from one process, so the lock has to exclude by holder. A POSIX record
    // lock, which only tells processes apart, would grant this one.
    EXPECT_EQ(CreateInstanceLock("Quorra Tallisk").status, InstanceLock::Status::HeldElsewhere);
    // This result is a temporary, so its lock is gone again at the end of the statement.
    EXPECT_EQ(CreateInstanceLock("Another Title").status, InstanceLock::Status::Acquired);
    first.lock.reset();
    EXPECT_EQ(CreateInstanceLock("Quorra Tallisk").status, InstanceLock::Status::Acquired);
}

TEST(InstanceLock, AnUnusableRuntimeFolderGivesAClearError) {
    HeadlessPlatform platform;
    const std::string file = platform.runtimeFolder() + "/plain-file";
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // cases use it.
    std::ofstream(file) << "x";
    struct Case {
        std::string folder;
        std::string says;
    };
    // Three different failures: a folder cannot be made beneath a plain file, a plain file is
    // there but is no folder, and an empty name means no folder was given. Each needs its own
    // wording so the user can tell them apart.
    for (const Case& c : {Case{file + "/brel", "cannot make the runtime folder"},
                          Case{file, "is not a folder"}, Case{"", "not set"}}) {
        const auto result = InstanceLock::acquire(c.folder, "Quorra Tallisk");
        EXPECT_EQ(result.status, InstanceLock::Status::Failed) << c.folder;
        EXPECT_EQ(result.lock, nullptr);
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
    // The mailbox needs the same folder, so it must name the same cause as the lock does.
    std::string error;
    EXPECT_EQ(WindowMailbox::open(file + "/brel", "TVFLauncher", error), nullptr);
    EXPECT_NE(error.find("cannot make the runtime folder"), std::string::npos) << error;
}

// Sets the process's umask for the life of the object.
class ScopedUmask {
public:
    // umask() sets the new mask and returns the old one, so this one call both applies and saves.
    explicit ScopedUmask(mode_t mask) : m_previous(umask(mask)) {}
    ~ScopedUmask() { umask(m_previous); }
    // A copy would restore the mask a second time, possibly while the first object still needs its
    // own.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_previous;
};

// Gives the permission bits of the path itself, without following a link. On failure it gives
// 07777, which neither equals 0700 nor has its group and other bits clear, so a missing path fails
// the checks below instead of passing them.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

TEST(InstanceLock, OnlyAFolderClosedToOtherUsersIsTrusted) {
    HeadlessPlatform platform;
    const std::string folder = platform.runtimeFolder() + "/shared";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    struct Case {
        mode_t mode;
        bool trusted;
    };
    // A single bit for group or others is enough to refuse: 0710 and 0701 grant no more than
    // passing through. The closed mode comes last, which shows that the earlier refusals of the
    // same folder are not remembered.
    for (const Case& c : {Case{0755, false}, Case{0750, false}, Case{0701, false},
                          Case{0710, false}, Case{0700, true}}) {
        // chmod sets the bits exactly, while the mode given to mkdir is cut down by the umask.
        ASSERT_EQ(chmod(folder.c_str(), c.mode), 0);
        const std::string problem = PrepareRuntimeFolder(folder);
        EXPECT_EQ(problem.empty(), c.trusted) << std::oct << c.mode << ": " << problem;
        if (!c.trusted) {
            EXPECT_NE(problem.find("open to other users"), std::string::npos) << problem;
            std::string error;
            EXPECT_EQ(WindowMailbox::open(folder, "Quorra Tallisk", error), nullptr);
        }
    }
}

TEST(InstanceLock, TheFolderAndSocketsArePrivateWhateverTheUmask) {
    HeadlessPlatform platform;
    // A strict mask would hide a careless mode: 0777 under umask 077 becomes 0700. With mask 0
    // nothing is taken away, so the private bits must come from the code under test.
    const ScopedUmask open(0);
    const std::string folder = platform.runtimeFolder() + "/made/brel";
    ASSERT_EQ(PrepareRuntimeFolder(folder), "");
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(platform.runtimeFolder() + "/made"), 0700u) << "its missing parent too";
    std::string error;
    const auto mailbox = WindowMailbox::open(folder, "Quorra Tallisk", error);
    ASSERT_NE(mailbox, nullptr) << error;
    // Only the bits of group and others are compared; the owner's bits are left open.
    EXPECT_EQ(modeOf(MailboxPath(folder, "Quorra Tallisk")) & 077, 0u);
}

TEST(InstanceLock, NamesBecomeSafeFileNames) {
    EXPECT_EQ(EncodeNameForFile("Quorra Tallisk"), "Quorra%20Tallisk");
    // The first dot is escaped and the second is kept, so the name can be neither hidden nor a
    // step to the parent folder, and an escaped slash cannot lead into another folder.
    EXPECT_EQ(EncodeNameForFile("../x/y"), "%2E.%2Fx%2Fy");
    EXPECT_EQ(EncodeNameForFile("TVFLauncher"), "TVFLauncher");
}

// What a second copy of the game does when it starts: it sees the lock, finds the running copy's
// window and the launcher's by title, posts to them and brings the game forward.
int runSecondCopy(const std::string& folder) {
    // The fork also copied the parent's backend. Installing a fresh one that shares only the
    // folder makes this process find the windows as a separate program would.
    HeadlessBackend backend;
    backend.setRuntimeFolder(folder);
    ScopedBackend installed(backend);
    // The codes 10, 11 and 12 tell the parent which step failed, and 0 means that all of them
    // passed.
    if (CreateInstanceLock("Quorra Tallisk").status != InstanceLock::Status::HeldElsewhere) {
        return 10;
    }
    // Titles are found without regard to case, as Windows finds them.
    const WindowHandle game = FindWindow("QUORRA tallisk");
    const WindowHandle launcher = FindWindow("tvfLAUNCHER");
    if (!game || !launcher || FindWindow("Nobody Here")) {
        return 11;
    }
    // The order matters, since the parent expects the game's message first. The negative lParam
    // shows that the sign survives the trip between processes.
    if (!SetForegroundWindow(game) || !PostMessage(game, WM_USER + 5, 7, -9) ||
        !PostMessage(launcher, WM_COMMAND, 666, 0)) {
        return 12;
    }
    return 0;
}

TEST(OtherPrograms, ASecondCopySeesTheLockAndReachesTheFirstCopysWindows) {
    HeadlessPlatform platform;
    const auto lock = CreateInstanceLock("Quorra Tallisk");
    ASSERT_EQ(lock.status, InstanceLock::Status::Acquired);
    WindowParams params;
    params.visibility = Visibility::Shown;
    params.reachable = Reachable::ByTitle;
    params.title = "Quorra Tallisk";
    const WindowHandle game = CreateWindow(params);
    params.title = "TVFLauncher";
    const WindowHandle launcher = CreateWindow(params);
    // Showing a window leaves it needing paint. Validating both keeps paint messages out of the
    // queue, which must later give exactly the two posts.
    ValidateRect(game, nullptr);
    ValidateRect(launcher, nullptr);
    EXPECT_EQ(FindWindow("quorra TALLISK"), game);

    const pid_t child = fork();
    if (child == 0) {
        // _exit ends the child here without running exit handlers. Returning instead would let the
        // child go on through the rest of the tests.
        _exit(runSecondCopy(platform.runtimeFolder()));
    }
    int status = 0;
    // Once the child has ended, both posts have been sent, so the drain below needs no deadline.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    std::vector<Message> got;
    Message message;
    // The loop ends only when two looks in a row find nothing, so one empty look does not cut the
    // drain short.
    while (PeekMessage(message, kNoWindow, 0, 0, Peek::Remove) ||
           PeekMessage(message, kNoWindow, 0, 0, Peek::Remove)) {
        got.push_back(message);
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].window, game);
    EXPECT_EQ(got[0].message, WM_USER + 5);
    EXPECT_EQ(got[0].wParam, 7u);
    EXPECT_EQ(got[0].lParam, -9);
    EXPECT_EQ(got[1].window, launcher);
    EXPECT_EQ(got[1].message, WM_COMMAND);
    EXPECT_EQ(got[1].wParam, 666u);
    // The request to come forward crosses over too, and only the game was named in it.
    EXPECT_EQ(platform->raised(), std::vector<WindowHandle>{game});
}

TEST(OtherPrograms, AMailboxLeftByADeadProgramIsTakenOverAndALiveOneIsNot) {
    HeadlessPlatform platform;
    const std::string folder = platform.runtimeFolder();
    const std::string path = MailboxPath(folder, "TVFLauncher");
    {
        // A bound socket whose owner is gone leaves its file behind.
        const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy() adds no terminating zero; the zeroed address supplies it.
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        close(fd);
    }
    // The socket file exists here, so its presence alone must not count as somebody listening.
    EXPECT_FALSE(MailboxListening(folder, "TVFLauncher"));
    std::string error;
    auto mailbox = WindowMailbox::open(folder, "TVFLauncher", error);
    ASSERT_NE(mailbox, nullptr) << error;
    EXPECT_TRUE(MailboxListening(folder, "TVFLauncher"));
    // The refused open must also leave the first mailbox working, as the request sent below still
    // has to arrive there.
    EXPECT_EQ(WindowMailbox::open(folder, "TVFLauncher", error), nullptr);
    EXPECT_NE(error.find("already listens"), std::string::npos) << error;

    // Anything that is not a whole request is dropped.
    const int sender = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(connect(sender, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // A datagram socket keeps each send apart, so these nine bytes cannot run into the whole
    // request that follows, and dropping them loses nothing else.
    ASSERT_EQ(send(sender, "BRWMshort", 9, 0), 9);
    close(sender);
    ASSERT_TRUE(SendToMailbox(folder, "TVFLauncher", MailboxRequest{WM_COMMAND, 666, 0}));
    const auto requests = mailbox->receive();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].message, WM_COMMAND);
    EXPECT_EQ(requests[0].wParam, 666u);

    mailbox.reset();
    EXPECT_FALSE(SendToMailbox(folder, "TVFLauncher", MailboxRequest{WM_COMMAND, 666, 0}));
}

// Takes messages from the queue until `count` have come or a few seconds have passed.
std::size_t takeMessagesFromOtherPrograms(std::size_t count, WindowHandle window) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::size_t got = 0;
    Message message;
    while (got < count && std::chrono::steady_clock::now() < giveUp) {
        // The number in wParam must equal the count so far, which checks order and loss together.
        // If 1 went missing, 2 would not match a count of 1, and the count would stay there until
        // the deadline.
        if (PeekMessage(message, kNoWindow, 0, 0, Peek::Remove) && message.window == window &&
            message.wParam == got) {
            ++got;
        }
    }
    return got;
}

TEST(OtherPrograms, ABurstUpToTheQueueLimitArrivesWholeAndInOrder) {
    HeadlessPlatform platform;
    WindowParams params;
    params.reachable = Reachable::ByTitle;
    params.title = "TVFLauncher";
    const WindowHandle launcher = CreateWindow(params);
    const std::string folder = platform.runtimeFolder();
    const pid_t sender = brel_test::startChild([&] {
        HeadlessBackend backend;
        backend.setRuntimeFolder(folder);
        ScopedBackend installed(backend);
        const WindowHandle found = FindWindow("TVFLauncher");
        for (std::size_t i = 0; i < kMaxQueuedMessages; ++i) {
            if (!PostMessage(found, WM_COMMAND, i, 0)) {
                return 1;
            }
        }
        return 0;
    });
    // The messages are taken before the child is waited for, so that the sender's socket is
    // drained while it is still posting.
    EXPECT_EQ(takeMessagesFromOtherPrograms(kMaxQueuedMessages, launcher), kMaxQueuedMessages);
    EXPECT_EQ(brel_test::waitChild(sender), 0) << "every post answered success";
}

TEST(OtherPrograms, APostTheFullQueueCannotTakeIsNeverAnsweredSuccess) {
    HeadlessPlatform platform;
    WindowParams params;
    params.reachable = Reachable::ByTitle;
    params.title = "TVFLauncher";
    const WindowHandle launcher = CreateWindow(params);
    // Five free places make the queue fill early in the burst. The local posts use another message
    // number, so they cannot be counted as the child's.
    constexpr std::size_t kRoom = 5;
    constexpr std::uint32_t kLocal = WM_USER + 1;
    for (std::size_t i = 0; i < kMaxQueuedMessages - kRoom; ++i) {
        ASSERT_TRUE(PostMessage(launcher, kLocal, i, 0));
    }
    const std::string folder = platform.runtimeFolder();
    // An exit status carries only eight bits, so the burst must stay below 256 for the count to
    // come back whole.
    constexpr std::size_t kBurst = 50;
    // The sender's exit status is the number of posts answered success, up to the first refusal.
    const pid_t sender = brel_test::startChild([&] {
        HeadlessBackend backend;
        backend.setRuntimeFolder(folder);
        ScopedBackend installed(backend);
        const WindowHandle found = FindWindow("TVFLauncher");
        int answeredSuccess = 0;
        for (std::size_t i = 0; i < kBurst && PostMessage(found, WM_COMMAND, i, 0); ++i) {
            ++answeredSuccess;
        }
        return answeredSuccess;
    });
    // Take in what arrives, without making room, until the sender is done.
    int status = 0;
    Message message;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::waitpid(sender, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < giveUp) {
        // No queued message has this number and the mode is Keep, so the peek frees no place, yet
        // it still lets the platform read its mailbox.
        PeekMessage(message, kNoWindow, WM_USER + 100, WM_USER + 100, Peek::Keep);
    }
    ASSERT_TRUE(WIFEXITED(status));
    const auto answeredSuccess = static_cast<std::size_t>(WEXITSTATUS(status));
    EXPECT_LT(answeredSuccess, kBurst) << "the full queue refused some";

    // Emptying the queue makes room for what still waits in the mailbox.
    std::size_t arrived = 0;
    // Empty looks are counted in total, not in a row, so the loop ends. The local messages are
    // taken out uncounted, and a command out of order leaves the total short.
    for (int emptyLooks = 0; emptyLooks < 100;) {
        if (!PeekMessage(message, kNoWindow, 0, 0, Peek::Remove)) {
            ++emptyLooks;
        } else if (message.message == WM_COMMAND && message.wParam == arrived) {
            ++arrived;
        }
    }
    EXPECT_EQ(arrived, answeredSuccess) << "every post answered success arrives, in order";
}

TEST(OtherPrograms, AMailboxReadTakesABoundedNumberOfRequests) {
    HeadlessPlatform platform;
    const std::string folder = platform.runtimeFolder();
    std::string error;
    // The mailbox is opened before the child starts, so the first send already has a listener.
    auto mailbox = WindowMailbox::open(folder, "TVFLauncher", error);
    ASSERT_NE(mailbox, nullptr) << error;
    constexpr std::size_t kFlood = 2000;
    const pid_t sender = brel_test::startChild([&] {
        for (std::size_t i = 0; i < kFlood; ++i) {
            if (!SendToMailbox(folder, "TVFLauncher", MailboxRequest{WM_COMMAND, i, 0})) {
                return 1;
            }
        }
        return 0;
    });
    std::size_t got = 0;
    std::size_t largest = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Reading goes on while the child sends. An empty read adds nothing and is tried again until
    // all 2000 have come or time is up.
    while (got < kFlood && std::chrono::steady_clock::now() < giveUp) {
        const std::size_t read = mailbox->receive().size();
        largest = std::max(largest, read);
        got += read;
    }
    EXPECT_EQ(brel_test::waitChild(sender), 0);
    EXPECT_EQ(got, kFlood);
    EXPECT_LE(largest, WindowMailbox::kMaxRequestsPerReceive);
}

TEST(OtherPrograms, ATitleTooLongForASocketNameIsNotReachable) {
    HeadlessPlatform platform;
    // A Unix socket address holds 108 bytes of path on Linux, so 200 letters do not fit even
    // before the folder is added. The empty path stands for a title without a mailbox.
    const std::string title(200, 'T');
    EXPECT_EQ(MailboxPath(platform.runtimeFolder(), title), "");
    std::string error;
    EXPECT_EQ(WindowMailbox::open(platform.runtimeFolder(), title, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FindWindow(title), kNoWindow);
}

} // namespace
} // namespace platform

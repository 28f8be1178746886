#include "platform/headless/headless_backend.h"
#include "platform/instance.h"
#include "platform/mailbox.h"
#include "platform/messages.h"
#include "platform/window.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

using headless::HeadlessBackend;
using headless::HeadlessPlatform;

TEST(InstanceLock, OneHolderAtATimeAndFreedWithItsHolder) {
    HeadlessPlatform platform;
    auto first = CreateInstanceLock("Quorra Tallisk");
    ASSERT_EQ(first.status, InstanceLock::Status::Acquired) << first.error;
    EXPECT_EQ(CreateInstanceLock("Quorra Tallisk").status, InstanceLock::Status::HeldElsewhere);
    EXPECT_EQ(CreateInstanceLock("Another Title").status, InstanceLock::Status::Acquired);
    first.lock.reset();
    EXPECT_EQ(CreateInstanceLock("Quorra Tallisk").status, InstanceLock::Status::Acquired);
}

TEST(InstanceLock, AnUnusableRuntimeFolderGivesAClearError) {
    HeadlessPlatform platform;
    const std::string file = platform.runtimeFolder() + "/plain-file";
    std::ofstream(file) << "x";
    struct Case {
        std::string folder;
        std::string says;
    };
    for (const Case& c : {Case{file + "/brel", "cannot make the runtime folder"},
                          Case{file, "is not a folder"}, Case{"", "not set"}}) {
        const auto result = InstanceLock::acquire(c.folder, "Quorra Tallisk");
        EXPECT_EQ(result.status, InstanceLock::Status::Failed) << c.folder;
        EXPECT_EQ(result.lock, nullptr);
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
    std::string error;
    EXPECT_EQ(WindowMailbox::open(file + "/brel", "TVFLauncher", error), nullptr);
    EXPECT_NE(error.find("cannot make the runtime folder"), std::string::npos) << error;
}

TEST(InstanceLock, NamesBecomeSafeFileNames) {
    EXPECT_EQ(EncodeNameForFile("Quorra Tallisk"), "Quorra%20Tallisk");
    EXPECT_EQ(EncodeNameForFile("../x/y"), "%2E.%2Fx%2Fy");
    EXPECT_EQ(EncodeNameForFile("TVFLauncher"), "TVFLauncher");
}

// What a second copy of the game does when it starts: it sees the lock, finds the running copy's
// window and the launcher's by title, posts to them and brings the game forward.
int runSecondCopy(const std::string& folder) {
    HeadlessBackend backend;
    backend.setRuntimeFolder(folder);
    ScopedBackend installed(backend);
    if (CreateInstanceLock("Quorra Tallisk").status != InstanceLock::Status::HeldElsewhere) {
        return 10;
    }
    // Titles are found without regard to case, as Windows finds them.
    const WindowHandle game = FindWindow("QUORRA tallisk");
    const WindowHandle launcher = FindWindow("tvfLAUNCHER");
    if (!game || !launcher || FindWindow("Nobody Here")) {
        return 11;
    }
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
    ValidateRect(game, nullptr);
    ValidateRect(launcher, nullptr);
    EXPECT_EQ(FindWindow("quorra TALLISK"), game);

    const pid_t child = fork();
    if (child == 0) {
        _exit(runSecondCopy(platform.runtimeFolder()));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    std::vector<Message> got;
    Message message;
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
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        close(fd);
    }
    EXPECT_FALSE(MailboxListening(folder, "TVFLauncher"));
    std::string error;
    auto mailbox = WindowMailbox::open(folder, "TVFLauncher", error);
    ASSERT_NE(mailbox, nullptr) << error;
    EXPECT_TRUE(MailboxListening(folder, "TVFLauncher"));
    EXPECT_EQ(WindowMailbox::open(folder, "TVFLauncher", error), nullptr);
    EXPECT_NE(error.find("already listens"), std::string::npos) << error;

    // Anything that is not a whole request is dropped.
    const int sender = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(connect(sender, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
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

TEST(OtherPrograms, ATitleTooLongForASocketNameIsNotReachable) {
    HeadlessPlatform platform;
    const std::string title(200, 'T');
    EXPECT_EQ(MailboxPath(platform.runtimeFolder(), title), "");
    std::string error;
    EXPECT_EQ(WindowMailbox::open(platform.runtimeFolder(), title, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FindWindow(title), kNoWindow);
}

} // namespace
} // namespace platform

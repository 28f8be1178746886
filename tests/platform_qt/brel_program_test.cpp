/*
 * Starts the built program as a child process and controls it from outside through its mailbox in
 * a temporary folder. The environment is set before the start because the child inherits it. Once
 * the mailbox listens, the test sends WM_CLOSE and expects exit code 0 and a mailbox that has gone
 * quiet.
 */
#include "platform/mailbox.h"
#include "platform/messages.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

using namespace std::chrono_literals;

// Waits up to `limit` for the child to end; gives its wait status, or -1 when it did not end.
int waitFor(pid_t child, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // WNOHANG makes waitpid return 0 at once while the child runs, so the deadline is kept
        // here.
        if (waitpid(child, &status, WNOHANG) == child) {
            return status;
        }
        std::this_thread::sleep_for(20ms);
    }
    return -1;
}

TEST(BrelProgram, RunsUntilItsWindowIsClosed) {
    std::string folder = (std::filesystem::temp_directory_path() / "brel-run-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    setenv("BREL_RUNTIME_DIR", folder.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    char program[] = BREL_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program, nullptr, nullptr, argv, environ), 0);

    bool listening = false;
    // 500 tries with 20 ms between them give the program about 10 s to start.
    for (int tries = 0; tries < 500 && !listening; ++tries) {
        listening = MailboxListening(folder, "Quorra Tallisk");
        if (!listening) {
            std::this_thread::sleep_for(20ms);
        }
    }
    EXPECT_TRUE(listening);
    EXPECT_TRUE(SendToMailbox(folder, "Quorra Tallisk", MailboxRequest{WM_CLOSE, 0, 0}));

    int status = waitFor(child, 20s);
    if (status == -1) {
        // A child that hangs is killed and then reaped, so that it does not outlive the test.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "brel did not end after WM_CLOSE";
    } else {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_FALSE(MailboxListening(folder, "Quorra Tallisk"));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace platform

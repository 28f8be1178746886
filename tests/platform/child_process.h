// Test fixture pieces for work done at the same time by other processes: a forked child and
// a one-way signal between processes.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brel_test {

// Runs body in a forked child process, which ends with body's answer as its exit status and
// never returns into the test. Answers the child's pid.
template <typename Body> pid_t startChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(body());
    }
    return pid;
}

// Waits for the child; answers its exit status, or -1 when it did not exit normally.
inline int waitChild(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A signal one process gives and another waits for, over a pipe made before the fork.
class Signal {
public:
    Signal() {
        if (::pipe(m_fds) != 0) {
            m_fds[0] = m_fds[1] = -1;
        }
    }
    ~Signal() {
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void give() {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_fds[1], &byte, 1);
    }
    // True once given; false when the pipe failed.
    bool wait() {
        char byte = 0;
        return ::read(m_fds[0], &byte, 1) == 1;
    }

private:
    int m_fds[2];
};

} // namespace brel_test

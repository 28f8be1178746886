// A private desktop for the launcher's tests: XDG folders under a temporary root whose only
// application is the recorder (tests/launcher/recorder.c), a BREL_HOME for the path mapper,
// and the shared MIME database of the system for content types. It must be set up before
// the first GIO call of the process, since GIO reads the XDG variables once.
#pragma once

#include "platform/temp_home.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace brel_test {

class XdgDesktop {
public:
    // recorder: the recorder program; it opens text, HTML and the web and mail schemes.
    // PNG pictures go to an entry whose program is an executable file that cannot be run,
    // GIF pictures to one whose program does not exist.
    explicit XdgDesktop(const std::filesystem::path& recorder) {
        const std::filesystem::path root = m_home.root();
        const std::filesystem::path apps = root / "data" / "applications";
        writeFile(apps / "recorder.desktop",
                  "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + recorder.string() +
                      " %U\nMimeType=text/plain;text/html;x-scheme-handler/https;"
                      "x-scheme-handler/http;x-scheme-handler/mailto;\n");
        const std::filesystem::path broken = root / "broken-viewer";
        writeFile(broken, std::string("\x01\x02\x03\x04", 4));
        std::filesystem::permissions(broken, std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
        writeFile(apps / "broken.desktop", "[Desktop Entry]\nType=Application\nName=Broken\nExec=" +
                                               broken.string() + " %f\nMimeType=image/png;\n");
        writeFile(apps / "missing.desktop",
                  "[Desktop Entry]\nType=Application\nName=Missing\n"
                  "Exec=/nonexistent/viewer %f\nMimeType=image/gif;\n");
        writeFile(root / "config" / "mimeapps.list",
                  "[Default Applications]\ntext/plain=recorder.desktop\n"
                  "text/html=recorder.desktop\nx-scheme-handler/https=recorder.desktop\n"
                  "x-scheme-handler/http=recorder.desktop\n"
                  "x-scheme-handler/mailto=recorder.desktop\nimage/png=broken.desktop\n"
                  "image/gif=missing.desktop\n");
        std::filesystem::create_directories(root / "system");
        std::filesystem::create_symlink("/usr/share/mime", root / "system" / "mime");
        std::filesystem::create_directories(root / "work");
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (root / "system").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root / "system").c_str(), 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        ::setenv("GIO_USE_VFS", "local", 1);
        ::unsetenv("XDG_CURRENT_DESKTOP");
        // Anything a shell would make of a name ("$(touch x)") would land here.
        if (::chdir((root / "work").c_str()) != 0) {
            ADD_FAILURE() << "cannot enter " << root / "work";
        }
    }

    const std::filesystem::path& root() const { return m_home.root(); }
    // Where the documents of a test live (a native folder).
    std::filesystem::path docs() const { return m_home.root() / "docs"; }
    // The native folder behind drive C:.
    std::filesystem::path driveC() const { return m_home.home() / "program"; }
    std::filesystem::path work() const { return m_home.root() / "work"; }

private:
    TempHome m_home;
};

// Sets up one XdgDesktop for a whole test program, before its first test:
//   testing::AddGlobalTestEnvironment(new XdgDesktopEnvironment(recorder));
class XdgDesktopEnvironment : public testing::Environment {
public:
    explicit XdgDesktopEnvironment(std::filesystem::path recorder)
        : m_recorder(std::move(recorder)) {}
    void SetUp() override { desktop() = std::make_unique<XdgDesktop>(m_recorder); }
    void TearDown() override { desktop().reset(); }

    // The desktop while the tests run.
    static XdgDesktop& get() { return *desktop(); }

private:
    static std::unique_ptr<XdgDesktop>& desktop() {
        static std::unique_ptr<XdgDesktop> instance;
        return instance;
    }
    std::filesystem::path m_recorder;
};

// What the recorder wrote.
struct Record {
    std::vector<std::string> argv;
    std::string cwd;
    int ppid{0};
    std::string fds;
};

// Points the recorder at a new record file, and reads it back.
class RecordFile {
public:
    explicit RecordFile(std::filesystem::path file) : m_file(std::move(file)) {
        std::filesystem::remove(m_file);
        ::setenv("VRNL_RECORD", m_file.c_str(), 1);
    }

    // The record, once the recorder has written it (within a few seconds), or nullopt.
    std::optional<Record> wait(std::chrono::milliseconds patience = std::chrono::seconds(10)) const {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (!std::filesystem::exists(m_file)) {
            if (std::chrono::steady_clock::now() > until) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return parse(readFile(m_file));
    }

private:
    static Record parse(const std::string& text) {
        Record record;
        const std::size_t argsEnd = text.rfind('\0') + 1;
        for (std::size_t at = 0; at < argsEnd;) {
            const std::size_t end = text.find('\0', at);
            record.argv.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        const auto field = [&](const std::string& key) {
            const std::size_t at = text.find("\n" + key + "=", argsEnd - 1);
            if (at == std::string::npos) {
                return std::string();
            }
            const std::size_t from = at + key.size() + 2;
            return text.substr(from, text.find('\n', from) - from);
        };
        record.cwd = field("cwd");
        record.ppid = std::atoi(field("ppid").c_str());
        record.fds = field("fds");
        return record;
    }

    std::filesystem::path m_file;
};

} // namespace brel_test

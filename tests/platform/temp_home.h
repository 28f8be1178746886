// Test fixture pieces: a fresh $BREL_HOME per test, and small file helpers.
#pragma once

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>

namespace brel_test {

// Points BREL_HOME at a new empty folder for the lifetime of the object and removes it
// afterwards, restoring the previous value.
class TempHome {
public:
    TempHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brel-test-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        if (const char* old = std::getenv("BREL_HOME")) {
            m_previous = old;
        }
        ::setenv("BREL_HOME", (m_root / "home").c_str(), 1);
    }
    ~TempHome() {
        if (m_previous) {
            ::setenv("BREL_HOME", m_previous->c_str(), 1);
        } else {
            ::unsetenv("BREL_HOME");
        }
        std::error_code ec;
        std::filesystem::permissions(m_root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_root, ec);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    // A scratch folder beside the home folder, for files outside the machine.
    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path home() const { return m_root / "home"; }

private:
    std::filesystem::path m_root;
    std::optional<std::string> m_previous;
};

// While alive, writes beyond `bytes` into any file fail with EFBIG, as they would on a full
// disk: the way tests break a write half-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit m_old {};
    void (*m_oldHandler)(int){nullptr};
};

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace brel_test

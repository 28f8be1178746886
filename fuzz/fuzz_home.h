// A private $BREL_HOME for a fuzz target, made once per process in `base` (the temporary
// folder unless given), with a drive N: whose folder the target fills afresh for every input.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace brel_fuzz {

class FuzzHome {
public:
    explicit FuzzHome(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = (base / "brel-fuzz-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        ::setenv("BREL_HOME", (m_root / "home").c_str(), 1);
        Write(m_root / "home" / "drives.ini",
              "[Drives]\nCurrent=N\nN=remote," + Drive().string() + "\n");
    }
    ~FuzzHome() {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    // The native folder of drive N:.
    std::filesystem::path Drive() const { return m_root / "n"; }
    // Empties drive N:.
    void Clear() const {
        std::error_code ec;
        std::filesystem::remove_all(Drive(), ec);
        std::filesystem::create_directories(Drive(), ec);
    }
    static void Write(const std::filesystem::path& path, std::string_view bytes) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path m_root;
};

} // namespace brel_fuzz

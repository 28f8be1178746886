// Resource-file fixtures for tests and benchmarks: a temporary folder that the files are
// written into, made with the builder library.
#pragma once

#include "tools/res_file_writer.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

class ResFixtureFolder {
public:
    ResFixtureFolder() {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("brel_res_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ResFixtureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ResFixtureFolder(const ResFixtureFolder&) = delete;
    ResFixtureFolder& operator=(const ResFixtureFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // Writes bytes to a file in the folder; answers its full path.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::filesystem::path file = m_path / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

    std::string Write(const std::string& name, const resbuild::ResFileWriter& writer) const {
        return Write(name, writer.Image());
    }

private:
    std::filesystem::path m_path;
};

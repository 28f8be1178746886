// Chunk-file tests: a headless platform, a scratch folder per test and a host whose folders,
// string lists and pictures the test controls.
#pragma once

#include "kit/fake_rsrc_host.h"
#include "kit/rsrc_file.h"
#include "platform/headless/headless_backend.h"
#include "platform/temp_home.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brel_test {

class RsrcTest : public ::testing::Test {
protected:
    RsrcTest() {
        const auto root = m_home.root();
        std::filesystem::create_directories(root / "user");
        std::filesystem::create_directories(root / "program");
        host.userFolder = (root / "user").string();
        host.programFolder = (root / "program").string() + "/";
    }

    // The shapes lab's module file in the user's folder.
    std::filesystem::path userFile() const { return m_home.root() / "user" / "Mod3000.rsc"; }
    std::unique_ptr<CRsrcFile> open(bool readOnly = false) {
        return std::make_unique<CRsrcFile>(host, 3000, nullptr, RsrcFolder::User, 0, readOnly);
    }
    std::string bytes() const { return readFile(userFile()); }
    const std::vector<platform::headless::RecordedBox>& boxes() { return m_platform->boxes(); }
    const std::filesystem::path& root() const { return m_home.root(); }

    FakeRsrcHost host;

private:
    TempHome m_home;
    platform::headless::HeadlessPlatform m_platform;
};

inline std::vector<std::uint8_t> Filled(std::size_t size, std::uint8_t value) {
    return std::vector<std::uint8_t>(size, value);
}

// Every chunk of a file as (type, id) -> bytes, read through a fresh object.
inline std::map<std::pair<std::uint32_t, std::int16_t>, std::vector<std::uint8_t>>
ChunksOf(CRsrcFile& file) {
    std::map<std::pair<std::uint32_t, std::int16_t>, std::vector<std::uint8_t>> chunks;
    const std::vector<RsrcEntry> entries(file.Entries().begin(), file.Entries().end());
    for (const RsrcEntry& entry : entries) {
        std::vector<std::uint8_t> data(entry.size);
        file.ReadResource(data.data(), static_cast<std::int32_t>(data.size()), entry.type,
                          entry.id);
        chunks[{entry.type, entry.id}] = data;
    }
    return chunks;
}

} // namespace brel_test

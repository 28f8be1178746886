// The program on the headless back end with our built module files, where the hub's file also
// gets small stand-in pictures and sounds for any of the hub's items the build does not hold
// yet, so every character, sign and button of the hub and the name picker can be clicked and
// heard. Helpers run the program, click anims and find what the hub shows.
#pragma once

#include "engine/game_calls.h"
#include "media/anim.h"
#include "platform/file.h"
#include "platform/little_endian.h"
#include "platform/registry.h"
#include "resources/res_mgr.h"
#include "shell/hub.h"
#include "shell/module_records.h"
#include "shell/name_picker.h"
#include "program_fixture.h"
#include "tools/res_file_writer.h"
#include "tools/sound_items.h"
#include "tools/sprite_items.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace shelltest {

namespace fs = std::filesystem;

inline std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every item of a resource file into a writer, but those keep (when given) turns away.
using ItemFilter = std::function<bool(const std::string& tag, std::uint16_t id)>;
inline bool CopyItems(const fs::path& file, resbuild::ResFileWriter& writer,
                      const ItemFilter& keep = {}) {
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    const auto header = DecodeResHeader(bytes, bytes.size());
    if (!header) {
        return false;
    }
    const auto entries = DecodeResDirectory(
        std::span<const std::uint8_t>(bytes).subspan(header->directoryOffset), bytes.size(),
        nullptr);
    if (!entries) {
        return false;
    }
    for (const ResEntry& entry : *entries) {
        std::string tag;
        for (int shift = 16; shift >= 0; shift -= 8) {
            tag += static_cast<char>((entry.type >> shift) & 0xFF);
        }
        if (keep && !keep(tag, static_cast<std::uint16_t>(entry.id))) {
            continue;
        }
        const auto begin = bytes.begin() + entry.offset;
        if (!writer.Add(tag, static_cast<std::uint16_t>(entry.id),
                        std::vector<std::uint8_t>(begin, begin + entry.size), entry.flags)) {
            return false;
        }
    }
    return true;
}

// The hub's pictures and sounds (ids relative to module 1) that the stand-ins cover.
inline std::vector<std::int16_t> HubPictureIds() {
    std::vector<std::int16_t> ids = {10, 11, 12, 13, 14, 543, 544};
    for (std::int16_t id = 141; id <= 151; ++id) {
        ids.push_back(id);
    }
    for (std::int16_t id = 200; id <= 277; ++id) {
        ids.push_back(id);
    }
    for (std::int16_t id = 600; id <= 612; ++id) {
        ids.push_back(id);
    }
    return ids;
}

inline const std::vector<std::int16_t> kHubSounds = {110, 111, 200, 300, 400, 500, 120, 122, 123};

class HubFixture : public ProgramFixture {
protected:
    HubFixture() {
        const fs::path data = m_home.home() / "data";
        fs::create_directories(data);
        for (int module : {0, 2, 3, 4, 5}) {
            const std::string name = "Brel" + std::to_string(module) + ".res";
            fs::copy_file(fs::path(BREL_BUILD_DIR) / name, data / name);
        }
        fs::copy_file(fs::path(BREL_BUILD_DIR) / "VRNLFNT1.FON", data / "VRNLFNT1.FON");
        resbuild::ResFileWriter hub;
        EXPECT_TRUE(CopyItems(fs::path(BREL_BUILD_DIR) / "Brel1.res", hub));
        AddStandIns(hub);
        std::string error;
        EXPECT_TRUE(hub.Save(data / "Brel1.res", &error)) << error;
        auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                                 "Software\\Vornel\\Quorra Tallisk\\1.15");
        key->setString("Resource Path", data.string());
    }

    // A 24 x 24 square for each missing picture, hot point at its top-left corner, and a tenth
    // of a second of tone for each missing sound.
    static void AddStandIns(resbuild::ResFileWriter& hub) {
        for (const std::int16_t id : HubPictureIds()) {
            const auto full = static_cast<std::uint16_t>(1000 + id);
            if (hub.Find("SPR", full) == nullptr) {
                const std::vector<std::uint8_t> rows(24 * 24,
                                                     static_cast<std::uint8_t>(20 + id % 200));
                EXPECT_TRUE(hub.Add("SPR", full,
                                    resbuild::SprItemBytes(24, 24, rows, resbuild::SprPacking::Plain)));
            }
        }
        for (const std::int16_t id : kHubSounds) {
            const auto full = static_cast<std::uint16_t>(1000 + id);
            if (hub.Find("SND", full) == nullptr) {
                std::vector<std::uint8_t> samples(1102);
                for (std::size_t i = 0; i < samples.size(); ++i) {
                    samples[i] = (i / 10) % 2 == 0 ? 96 : 160;
                }
                EXPECT_TRUE(hub.Add("SND", full, resbuild::SndItemBytes(samples)));
            }
        }
    }

    // Starts and runs a little, leaving whatever the hub shows (the name picker, once the opening
    // has played) to the test.
    void Start() {
        ASSERT_TRUE(m_app.InitInstance(m_title));
        m_running = true;
        RunFor(300);
    }

    platform::WindowHandle View() { return platform::GetFocus(); }

    // The point of what the anim shows (an opaque pixel of its picture) nearest its centre, in
    // the view, where other pictures are least likely to cover it.
    static platform::Point PointOn(const CZebAnim* anim) {
        const RECT r = anim->PictureRect();
        const std::int32_t cx = (r.left + r.right) / 2;
        const std::int32_t cy = (r.top + r.bottom) / 2;
        platform::Point best{-1, -1};
        std::int64_t bestDistance = -1;
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            for (std::int32_t x = r.left; x < r.right; ++x) {
                const std::int64_t d = std::int64_t{x - cx} * (x - cx) + std::int64_t{y - cy} * (y - cy);
                if ((bestDistance < 0 || d < bestDistance) && anim->HitTest(POINT{x, y}, true)) {
                    best = {x, y};
                    bestDistance = d;
                }
            }
        }
        EXPECT_GE(bestDistance, 0) << "the anim shows nothing";
        return best;
    }
    void Click(const CZebAnim* anim, std::uint32_t ms = 500) {
        m_platform->click(View(), PointOn(anim));
        RunFor(ms);
    }
    void Key(std::uint32_t key, std::uint32_t ms = 200) {
        m_platform->pressKey(key);
        RunFor(ms);
    }
    // Types letters (capitals with Shift), digits, space, hyphen and apostrophe by their keys.
    void Type(const std::string& text) {
        for (const char c : text) {
            const bool capital = c >= 'A' && c <= 'Z';
            std::uint32_t key = static_cast<std::uint32_t>(c);
            if (c >= 'a' && c <= 'z') {
                key = static_cast<std::uint32_t>(c - 'a' + 'A');
            } else if (c == ' ') {
                key = platform::VK_SPACE;
            } else if (c == '-') {
                key = platform::VK_OEM_MINUS;
            } else if (c == '\'') {
                key = platform::VK_OEM_7;
            }
            if (capital) {
                m_platform->keyDown(platform::VK_SHIFT);
            }
            Key(key);
            if (capital) {
                m_platform->keyUp(platform::VK_SHIFT);
            }
        }
    }
};

} // namespace shelltest

// The pictures scripts/play.sh holds the desktop's screen against: the program played on the
// headless back end from a fresh user folder, as that script plays it, with the stage written
// through the palette as binary PPM files at the moments the script looks. Used by that script
// only; the program itself never writes a picture.
//
//   brel-stage-pictures RESOURCE_FOLDER OUTPUT_FOLDER
//
// Writes opening.ppm (the village as the opening shows it 1 s after start-up, once the hub's
// fade-in is over) and hub.ppm (the hub 3 s after signing in with Enter in the name picker).
#include "engine/exceptions.h"
#include "media/stage_dib.h"
#include "platform/display.h"
#include "platform/headless/headless_backend.h"
#include "platform/registry.h"
#include "shell/brel_app.h"
#include "shell/game_title.h"
#include "shell/name_picker.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kOpeningMs = 1000;
constexpr std::uint32_t kAfterSignInMs = 3000;
// Longer than any opening: the name picker has opened by then.
constexpr std::uint32_t kNamePickerLimitMs = 60000;

class Run {
public:
    Run() { m_platform->process().setArguments({"brel"}); }

    bool Start() {
        if (!m_app.InitInstance(m_title)) {
            return false;
        }
        m_running = true;
        return true;
    }
    // Takes messages until the fake clock has moved on by ms; false once the program ended.
    bool RunFor(std::uint32_t ms) {
        const std::uint32_t until = m_platform->fakeClock().milliseconds() + ms;
        while (m_running && m_platform->fakeClock().milliseconds() < until) {
            try {
                m_running = m_app.PumpMessage(nullptr);
            } catch (const CZebExceptionBase&) {
                m_running = false;
            }
        }
        return m_running;
    }
    bool SignIn() {
        const std::uint32_t limit = m_platform->fakeClock().milliseconds() + kNamePickerLimitMs;
        while (CNamePicker::Current() == nullptr &&
               m_platform->fakeClock().milliseconds() < limit && RunFor(100)) {
        }
        if (CNamePicker::Current() == nullptr) {
            return false;
        }
        m_platform->pressKey(platform::VK_RETURN);
        return true;
    }
    // Writes the stage when the program's clock reaches ms, which may be in the middle of a
    // wait inside the program (the opening runs in one).
    bool WriteStageAt(std::uint32_t ms, const fs::path& file) {
        bool written = false;
        bool ok = false;
        m_platform->setLookHook([&] {
            if (!written && m_platform->fakeClock().milliseconds() >= ms) {
                written = true;
                ok = WriteStage(file);
            }
        });
        while (!written && RunFor(100)) {
        }
        m_platform->setLookHook(nullptr);
        return ok;
    }
    // The stage through the system palette, as a binary PPM file.
    bool WriteStage(const fs::path& file) const {
        const CStageDib* stage = m_title.StageSurface();
        if (stage == nullptr) {
            return false;
        }
        const platform::PaletteEntries& palette = platform::TheSystemPalette().Entries();
        std::ofstream out(file, std::ios::binary);
        out << "P6\n" << stage->Width() << ' ' << stage->Height() << "\n255\n";
        for (std::int32_t y = 0; y < stage->Height(); ++y) {
            for (std::int32_t x = 0; x < stage->Width(); ++x) {
                const platform::PaletteEntry& colour = palette[stage->GetPixelXY(x, y)];
                out.put(static_cast<char>(colour.red));
                out.put(static_cast<char>(colour.green));
                out.put(static_cast<char>(colour.blue));
            }
        }
        return static_cast<bool>(out);
    }

private:
    platform::headless::HeadlessPlatform m_platform;
    CGameTitle m_title;
    CBrelApp m_app;
    bool m_running{false};
};

int Fail(const std::string& why) {
    std::cerr << "brel-stage-pictures: " << why << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: brel-stage-pictures RESOURCE_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    const fs::path resources = fs::absolute(argv[1]);
    const fs::path output = argv[2];
    std::string home = (fs::temp_directory_path() / "brel-stage-pictures-XXXXXX").string();
    if (::mkdtemp(home.data()) == nullptr) {
        return Fail("cannot make a user folder");
    }
    ::setenv("BREL_HOME", home.c_str(), 1);
    int status = 0;
    {
        Run run;
        auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                                 "Software\\Vornel\\Quorra Tallisk\\1.15");
        if (!key || key->setString("Resource Path", resources.string() + "/") !=
                        platform::RegStatus::Ok) {
            status = Fail("cannot set the resource path");
        } else if (!run.Start()) {
            status = Fail("the program did not start");
        } else if (!run.WriteStageAt(kOpeningMs, output / "opening.ppm")) {
            status = Fail("no opening picture");
        } else if (!run.SignIn() || !run.RunFor(kAfterSignInMs) ||
                   !run.WriteStage(output / "hub.ppm")) {
            status = Fail("no hub picture");
        }
    }
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return status;
}

// An engine for the media suites and timing runs: its module entry and exit only record that
// they were asked for, and every module's resource reader can be pointed at one file of test items.
#pragma once

#include "engine/engine.h"
#include "resources/res_mgr.h"
#include "tools/res_file_writer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace media_test {

class TestEngine : public CZebEngine {
public:
    const char* GetShortName() override { return "Brel"; }
    const char* GetTitle() override { return "Brel test"; }
    const char* GetVersionString() override { return "1.0"; }
    void OnBegin() override {}
    void OnShutdown() override {}
    ModuleProcs* GetModuleProcs(std::int32_t) override { return nullptr; }
    void Quit() override {}
    std::int16_t RunAdultOptions() override { return 0; }
    void GetScreenSize(std::int32_t* width, std::int32_t* height) override {
        *width = 640;
        *height = 480;
    }
    void EnterModule(std::int32_t module, std::int32_t) override { entered.push_back(module); }
    void LeaveModule(std::int32_t) override { ++left; }

    // Saves items to file and opens it as every module's resource file; false when either
    // fails.
    bool OpenItems(const resbuild::ResFileWriter& items, const std::filesystem::path& file) {
        std::string error;
        if (!items.Save(file, &error)) {
            return false;
        }
        for (std::int32_t module = 0; module < kModuleCount; ++module) {
            if (CZebEngine::GetResMgr(module * kIdSplit)->Open(file.string()) != 1) {
                return false;
            }
        }
        return true;
    }

    std::vector<std::int32_t> entered;
    int left{0};
};

} // namespace media_test

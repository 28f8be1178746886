// How the engine suites and benchmarks set up a partial engine: the parts of the stage and the
// state that Startup, Begin or a module entry would make, without running them; and what no
// public call tells.
#pragma once

#include "engine/engine.h"
#include "engine/scan_list.h"
#include "engine/spot_list.h"
#include "media/anim.h"
#include "media/rect_list.h"
#include "media/sprite_cache.h"

#include <cstdint>
#include <memory>
#include <string>

struct EngineTestAccess {
    // The stage's size, and the empty parts Startup makes.
    static void SetStageSize(CZebEngine& engine, std::int32_t width, std::int32_t height) {
        engine.m_stageWidth = width;
        engine.m_stageHeight = height;
    }
    static void MakeSpriteCache(CZebEngine& engine) {
        engine.m_spriteCache = std::make_unique<CSpriteCache>();
    }
    static void MakeDirtyList(CZebEngine& engine) {
        engine.m_dirtyList = std::make_unique<CRectList>();
    }
    static void MakeAnimations(CZebEngine& engine) {
        engine.m_anims = std::make_unique<CAnimList>();
    }
    static void MakeSpots(CZebEngine& engine) { engine.m_spots = std::make_unique<CSpotList>(); }
    static void MakeScanList(CZebEngine& engine) {
        engine.m_scanList = std::make_unique<CScanList>();
    }

    // The run state Begin and the module entry leave.
    static void SetRunning(CZebEngine& engine, bool running) { engine.m_running = running; }
    static void SetBusy(CZebEngine& engine, bool busy) { engine.m_busy = busy; }
    static void SetInAdultOptions(CZebEngine& engine, bool in) { engine.m_inAdultOptions = in; }
    static void SetCurrentModule(CZebEngine& engine, std::int32_t module) {
        engine.m_currentModule = module;
    }
    static void SetModuleProcs(CZebEngine& engine, ModuleProcs* procs) {
        engine.m_moduleProcs = procs;
    }
    static void SetStageOrigin(CZebEngine& engine, std::int16_t x, std::int16_t y) {
        engine.m_originX = x;
        engine.m_originY = y;
    }
    static void SetWaitCount(CZebEngine& engine, std::int32_t count) {
        engine.m_waitCount = count;
    }
    static void SetPaletteToShow(CZebEngine& engine, std::int32_t id) {
        engine.m_paletteIdToShow = id;
    }

    // Where the resources are, as Startup finds them.
    static void SetShortName(CZebEngine& engine, const std::string& name) {
        engine.m_shortName = name;
    }
    static void SetResourcePath(CZebEngine& engine, const std::string& path) {
        engine.m_resourcePath = path;
    }
    static void SetProgramFolder(CZebEngine& engine, const std::string& folder) {
        engine.m_programFolder = folder;
    }
    static void SetResourcesFound(CZebEngine& engine, bool found) {
        engine.m_resourcesFound = found;
    }
    static void SetNetworkInstall(CZebEngine& engine, const std::string& networkFolder) {
        engine.m_networkInstall = true;
        engine.m_networkFolder = networkFolder;
    }
    static void SetNetworkLauncher(CZebEngine& engine, bool on) { engine.m_networkLauncher = on; }
    static void SetPathFromIni(CZebEngine& engine, bool on) { engine.m_pathFromIni = on; }
    static void SetSystemVersion(CZebEngine& engine, std::uint32_t version) {
        engine.m_systemVersion = version;
    }

    // What no public call tells.
    static bool InInit(const CZebEngine& engine) { return engine.m_inInit; }
    static bool InAdultOptions(const CZebEngine& engine) { return engine.m_inAdultOptions; }
    static bool ExitPending(const CZebEngine& engine) { return engine.m_exitPending; }
    static bool LeaveRequested(const CZebEngine& engine) { return engine.m_leaveRequest; }
    static std::int16_t CopiedModule(const CZebEngine& engine) { return engine.m_copiedModule; }
    static std::int32_t PaletteId(const CZebEngine& engine) { return engine.m_paletteId; }
};

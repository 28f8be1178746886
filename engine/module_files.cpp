// The engine's resource-file members: opening and closing module files, mapping resource ids,
// the disc prompts and the copies of a network installation.
#include "engine/module_files.h"

#include "engine/engine.h"
#include "engine/exceptions.h"
#include "resources/res_mgr.h"
#include "media/rect_list.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/drives.h"
#include "platform/file.h"
#include "platform/message_box.h"

#include <cctype>
#include <string>

namespace {

// File name of module n's resource file in a folder: folder + short name + digit + ".res".
std::string ModuleFileName(const std::string& folder, const std::string& shortName,
                           std::int32_t module) {
    // No separator is added, so folder must already end in one. The module number becomes a single
    // character, which works only for 0 to 9: module 3 gives '3'. Callers check the number against
    // kModuleCount first.
    return folder + shortName + static_cast<char>('0' + module) + ".res";
}

// Where message 40010 takes the file name.
constexpr std::size_t kFileNameAt = kOpenResFileMessage.find("%1");
// Without a "%1" in the text, kFileNameAt + 2 in OpenModule would wrap around to 1 and splice the
// wrong pieces together, so the build stops here instead.
static_assert(kFileNameAt != std::string_view::npos);

int ShowMessage(std::string_view text, const std::string& caption, std::uint32_t type) {
    return platform::MessageBox(platform::kNoWindow, text, caption, type);
}

// Lets the resource readers ask the engine about the disc.
class EngineDiscHandler final : public ResDiscHandler {
public:
    // With no engine running, the answer 1 means there is nothing to wait for.
    std::int32_t CheckDisc() override { return theEngine != nullptr ? theEngine->CheckDisc() : 1; }
    // Answers 0 when the user pressed OK and the read is worth another try, and 1 when no box was
    // shown; without an engine it is 1, so a reader does not retry for ever.
    std::int32_t PromptInsertDisc() override {
        return theEngine != nullptr ? theEngine->PromptInsertDisc() : 1;
    }
};

// One object for the whole run, because CResMgr is given its address in OpenModule.
EngineDiscHandler engineDiscHandler;

} // namespace

std::int32_t GetDriveKind(std::int32_t driveIndex) {
    return static_cast<std::int32_t>(platform::driveKind(driveIndex));
}

// Answers 1 once the file is open. A failure answers 0 only for a bad module number or when prompt
// is 0; with a prompt the loop ends by success or by CZebExceptionExit, so those callers need not
// test the result.
std::int32_t CZebEngine::OpenModule(std::int32_t module, std::int32_t prompt) {
    if (module < 0 || module >= kModuleCount) {
        return 0;
    }
    CResMgr::SetDiscHandler(&engineDiscHandler);
    const std::string name = ModuleFileName(m_resourcePath, m_shortName, module);
    for (;;) {
        if (m_resMgr[module]->Open(name) != 0) {
            return 1;
        }
        if (prompt == 0) {
            return 0;
        }
        // The name replaces the two characters of "%1": the text up to "resource file ", then the
        // name, then the rest from ".\nPress OK" on.
        std::string text(kOpenResFileMessage.substr(0, kFileNameAt));
        text += name;
        text += kOpenResFileMessage.substr(kFileNameAt + 2);
        if (ShowMessage(text, Caption(), platform::MB_OKCANCEL) != platform::IDOK) {
            // Set before the throw, so that a PromptInsertDisc reached while the program unwinds
            // answers 1 and shows no second box.
            m_exitPending = true;
            throw CZebExceptionExit();
        }
    }
}

void CZebEngine::CloseModule(std::int32_t module) {
    if (module >= 0 && module < kModuleCount) {
        m_resMgr[module]->Close();
    }
}

// An id of kIdSplit or more already names its module and comes back unchanged. A smaller one is
// taken as relative to m_currentModule, so the answer depends on which module is current at the
// call.
std::int16_t CZebEngine::MapResId(std::int16_t id) {
    if (id >= kIdSplit) {
        const std::int32_t module = id / kIdSplit;
        // The module's file is opened on first use, and a cancelled prompt leaves this call by
        // exception. A module number beyond the readers is not opened, but its id is still
        // returned.
        if (module < kModuleCount && !m_resMgr[module]->IsOpen()) {
            OpenModule(module, 1);
        }
        return id;
    }
    const std::int32_t remainder = id % kIdSplit;
    const std::int32_t base = m_currentModule * kIdSplit;
    // The sign survives the mapping. If kIdSplit were 1000 and module 3 current, 45 would become
    // 3045 and -45 would become -45 - 3000 = -3045.
    return static_cast<std::int16_t>(remainder >= 0 ? base + remainder : remainder - base);
}

std::int32_t CZebEngine::PromptInsertDisc() {
    // No box appears before the resources have been found or once the program is ending; the 1
    // tells the caller to stop asking.
    if (!m_resourcesFound || m_exitPending) {
        return 1;
    }
    // Busy while the box shows; a cancel leaves the engine busy, since the program ends.
    const bool wasBusy = m_busy;
    m_busy = true;
    platform::ShowCursor(true);
    const int answer =
        ShowMessage(kInsertCdMessage, Caption(), platform::MB_OKCANCEL | platform::MB_ICONSTOP);
    // Undoes the ShowCursor(true) above before the answer is looked at, so the two calls stay
    // paired on the cancel path too.
    platform::ShowCursor(false);
    if (answer != platform::IDOK) {
        m_exitPending = true;
        throw CZebExceptionExit();
    }
    m_busy = wasBusy;
    // The box may have covered any part of the stage, so the whole stage is marked for redrawing.
    if (m_dirtyList) {
        m_dirtyList->Add(RECT{0, 0, m_stageWidth, m_stageHeight});
    }
    return 0;
}

std::int32_t CZebEngine::CheckDisc() {
    if (!IsWin95()) {
        return 1;
    }
    // Only a resource path on a drive letter has a disc to check; a native folder is always
    // there as far as this test goes.
    if (m_resourcePath.size() < 2 || m_resourcePath[1] != ':' ||
        !std::isalpha(static_cast<unsigned char>(m_resourcePath[0]))) {
        return 1;
    }
    // Only the drive's root is tested, not the folder: "D:\GAME\" gives "D:\".
    const std::string root = std::string(1, m_resourcePath[0]) + ":\\";
    // Each OK tests the drive again. The loop ends with 0 only when PromptInsertDisc declines to
    // ask; a cancel leaves by exception.
    while (!platform::folderExists(root)) {
        if (PromptInsertDisc() != 0) {
            return 0;
        }
    }
    return 1;
}

std::int32_t CZebEngine::DownloadModule(std::int32_t module, std::int32_t verbose) {
    if (module < 0 || module >= kModuleCount) {
        return 0;
    }
    const std::int32_t home = GetHomeModule();
    if (module == home) {
        if (m_homeCopied) {
            return 1;
        }
        // Marked before the copy is tried; forgetCopy takes the mark back on failure. Clearing
        // verbose silences the start and success boxes for the home module, while error boxes
        // still show.
        m_homeCopied = true;
        verbose = 0;
    } else if (module != 0) {
        // One activity copy at a time. Module 0 and the home module stay beside it.
        if (module == m_copiedModule) {
            return 1;
        }
        if (m_copiedModule != -1) {
            // The old copy goes before the free space is measured, so its room counts for the new
            // one. A failed deletion shows its own box and does not stop the download.
            DeleteModuleCopy(m_copiedModule);
        }
        m_copiedModule = static_cast<std::int16_t>(module);
    }
    // A failed copy leaves nothing usable behind, so the next request copies again.
    const auto forgetCopy = [&] {
        // Module 0, unless it is the home module, has no mark to clear. The 0 returned lets each
        // failure path end in one statement.
        if (module == home) {
            m_homeCopied = false;
        } else if (module == m_copiedModule) {
            m_copiedModule = -1;
        }
        return 0;
    };

    const std::string source = ModuleFileName(m_networkFolder, m_shortName, module);
    const std::string destination = ModuleFileName(m_programFolder, m_shortName, module);
    platform::FileError error;
    const auto size = platform::fileSize(source, &error);
    if (!size) {
        ShowMessage("The resource file status could not be retrieved.\n" + source + "\nError :\n" +
                        error.text,
                    Caption(), platform::MB_OK | platform::MB_ICONSTOP);
        return forgetCopy();
    }
    const auto freeBytes = platform::freeSpace(m_programFolder);
    // Free space that cannot be determined counts as too little; exactly enough is accepted.
    if (!freeBytes || *freeBytes < *size) {
        ShowMessage("Not enough disk space to download resource file.", Caption(),
                    platform::MB_OK);
        return forgetCopy();
    }
    if (verbose != 0) {
        ShowMessage("Resource file will now be downloaded.", Caption(), platform::MB_OK);
    }
    const std::uint32_t start = platform::timeGetTime();
    bool copied = false;
    // Up to three tries, with a one-second pause after each, the successful one included. The time
    // reported below contains these pauses.
    for (int attempt = 0; attempt < 3 && !copied; ++attempt) {
        copied = platform::copyFile(source, destination, &error);
        platform::Sleep(1000);
    }
    if (!copied) {
        ShowMessage("The resource file download failed. Please make sure that you network "
                    "connection is valid.\n" +
                        error.text,
                    Caption(), platform::MB_OK | platform::MB_ICONSTOP);
        return forgetCopy();
    }
    (void)platform::setReadOnly(destination, false);
    if (verbose != 0) {
        // The unsigned difference stays right when the millisecond timer wraps: from 0xFFFFFF00 to
        // 0x00000F00 is 4096 ms, shown as 4 seconds.
        const unsigned long seconds = (platform::timeGetTime() - start) / 1000;
        ShowMessage("Resource file download completed successfully.\n\nDownload Time = " +
                        std::to_string(seconds) + " seconds",
                    Caption(), platform::MB_OK);
    }
    return 1;
}

// Deletes from m_programFolder only, never the network original. m_copiedModule is left as it is,
// so the caller must update it.
std::int32_t CZebEngine::DeleteModuleCopy(std::int32_t module) {
    if (module < 0 || module >= kModuleCount) {
        return 0;
    }
    if (!platform::deleteFile(ModuleFileName(m_programFolder, m_shortName, module))) {
        ShowMessage("Deletion of resource file failed.", Caption(), platform::MB_OK);
        return 0;
    }
    return 1;
}

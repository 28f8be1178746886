// Least bodies for members that other rooms declare but have not defined yet, so the engine
// tests link. Kept in a static library linked last: the linker takes a file from it only while
// its symbols are still missing, so each file drops out once the real definitions land.
#include "engine/engine.h"
#include "engine/res_mgr.h"

#include <string>

// Resource members: open module files from the resource path without prompts.
std::int32_t CZebEngine::OpenModule(std::int32_t module, std::int32_t) {
    const std::string name = m_resourcePath + m_shortName + std::to_string(module) + ".res";
    return m_resMgr[static_cast<std::size_t>(module)]->Open(name);
}
void CZebEngine::CloseModule(std::int32_t module) {
    m_resMgr[static_cast<std::size_t>(module)]->Close();
}
std::int32_t CZebEngine::PromptInsertDisc() {
    return 1;
}
std::int32_t CZebEngine::CheckDisc() {
    return 1;
}
std::int32_t CZebEngine::DownloadModule(std::int32_t, std::int32_t) {
    return 1;
}
std::int32_t CZebEngine::DeleteModuleCopy(std::int32_t) {
    return 1;
}
std::int16_t CZebEngine::MapResId(std::int16_t id) {
    return id;
}

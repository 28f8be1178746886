#include "shell/module_records.h"

#include <array>

namespace {

// Until its own code comes, each module is its background, its corner buttons and what its
// resource file places on the stage: every slot is null, so the engine's own handling (hot
// spots that enter a module, the back button) is all there is.
std::array<ModuleProcs, 5> theRecords{};

} // namespace

ModuleProcs* ModuleRecord(std::int32_t module) {
    if (module < 1 || module > static_cast<std::int32_t>(theRecords.size())) {
        return nullptr;
    }
    return &theRecords[static_cast<std::size_t>(module - 1)];
}

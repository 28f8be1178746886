#include "shell/module_records.h"

#include "shell/hub.h"

#include <array>

namespace {

// Until their own code comes, the activities are their backgrounds, their corner buttons and
// what their resource files place on the stage; the back button returns to the hub.
std::array<ModuleProcs, 5> MakeRecords() {
    std::array<ModuleProcs, 5> records{};
    records[0] = MakeHubRecord();
    return records;
}

std::array<ModuleProcs, 5> theRecords = MakeRecords();

} // namespace

ModuleProcs* ModuleRecord(std::int32_t module) {
    if (module < 1 || module > static_cast<std::int32_t>(theRecords.size())) {
        return nullptr;
    }
    return &theRecords[static_cast<std::size_t>(module - 1)];
}

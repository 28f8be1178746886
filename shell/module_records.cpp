#include "shell/module_records.h"

#include "engine/engine.h"
#include "engine/spot_list.h"

#include <array>

namespace {

// The hub's doors are the hot spots 1002 to 1005 of its resource file; a door's id less 1000
// is the module it leads to.
constexpr std::int32_t kFirstDoor = 2;
constexpr std::int32_t kLastDoor = 5;

void EnterDoor(std::int16_t module) {
    GoToModule(module);
}

// Until the hub's own code comes, entering the hub makes its doors lead to their modules.
void HubInit() {
    for (std::int32_t door = kFirstDoor; door <= kLastDoor; ++door) {
        if (CSpot* spot = theEngine->Spots()->Find(CZebEngine::kIdSplit + door)) {
            spot->m_handler = EnterDoor;
        }
    }
}

// Until their own code comes, the activities are their backgrounds, their corner buttons and
// what their resource files place on the stage; the back button returns to the hub.
std::array<ModuleProcs, 5> MakeRecords() {
    std::array<ModuleProcs, 5> records{};
    records[0].Init = HubInit;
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

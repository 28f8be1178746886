#include "shell/module_records.h"

#include "activities/numberline/number_line_module.h"
#include "activities/shapelab/lab_module.h"
#include "activities/tradestore/store_module.h"
#include "activities/tradestore/trading_module.h"
#include "shell/hub.h"

#include <array>

namespace {

// The hub is the shell's own; each activity library gives the records of its modules.
std::array<ModuleProcs, 5> MakeRecords() {
    return {MakeHubRecord(), MakeNumberLineRecord(), MakeShapesLabRecord(), MakeTradingRecord(),
            MakeStoreRecord()};
}

std::array<ModuleProcs, 5> theRecords = MakeRecords();

} // namespace

ModuleProcs* ModuleRecord(std::int32_t module) {
    if (module < 1 || module > static_cast<std::int32_t>(theRecords.size())) {
        return nullptr;
    }
    return &theRecords[static_cast<std::size_t>(module - 1)];
}

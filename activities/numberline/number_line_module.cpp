#include "activities/numberline/number_line_module.h"

ModuleProcs MakeNumberLineRecord() {
    // No callbacks yet: the module is its background, its corner buttons and what its
    // resource file places on the stage; the back button returns to the hub.
    return ModuleProcs{};
}

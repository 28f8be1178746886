// The lab's module file as the build leaves it, read item by item for the content tests.
#pragma once

#include "resources/built_module_file.h"

class LabModuleFile : public BuiltModuleFile {
public:
    LabModuleFile() : BuiltModuleFile(3) {}
};

// The module file, read once for all tests.
inline const LabModuleFile& BuiltLabModule() {
    static const LabModuleFile file;
    return file;
}

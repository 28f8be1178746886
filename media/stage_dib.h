// The engine's stage and background surfaces.
#pragma once

#include "media/dib.h"

// A stage-sized surface owned by the engine; the same operations as any surface.
class CStageDib : public CDibG {
public:
    ~CStageDib() override;
};

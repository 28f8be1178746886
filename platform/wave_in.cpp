#include "platform/wave_in.h"

#include "platform/backend.h"

namespace platform {

MmResult waveInOpen(const WaveFormat& format, std::unique_ptr<WaveIn>* device) {
    return CurrentBackend().audioHost().openInput(format, device);
}

} // namespace platform

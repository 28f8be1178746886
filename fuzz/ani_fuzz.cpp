// Feeds arbitrary bytes to the ANI record reader, and runs what it reads as a script with no
// engine behind it: reading and stepping must stay within the script and end.
#include "media/anim.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<CAnimInstr> records = ParseAniRecords(std::span(data, size));
    CZebAnim anim;
    anim.AppendRecords(records);
    for (std::uint32_t tick = 0; tick < 64; ++tick) {
        anim.Step(tick * 7);
        anim.GetState();
        anim.Signal(static_cast<std::int32_t>(tick));
    }
    return 0;
}

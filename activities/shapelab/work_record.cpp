/*
 * Reads, changes and checks a work record directly in its file image, with no decoded copy beside
 * it. The accessors convert little-endian fields at fixed offsets, and the canvas calls return
 * views into `bytes` that are valid as long as the record is. Both load functions check all they
 * need before the first byte is copied, so a refused input leaves the target record alone.
 */
#include "activities/shapelab/work_record.h"

#include "platform/little_endian.h"

#include <algorithm>

std::int32_t WorkRecord::PaintType() const {
    return platform::ReadLeI32(bytes.data() + kPaintTypeOffset);
}

void WorkRecord::SetPaintType(std::int32_t type) {
    platform::WriteLeU32(bytes.data() + kPaintTypeOffset, static_cast<std::uint32_t>(type));
}

std::int32_t WorkRecord::PaletteSet() const {
    return platform::ReadLeI32(bytes.data() + kPaletteSetOffset);
}

void WorkRecord::SetPaletteSet(std::int32_t set) {
    platform::WriteLeU32(bytes.data() + kPaletteSetOffset, static_cast<std::uint32_t>(set));
}

// A stored 2 or -1 reads as off, too.
bool WorkRecord::MarkerOn() const {
    return platform::ReadLeI16(bytes.data() + kMarkerFlagOffset) == 1;
}

void WorkRecord::SetMarkerOn(bool on) {
    platform::WriteLeU16(bytes.data() + kMarkerFlagOffset, on ? 1 : 0);
}

// r is not checked here and must be 0..394. Row 394 starts at 394 * 352 = 138,688 and ends at
// 139,040, exactly the canvas's end.
std::span<std::uint8_t, kCanvasPitch> WorkRecord::CanvasRow(std::int32_t r) {
    return Canvas().subspan(static_cast<std::size_t>(r) * kCanvasPitch).first<kCanvasPitch>();
}

std::span<const std::uint8_t, kCanvasPitch> WorkRecord::CanvasRow(std::int32_t r) const {
    return Canvas().subspan(static_cast<std::size_t>(r) * kCanvasPitch).first<kCanvasPitch>();
}

std::span<std::uint8_t, kCanvasBytes> WorkRecord::Canvas() {
    return std::span(bytes).subspan<kCanvasOffset, kCanvasBytes>();
}

std::span<const std::uint8_t, kCanvasBytes> WorkRecord::Canvas() const {
    return std::span(bytes).subspan<kCanvasOffset, kCanvasBytes>();
}

namespace {

// Reads the first eight bytes unchecked, so callers make sure of the length first. The values are
// signed, and negative ones fail the lower bound.
bool HasSoundFields(std::span<const std::uint8_t> bytes) {
    const std::int32_t type = platform::ReadLeI32(bytes.data() + kPaintTypeOffset);
    const std::int32_t set = platform::ReadLeI32(bytes.data() + kPaletteSetOffset);
    return type >= 1 && type <= kPaintTypes && set >= 1 && set <= kPaletteSets;
}

} // namespace

bool IsSoundWorkRecord(const WorkRecord& record) {
    return HasSoundFields(record.bytes);
}

bool LoadWorkRecord(std::span<const std::uint8_t> bytes, WorkRecord& record) {
    // The size test has to stay first: it guards the reads in HasSoundFields and the copy into the
    // fixed array.
    if (bytes.size() != kWorkRecordSize || !HasSoundFields(bytes)) {
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    return true;
}

bool LoadSampleRecord(std::span<const std::uint8_t> bytes, WorkRecord& record) {
    if (bytes.size() != kWorkRecordSize || !HasSoundFields(bytes)) {
        return false;
    }
    const auto canvas = bytes.subspan(kCanvasOffset, kCanvasBytes);
    // A full pass of checks before anything is copied. A byte of 10 would become 242 when lowered
    // by 24, so it refuses the sample; 0 means off the net and passes.
    for (std::int32_t r = 0; r < kCanvasHeight; ++r) {
        const auto pixels = canvas.subspan(static_cast<std::size_t>(r) * kCanvasPitch,
                                           static_cast<std::size_t>(kCanvasWidth));
        if (std::any_of(pixels.begin(), pixels.end(),
                        [](std::uint8_t b) { return b != 0 && b < kSampleColourOffset; })) {
            return false;
        }
    }
    std::copy(bytes.begin(), bytes.end(), record.bytes.begin());
    for (std::int32_t r = 0; r < kCanvasHeight; ++r) {
        const auto row = record.CanvasRow(r).first(static_cast<std::size_t>(kCanvasWidth));
        // Zero stays zero, and the other bytes drop by 24, so 30 becomes 6. The three padding
        // bytes of each row are outside this view.
        for (std::uint8_t& b : row) {
            if (b != 0) {
                b = static_cast<std::uint8_t>(b - kSampleColourOffset);
            }
        }
    }
    return true;
}

// One painted net as the shapes lab stores it: the work record, saved as a chunk of the child's
// lab file or of a single-painting file, and the sample paintings of the module's resources.
//
// The record is kept as its file image, 139,052 little-endian bytes, so it is read and written
// whole and its fields are reached through the accessors:
//
//   0        i32  paint type, 1..10 (the painting order of the solids)
//   4        i32  palette set, 1..8
//   8        canvas: 395 rows of 352 bytes (349 pixels, 3 padding), top row first; each pixel a
//                stage palette index, 0 off the net. Row r is stage row 54 + r, column c is
//                stage column 86 + c.
//   139,048  i16  net marker flag: 1 on, any other value off
//   139,050  2 padding bytes, written as 0, never read
//
// A sample painting ('QIV' 100..120) has the same layout, but every nonzero canvas byte is 24
// above the palette index it stands for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kWorkRecordSize = 139'052;
inline constexpr std::size_t kPaintTypeOffset = 0;
inline constexpr std::size_t kPaletteSetOffset = 4;
inline constexpr std::size_t kCanvasOffset = 8;
inline constexpr std::int32_t kCanvasWidth = 349;
inline constexpr std::int32_t kCanvasHeight = 395;
inline constexpr std::size_t kCanvasPitch = 352;
inline constexpr std::size_t kCanvasBytes = kCanvasPitch * kCanvasHeight;
inline constexpr std::size_t kMarkerFlagOffset = kCanvasOffset + kCanvasBytes;
inline constexpr std::int32_t kCanvasStageX = 86;
inline constexpr std::int32_t kCanvasStageY = 54;

inline constexpr std::int32_t kPaintTypes = 10;
inline constexpr std::int32_t kPaletteSets = 8;
// What a sample's nonzero canvas bytes carry above the palette index.
inline constexpr std::uint8_t kSampleColourOffset = 24;

struct WorkRecord {
    std::int32_t PaintType() const;
    void SetPaintType(std::int32_t type);
    std::int32_t PaletteSet() const;
    void SetPaletteSet(std::int32_t set);
    // Whether the net marker was on: the stored flag is exactly 1.
    bool MarkerOn() const;
    void SetMarkerOn(bool on);

    // Canvas row r (0..394), 349 pixels followed by the row's padding.
    std::span<std::uint8_t, kCanvasPitch> CanvasRow(std::int32_t r);
    std::span<const std::uint8_t, kCanvasPitch> CanvasRow(std::int32_t r) const;
    std::span<std::uint8_t, kCanvasBytes> Canvas();
    std::span<const std::uint8_t, kCanvasBytes> Canvas() const;

    // The file image, for reading and writing it whole.
    std::array<std::uint8_t, kWorkRecordSize> bytes{};
};

static_assert(sizeof(WorkRecord) == kWorkRecordSize);
static_assert(kMarkerFlagOffset == 139'048);

// Whether a record read from a file can be shown: its paint type is 1..10 and its palette set
// 1..8. Anything else is a damaged file, refused rather than used as a table index.
bool IsSoundWorkRecord(const WorkRecord& record);

// Takes a stored record: false, leaving `record` as it was, unless `bytes` is exactly one
// record and a sound one.
[[nodiscard]] bool LoadWorkRecord(std::span<const std::uint8_t> bytes, WorkRecord& record);

// Takes a sample painting: its bytes as for LoadWorkRecord, and every nonzero pixel of the
// canvas (the row padding is left alone) lowered by 24. A nonzero pixel below 24 would wrap
// below 0 and is refused as damage; `record` then stays as it was.
[[nodiscard]] bool LoadSampleRecord(std::span<const std::uint8_t> bytes, WorkRecord& record);

// The child's lab file, "Mod3000.rsc" in the current user's folder: a chunk file (CRsrcFile)
// holding up to twenty saved paintings, their thumbnails, the table of the Save and Open
// browsers' slots, and the file types last chosen in the file dialog.
//
//   'slot' 3000         100 bytes: the slot table, 25 entries of {i16 picture, i16 chunk id}
//   'data' 3000 + k     one work record (work_record.h), k = 0..19
//   'sprt' 3000 + k     its thumbnail, as CRsrcFile::WritePicture stores pictures
//   'pup ' 3000, 3001   i16: the file type (1..4) last chosen in the Save, Open dialog
//
// A slot entry's picture is the run-time thumbnail picture when the table was written and is
// never used on reading; chunk id 0 marks an empty slot. The browsers use entries 0..19 (4 rows
// of 5); entries 20..24 are kept as they are held.
#pragma once

#include "activities/shapelab/work_record.h"
#include "kit/rsrc_file.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

inline constexpr std::int16_t kLabModule = 3000;
inline constexpr std::uint32_t kSlotChunk = ChunkType("slot");
inline constexpr std::uint32_t kWorkChunk = ChunkType("data");
inline constexpr std::uint32_t kThumbnailChunk = kPictureChunk;
inline constexpr std::uint32_t kFileTypeChunk = ChunkType("pup ");

inline constexpr std::size_t kSlotTableEntries = 25;
inline constexpr std::size_t kSlotEntrySize = 4;
inline constexpr std::size_t kSlotTableSize = kSlotTableEntries * kSlotEntrySize;
// The slots the browsers show, and so the chunk ids module .. module + 19 a painting may have.
inline constexpr std::int16_t kSavedSlots = 20;

struct SlotEntry {
    std::int16_t picture{0};
    std::int16_t chunkId{0};

    bool operator==(const SlotEntry&) const = default;
};

using SlotTable = std::array<SlotEntry, kSlotTableEntries>;

// Reads a 'slot' chunk of any length: entries that the bytes do not hold whole are empty, and
// bytes past the 25th entry are ignored.
SlotTable DecodeSlotTable(std::span<const std::uint8_t> chunk);
std::array<std::uint8_t, kSlotTableSize> EncodeSlotTable(const SlotTable& table);

// The lab's chunk files take their folders from the engine and their pictures and report
// texts from the stage.
RsrcFileHost& LabFileHost();

enum class LabFileAccess : std::uint8_t {
    // Read and write, writing denied to others; created when missing. On a network
    // installation it goes back to the child's network folder at closing.
    Write,
    // Read-only, nothing denied to others; a missing file reads as empty.
    Read,
};

// Opens the lab file "Mod<module>.rsc" in the current user's folder (the host's). Check Status() (0
// when open) and, for writing, IsReadOnly(): another copy of the program holding the file, or a
// file the file system will not let us write, leaves it read-only.
std::unique_ptr<CRsrcFile> OpenLabFile(std::int16_t module, LabFileAccess access,
                                       RsrcFileHost& host = LabFileHost());

// The slot table's first `count` entries (at most 25) as the browsers show them; the rest are
// empty. A missing 'slot' chunk gives all slots empty. An entry whose chunk id is not one of
// module .. module + 19, or whose 'data' or 'sprt' chunk is missing (a save that stopped
// half-way), shows as an empty slot.
SlotTable ReadSlotTable(CRsrcFile& lab, std::int16_t module, std::size_t count);

// Writes the 100 bytes of the table as chunk 'slot' `module`, replacing the old table only once
// the new one is whole. 0, or the container's code.
std::int16_t StoreSlotTable(CRsrcFile& lab, std::int16_t module, const SlotTable& table);

// Reads chunk 'data' `chunkId` into the record: 0 on success; -16 when the chunk is missing;
// -1 when it is larger than a record; -17 when it is shorter than a record or its paint type or
// palette set is out of range (a damaged file). On failure the record is left as it was.
std::int16_t ReadWorkChunk(CRsrcFile& lab, std::int16_t chunkId, WorkRecord& record);
// Replaces chunk 'data' `chunkId` with the record. 0, or the container's code.
std::int16_t WriteWorkChunk(CRsrcFile& lab, std::int16_t chunkId, const WorkRecord& record);
// Deletes chunk 'data' `chunkId` (nothing when it is missing). 0, or the container's code.
std::int16_t DeleteWorkChunk(CRsrcFile& lab, std::int16_t chunkId);

// The first k of 0 .. count - 1 for which there is no thumbnail 'sprt' module + k: where a new
// painting goes. -1 when every one is taken.
std::int16_t FreeThumbnailSlot(const CRsrcFile& lab, std::int16_t module, std::int16_t count);

/*
 * Reads and writes the chunks of a child's lab file through CRsrcFile, and supplies the host
 * object that answers the container's questions about folders. The slot table passes through
 * DecodeSlotTable and EncodeSlotTable as little-endian bytes, so its layout on disk does not
 * depend on how the compiler lays out SlotEntry. ReadSlotTable checks the stored entries against
 * the chunks that exist, while StoreSlotTable writes what it is given. Apart from the shared host
 * no state is kept here between calls.
 */
#include "activities/shapelab/lab_file.h"

#include "engine/game_calls.h"
#include "engine/launcher_user.h"
#include "kit/stage_rsrc_host.h"
#include "platform/little_endian.h"

#include <algorithm>
#include <array>

namespace {

class LabRsrcFileHost : public StageRsrcFileHost {
public:
    bool IsNetworkInstall() override { return ::IsNetworkInstall() != 0; }
    std::string ProgramFolder() override {
        const char* folder = GetAppDir();
        return folder != nullptr ? folder : "";
    }
    std::string CurrentUserFolder() override {
        // Zero-filled, so the result is an empty string if the call writes nothing.
        std::array<char, kFolderSize> folder{};
        GetUserPrefsDir(folder.data(), kFolderSize);
        return folder.data();
    }
    std::optional<std::string> NetworkUserFolder() override {
        std::array<char, kFolderSize> name{};
        std::array<char, kFolderSize> folder{};
        // A zero result means there is no launcher user, reported as nullopt to keep it distinct
        // from an empty folder. The name is dropped.
        if (GetLauncherUser(name.data(), kFolderSize, folder.data(), kFolderSize) == 0) {
            return std::nullopt;
        }
        return std::string(folder.data());
    }

private:
    static constexpr std::int32_t kFolderSize = 1024;
};

} // namespace

SlotTable DecodeSlotTable(std::span<const std::uint8_t> chunk) {
    SlotTable table{};
    // The division discards a trailing partial entry: 10 bytes give 2 entries, and 120 bytes give
    // 30, capped at 25. Entries not reached keep their zeros.
    const std::size_t whole = std::min(chunk.size() / kSlotEntrySize, kSlotTableEntries);
    for (std::size_t i = 0; i < whole; ++i) {
        const std::uint8_t* entry = chunk.data() + i * kSlotEntrySize;
        table[i] = {platform::ReadLeI16(entry), platform::ReadLeI16(entry + 2)};
    }
    return table;
}

std::array<std::uint8_t, kSlotTableSize> EncodeSlotTable(const SlotTable& table) {
    std::array<std::uint8_t, kSlotTableSize> bytes{};
    for (std::size_t i = 0; i < kSlotTableEntries; ++i) {
        std::uint8_t* entry = bytes.data() + i * kSlotEntrySize;
        // The cast keeps the bit pattern, so a negative value comes back unchanged through
        // ReadLeI16.
        platform::WriteLeU16(entry, static_cast<std::uint16_t>(table[i].picture));
        platform::WriteLeU16(entry + 2, static_cast<std::uint16_t>(table[i].chunkId));
    }
    return bytes;
}

RsrcFileHost& LabFileHost() {
    // Built on the first call and kept until the program ends, so the reference outlives the files
    // opened with it.
    static LabRsrcFileHost host;
    return host;
}

std::unique_ptr<CRsrcFile> OpenLabFile(std::int16_t module, LabFileAccess access,
                                       RsrcFileHost& host) {
    return std::make_unique<CRsrcFile>(host, module, nullptr, RsrcFolder::User, 0,
                                       access == LabFileAccess::Read);
}

SlotTable ReadSlotTable(CRsrcFile& lab, std::int16_t module, std::size_t count) {
    SlotTable shown{};
    if (!lab.IsOpen() || !lab.HasResource(kSlotChunk, module)) {
        return shown;
    }
    Handle handle = lab.LoadResource(kSlotChunk, module);
    if (handle == nullptr) {
        return shown;
    }
    const SlotTable stored =
        DecodeSlotTable(std::span<const std::uint8_t>(*handle, GetHandleSize(handle)));
    lab.ReleaseResource(handle);
    const std::size_t used = std::min(count, kSlotTableEntries);
    for (std::size_t i = 0; i < used; ++i) {
        const std::int16_t id = stored[i].chunkId;
        // For module 3000 this accepts ids 3000 to 3019. An empty slot's id 0 already fails the
        // first test, before the file is asked about any chunk.
        const bool saved = id >= module && id - module < kSavedSlots &&
                           lab.HasResource(kWorkChunk, id) && lab.HasResource(kThumbnailChunk, id);
        if (saved) {
            shown[i] = stored[i];
        }
    }
    return shown;
}

std::int16_t StoreSlotTable(CRsrcFile& lab, std::int16_t module, const SlotTable& table) {
    const auto bytes = EncodeSlotTable(table);
    if (!lab.HasResource(kSlotChunk, module)) {
        return lab.AddResourceData(bytes.data(), static_cast<std::int32_t>(bytes.size()),
                                   kSlotChunk, module);
    }
    Handle handle = lab.LoadResource(kSlotChunk, module);
    if (handle == nullptr) {
        return RsrcStatus::kNoMemory;
    }
    // A stored chunk of another length is brought to 100 bytes first, or the copy below could run
    // past its end. The handle is dereferenced only afterwards, because resizing may move the
    // block.
    if (GetHandleSize(handle) != kSlotTableSize && SetHandleSize(handle, kSlotTableSize) != 0) {
        lab.ReleaseResource(handle);
        return RsrcStatus::kNoMemory;
    }
    std::copy(bytes.begin(), bytes.end(), *handle);
    const std::int16_t written = lab.WriteResource(handle);
    lab.ReleaseResource(handle);
    return written;
}

std::int16_t ReadWorkChunk(CRsrcFile& lab, std::int16_t chunkId, WorkRecord& record) {
    const std::int32_t size = lab.GetResourceSize(kWorkChunk, chunkId);
    if (size == RsrcStatus::kNotFound) {
        return RsrcStatus::kNotFound;
    }
    // The size doubles as a status code. Negative values must be gone before the casts to size_t
    // below, where they would turn into huge sizes.
    if (size < 0) {
        return static_cast<std::int16_t>(size);
    }
    if (static_cast<std::size_t>(size) > kWorkRecordSize) {
        // Read through the container so the oversized chunk is reported as such.
        return static_cast<std::int16_t>(lab.ReadResource(
            record.bytes.data(), static_cast<std::int32_t>(kWorkRecordSize), kWorkChunk, chunkId));
    }
    if (static_cast<std::size_t>(size) < kWorkRecordSize) {
        return RsrcStatus::kDamaged;
    }
    // Read into a scratch record, so a failed read leaves the caller's record untouched.
    auto read = std::make_unique<WorkRecord>();
    if (lab.ReadResource(read->bytes.data(), static_cast<std::int32_t>(kWorkRecordSize), kWorkChunk,
                         chunkId) != size) {
        return RsrcCause::kHardIo; // reported by the container
    }
    if (!LoadWorkRecord(read->bytes, record)) {
        return RsrcStatus::kDamaged;
    }
    return 0;
}

std::int16_t WriteWorkChunk(CRsrcFile& lab, std::int16_t chunkId, const WorkRecord& record) {
    // The old chunk goes first so that the id is free for the new one; if the deletion fails,
    // nothing is added.
    if (const std::int16_t deleted = DeleteWorkChunk(lab, chunkId); deleted != 0) {
        return deleted;
    }
    return lab.AddResourceData(record.bytes.data(), static_cast<std::int32_t>(kWorkRecordSize),
                               kWorkChunk, chunkId);
}

std::int16_t DeleteWorkChunk(CRsrcFile& lab, std::int16_t chunkId) {
    // The same id as both ends of the range limits the deletion to this one chunk.
    return lab.DeleteResources(kWorkChunk, chunkId, chunkId);
}

std::int16_t FreeThumbnailSlot(const CRsrcFile& lab, std::int16_t module, std::int16_t count) {
    // Gaps are reused from the bottom: with thumbnails 3000, 3001 and 3003 present the result is
    // 2. A count of 0 gives -1.
    for (std::int16_t k = 0; k < count; ++k) {
        if (!lab.HasResource(kThumbnailChunk, static_cast<std::int16_t>(module + k))) {
            return k;
        }
    }
    return -1;
}

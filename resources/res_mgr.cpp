/*
 * Opens a resource file, checks its header and directory, then finds entries by type and id and
 * reads their data in pieces. Open gathers everything in local variables and moves it into the
 * members only after the last check, so a failed Open leaves no file and no entries. File
 * operations run through a retry loop that can ask for the disc. Each entry carries its own read
 * position, so reads of different entries can be interleaved.
 */
#include "resources/res_mgr.h"

#include "platform/little_endian.h"

#include <string>
#include <utility>

// Repeats the whole operation until it succeeds, there is no handler, or the prompt answers
// non-zero. An operation must therefore be able to start over after failing halfway.
template <typename Operation> bool CResMgr::Retrying(Operation operation) {
    while (!operation()) {
        if (s_discHandler == nullptr || s_discHandler->PromptInsertDisc() != 0) {
            return false;
        }
    }
    return true;
}

std::optional<ResHeader> DecodeResHeader(std::span<const std::uint8_t> bytes,
                                         std::uint64_t fileSize) {
    if (bytes.size() < kResHeaderSize || fileSize < kResHeaderSize) {
        return std::nullopt;
    }
    const platform::LittleEndianReader fields(bytes);
    const ResHeader header{fields.U16(kResHeaderMagicAt), fields.U32(kResHeaderDirectoryAt),
                           fields.U16(kResHeaderReservedAt)};
    // An offset equal to the file size passes and means an empty directory.
    if (header.magic != kResMagic || header.directoryOffset < kResHeaderSize ||
        header.directoryOffset > fileSize) {
        return std::nullopt;
    }
    return header;
}

std::optional<std::vector<ResEntry>> DecodeResDirectory(std::span<const std::uint8_t> bytes,
                                                        std::uint64_t fileSize, CResMgr* owner) {
    // Bytes after the last whole entry are ignored.
    const std::size_t count = bytes.size() / kResEntrySize;
    std::vector<ResEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto raw = bytes.subspan(i * kResEntrySize, kResEntrySize);
        const platform::LittleEndianReader fields(raw);
        ResEntry entry;
        const auto tag = raw.subspan(kResEntryTagAt, kResEntryTagSize);
        entry.type = static_cast<std::int32_t>(
            ResTagValue(std::string_view(reinterpret_cast<const char*>(tag.data()), tag.size())));
        entry.id = fields.U16(kResEntryIdAt);
        entry.offset = fields.U32(kResEntryOffsetAt);
        entry.size = fields.U32(kResEntrySizeAt);
        entry.flags = fields.U16(kResEntryFlagsAt);
        entry.owner = owner;
        // Added in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits and
        // pass. One entry reaching past the file's end rejects the whole directory.
        if (static_cast<std::uint64_t>(entry.offset) + entry.size > fileSize) {
            return std::nullopt;
        }
        // Lookups halve the directory: one out of order would hide items.
        if (!entries.empty() && std::pair(entry.type, entry.id) <
                                    std::pair(entries.back().type, entries.back().id)) {
            // Equal pairs get through, so a type and id may occur twice; Find then gives whichever
            // its halving meets first.
            return std::nullopt;
        }
        entries.push_back(entry);
    }
    return entries;
}

std::int32_t CResMgr::Open(std::string_view fileName) {
    // Comes first, so even a failed Open drops the previous file, and entry pointers from earlier
    // Find calls are no longer valid.
    Close();
    if (s_discHandler != nullptr && s_discHandler->CheckDisc() == 0) {
        return 0;
    }
    std::optional<platform::File> file;
    // The result can be ignored because an empty file variable tells the same.
    Retrying([&] {
        file = platform::File::open(fileName, platform::FileAccess::Read,
                                    platform::FileCreation::OpenExisting,
                                    platform::FileShare::DenyNone);
        return file.has_value();
    });
    if (!file) {
        return 0;
    }

    std::optional<std::uint64_t> fileSize;
    std::uint8_t headerBytes[kResHeaderSize] = {};
    std::optional<ResHeader> header;
    if (!Retrying([&] { return (fileSize = file->size()).has_value(); })) {
        return 0;
    }
    if (*fileSize < kResHeaderSize) {
        return 0;
    }
    // The seek is part of the retried step, since a failed read may leave the file position
    // elsewhere.
    if (!Retrying([&] {
            return file->seek(0, platform::SeekFrom::Begin) &&
                   file->readExact(headerBytes, sizeof headerBytes);
        })) {
        return 0;
    }
    header = DecodeResHeader(headerBytes, *fileSize);
    if (!header) {
        return 0;
    }

    // The header check keeps the offset within the file, so the subtraction cannot wrap. Rounds
    // down to whole entries: 100 bytes after the offset give 96, six entries.
    const std::uint64_t directorySize =
        (*fileSize - header->directoryOffset) / kResEntrySize * kResEntrySize;
    std::vector<std::uint8_t> directoryBytes(directorySize);
    if (!Retrying([&] {
            return file->seek(header->directoryOffset, platform::SeekFrom::Begin) &&
                   file->readExact(directoryBytes.data(), directoryBytes.size());
        })) {
        return 0;
    }
    auto directory = DecodeResDirectory(directoryBytes, *fileSize, this);
    if (!directory) {
        return 0;
    }
    m_file = std::move(file);
    m_header = *header;
    m_directory = std::move(*directory);
    return 1;
}

std::int32_t CResMgr::Close() {
    m_directory.clear();
    m_directory.shrink_to_fit();
    // A close is not retried: the file is released whatever close reports.
    m_file.reset();
    return 1;
}

// Halves the sorted directory, comparing type first and then id. The pointer leads into the
// directory itself, so that Read can advance the entry's position, and it lasts until the next
// Open or Close.
ResEntry* CResMgr::Find(std::int32_t type, std::int32_t id) {
    std::int32_t lo = 0;
    std::int32_t hi = EntryCount() - 1;
    while (lo <= hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        ResEntry& entry = m_directory[static_cast<std::size_t>(mid)];
        if (entry.type == type && entry.id == id) {
            return &entry;
        }
        if (type < entry.type || (type == entry.type && id < entry.id)) {
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    return nullptr;
}

std::int32_t CResMgr::Read(void* destination, ResEntry* entry, std::uint32_t n) {
    // The position is compared with the size before the subtraction, which could otherwise wrap.
    // With size 100 and position 60, up to 40 bytes may be asked for; 41 fails without reading
    // anything.
    if (!m_file || entry == nullptr || entry->owner != this || entry->readPos > entry->size ||
        n > entry->size - entry->readPos) {
        return 0;
    }
    const std::uint64_t at = static_cast<std::uint64_t>(entry->offset) + entry->readPos;
    if (!Retrying([&] {
            return m_file->seek(static_cast<std::int64_t>(at), platform::SeekFrom::Begin) &&
                   m_file->readExact(destination, n);
        })) {
        return 0;
    }
    // Moves on only after a full read, so a failed one can be repeated from the same place.
    entry->readPos += n;
    return 1;
}

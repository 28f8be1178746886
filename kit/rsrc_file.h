// CRsrcFile: the read-write container of typed, numbered chunks kept in a chunk file (.rsc),
// one per activity module and user ("Mod3000.rsc" in the user's folder). The shapes lab keeps a
// child's saved work in them.
//
// Chunks are added, rewritten, removed and read back; the space of removed chunks is reused and
// the file is compacted when the waste passes 5 per cent and on closing. Loaded chunk data lives
// in handle memory (handle_memory.h) and is remembered in its index entry until released.
//
// Every change reaches the disk whole or not at all: new bytes are only written where the file
// as last committed holds nothing it still needs, and the 16-byte header, written last, is what
// switches the file from the old contents to the new. When the new place of the data or the
// index overlaps bytes the old file still uses, the change is first committed from spare room
// after the end of the file and then moved into place. What the header points at is on the disk
// before the header is written, and the header before anything old is overwritten or cut off, so
// a process killed or the power lost at any point leaves the old or the new file, never a
// mixture; a failed write leaves the old file and is reported.
//
// Status codes (signed 16-bit): 0 success; a positive number is a file error cause (13 = disk
// full, RsrcCause); the container's own codes are negative
// (RsrcStatus). Errors are shown to the user in message boxes. User-interface thread only.
#pragma once

#include "kit/error_report.h"
#include "kit/handle_memory.h"
#include "kit/rsrc_format.h"
#include "kit/rsrc_host.h"
#include "platform/file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace RsrcStatus {
inline constexpr std::int16_t kTooSmall = -1;       // chunk does not fit the caller's buffer
inline constexpr std::int16_t kNoFileObject = -2;   // the file object could not be created
inline constexpr std::int16_t kBadModule = -3;      // module number not 2000..6000
inline constexpr std::int16_t kNoFile = -4;         // no file given
inline constexpr std::int16_t kNotOpen = -5;        // no file open
inline constexpr std::int16_t kBadPictureSize = -6; // picture outside 1..640 x 1..480, or cut short
inline constexpr std::int16_t kMoveNotDown = -7;    // data move not downwards
inline constexpr std::int16_t kBadHandle = -8;      // null handle, or not a loaded chunk (release)
inline constexpr std::int16_t kAlreadyPresent = -9; // chunk or handle already present (add)
inline constexpr std::int16_t kNegativeSize = -10;  // negative size
inline constexpr std::int16_t kBadIdRange = -11;    // bad id range
inline constexpr std::int16_t kNotInIndex = -13;    // handle not in the index (remove)
inline constexpr std::int16_t kNoMemory = -14;      // memory for a handle could not be had
inline constexpr std::int16_t kNotFound = -16;      // chunk not found
inline constexpr std::int16_t kDamaged = -17;       // header or index does not fit the file
inline constexpr std::int16_t kNoPicture = -18;     // picture chunk not found
} // namespace RsrcStatus

// File error causes (positive status codes), also for opening: a system error number would
// mix with them (EACCES is 13, the disk-full cause).
namespace RsrcCause {
inline constexpr std::int16_t kGeneric = 1;
inline constexpr std::int16_t kNotFound = 2;
inline constexpr std::int16_t kTooManyOpenFiles = 4;
inline constexpr std::int16_t kAccessDenied = 5;
inline constexpr std::int16_t kSharingViolation = 11;
inline constexpr std::int16_t kHardIo = 10;
inline constexpr std::int16_t kDiskFull = 13;
inline constexpr std::int16_t kEndOfFile = 14; // fewer bytes than asked for
} // namespace RsrcCause

// Where an error happened, for the report (string |location| of list 983).
enum class RsrcPlace : std::int16_t {
    Opening = -1,
    Closing = -2,
    Adding = -3,
    Detaching = -5,
    Reading = -6,
    Releasing = -7,
    FreeingHandle = -8,
    Removing = -9,
    SizeQuery = -10,
    Compacting = -11,
    OpenCheck = -12,
    StillOpenCheck = -13,
    StoringPicture = -14,
    ReadingPicture = -15,
    ReleasingAll = -21,
};

enum class RsrcFolder : std::int16_t { User = 1, Program = 2 };

// Texts of the reports, by string-list item.
inline constexpr std::int16_t kRsrcMessageList = 982;
inline constexpr std::int16_t kRsrcPlaceList = 983;
inline constexpr std::int16_t kRsrcDiskFullList = kDiskFullTextList;

class CRsrcFile {
public:
    // Opens `name` or, with no name, the module file "Mod<m>.rsc" of module 2000..6000 in the
    // folder of that kind, creating it when it does not exist, and loads its index. Read-only
    // use never writes: a missing file is then not created and reads as empty. Failures are
    // reported and kept in Status().
    CRsrcFile(RsrcFileHost& host, std::int16_t module, const char* name, RsrcFolder folder,
              std::int16_t reserved, bool readOnly);
    // Works on a file the caller opened for reading and writing and keeps; null reports -4.
    CRsrcFile(RsrcFileHost& host, std::int16_t module, platform::File* file);
    // Compacts and closes the file; a module file of a network installation goes back to the
    // user's network folder and its local copy is deleted. Then frees every loaded chunk.
    ~CRsrcFile();
    CRsrcFile(const CRsrcFile&) = delete;
    CRsrcFile& operator=(const CRsrcFile&) = delete;

    std::int16_t Status() const { return m_status; }
    bool IsOpen() const { return m_openMarker == 0; }
    bool IsReadOnly() const { return !m_writable; }
    const RsrcHeader& Header() const { return m_header; }
    std::span<const RsrcEntry> Entries() const { return m_index; }
    // Any one set keeps a network installation's local copy from going back at closing.
    void SetStayLocal(int which, bool stay) {
        m_stayLocal.at(static_cast<std::size_t>(which)) = stay;
    }

    // Adds a handle's data as chunk (type, id); the handle becomes the chunk's loaded data.
    // -9 when the handle is already a loaded chunk here or (type, id) exists.
    std::int16_t AddResource(Handle handle, std::uint32_t type, std::int16_t id);
    // Adds a chunk from a plain buffer.
    std::int16_t AddResourceData(const void* data, std::int32_t size, std::uint32_t type,
                                 std::int16_t id);
    // The chunk's data in a handle, read on first use and the same handle afterwards; null when
    // the chunk does not exist or cannot be read.
    Handle LoadResource(std::uint32_t type, std::int16_t id);
    // Reads the chunk into the buffer: its size, 0 when it does not exist or cannot be read,
    // -1 (reported) when it does not fit.
    std::int32_t ReadResource(void* buffer, std::int32_t capacity, std::uint32_t type,
                              std::int16_t id);
    // Writes a loaded chunk's handle back as this program's byte order; the old data stays
    // until the new data is whole. -16 when the handle is not a loaded chunk.
    std::int16_t WriteResource(Handle handle);
    // Forgets the handle in its entry, so the caller keeps it. -16 when it is not loaded here.
    std::int16_t DetachResource(Handle handle);
    // Frees a loaded chunk's handle. -8 for null or a handle not loaded here.
    std::int16_t ReleaseResource(Handle handle);
    // Frees any handle, forgetting it first when it is a loaded chunk.
    std::int16_t FreeResourceHandle(Handle handle);
    // Deletes a loaded chunk's entry; the handle stays with the caller. -8 null, -13 unknown.
    std::int16_t RemoveResource(Handle handle);
    // Deletes every chunk of the type with an id in first..last. -11 for first < 0 or last < first.
    std::int16_t DeleteResources(std::uint32_t type, std::int16_t first, std::int16_t last);
    bool HasResource(std::uint32_t type, std::int16_t id) const;
    // The chunk's size, -16 when absent.
    std::int32_t GetResourceSize(std::uint32_t type, std::int16_t id);
    bool IsNativeOrder(Handle handle) const;
    void MarkNativeOrder(Handle handle);
    // Position in the index, or -16.
    std::int32_t FindEntry(std::uint32_t type, std::int16_t id) const;
    std::int32_t FindEntryByHandle(Handle handle) const;
    // Moves every data block down to follow its predecessor from offset 16.
    std::int16_t Compact();
    // Frees every loaded chunk's handle; the chunks stay in the file and load again on their
    // next use. Handles the caller still holds are no longer valid.
    void ReleaseAllResources();

    // Stores a picture as chunk ('sprt', id), replacing an old one only once the new is whole.
    // 1 on success, else 0.
    std::int16_t WritePicture(std::int16_t pictureId, std::int16_t chunkId);
    // Makes a new picture from chunk ('sprt', id); its id, or 0.
    std::int16_t ReadPicture(std::int16_t chunkId);
    // Copies a picture's rows (width bytes each), after i16 width and i16 height when asked,
    // into the buffer; the bytes copied, or 0 when the picture is missing or does not fit.
    std::int32_t CopyPictureToBuffer(std::int16_t pictureId, std::span<std::uint8_t> buffer,
                                     bool withSize);

    // 0 when open, else report -5 and answer -5.
    std::int16_t VerifyOpen();
    std::int16_t VerifyStillOpen();

    // Copies the module file between the user's network folder and the program folder:
    // direction 1 in, 2 back. 0 when the launcher reports no folder, else CopyResourceFile's
    // answer.
    std::int16_t SyncWithNetwork(const std::string& fileName, int direction);
    // Deletes the file from the program folder; a failure is shown.
    bool DeleteLocalCopy(const std::string& fileName);

    // Shows "Error: <code>.   At: <place>.  <text>." in a message box.
    void ReportError(bool useCodeText, std::int16_t code, RsrcPlace place);

private:
    // A block the next commit writes: from memory, or copied from the committed file.
    struct Placement {
        std::size_t entry{0}; // position in the new index
        const std::uint8_t* bytes{nullptr};
        std::uint32_t source{0}; // committed offset, when bytes is null
    };
    struct Layout {
        std::vector<RsrcEntry> entries;
        std::uint32_t indexOffset{kRsrcHeaderSize};
        std::uint64_t end() const {
            return std::uint64_t{indexOffset} + entries.size() * kRsrcEntrySize;
        }
    };

    std::int16_t Open(bool readOnly);
    std::int16_t LoadIndex();
    std::int16_t RequireOpen(RsrcPlace place);
    std::int16_t CheckWritable(RsrcPlace place);
    // Clears the entry holding a loaded chunk's handle; reports `notLoaded` when none does.
    std::int16_t ForgetLoaded(Handle handle, std::int16_t notLoaded, RsrcPlace place);
    // Adds or replaces the data of entry `existing` (-1: a new chunk) with the bytes.
    std::int16_t PutResource(const std::uint8_t* bytes, std::uint32_t size, std::uint32_t type,
                             std::int16_t id, Handle handle, std::int32_t existing);
    // Looks for a gap of at least `size` bytes; without one, compacts when the waste passes
    // 5 per cent.
    bool FindFreeGap(std::uint32_t* offset, std::uint32_t size);
    std::int16_t RemoveEntries(const std::vector<std::size_t>& positions);
    std::int16_t Commit(const Layout& next, const std::vector<Placement>& placements);
    std::int16_t WriteLayout(const Layout& next, const std::vector<Placement>& placements);
    std::int16_t WriteHeaderFor(const Layout& layout);
    std::int16_t ReadAt(std::uint64_t offset, std::uint32_t size, void* buffer);
    std::int16_t WriteAt(std::uint64_t offset, std::uint32_t size, const void* buffer);
    std::int16_t CopyWithin(std::uint64_t from, std::uint64_t to, std::uint32_t size);
    std::int16_t SetLength(std::uint64_t length);
    // Waits until what was written is on the disk.
    std::int16_t Flush();
    std::int16_t CloseFile();
    void ShowFileException(const char* where, int error);
    std::string FolderPath(RsrcFolder folder) const;

    RsrcFileHost& m_host;
    std::int16_t m_status{0};
    std::int16_t m_openMarker{-1};
    std::int16_t m_module{0};
    RsrcFolder m_folder{RsrcFolder::User};
    std::string m_fileName;
    std::string m_path;
    RsrcHeader m_header;
    std::vector<RsrcEntry> m_index;
    std::uint64_t m_length{0}; // bytes in the file, the committed ones and any left after them
    bool m_ownsFile{false};
    bool m_existed{true};
    bool m_writable{false};
    std::optional<platform::File> m_ownFile;
    platform::File* m_file{nullptr};
    bool m_moduleFile{false};
    bool m_networkCopy{false}; // the file is a network installation's local copy
    bool m_mayCopyHome{false}; // the local copy is this user's own
    std::array<bool, 3> m_stayLocal{};
};

// Copies `name` from one folder to another, overwriting, up to 3 attempts a second apart.
// 1 when copied; 0 (with a message box, except for a missing source) otherwise. `readers` says
// who may read the copy.
std::int16_t CopyResourceFile(const std::string& name, const std::string& fromFolder,
                              const std::string& toFolder, bool verbose,
                              platform::CopyReaders readers = platform::CopyReaders::AsDestination);

// Folder + a backslash when it does not end with one + name.
std::string JoinRsrcPath(const std::string& folder, const std::string& name);

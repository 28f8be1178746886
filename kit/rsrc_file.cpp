/*
 * Keeps typed, numbered chunks in one container file: a header at offset 0 points at an index that
 * gives the chunks' places, sizes and flags. Opening reads the index into m_index; loads attach a
 * handle to its entries, and changes build a new Layout that Commit puts into the file. Data and
 * index are written first and the header last, and m_index follows only after that, so a change
 * that fails before then leaves the old index in force. On a network install a module file is
 * worked on as a local copy, which the destructor may carry home.
 */
#include "kit/rsrc_file.h"

#include "platform/clock.h"
#include "platform/little_endian.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

namespace {

constexpr int kCopyAttempts = 3;
constexpr std::uint32_t kCopyRetryMs = 1000;
constexpr std::int16_t kMaxPictureWidth = 640;
constexpr std::int16_t kMaxPictureHeight = 480;

void ShowBox(const std::string& text, std::uint32_t icon) {
    platform::MessageBox(platform::kNoWindow, text, "", platform::MB_OK | icon);
}

// The file error cause of an errno value.
std::int16_t CauseOf(int error) {
    switch (error) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return RsrcCause::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBADF:
        return RsrcCause::kAccessDenied;
    case EIO:
        return RsrcCause::kHardIo;
    case ENOENT:
        return RsrcCause::kNotFound;
    case EMFILE:
    case ENFILE:
        return RsrcCause::kTooManyOpenFiles;
    case platform::kSharingViolation:
        return RsrcCause::kSharingViolation;
    default:
        return RsrcCause::kGeneric;
    }
}

// Ranges are half-open, so neighbours do not overlap: 10 to 20 against 20 to 30 fails at 20 < 20.
// Commit counts on this when new data starts exactly where a chunk or an empty index ends.
bool Overlaps(std::uint64_t start, std::uint64_t end, std::uint64_t otherStart,
              std::uint64_t otherEnd) {
    return start < otherEnd && otherStart < end;
}

bool IsModuleNumber(std::int16_t module) {
    return module >= 2000 && module <= 6000 && module % 1000 == 0;
}

} // namespace

std::string JoinRsrcPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') {
        return folder + name;
    }
    return folder + "\\" + name;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

CRsrcFile::CRsrcFile(RsrcFileHost& host, std::int16_t module, const char* name, RsrcFolder folder,
                     std::int16_t /*reserved*/, bool readOnly)
    : m_host(host), m_module(module), m_folder(folder), m_ownsFile(true) {
    if (name != nullptr) {
        m_fileName = name;
    } else if (IsModuleNumber(module)) {
        // Module 3000 becomes Mod3000.rsc. A name built here sets m_moduleFile, which makes Open
        // and FolderPath use the network copy; a file given by name takes no part in that.
        m_fileName = "Mod" + std::to_string(module) + ".rsc";
        m_moduleFile = true;
    } else {
        m_status = RsrcStatus::kBadModule;
        ReportError(true, m_status, RsrcPlace::Opening);
        return;
    }
    m_status = Open(readOnly);
    if (m_status == 0) {
        m_openMarker = 0;
        // Open may answer 0 without a file, when read-only use finds none; LoadIndex then answers
        // 0 as well and the object stands as an empty container.
        m_status = LoadIndex();
        if (m_status != 0) {
            m_openMarker = -1;
            m_ownFile.reset();
            m_file = nullptr;
        }
    }
    if (m_status != 0) {
        ReportError(m_status < 0, m_status, RsrcPlace::Opening);
    }
}

CRsrcFile::CRsrcFile(RsrcFileHost& host, std::int16_t module, platform::File* file)
    : m_host(host), m_module(module), m_file(file) {
    if (file == nullptr) {
        m_status = RsrcStatus::kNoFile;
        ReportError(true, m_status, RsrcPlace::Opening);
        return;
    }
    m_writable = true;
    m_openMarker = 0;
    m_status = LoadIndex();
    if (m_status != 0) {
        m_openMarker = -1;
        m_file = nullptr;
        ReportError(m_status < 0, m_status, RsrcPlace::Opening);
    }
}

CRsrcFile::~CRsrcFile() {
    // Asked before CloseFile, which drops m_file and sets the marker to -1; the copy home below
    // still has to know whether there was an open, writable file that could have changed.
    const bool wasOpen = IsOpen();
    if (wasOpen) {
        if (m_writable) {
            Compact();
        }
        if (m_ownsFile) {
            const std::int16_t closed = CloseFile();
            if (closed != 0) {
                ReportError(false, closed, RsrcPlace::Closing);
            }
        }
    }
    if (m_networkCopy && m_mayCopyHome) {
        // For a file that was open for writing, one true entry in m_stayLocal is enough to keep
        // the working copy here. Otherwise it is deleted only when SyncWithNetwork answers 1, so a
        // failed transfer leaves the changed file in the program folder.
        const bool stayLocal =
            std::find(m_stayLocal.begin(), m_stayLocal.end(), true) != m_stayLocal.end();
        if (!wasOpen || !m_writable) {
            // Never changed (or never opened): the user's own copy at home is still the same.
            DeleteLocalCopy(m_fileName);
        } else if (!stayLocal && SyncWithNetwork(m_fileName, 2) == 1) {
            DeleteLocalCopy(m_fileName);
        }
    }
    // Handles still attached to the index are disposed of here: a caller that wants to keep one
    // beyond the file must call DetachResource first.
    ReleaseAllResources();
}

// On a network install a module file takes the program folder even for User, because Open has put
// its working copy there. Other user files go straight to the network folder; without one, the
// empty string makes JoinRsrcPath give a bare file name.
std::string CRsrcFile::FolderPath(RsrcFolder folder) const {
    if (folder == RsrcFolder::Program) {
        return m_host.ProgramFolder();
    }
    if (!m_host.IsNetworkInstall()) {
        return m_host.CurrentUserFolder();
    }
    if (m_moduleFile) {
        return m_host.ProgramFolder();
    }
    return m_host.NetworkUserFolder().value_or(std::string());
}

std::int16_t CRsrcFile::Open(bool readOnly) {
    if (m_folder == RsrcFolder::User && m_moduleFile && m_host.IsNetworkInstall()) {
        // The program folder is shared by every user of this machine: what lies there under the
        // module file's name is only ours once copied from our own network folder.
        m_networkCopy = true;
        const std::string local = JoinRsrcPath(m_host.ProgramFolder(), m_fileName);
        // A successful fetch puts the user's own file in the program folder. When nothing was
        // fetched, a file left there under the same name could be another user's, so it is
        // removed, and opening stops if that fails.
        if (SyncWithNetwork(m_fileName, 1) == 1) {
            m_mayCopyHome = true;
        } else {
            platform::FileError error;
            if (platform::fileExists(local) && !platform::deleteFile(local, &error)) {
                ShowBox("The file : \n" + local + "\n" + error.text, platform::MB_ICONSTOP);
                return CauseOf(error.code);
            }
            // A copy at home that could not be fetched must not be overwritten by this one.
            const auto home = m_host.NetworkUserFolder();
            // Copying home stays allowed for a first use, where the home folder is known and holds
            // no file of this name; then there is nothing that this copy could overwrite.
            m_mayCopyHome = home && !platform::fileSize(JoinRsrcPath(*home, m_fileName));
        }
    }
    m_path = JoinRsrcPath(FolderPath(m_folder), m_fileName);
    m_existed = platform::fileExists(m_path);
    if (readOnly && !m_existed) {
        // Nothing to read, and read-only use never creates the file.
        m_writable = false;
        return 0;
    }
    // Read-only use lets others share the file. Other use creates a missing file and keeps other
    // writers out, because Commit depends on m_length and m_index matching what is on the disk.
    const bool shared = readOnly && m_existed;
    platform::FileError error;
    m_ownFile = platform::File::open(
        m_path, shared ? platform::FileAccess::Read : platform::FileAccess::ReadWrite,
        platform::FileCreation::OpenAlways,
        shared ? platform::FileShare::DenyNone : platform::FileShare::DenyWrite, &error);
    if (!m_ownFile) {
        ShowBox("The file : \n" + m_path + "\n" + error.text, platform::MB_OK);
        return CauseOf(error.code);
    }
    m_file = &*m_ownFile;
    m_writable = !shared;
    return 0;
}

std::int16_t CRsrcFile::LoadIndex() {
    // Header and index are cleared first and filled only after both have been decoded, so a
    // failure leaves an empty index. A null m_file counts as an empty container, not as an error.
    m_header = RsrcHeader{};
    m_index.clear();
    if (m_file == nullptr) {
        m_length = 0;
        return 0;
    }
    const auto length = m_file->size();
    if (!length) {
        ShowFileException("Exception in ReadRsrcFile :\n", m_file->lastError());
        return CauseOf(m_file->lastError());
    }
    m_length = *length;
    // A read-only file this short is left untouched and read as empty. A writable one is cut to
    // nothing before it gets a header with a count of 0, so no leftover bytes stay behind that
    // header.
    if (m_length < kRsrcHeaderSize) {
        // A new file, or one too short to hold anything: an empty container.
        if (!m_writable) {
            return 0;
        }
        if (m_length > 0) {
            if (const std::int16_t cut = SetLength(0); cut != 0) {
                return cut;
            }
        }
        return WriteHeaderFor(Layout{});
    }
    std::array<std::uint8_t, kRsrcHeaderSize> headerBytes{};
    if (const std::int16_t read = ReadAt(0, kRsrcHeaderSize, headerBytes.data()); read != 0) {
        return read;
    }
    const DecodedRsrcHeader decoded = DecodeRsrcHeader(headerBytes);
    // The header's offsets and sizes come from the file, so they are checked against the real
    // length before indexSize decides how much memory to take and where to read.
    if (!RsrcHeaderFits(decoded.header, m_length)) {
        return RsrcStatus::kDamaged;
    }
    std::vector<std::uint8_t> indexBytes(decoded.header.indexSize);
    if (const std::int16_t read =
            ReadAt(decoded.header.indexOffset, decoded.header.indexSize, indexBytes.data());
        read != 0) {
        return read;
    }
    auto entries = DecodeRsrcIndex(indexBytes, decoded.header, decoded.foreign);
    if (!entries) {
        return RsrcStatus::kDamaged;
    }
    m_header = decoded.header;
    m_index = std::move(*entries);
    return 0;
}

void CRsrcFile::ReleaseAllResources() {
    for (RsrcEntry& entry : m_index) {
        if (entry.handle != nullptr) {
            ::DisposeHandle(entry.handle);
            entry.handle = nullptr;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// File access: each failure is shown and answered as a cause.

void CRsrcFile::ShowFileException(const char* where, int error) {
    ShowBox(std::string(where) + platform::systemErrorText(error == 0 ? EIO : error),
            platform::MB_OK);
}

std::int16_t CRsrcFile::ReadAt(std::uint64_t offset, std::uint32_t size, void* buffer) {
    if (size == 0) {
        return 0;
    }
    if (m_file == nullptr) {
        return RsrcCause::kAccessDenied;
    }
    if (!m_file->seek(static_cast<std::int64_t>(offset), platform::SeekFrom::Begin)) {
        ShowFileException("Exception in ReadRsrcFile :\n", m_file->lastError());
        return CauseOf(m_file->lastError());
    }
    const auto got = m_file->read(buffer, size);
    if (!got) {
        ShowFileException("Exception in ReadRsrcFile :\n", m_file->lastError());
        return CauseOf(m_file->lastError());
    }
    if (*got != size) {
        ShowFileException("Exception in ReadRsrcFile :\n", EIO);
        return RsrcCause::kEndOfFile;
    }
    return 0;
}

std::int16_t CRsrcFile::WriteAt(std::uint64_t offset, std::uint32_t size, const void* buffer) {
    if (size == 0) {
        return 0;
    }
    if (m_file == nullptr || !m_writable) {
        return RsrcCause::kAccessDenied;
    }
    if (!m_file->seek(static_cast<std::int64_t>(offset), platform::SeekFrom::Begin) ||
        !m_file->write(buffer, size)) {
        const int error = m_file->lastError();
        // A full disk is reported once, by the operation that met it.
        if (CauseOf(error) != RsrcCause::kDiskFull) {
            ShowFileException("Exception in WriteRsrcFile :\n", error);
        }
        // A write that fails part-way may already have lengthened the file. m_length is read again
        // so that Commit's SetLength(committedLength) sees the difference and cuts the file back;
        // with a stale m_length it would return at once.
        if (const auto now = m_file->size()) {
            m_length = *now;
        }
        return CauseOf(error);
    }
    m_length = std::max(m_length, offset + size);
    return 0;
}

std::int16_t CRsrcFile::SetLength(std::uint64_t length) {
    if (length == m_length) {
        return 0;
    }
    if (length > m_length) {
        const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(length - m_length), 0);
        return WriteAt(m_length, static_cast<std::uint32_t>(zeros.size()), zeros.data());
    }
    if (m_file == nullptr || !m_writable) {
        return RsrcCause::kAccessDenied;
    }
    if (!m_file->setSize(length)) {
        const int error = m_file->lastError();
        ShowFileException("Exception in WriteRsrcFile :\n", error);
        return CauseOf(error);
    }
    m_length = length;
    return 0;
}

std::int16_t CRsrcFile::Flush() {
    if (m_file == nullptr || !m_writable) {
        return RsrcCause::kAccessDenied;
    }
    if (!m_file->sync()) {
        const int error = m_file->lastError();
        ShowFileException("Exception in WriteRsrcFile :\n", error);
        return CauseOf(error);
    }
    return 0;
}

// Copies through a buffer that starts at the full size and is halved until NewPtr grants one:
// 100000, 50000, 25000 and so on. The pieces run from low to high offsets, which is enough because
// Commit passes source and target ranges that do not overlap.
std::int16_t CRsrcFile::CopyWithin(std::uint64_t from, std::uint64_t to, std::uint32_t size) {
    std::uint32_t chunk = size;
    void* buffer = nullptr;
    while (chunk > 0 && (buffer = NewPtr(chunk)) == nullptr) {
        chunk /= 2;
    }
    if (buffer == nullptr) {
        return size == 0 ? 0 : RsrcStatus::kNoMemory;
    }
    std::int16_t result = 0;
    for (std::uint32_t done = 0; done < size && result == 0;) {
        const std::uint32_t step = std::min(chunk, size - done);
        result = ReadAt(from + done, step, buffer);
        if (result == 0) {
            result = WriteAt(to + done, step, buffer);
        }
        done += step;
    }
    DisposePtr(buffer);
    return result;
}

std::int16_t CRsrcFile::CloseFile() {
    if (!m_ownFile) {
        return 0;
    }
    // The error is fetched before reset destroys the file object. File and marker are dropped even
    // when closing fails, so this object does not go on using the file after that.
    const bool closed = m_ownFile->close();
    const int error = m_ownFile->lastError();
    m_ownFile.reset();
    m_file = nullptr;
    m_openMarker = -1;
    if (!closed) {
        ShowBox("Exception in CloseRsrcFile:\n" + platform::systemErrorText(error),
                platform::MB_OK);
        return CauseOf(error);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Committing a change

std::int16_t CRsrcFile::WriteHeaderFor(const Layout& layout) {
    RsrcHeader header;
    header.indexOffset = layout.indexOffset;
    header.count = static_cast<std::uint32_t>(layout.entries.size());
    header.indexSize = header.count * kRsrcEntrySize;
    header.tag = kRsrcNativeTag;
    std::array<std::uint8_t, kRsrcHeaderSize> bytes{};
    EncodeRsrcHeader(header, bytes);
    const std::int16_t written = WriteAt(0, kRsrcHeaderSize, bytes.data());
    if (written == 0) {
        m_header = header;
    }
    return written;
}

// Writes the placements, then the index, then the header, and only after that replaces m_index. A
// placement with bytes takes them from memory; one without copies entry.size bytes from
// placement.source within the file. Entries without a placement must lie at their offsets already.
// After an error answer m_index still holds the old entries.
std::int16_t CRsrcFile::WriteLayout(const Layout& next, const std::vector<Placement>& placements) {
    for (const Placement& placement : placements) {
        const RsrcEntry& entry = next.entries[placement.entry];
        const std::int16_t written = placement.bytes != nullptr
                                         ? WriteAt(entry.offset, entry.size, placement.bytes)
                                         : CopyWithin(placement.source, entry.offset, entry.size);
        if (written != 0) {
            return written;
        }
    }
    const std::vector<std::uint8_t> index = EncodeRsrcIndex(next.entries);
    if (const std::int16_t written =
            WriteAt(next.indexOffset, static_cast<std::uint32_t>(index.size()), index.data());
        written != 0) {
        return written;
    }
    // The header is the switch from the old file to the new one: what it points at reaches the
    // disk first, and it reaches the disk before anything the old file used is overwritten or cut
    // off, so a power cut leaves one file or the other.
    if (const std::int16_t flushed = Flush(); flushed != 0) {
        return flushed;
    }
    if (const std::int16_t written = WriteHeaderFor(next); written != 0) {
        return written;
    }
    m_index = next.entries;
    // The old tail is cut off only after this second flush: until the new header is on the disk,
    // the old one may still point into that tail.
    if (Flush() == 0 && m_length > next.end()) {
        SetLength(next.end()); // bytes left after the index do no harm when this fails
    }
    return 0;
}

// Chooses between two routes. When the new chunks and index touch nothing that the committed index
// and its chunks use, one WriteLayout is enough, as for the first chunk in an empty container.
// Otherwise, as when an index is rewritten where it stands, the contents are committed behind the
// old file and then moved into place by a second commit.
std::int16_t CRsrcFile::Commit(const Layout& next, const std::vector<Placement>& placements) {
    const std::uint64_t committedLength = m_length;
    const std::uint64_t indexStart = m_header.indexOffset;
    const std::uint64_t indexEnd = indexStart + m_header.indexSize;
    auto touchesCommitted = [&](std::uint64_t start, std::uint64_t end) {
        if (Overlaps(start, end, indexStart, indexEnd)) {
            return true;
        }
        return std::any_of(m_index.begin(), m_index.end(), [&](const RsrcEntry& entry) {
            return Overlaps(start, end, entry.offset, entry.end());
        });
    };
    bool inPlace = !touchesCommitted(next.indexOffset, next.end());
    for (const Placement& placement : placements) {
        const RsrcEntry& entry = next.entries[placement.entry];
        inPlace = inPlace && !touchesCommitted(entry.offset, entry.end());
    }
    if (inPlace) {
        const std::int16_t written = WriteLayout(next, placements);
        if (written != 0) {
            SetLength(committedLength);
        }
        return written;
    }

    // Commit the new contents from spare room after both the old and the new file first...
    const std::uint64_t spare = std::max(committedLength, next.end());
    // With 1000 bytes committed and a new end of 1100, spare is 1100: a replaced chunk of 100
    // bytes is staged at 1100 and the staged index follows at 1200. Chunks without a placement
    // keep their offsets.
    Layout staged = next;
    std::uint64_t position = spare;
    for (const Placement& placement : placements) {
        RsrcEntry& entry = staged.entries[placement.entry];
        entry.offset = static_cast<std::uint32_t>(position);
        position += entry.size;
    }
    // Offsets in the file are 32-bit, so the staged copy has to fit below that limit as well.
    // Answering kDiskFull lets PutResource compact and try once more.
    if (position + staged.entries.size() * kRsrcEntrySize > UINT32_MAX) {
        return RsrcCause::kDiskFull;
    }
    staged.indexOffset = static_cast<std::uint32_t>(position);
    std::vector<std::size_t> order(staged.entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Staged chunks now lie behind the others, so the entries are sorted by offset again:
    // FindFreeGap and Compact walk the index in file order, and this one becomes m_index.
    // sortedPosition maps old positions to new ones, so that each placement still names its own
    // entry.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return staged.entries[a].offset < staged.entries[b].offset;
    });
    std::vector<std::size_t> sortedPosition(order.size());
    Layout sorted;
    sorted.indexOffset = staged.indexOffset;
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted.entries.push_back(staged.entries[order[i]]);
        sortedPosition[order[i]] = i;
    }
    std::vector<Placement> stagedPlacements = placements;
    for (Placement& placement : stagedPlacements) {
        placement.entry = sortedPosition[placement.entry];
    }
    // The room between the old end and the spare room is filled, so the moves into place
    // below never need more disk.
    std::int16_t written = SetLength(spare);
    if (written == 0) {
        written = WriteLayout(sorted, stagedPlacements);
    }
    if (written != 0) {
        SetLength(committedLength);
        return written;
    }
    // ...then move it into place and commit again. The file holds the new contents already,
    // so a failure here loses nothing.
    std::vector<Placement> moves;
    for (const Placement& placement : placements) {
        moves.push_back({placement.entry, nullptr, staged.entries[placement.entry].offset});
    }
    WriteLayout(next, moves);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Chunk operations

std::int16_t CRsrcFile::RequireOpen(RsrcPlace place) {
    if (IsOpen()) {
        return 0;
    }
    ReportError(true, RsrcStatus::kNotOpen, place);
    return RsrcStatus::kNotOpen;
}

std::int16_t CRsrcFile::VerifyOpen() {
    return RequireOpen(RsrcPlace::OpenCheck);
}

std::int16_t CRsrcFile::VerifyStillOpen() {
    return RequireOpen(RsrcPlace::StillOpenCheck);
}

std::int16_t CRsrcFile::CheckWritable(RsrcPlace place) {
    if (m_writable) {
        return 0;
    }
    ReportError(false, RsrcCause::kAccessDenied, place);
    return RsrcCause::kAccessDenied;
}

// A linear search whose answer is a position in m_index, or a negative status. The position holds
// only until the next commit, which may reorder the entries; WritePicture therefore searches again
// after storing.
std::int32_t CRsrcFile::FindEntry(std::uint32_t type, std::int16_t id) const {
    for (std::size_t i = 0; i < m_index.size(); ++i) {
        if (m_index[i].type == type && m_index[i].id == id) {
            return static_cast<std::int32_t>(i);
        }
    }
    return RsrcStatus::kNotFound;
}

std::int32_t CRsrcFile::FindEntryByHandle(Handle handle) const {
    // Null has to be turned away first: entries that are not loaded hold a null handle, and the
    // search would otherwise match one of them.
    if (handle == nullptr) {
        return RsrcStatus::kNotFound;
    }
    for (std::size_t i = 0; i < m_index.size(); ++i) {
        if (m_index[i].handle == handle) {
            return static_cast<std::int32_t>(i);
        }
    }
    return RsrcStatus::kNotFound;
}

bool CRsrcFile::HasResource(std::uint32_t type, std::int16_t id) const {
    return FindEntry(type, id) >= 0;
}

std::int32_t CRsrcFile::GetResourceSize(std::uint32_t type, std::int16_t id) {
    if (const std::int16_t open = VerifyOpen(); open != 0) {
        return open;
    }
    const std::int32_t found = FindEntry(type, id);
    return found < 0 ? found
                     : static_cast<std::int32_t>(m_index[static_cast<std::size_t>(found)].size);
}

bool CRsrcFile::IsNativeOrder(Handle handle) const {
    const std::int32_t found = FindEntryByHandle(handle);
    return found >= 0 && (m_index[static_cast<std::size_t>(found)].flags & kRsrcNativeFlag) != 0;
}

void CRsrcFile::MarkNativeOrder(Handle handle) {
    const std::int32_t found = FindEntryByHandle(handle);
    if (found >= 0) {
        m_index[static_cast<std::size_t>(found)].flags |= kRsrcNativeFlag;
    }
}

// Walks the entries in offset order and answers true with the first hole between chunks, or before
// the index, that holds size bytes. When none does it may compact the file, and still answers
// false: the caller must read m_header.indexOffset afresh afterwards, as PutResource does.
bool CRsrcFile::FindFreeGap(std::uint32_t* offset, std::uint32_t size) {
    std::uint64_t position = kRsrcHeaderSize;
    std::uint64_t used = 0;
    std::uint64_t gaps = 0;
    for (const RsrcEntry& entry : m_index) {
        if (entry.offset == position) {
            used += entry.size;
        } else if (entry.offset > position) {
            if (entry.offset - position >= size) {
                *offset = static_cast<std::uint32_t>(position);
                return true;
            }
            gaps += entry.offset - position;
        }
        position = entry.end();
    }
    if (m_header.indexOffset >= position) {
        if (m_header.indexOffset - position >= size) {
            *offset = static_cast<std::uint32_t>(position);
            return true;
        }
        gaps += m_header.indexOffset - position;
    }
    // Gaps of 51 against 949 used bytes give 5100 > 5000 and compact; 50 against 950 give 5000 >
    // 5000 and do not. The first test skips the work when both sums are 0.
    if (gaps + used > 0 && gaps * 100 > 5 * (gaps + used)) {
        Compact();
    }
    return false;
}

// Stores bytes as a new chunk, or over the entry at position existing; -1 means new. A replaced
// chunk keeps the id, type and handle from its entry, so the handle argument counts only for a new
// one. When Commit answers kDiskFull, the file is compacted and the change tried once more.
// Failures are reported here, so callers need not.
std::int16_t CRsrcFile::PutResource(const std::uint8_t* bytes, std::uint32_t size,
                                    std::uint32_t type, std::int16_t id, Handle handle,
                                    std::int32_t existing) {
    std::int16_t result = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Everything is worked out afresh on each attempt: compacting moves the gaps and the
        // index.
        Layout next;
        RsrcEntry entry;
        const auto replaced = static_cast<std::size_t>(existing);
        if (existing >= 0) {
            entry = m_index[replaced];
        } else {
            entry.id = id;
            entry.type = type;
            entry.handle = handle;
        }
        entry.flags = kRsrcNativeFlag;
        if (existing >= 0 && size <= m_index[replaced].size) {
            // Smaller or the same: it keeps its place, written whole before the index says so.
            entry.size = size;
            next.entries = m_index;
            next.indexOffset = m_header.indexOffset;
            next.entries[replaced] = entry;
        } else {
            std::uint32_t gap = 0;
            const bool inGap = FindFreeGap(&gap, size);
            // Without a gap the chunk takes the place where the index starts, and the index moves
            // up by its size: an index at 5000 and 300 new bytes put the chunk at 5000 and the
            // index at 5300. FindFreeGap may have compacted, so the offset is read after it has
            // returned.
            const std::uint64_t indexOffset =
                inGap ? m_header.indexOffset : std::uint64_t{m_header.indexOffset} + size;
            if (indexOffset + (m_index.size() + 1) * kRsrcEntrySize > UINT32_MAX) {
                result = RsrcCause::kDiskFull;
                break;
            }
            entry.offset = inGap ? gap : m_header.indexOffset;
            entry.size = size;
            next.entries = m_index;
            next.indexOffset = static_cast<std::uint32_t>(indexOffset);
            if (existing >= 0) {
                next.entries.erase(next.entries.begin() + existing);
            }
            next.entries.push_back(entry);
            std::stable_sort(
                next.entries.begin(), next.entries.end(),
                [](const RsrcEntry& a, const RsrcEntry& b) { return a.offset < b.offset; });
        }
        // Sorting may have moved the entry, so its position is looked up for the placement. The
        // search needs no end test because the entry was put into next.entries just above.
        std::size_t placed = 0;
        while (next.entries[placed].type != entry.type || next.entries[placed].id != entry.id ||
               next.entries[placed].offset != entry.offset) {
            ++placed;
        }
        result = Commit(next, {Placement{placed, bytes, 0}});
        if (result != RsrcCause::kDiskFull || attempt > 0) {
            break;
        }
        Compact();
    }
    if (result != 0) {
        ReportError(result < 0, result, RsrcPlace::Adding);
    }
    return result;
}

// The handle must be the program's and must not already belong to an entry, and type and id must
// be unused; these refusals are answered without a report. After success the index holds the
// handle, which is disposed of with the file unless detached; after a failure nothing changes
// hands.
std::int16_t CRsrcFile::AddResource(Handle handle, std::uint32_t type, std::int16_t id) {
    if (const std::int16_t open = VerifyOpen(); open != 0) {
        return open;
    }
    if (!ProgramHandles().Owns(handle)) {
        return RsrcStatus::kBadHandle;
    }
    if (FindEntryByHandle(handle) >= 0 || HasResource(type, id)) {
        return RsrcStatus::kAlreadyPresent;
    }
    if (const std::int16_t writable = CheckWritable(RsrcPlace::Adding); writable != 0) {
        return writable;
    }
    return PutResource(::DerefHandle(handle), ::GetHandleSize(handle), type, id, handle, -1);
}

std::int16_t CRsrcFile::AddResourceData(const void* data, std::int32_t size, std::uint32_t type,
                                        std::int16_t id) {
    if (const std::int16_t open = VerifyOpen(); open != 0) {
        return open;
    }
    if (size < 0) {
        return RsrcStatus::kNegativeSize;
    }
    if (HasResource(type, id)) {
        return RsrcStatus::kAlreadyPresent;
    }
    if (const std::int16_t writable = CheckWritable(RsrcPlace::Adding); writable != 0) {
        return writable;
    }
    return PutResource(static_cast<const std::uint8_t*>(data), static_cast<std::uint32_t>(size),
                       type, id, nullptr, -1);
}

// Answers the handle already attached, if there is one, so repeated loads share one block of
// memory. A chunk that is not in the file gives null without a report. The handle remains the
// file's: give it back with ReleaseResource or keep it with DetachResource.
Handle CRsrcFile::LoadResource(std::uint32_t type, std::int16_t id) {
    if (VerifyOpen() != 0) {
        return nullptr;
    }
    const std::int32_t found = FindEntry(type, id);
    if (found < 0) {
        return nullptr;
    }
    RsrcEntry& entry = m_index[static_cast<std::size_t>(found)];
    if (entry.handle != nullptr) {
        return entry.handle;
    }
    Handle handle = ::NewHandle(entry.size);
    if (handle == nullptr) {
        ReportError(true, RsrcStatus::kNoMemory, RsrcPlace::Reading);
        return nullptr;
    }
    if (const std::int16_t read = ReadAt(entry.offset, entry.size, *handle); read != 0) {
        ::DisposeHandle(handle);
        ReportError(false, read, RsrcPlace::Reading);
        return nullptr;
    }
    entry.handle = handle;
    return handle;
}

// Reads from the file even when the chunk is loaded, so changes made in a loaded handle are not
// seen until WriteResource stores them. The answer 0 stands for a missing chunk, a failed read or
// an empty chunk; a closed file or a small buffer gives a status.
std::int32_t CRsrcFile::ReadResource(void* buffer, std::int32_t capacity, std::uint32_t type,
                                     std::int16_t id) {
    if (const std::int16_t open = VerifyOpen(); open != 0) {
        return open;
    }
    const std::int32_t found = FindEntry(type, id);
    if (found < 0) {
        return 0;
    }
    const RsrcEntry& entry = m_index[static_cast<std::size_t>(found)];
    // The sign is tested before the cast, which would turn a capacity of -1 into 4294967295 and
    // let every size pass.
    if (capacity < 0 || entry.size > static_cast<std::uint32_t>(capacity)) {
        ReportError(true, RsrcStatus::kTooSmall, RsrcPlace::Reading);
        return RsrcStatus::kTooSmall;
    }
    if (const std::int16_t read = ReadAt(entry.offset, entry.size, buffer); read != 0) {
        ReportError(false, read, RsrcPlace::Reading);
        return 0;
    }
    return static_cast<std::int32_t>(entry.size);
}

std::int16_t CRsrcFile::WriteResource(Handle handle) {
    if (const std::int16_t open = VerifyOpen(); open != 0) {
        return open;
    }
    const std::int32_t found = FindEntryByHandle(handle);
    if (found < 0) {
        return RsrcStatus::kNotFound;
    }
    if (const std::int16_t writable = CheckWritable(RsrcPlace::Adding); writable != 0) {
        return writable;
    }
    const RsrcEntry& entry = m_index[static_cast<std::size_t>(found)];
    return PutResource(::DerefHandle(handle), ::GetHandleSize(handle), entry.type, entry.id, handle,
                       found);
}

// Only breaks the tie between index and handle; what becomes of the memory is up to the callers.
// DetachResource leaves it to whoever holds the handle, ReleaseResource disposes of it.
std::int16_t CRsrcFile::ForgetLoaded(Handle handle, std::int16_t notLoaded, RsrcPlace place) {
    const std::int32_t found = FindEntryByHandle(handle);
    if (found < 0) {
        ReportError(true, notLoaded, place);
        return notLoaded;
    }
    m_index[static_cast<std::size_t>(found)].handle = nullptr;
    return 0;
}

std::int16_t CRsrcFile::DetachResource(Handle handle) {
    return ForgetLoaded(handle, RsrcStatus::kNotFound, RsrcPlace::Detaching);
}

std::int16_t CRsrcFile::ReleaseResource(Handle handle) {
    const std::int16_t forgotten =
        ForgetLoaded(handle, RsrcStatus::kBadHandle, RsrcPlace::Releasing);
    if (forgotten == 0) {
        ::DisposeHandle(handle);
    }
    return forgotten;
}

// Unlike ReleaseResource, this also disposes of a handle that the index does not know. An entry
// that holds the handle is cleared first, so that the index is not left with a dangling one.
std::int16_t CRsrcFile::FreeResourceHandle(Handle handle) {
    if (handle == nullptr) {
        ReportError(true, RsrcStatus::kBadHandle, RsrcPlace::FreeingHandle);
        return RsrcStatus::kBadHandle;
    }
    if (const std::int32_t found = FindEntryByHandle(handle); found >= 0) {
        m_index[static_cast<std::size_t>(found)].handle = nullptr;
    }
    ::DisposeHandle(handle);
    return 0;
}

// Builds the layout without the given positions and commits it with no placements: the remaining
// chunks stay where they are and the removed bytes become a gap for FindFreeGap or Compact. On
// failure m_index is unchanged.
std::int16_t CRsrcFile::RemoveEntries(const std::vector<std::size_t>& positions) {
    Layout next;
    next.indexOffset = m_header.indexOffset;
    for (std::size_t i = 0; i < m_index.size(); ++i) {
        if (std::find(positions.begin(), positions.end(), i) == positions.end()) {
            next.entries.push_back(m_index[i]);
        }
    }
    const std::int16_t result = Commit(next, {});
    if (result != 0) {
        ReportError(result < 0, result, RsrcPlace::Removing);
    }
    return result;
}

// Only a loaded chunk can be removed this way, since it is found by its handle. The handle is not
// disposed of: with its entry gone, it is left to the caller.
std::int16_t CRsrcFile::RemoveResource(Handle handle) {
    if (const std::int16_t open = VerifyOpen(); open != 0) {
        return open;
    }
    if (handle == nullptr) {
        return RsrcStatus::kBadHandle;
    }
    const std::int32_t found = FindEntryByHandle(handle);
    if (found < 0) {
        ReportError(true, RsrcStatus::kNotInIndex, RsrcPlace::Removing);
        return RsrcStatus::kNotInIndex;
    }
    if (const std::int16_t writable = CheckWritable(RsrcPlace::Removing); writable != 0) {
        return writable;
    }
    return RemoveEntries({static_cast<std::size_t>(found)});
}

// The range takes in both ends: 10 to 12 removes ids 10, 11 and 12. No match answers 0 before the
// writable check, so that case succeeds even on a read-only file.
std::int16_t CRsrcFile::DeleteResources(std::uint32_t type, std::int16_t first, std::int16_t last) {
    if (const std::int16_t open = VerifyOpen(); open != 0) {
        return open;
    }
    if (first < 0 || last < first) {
        return RsrcStatus::kBadIdRange;
    }
    std::vector<std::size_t> positions;
    // Handles are collected now because a successful commit drops their entries, and disposed of
    // only after it, since after a failure the index still points at them.
    std::vector<Handle> loaded;
    for (std::size_t i = 0; i < m_index.size(); ++i) {
        if (m_index[i].type == type && m_index[i].id >= first && m_index[i].id <= last) {
            positions.push_back(i);
            if (m_index[i].handle != nullptr) {
                loaded.push_back(m_index[i].handle);
            }
        }
    }
    if (positions.empty()) {
        return 0;
    }
    if (const std::int16_t writable = CheckWritable(RsrcPlace::Removing); writable != 0) {
        return writable;
    }
    const std::int16_t result = RemoveEntries(positions);
    if (result == 0) {
        for (Handle handle : loaded) {
            ::DisposeHandle(handle);
        }
    }
    return result;
}

// Slides the chunks together behind the header in index order and puts the index right after the
// last. A 100 byte chunk, a hole of 30 and a 50 byte chunk become 150 bytes in a row, and only the
// second chunk moves.
std::int16_t CRsrcFile::Compact() {
    if (!IsOpen() || !m_writable) {
        return 0;
    }
    Layout next;
    next.entries = m_index;
    std::vector<Placement> moves;
    std::uint32_t position = kRsrcHeaderSize;
    for (std::size_t i = 0; i < next.entries.size(); ++i) {
        RsrcEntry& entry = next.entries[i];
        if (entry.offset != position) {
            moves.push_back({i, nullptr, entry.offset});
            entry.offset = position;
        }
        position += entry.size;
    }
    next.indexOffset = position;
    if (moves.empty() && next.indexOffset == m_header.indexOffset) {
        return 0;
    }
    const std::int16_t result = Commit(next, moves);
    if (result != 0) {
        ReportError(result < 0, result, RsrcPlace::Compacting);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Pictures

std::int32_t CRsrcFile::CopyPictureToBuffer(std::int16_t pictureId, std::span<std::uint8_t> buffer,
                                            bool withSize) {
    const auto picture = m_host.ReadPicture(pictureId);
    if (!picture || picture->width < 0 || picture->height < 0) {
        return 0;
    }
    const std::size_t pixels =
        static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height);
    // One byte holds a pixel: 320 by 200 needs 64000 bytes, or 64004 with the width and height in
    // front. Nothing is written to the buffer unless all of it fits.
    const std::size_t needed = pixels + (withSize ? 4 : 0);
    if (picture->rows.size() < pixels || buffer.size() < needed) {
        return 0;
    }
    std::uint8_t* out = buffer.data();
    if (withSize) {
        platform::WriteLeU16(out, static_cast<std::uint16_t>(picture->width));
        platform::WriteLeU16(out + 2, static_cast<std::uint16_t>(picture->height));
        out += 4;
    }
    std::memcpy(out, picture->rows.data(), pixels);
    return static_cast<std::int32_t>(needed);
}

// Answers 1 for success and 0 for failure, unlike the calls that answer 0 or a status. Failures
// have been reported by the time it returns.
std::int16_t CRsrcFile::WritePicture(std::int16_t pictureId, std::int16_t chunkId) {
    if (VerifyOpen() != 0 || CheckWritable(RsrcPlace::StoringPicture) != 0) {
        return 0;
    }
    const auto picture = m_host.ReadPicture(pictureId);
    if (!picture || picture->width < 1 || picture->width > kMaxPictureWidth ||
        picture->height < 1 || picture->height > kMaxPictureHeight) {
        ReportError(true, RsrcStatus::kBadPictureSize, RsrcPlace::StoringPicture);
        return 0;
    }
    std::vector<std::uint8_t> bytes(4 + static_cast<std::size_t>(picture->width) *
                                            static_cast<std::size_t>(picture->height));
    if (CopyPictureToBuffer(pictureId, bytes, true) == 0) {
        ReportError(true, RsrcStatus::kBadPictureSize, RsrcPlace::StoringPicture);
        return 0;
    }
    // The old picture goes only when the new one is in the file.
    const std::int32_t existing = FindEntry(kPictureChunk, chunkId);
    Handle oldData = existing >= 0 ? m_index[static_cast<std::size_t>(existing)].handle : nullptr;
    if (PutResource(bytes.data(), static_cast<std::uint32_t>(bytes.size()), kPictureChunk, chunkId,
                    nullptr, existing) != 0) {
        return 0;
    }
    // PutResource carried the old handle over to the new entry, but its memory holds the old
    // picture. It is detached and disposed of, so that the next LoadResource reads the new bytes;
    // the entry is searched for again because the commit may have reordered the index.
    if (oldData != nullptr) {
        if (const std::int32_t found = FindEntryByHandle(oldData); found >= 0) {
            m_index[static_cast<std::size_t>(found)].handle = nullptr;
        }
        ::DisposeHandle(oldData);
    }
    return 1;
}

// Turns a stored picture into one made by the host and answers its id, or 0 on failure. A chunk
// that was loaded before stays loaded, because someone else may hold its handle.
std::int16_t CRsrcFile::ReadPicture(std::int16_t chunkId) {
    if (VerifyOpen() != 0) {
        return 0;
    }
    const std::int32_t found = FindEntry(kPictureChunk, chunkId);
    if (found < 0) {
        ReportError(true, RsrcStatus::kNoPicture, RsrcPlace::ReadingPicture);
        return 0;
    }
    const bool wasLoaded = m_index[static_cast<std::size_t>(found)].handle != nullptr;
    const bool native = (m_index[static_cast<std::size_t>(found)].flags & kRsrcNativeFlag) != 0;
    Handle handle = LoadResource(kPictureChunk, chunkId);
    if (handle == nullptr) {
        return 0;
    }
    const std::uint32_t size = ::GetHandleSize(handle);
    const std::uint8_t* bytes = ::DerefHandle(handle);
    PictureRows picture;
    bool fits = size >= 4;
    if (fits) {
        std::uint16_t width = platform::ReadLeU16(bytes);
        std::uint16_t height = platform::ReadLeU16(bytes + 2);
        // Chunks without the native flag hold the two sizes high byte first: the bytes 01 40 read
        // as 0x4001 and swapped give 0x0140, which is 320. The pixels are single bytes and need no
        // swap.
        if (!native) {
            SwapBytes2(width);
            SwapBytes2(height);
        }
        picture.width = static_cast<std::int16_t>(width);
        picture.height = static_cast<std::int16_t>(height);
        // A stored size above 32767 turns negative in the cast and fails the lower bound. The data
        // may be longer than needed but not shorter: 640 by 480 needs 307200 bytes after the first
        // 4.
        fits = picture.width >= 1 && picture.width <= kMaxPictureWidth && picture.height >= 1 &&
               picture.height <= kMaxPictureHeight &&
               size - 4 >= std::uint32_t(picture.width) * std::uint32_t(picture.height);
    }
    std::int16_t pictureId = 0;
    if (!fits) {
        ReportError(true, RsrcStatus::kBadPictureSize, RsrcPlace::ReadingPicture);
    } else {
        const std::size_t pixels = std::size_t(picture.width) * std::size_t(picture.height);
        picture.rows.assign(bytes + 4, bytes + 4 + pixels);
        pictureId = std::max<std::int16_t>(m_host.MakePicture(picture), 0);
    }
    if (!wasLoaded) {
        ReleaseResource(handle);
    }
    return pictureId;
}

// ---------------------------------------------------------------------------------------------
// Reports and the network copy

void CRsrcFile::ReportError(bool useCodeText, std::int16_t code, RsrcPlace place) {
    // The sign is dropped, because the magnitude serves as message number and as the code shown.
    // Without useCodeText, codes other than a full disk share item 1.
    const int magnitude = std::abs(int{code});
    std::string message;
    if (magnitude == RsrcCause::kDiskFull) {
        message = m_host.StringListItem(kRsrcDiskFullList, 1);
    } else {
        message = m_host.StringListItem(kRsrcMessageList,
                                        static_cast<std::int16_t>(useCodeText ? magnitude : 1));
    }
    const std::string where =
        m_host.StringListItem(kRsrcPlaceList, static_cast<std::int16_t>(-static_cast<int>(place)));
    // An Abort/Retry/Ignore box would promise a choice that changes nothing.
    ShowBox(ErrorReportText(magnitude, where, message), platform::MB_ICONEXCLAMATION);
}

// Direction 1 fetches from the user's network folder; any other value copies back home. The answer
// is 1 for a finished copy and 0 for none, a missing network folder included.
std::int16_t CRsrcFile::SyncWithNetwork(const std::string& fileName, int direction) {
    const auto home = m_host.NetworkUserFolder();
    if (!home) {
        return 0;
    }
    const std::string program = m_host.ProgramFolder();
    // The program folder is every local user's: the working copy there is its user's alone.
    return direction == 1 ? CopyResourceFile(fileName, *home, program, false,
                                             platform::CopyReaders::OwnerOnly)
                          : CopyResourceFile(fileName, program, *home, false);
}

bool CRsrcFile::DeleteLocalCopy(const std::string& fileName) {
    platform::FileError error;
    if (platform::deleteFile(JoinRsrcPath(m_host.ProgramFolder(), fileName), &error)) {
        return true;
    }
    ShowBox("The idea file could not be deleted from the application path.\n\n" + error.text,
            platform::MB_ICONSTOP);
    return false;
}

std::int16_t CopyResourceFile(const std::string& name, const std::string& fromFolder,
                              const std::string& toFolder, bool verbose,
                              platform::CopyReaders readers) {
    if (name.empty() || fromFolder.empty() || toFolder.empty()) {
        ShowBox("The target or destination path and/or file name has not been specified.\n",
                platform::MB_OK);
        return 0;
    }
    const std::string source = JoinRsrcPath(fromFolder, name);
    const std::string target = JoinRsrcPath(toFolder, name);
    // A missing source is answered without a box: for Open this is the ordinary case of a user who
    // has no file yet.
    if (!platform::fileExists(source)) {
        return 0;
    }
    if (platform::fileExists(target) && platform::isReadOnly(target).value_or(false)) {
        ShowBox("The specified file is not writable.\n" + target, platform::MB_ICONSTOP);
        return 0;
    }
    const auto sourceSize = platform::fileSize(source);
    const auto free = platform::freeSpace(toFolder);
    if (!sourceSize || !free || *free < *sourceSize) {
        ShowBox("Not enough available disk space to copy the resource file.", platform::MB_OK);
        return 0;
    }
    if (verbose) {
        ShowBox("Resource file will now be copied.\n\nFrom : " + source + "\nTo   : " + target,
                platform::MB_OK);
    }
    const std::uint32_t started = platform::timeGetTime();
    platform::FileError error;
    bool copied = false;
    // Tries up to three times with a second's wait after each failure, so a copy that does not
    // succeed takes about three seconds or more. The box below shows the text left in error.
    for (int attempt = 0; attempt < kCopyAttempts && !copied; ++attempt) {
        copied = platform::copyFile(source, target, &error, readers);
        if (!copied) {
            platform::Sleep(kCopyRetryMs);
        }
    }
    if (!copied) {
        ShowBox("The resource file copy failed.\nPlease make sure that your network connection is "
                "valid.\n\n" +
                    error.text,
                platform::MB_ICONSTOP);
        return 0;
    }
    platform::setReadOnly(target, false);
    if (verbose) {
        char seconds[16];
        std::snprintf(seconds, sizeof seconds, "%lu",
                      static_cast<unsigned long>((platform::timeGetTime() - started) / 1000));
        ShowBox(std::string("Resource file copy completed successfully.\n\nCopy Time = ") +
                    seconds + " seconds",
                platform::MB_OK);
    }
    return 1;
}

/*
 * Keeps one user's preferences in memory and moves them to and from a file made of a fixed record
 * followed by the game's block. The record and the block have separate readers and writers, and
 * loading or saving runs them as a pair, record first, stopping when the first one fails. Each
 * writer also picks up from the open file the part it does not own, so that both parts go back
 * together. The path comes either from a given folder or from a search for the current user's
 * folder. A current user's file that exists but could not be opened sets a flag that blocks saving
 * until a later read clears it.
 */
#include "engine/prefs.h"

#include "platform/clock.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/little_endian.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace {

using platform::File;
using platform::FileAccess;
using platform::FileCreation;
using platform::FileError;
using platform::FileShare;

// Record layout.
constexpr std::size_t kOwnVolume = 0;
constexpr std::size_t kVolume = 4;
constexpr std::size_t kPrintingAllowed = 8;
constexpr std::size_t kExitAllowed = 12;
constexpr std::size_t kEntrySound = 16;
constexpr std::size_t kMiddleButton = 20;
constexpr std::size_t kScanningOn = 24;
constexpr std::size_t kScanRate = 28;
constexpr std::size_t kScanAutomatic = 32;
constexpr std::size_t kReservedA = 36;
constexpr std::size_t kColorPrinting = 40;
constexpr std::size_t kReservedB = 44;
constexpr std::size_t kSelfAddUsers = 48;
constexpr std::size_t kSavingAllowed = 52;
// From here on the fields are runs of bytes, not 32-bit words: 56 + 148 = 204, 204 + 13 = 217, 217
// + 32 = 249 and 249 + 32 = 281, which leaves three spare bytes before 284.
constexpr std::size_t kPrinterSettings = 56;
constexpr std::size_t kPrinterDriver = 204;
constexpr std::size_t kPrinterDevice = 217;
constexpr std::size_t kPrinterPort = 249;

constexpr std::int32_t kDefaultScanRate = 4;
constexpr std::int32_t kSubstituteScanRate = 30;
// The block writer's pause after every failed network open.
constexpr std::uint32_t kBlockRetryPauseMs = 100;
// The other network opens retry at once; a 1 ms pause keeps them off the processor.
constexpr std::uint32_t kRetryPauseMs = 1;

void PutU32(std::uint8_t* image, std::size_t offset, std::uint32_t value) {
    platform::WriteLeU32(image + offset, value);
}

// A 16-bit field in its 32-bit slot: the value, then two zero bytes.
void PutI16Slot(std::uint8_t* image, std::size_t offset, std::int32_t value) {
    // The cast to 16 bits keeps the sign of a negative value out of the upper two bytes: -1 is
    // stored as FF FF 00 00, and the I16 read in CopyFrom brings the sign back.
    platform::WriteLeU32(image + offset, static_cast<std::uint16_t>(value));
}

// A NUL-terminated name cut to its field, the rest of the field zero.
template <std::size_t N>
void GetName(const std::uint8_t* image, std::size_t offset, std::array<char, N>& name) {
    // Filling first and copying at most N - 1 characters leaves a final NUL even when the stored
    // field has none: the 13-byte driver field gives 12 characters at most.
    name.fill('\0');
    const auto* source = reinterpret_cast<const char*>(image + offset);
    std::memcpy(name.data(), source, strnlen(source, N - 1));
}

// The counterpart of GetName. The whole field is cleared first, so a short name leaves nothing
// behind it of what the image held before.
template <std::size_t N>
void PutName(std::uint8_t* image, std::size_t offset, const std::array<char, N>& name) {
    std::memset(image + offset, 0, N);
    std::memcpy(image + offset, name.data(), strnlen(name.data(), N - 1));
}

// Both slashes count, so a folder given with a forward slash at its end does not get a second
// separator.
bool EndsWithSeparator(std::string_view text) {
    return !text.empty() && (text.back() == '\\' || text.back() == '/');
}

std::string WithSeparator(std::string folder) {
    if (!EndsWithSeparator(folder)) {
        folder += '\\';
    }
    return folder;
}

// Tries open until it succeeds or retryMs have passed on the program's clock, pausing
// pauseMs after every failed attempt.
template <typename Open>
std::optional<File> OpenWithRetries(Open open, std::uint32_t retryMs, std::uint32_t pauseMs,
                                    FileError& error) {
    // The time limit covers the attempts and the pauses together. At least one attempt is made,
    // even with a limit of 0.
    const std::uint32_t start = platform::timeGetTime();
    for (;;) {
        auto file = open(&error);
        if (file) {
            return file;
        }
        platform::Sleep(pauseMs);
        // Unsigned subtraction stays right when the millisecond clock wraps to zero between the
        // two readings. With a limit of 3000 and a pause of 100 this ends after about 30 attempts
        // at most.
        if (platform::timeGetTime() - start >= retryMs) {
            return std::nullopt;
        }
    }
}

// Reads at most count bytes of file from offset on; fewer when the file ends first.
std::optional<std::vector<std::uint8_t>> ReadSpan(File& file, std::uint64_t offset,
                                                  std::size_t count) {
    const auto size = file.size();
    if (!size) {
        return std::nullopt;
    }
    // The comparison keeps the unsigned subtraction from wrapping to a huge number when the offset
    // lies past the end. For a 300-byte file, offset 284 and count 32, 16 bytes are available and
    // 16 are read.
    const std::uint64_t available = *size > offset ? *size - offset : 0;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(available, count)));
    // An empty result is a success and differs from nullopt: a file without a block is normal, a
    // failed read is not.
    if (bytes.empty()) {
        return bytes;
    }
    if (!file.seek(static_cast<std::int64_t>(offset), platform::SeekFrom::Begin) ||
        !file.readExact(bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

// Writes bytes over the start of the file held open for output, leaving whatever lies beyond
// them in place, however long the file is.
bool WriteOver(File& held, const std::vector<std::uint8_t>& bytes) {
    // Each step runs only when the one before it succeeded, so nothing is written after a failed
    // seek, and true means the sync went through too.
    return held.seek(0, platform::SeekFrom::Begin) && held.write(bytes.data(), bytes.size()) &&
           held.sync();
}

// Replaces the file held open for output; the holder's own share mode does not refuse it.
bool ReplaceFile(File& held, const std::vector<std::uint8_t>& bytes) {
    return held.replaceContents(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The defaults of every field; the defaults and the substitute record differ in the scan
// rate only.
CPrefs::Image DefaultImage(std::int32_t scanRate) {
    // The braces zero the whole image, so the printer settings, the printer names and the spare
    // bytes at the end need no line below.
    CPrefs::Image image{};
    PutU32(image.data(), kOwnVolume, 0);
    PutI16Slot(image.data(), kVolume, 0);
    PutU32(image.data(), kPrintingAllowed, 1);
    PutU32(image.data(), kExitAllowed, 1);
    PutU32(image.data(), kEntrySound, 1);
    PutU32(image.data(), kMiddleButton, 1);
    PutU32(image.data(), kScanningOn, 0);
    PutI16Slot(image.data(), kScanRate, scanRate);
    PutU32(image.data(), kScanAutomatic, 1);
    PutU32(image.data(), kReservedA, 1);
    PutU32(image.data(), kColorPrinting, 0);
    PutI16Slot(image.data(), kReservedB, 1);
    PutU32(image.data(), kSelfAddUsers, 1);
    PutU32(image.data(), kSavingAllowed, 1);
    return image;
}

} // namespace

CPrefs::CPrefs(PrefsHost& host) : m_host(&host) {
    // The defaults pass through the same decoder as a record from a file, so their values stand in
    // DefaultImage only. The host is kept as a plain pointer and must outlive this object.
    CopyFrom(DefaultImage(kDefaultScanRate).data());
}

void CPrefs::MakeSubstitute(std::uint8_t* image) {
    const Image substitute = DefaultImage(kSubstituteScanRate);
    std::memcpy(image, substitute.data(), kRecordSize);
}

void CPrefs::SetDefaults() {
    // Unlike the constructor, this also changes the engine's block, so it suits only the current
    // user.
    CopyFrom(DefaultImage(kDefaultScanRate).data());
    m_host->ResetGameBlock();
}

void CPrefs::CopyFrom(const std::uint8_t* image) {
    // No length is passed in, so the caller must supply at least 284 bytes. Fields are taken as
    // they come, without a range check.
    const platform::LittleEndianReader fields(std::span(image, kRecordSize));
    m_ownVolume = fields.U32(kOwnVolume);
    m_volume = fields.I16(kVolume);
    m_printingAllowed = fields.U32(kPrintingAllowed);
    m_exitAllowed = fields.U32(kExitAllowed);
    m_entrySound = fields.U32(kEntrySound);
    m_middleButton = fields.U32(kMiddleButton);
    m_scanningOn = fields.U32(kScanningOn);
    m_scanRate = fields.I16(kScanRate);
    m_scanAutomatic = fields.U32(kScanAutomatic);
    m_reservedA = fields.U32(kReservedA);
    m_colorPrinting = fields.U32(kColorPrinting);
    m_reservedB = fields.I16(kReservedB);
    m_selfAddUsers = fields.U32(kSelfAddUsers);
    m_savingAllowed = fields.U32(kSavingAllowed);
    std::memcpy(m_printerSettings.data(), image + kPrinterSettings, kPrinterSettingsSize);
    GetName(image, kPrinterDriver, m_printerDriver);
    GetName(image, kPrinterDevice, m_printerDevice);
    GetName(image, kPrinterPort, m_printerPort);
}

void CPrefs::CopyTo(std::uint8_t* image) const {
    // No field covers bytes 281 to 283; clearing the image first makes them zero, so equal fields
    // give equal images.
    std::memset(image, 0, kRecordSize);
    PutU32(image, kOwnVolume, m_ownVolume);
    PutI16Slot(image, kVolume, m_volume);
    PutU32(image, kPrintingAllowed, m_printingAllowed);
    PutU32(image, kExitAllowed, m_exitAllowed);
    PutU32(image, kEntrySound, m_entrySound);
    PutU32(image, kMiddleButton, m_middleButton);
    PutU32(image, kScanningOn, m_scanningOn);
    PutI16Slot(image, kScanRate, m_scanRate);
    PutU32(image, kScanAutomatic, m_scanAutomatic);
    PutU32(image, kReservedA, m_reservedA);
    PutU32(image, kColorPrinting, m_colorPrinting);
    PutI16Slot(image, kReservedB, m_reservedB);
    PutU32(image, kSelfAddUsers, m_selfAddUsers);
    PutU32(image, kSavingAllowed, m_savingAllowed);
    std::memcpy(image + kPrinterSettings, m_printerSettings.data(), kPrinterSettingsSize);
    PutName(image, kPrinterDriver, m_printerDriver);
    PutName(image, kPrinterDevice, m_printerDevice);
    PutName(image, kPrinterPort, m_printerPort);
}

void CPrefs::GetFileName(char* buffer, std::int32_t size) const {
    if (buffer == nullptr || size < 1) {
        return;
    }
    const std::string name = m_host->GetShortName() + ".PRF";
    // One byte is kept for the NUL: with size 5, "Brel.PRF" comes out as "Brel".
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
}

std::int32_t CPrefs::GetPrefsDir(char* buffer, std::int32_t size) {
    if (buffer == nullptr || size < 1) {
        return 0;
    }
    // Emptied before the search starts, so every failure exit below leaves an empty string.
    buffer[0] = '\0';
    std::string folder;
    if (m_host->IsLauncherActive() || m_host->IsNetworkInstall()) {
        if (!m_host->GetLauncherUserFolder(&folder)) {
            return 0;
        }
        // Only an active launcher has its folder created. A network installation without one
        // merely checks that the folder is there.
        if (m_host->IsLauncherActive() && !platform::createFolderPath(folder)) {
            return 0;
        }
        if (m_host->IsNetworkInstall() && FolderExists(folder.c_str()) == 0) {
            return 0;
        }
    } else {
        folder = m_host->GetProgramFolder();
        // The folder is checked without its trailing separators; one is put back at the end of the
        // method.
        while (EndsWithSeparator(folder)) {
            folder.pop_back();
        }
        // When the read-only state cannot be found out, value_or(true) treats the folder as
        // read-only and the home folder is taken.
        if (FolderExists(folder.c_str()) == 0 || platform::isReadOnly(folder).value_or(true)) {
            // Not the shared temporary folder: a fixed name there can be planted by another
            // user. The home folder is this user's own.
            const auto home = platform::ensureHomeFolder();
            if (!home) {
                return 0;
            }
            folder = home->string();
        }
    }
    const std::size_t n = std::min(folder.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, folder.data(), n);
    buffer[n] = '\0';
    // The separator is added only where it and the NUL both still fit: a folder of 6 characters
    // needs a size of at least 8.
    if (!EndsWithSeparator(std::string_view(buffer, n)) && n < static_cast<std::size_t>(size - 1)) {
        buffer[n] = '\\';
        buffer[n + 1] = '\0';
    }
    return 1;
}

bool CPrefs::FilePath(const char* folder, std::string& path) {
    if (folder != nullptr) {
        path = WithSeparator(folder);
    } else {
        std::array<char, 1024> dir{};
        if (GetPrefsDir(dir.data(), dir.size()) == 0) {
            return false;
        }
        // GetPrefsDir puts the separator on itself, while a folder given by the caller gets it
        // from WithSeparator.
        path = dir.data();
    }
    path += m_host->GetShortName() + ".PRF";
    return true;
}

void CPrefs::ShowOpenFailure(const std::string& path, int error) {
    platform::MessageBox(platform::kNoWindow,
                         "The file " + path + " could not be opened for output.\n" +
                             platform::systemErrorText(error),
                         m_host->GetTitle(), platform::MB_OK | platform::MB_ICONSTOP);
}

std::optional<platform::File> CPrefs::OpenForOutput(const std::string& path,
                                                    std::uint32_t pauseMs) {
    FileError error;
    if (!m_host->IsNetworkInstall()) {
        // OpenAlways creates a missing file, so the writers can meet an empty one and must cope
        // with finding no record or block in it.
        return File::open(path, FileAccess::ReadWrite, FileCreation::OpenAlways,
                          FileShare::DenyNone, &error);
    }
    // While this handle is open, another station's open for writing fails and is retried there, so
    // two writers take turns. The caller must therefore keep the returned file until its bytes are
    // written.
    auto held = OpenWithRetries(
        [&](FileError* e) {
            return File::open(path, FileAccess::ReadWrite, FileCreation::OpenAlways,
                              FileShare::DenyWrite, e);
        },
        kNetworkRetryMs, pauseMs, error);
    if (!held) {
        ShowOpenFailure(path, error.code);
    }
    return held;
}

std::int32_t CPrefs::Read(const char* folder, std::uint8_t* record) {
    std::string path;
    if (!FilePath(folder, path)) {
        return 0;
    }
    FileError error;
    auto file =
        File::open(path, FileAccess::Read, FileCreation::OpenExisting, FileShare::DenyNone, &error);
    if (folder == nullptr) {
        // Only a read for the current user may change the flag, because Save writes that user's
        // file alone. A successful open or a file that is simply missing clears it.
        m_storedUnread = !file && error.code != ENOENT;
    }
    if (!file) {
        if (error.code != ENOENT) {
            return 0;
        }
        // Another user's missing file must not disturb the current user, so this path builds a
        // substitute record and leaves the engine's block alone.
        if (folder != nullptr) {
            Image substitute{};
            MakeSubstitute(substitute.data());
            if (record != nullptr) {
                std::memcpy(record, substitute.data(), kRecordSize);
            } else {
                CopyFrom(substitute.data());
            }
        } else {
            // This resets the fields of this object and the engine's block even when the caller
            // passed a record; the record is then filled from the fresh fields.
            SetDefaults();
            if (record != nullptr) {
                CopyTo(record);
            }
        }
        return 1;
    }
    // Read into a local image first, so a file shorter than 284 bytes answers 0 with the fields
    // and the caller's record unchanged.
    Image image{};
    if (!file->readExact(image.data(), image.size())) {
        return 0;
    }
    if (record != nullptr) {
        std::memcpy(record, image.data(), kRecordSize);
    } else {
        CopyFrom(image.data());
    }
    return 1;
}

std::int32_t CPrefs::Write(const char* folder, const std::uint8_t* record) {
    std::string path;
    // A given folder is created when needed. The current user's folder is left to GetPrefsDir,
    // which has its own rules for that.
    if ((folder != nullptr && !platform::createFolderPath(folder)) || !FilePath(folder, path)) {
        return 0;
    }
    std::vector<std::uint8_t> bytes(kRecordSize);
    if (record != nullptr) {
        std::memcpy(bytes.data(), record, kRecordSize);
    } else {
        CopyTo(bytes.data());
    }
    if (!m_host->IsNetworkInstall()) {
        // A read-only file would refuse the open for output. The result is not looked at, since
        // the file may not exist yet and the open that follows decides.
        platform::setReadOnly(path, false);
    }
    auto held = OpenForOutput(path, kRetryPauseMs);
    if (!held) {
        return 0;
    }
    // The file is replaced whole, so the stored block is carried over (a crash before the
    // block writer runs must not lose it); anything after the block is dropped, as emptying
    // the file would.
    std::int16_t blockLength = 0;
    (void)m_host->GetGameBlock(&blockLength);
    // The engine is asked only for the length, and a negative one counts as 0. With 32, bytes 284
    // to 315 of the old file are kept; a file just created gives an empty block.
    const auto block = ReadSpan(*held, kRecordSize, static_cast<std::size_t>(std::max<std::int16_t>(blockLength, 0)));
    if (!block) {
        // Going on after a failed read would replace the stored block with nothing, so the write
        // stops while the file is still as it was.
        return 0;
    }
    bytes.insert(bytes.end(), block->begin(), block->end());
    return ReplaceFile(*held, bytes) ? 1 : 0;
}

std::int32_t CPrefs::ReadGameBlock(const char* folder, std::uint8_t* block, std::int16_t length) {
    std::string path;
    if (!FilePath(folder, path)) {
        return 0;
    }
    // The engine's call also sets length, so the length passed in counts only together with the
    // caller's own block.
    if (block == nullptr) {
        block = m_host->GetGameBlock(&length);
    }
    if (block == nullptr || length < 0) {
        return 0;
    }
    if (!m_host->IsNetworkInstall()) {
        platform::setReadOnly(path, false);
    }
    FileError error;
    auto file =
        File::open(path, FileAccess::Read, FileCreation::OpenExisting, FileShare::DenyNone, &error);
    if (!file) {
        if (error.code != ENOENT) {
            return 0;
        }
        if (folder == nullptr) {
            // With a null block the target is the engine's own block, and the reset inside
            // SetDefaults fills it, so nothing needs copying.
            SetDefaults();
            return 1;
        }
        // The game's default block, made by resetting the current user's block and putting
        // it back exactly as it was.
        std::vector<std::uint8_t> defaults(static_cast<std::size_t>(length), 0);
        std::int16_t ownLength = 0;
        std::uint8_t* own = m_host->GetGameBlock(&ownLength);
        if (own != nullptr && ownLength > 0) {
            // The reset overwrites the block in place, so its bytes must be saved first. The same
            // pointer is used again afterwards, which requires the host to keep the block at one
            // address during the reset.
            const std::vector<std::uint8_t> saved(own, own + ownLength);
            m_host->ResetGameBlock();
            // The shorter length decides: for 40 requested bytes and an engine block of 32, the
            // last 8 stay zero.
            std::copy_n(own, std::min<std::size_t>(defaults.size(), saved.size()),
                        defaults.begin());
            std::copy(saved.begin(), saved.end(), own);
        }
        // Exactly length bytes are written, all of them zero when the engine has no block to
        // borrow.
        std::copy(defaults.begin(), defaults.end(), block);
        return 1;
    }
    // The record is read only to bring the file position to the block behind it; its content is
    // dropped.
    Image record{};
    if (!file->readExact(record.data(), record.size())) {
        return 0;
    }
    return file->readExact(block, static_cast<std::size_t>(length)) ? 1 : 0;
}

std::int32_t CPrefs::WriteGameBlock(const char* folder, const std::uint8_t* block,
                                    std::int16_t length) {
    std::string path;
    if ((folder != nullptr && !platform::createFolderPath(folder)) || !FilePath(folder, path)) {
        return 0;
    }
    if (block == nullptr) {
        block = m_host->GetGameBlock(&length);
    }
    if (block == nullptr || length < 0) {
        return 0;
    }
    // Opened for output first and the stored record read through the same handle, so a file
    // held by another writer ends in the failure message, never in a substitute record.
    auto held = OpenForOutput(path, kBlockRetryPauseMs);
    if (!held) {
        return 0;
    }
    std::vector<std::uint8_t> bytes(kRecordSize);
    // A file just created by the open, or one shorter than 284 bytes, has no full record, so a
    // substitute goes in front of the block. For a 32-byte block an empty file thus grows to 316
    // bytes.
    if (!held->seek(0, platform::SeekFrom::Begin) || !held->readExact(bytes.data(), kRecordSize)) {
        MakeSubstitute(bytes.data());
    }
    bytes.insert(bytes.end(), block, block + length);
    if (m_host->IsNetworkInstall()) {
        // A network writer leaves any bytes beyond the block in place.
        return WriteOver(*held, bytes) ? 1 : 0;
    }
    return ReplaceFile(*held, bytes) ? 1 : 0;
}

std::int32_t CPrefs::Load() {
    // A missing file counts as success for both readers as long as the engine has a block: the
    // fields and the block are then at their defaults and no file is made.
    return Read(nullptr, nullptr) != 0 && ReadGameBlock(nullptr, nullptr, 0) != 0 ? 1 : 0;
}

std::int32_t CPrefs::Save() {
    if (m_storedUnread) {
        return 0;
    }
    // Write stores the new record with the old block, then WriteGameBlock reads that record back
    // and adds the new block. If the second step fails before it writes, the file still holds a
    // full record.
    return Write(nullptr, nullptr) != 0 && WriteGameBlock(nullptr, nullptr, 0) != 0 ? 1 : 0;
}

std::int32_t CPrefs::FileExists(const char* path) {
    // A null path answers 0 without reaching the platform call, here and in the two functions
    // below.
    return path != nullptr && platform::fileExists(path) ? 1 : 0;
}

std::int32_t CPrefs::FolderExists(const char* path) {
    return path != nullptr && platform::folderExists(path) ? 1 : 0;
}

std::int32_t CPrefs::MakeFolder(const char* path) {
    return path != nullptr && platform::createFolder(path) ? 1 : 0;
}

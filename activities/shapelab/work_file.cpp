/*
 * Runs a file dialog and moves one work record between memory and the chosen file. The CWorkFile
 * constructor does most of the job: it dims the stage, looks up the file type used last, shows the
 * dialog and opens or prepares the file, so callers test Status() and FileType() before they call
 * Read or Write. Write builds a chunk file in m_file, then hands its bytes over to the chosen
 * file. The destructor stores the file type and lifts the dimming; OpenWorkFromFile and
 * SaveWorkToFile let it run before they set the painting screen's flags.
 */
#include "activities/shapelab/work_file.h"

#include "activities/shapelab/lab_file.h"
#include "activities/shapelab/paint_state.h"
#include "engine/game_calls.h"
#include "kit/bevel_panel.h"
#include "kit/error_report.h"
#include "platform/clock.h"
#include "platform/file_chooser.h"
#include "platform/little_endian.h"
#include "platform/message_box.h"

#include <array>
#include <cerrno>

namespace {

constexpr const char* kAllFilesFilter = "All Files (*.*)|*.*||";
constexpr std::uint8_t kDimColour = 25;
// The lab file the dialog opens for its last types is never copied back to a network
// installation's folder by this use.
constexpr int kWorkFileFlag = 0;

// Report lists of the lab's file errors.
constexpr std::int16_t kWorkErrorList = 986;
constexpr std::int16_t kReadFullText = 10;
constexpr std::int16_t kReadFailedText = 11;
constexpr std::int16_t kDirectoryFullCause = 8;

// The class library's causes of a failed open, as the messages tell them apart.
constexpr int kAccessDeniedCause = 5;

// Folds the system errors into two cases for ReportOpenFailure; whatever is not a denial or a
// sharing violation becomes 1, including the -1 that RetryOpen can return.
int OpenCause(int error) {
    return error == EACCES || error == EPERM || error == platform::kSharingViolation
               ? kAccessDeniedCause
               : 1;
}

// The file name part of a path: after its last '/' or '\'.
std::size_t FileNameStart(const std::string& path) {
    // For "C:\art\net.abc" the last separator is at 6 and the name starts at 7. A path that ends
    // in a separator gives its own length, so the name part is then empty.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

// Gives the file name part of `path` the extension: cut at its last '.', when it has one, and
// "." + extension appended. Folder names are never touched.
std::string WithExtension(const std::string& path, const std::string& extension) {
    const std::size_t nameStart = FileNameStart(path);
    std::string result = path;
    const std::size_t dot = result.rfind('.');
    // A '.' before the name belongs to a folder: in "a.b/net" the last '.' is at 1 but the name
    // starts at 4, so nothing is cut and "abc" gives "a.b/net.abc".
    if (dot != std::string::npos && dot >= nameStart) {
        result.erase(dot);
    }
    return result + "." + extension;
}

// The separator stays on the result, so "C:\net.abc" gives the root "C:\" and not the drive's
// current folder "C:". A bare file name gives the current folder.
std::string FolderOf(const std::string& path) {
    const std::size_t nameStart = FileNameStart(path);
    return nameStart == 0 ? std::string(".") : path.substr(0, nameStart);
}

} // namespace

const char* NameCheckText(std::int16_t textId) {
    switch (textId) {
    case kUnsupportedTypeText:
        return "That is an unsupported file type.";
    case kNotAValidFileText:
        return "That is not a valid file.";
    case kNoSuchFileText:
        return "That file does not exist.";
    default:
        return "";
    }
}

// ---- The dialog's name check ----

int CWorkFileDialog::CheckChosenName(const std::string& path) {
    if (m_types == nullptr) {
        return 0;
    }
    const std::int16_t found = m_types->CheckFileType(path);
    std::int16_t text = 0;
    switch (found) {
    case -1:
        text = kUnsupportedTypeText;
        break;
    case -2:
        text = kNotAValidFileText;
        break;
    case -3:
        text = kNoSuchFileText;
        break;
    default:
        // CheckFileType counts types from 0, while the dialog's filters and the stored file type
        // count from 1: a match at index 0 is noted as type 1.
        m_matchedType = static_cast<std::int16_t>(found + 1);
        return 0;
    }
    platform::MessageBox(platform::kNoWindow, NameCheckText(text), "",
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return 1;
}

// ---- CWorkFile ----

CWorkFile::CWorkFile(std::int16_t module, std::int16_t typeListId, CRsrcFile* lab,
                     WorkFileMode mode, bool offerAllFiles)
    : m_module(module), m_typeListId(typeListId), m_mode(mode), m_lab(lab) {
    ShowDimStrips(kDimColour);
    // A lab file opened here is owned by m_ownedLab and lives as long as this object; one passed
    // in stays the caller's and has to outlive it, because the destructor uses m_lab again.
    if (m_lab == nullptr) {
        m_ownedLab = OpenLabFile(m_module, LabFileAccess::Write);
        m_ownedLab->SetStayLocal(kWorkFileFlag, true);
        m_lab = m_ownedLab.get();
    }
    // Has to come before ChooseFile, which takes the dialog's first filter and default extension
    // from m_lastFileType.
    m_lastFileType = LastFileType();
    m_status = ChooseFile(offerAllFiles);
    // A cancelled dialog also leaves the status at 0, so m_chosen is what separates it from an
    // opened file. Callers therefore need both tests: status 0 and type not -1.
    m_fileType = m_chosen && m_status == 0 ? m_lastFileType : -1;
}

// The body runs before the members are destroyed, so m_lab is still usable here even when it
// points to m_ownedLab. After a cancelled dialog m_lastFileType still holds the value LastFileType
// returned.
CWorkFile::~CWorkFile() {
    HideDimStrips();
    if (LabFileWritable()) {
        const auto id = static_cast<std::int16_t>(m_module + static_cast<std::int16_t>(m_mode));
        if (Handle handle = m_lab->LoadResource(kFileTypeChunk, id);
            handle != nullptr && GetHandleSize(handle) >= 2) {
            // The chunk is written back just when the type has changed. A type outside 1..4 can be
            // stored, such as 0 after an Open without a type list; the next LastFileType turns it
            // into 1.
            if (platform::ReadLeI16(*handle) != m_lastFileType) {
                platform::WriteLeU16(*handle, static_cast<std::uint16_t>(m_lastFileType));
                m_lab->WriteResource(handle);
            }
            m_lab->ReleaseResource(handle);
        }
    }
}

bool CWorkFile::LabFileWritable() const {
    return m_lab != nullptr && m_lab->IsOpen() && !m_lab->IsReadOnly();
}

std::int16_t CWorkFile::LastFileType() {
    if (!LabFileWritable()) {
        return 1;
    }
    // Create and Open remember their types apart: with module 3000, Create uses chunk 3000 and
    // Open 3001. The destructor builds the same number, and the two must stay in step.
    const auto id = static_cast<std::int16_t>(m_module + static_cast<std::int16_t>(m_mode));
    if (m_lab->HasResource(kFileTypeChunk, id)) {
        Handle handle = m_lab->LoadResource(kFileTypeChunk, id);
        if (handle == nullptr) {
            return 1;
        }
        // A chunk shorter than two bytes counts as type 0 and so ends up as 1, but it is not
        // rewritten, since there is no room for the value.
        std::int16_t type = GetHandleSize(handle) >= 2 ? platform::ReadLeI16(*handle) : 0;
        if (type < 1 || type > 4) {
            type = 1;
            if (GetHandleSize(handle) >= 2) {
                platform::WriteLeU16(*handle, 1);
                m_lab->WriteResource(handle);
            }
        }
        m_lab->ReleaseResource(handle);
        return type;
    }
    Handle handle = NewHandle(2);
    if (handle == nullptr) {
        return 1;
    }
    platform::WriteLeU16(*handle, 1);
    // Once added, the handle is the lab file's and is released through it; if adding fails it is
    // still ours and must be disposed of here.
    if (m_lab->AddResource(handle, kFileTypeChunk, id) != 0) {
        DisposeHandle(handle);
    } else {
        m_lab->ReleaseResource(handle);
    }
    return 1;
}

std::int16_t CWorkFile::ChooseFile(bool offerAllFiles) {
    std::optional<FileTypeList> types =
        FileTypeList::Load(m_typeListId != 0 ? m_typeListId : m_module);
    if (types) {
        types->checksTypes = m_mode == WorkFileMode::Open;
    }
    const std::vector<FileTypeEntry> noTypes;
    const std::vector<FileTypeEntry>& entries = types ? types->Types() : noTypes;
    // Turns a 1-based type into an index into `entries`, or nothing when the list has no such
    // type. With three entries, type 3 gives index 2 while 0 and 4 give nothing.
    const auto typeIndex = [&](std::int16_t type) -> std::optional<std::size_t> {
        if (type >= 1 && static_cast<std::size_t>(type) <= entries.size()) {
            return static_cast<std::size_t>(type - 1);
        }
        return std::nullopt;
    };
    std::string extension;
    if (!entries.empty()) {
        extension = entries[typeIndex(m_lastFileType).value_or(0)].extension;
    }

    std::string filter = types ? types->Filter() : kAllFilesFilter;
    // Drops the closing "||" so that another filter can follow, then makes sure one '|' ends the
    // text: "Nets|*.abc||" becomes "Nets|*.abc|". The min turns a failed find into the text's
    // length, because erase throws on npos.
    filter.erase(std::min(filter.find("||"), filter.size()));
    if (filter.empty() || filter.back() != '|') {
        filter += '|';
    }
    // Without a type list the filter already is the all-files one, so adding it again would show
    // it twice.
    if (offerAllFiles && types) {
        filter += kAllFilesFilter;
    }

    platform::FileChooserRequest request;
    request.mode = m_mode == WorkFileMode::Open ? platform::FileChooserMode::Open
                                                : platform::FileChooserMode::Save;
    std::array<char, 1024> folder{};
    GetUserPrefsDir(folder.data(), static_cast<std::int32_t>(folder.size()));
    request.folder = folder.data();
    request.fileName = extension.empty() ? "*.*" : "*." + extension;
    request.defaultExtension = extension;
    request.filters = platform::ParseFileFilters(filter);
    request.selectedFilter = m_lastFileType;
    request.hideReadOnly = true;
    request.promptOverwrite = true;

    CWorkFileDialog dialog(types ? &*types : nullptr);
    const platform::FileChooserAnswer answer = platform::ChooseFile(
        request, [&dialog](const std::string& path) { return dialog.CheckChosenName(path) == 0; });
    if (!answer.confirmed) {
        m_chosen = false;
        m_fileType = -1;
        return 0;
    }
    // Open takes the type that the name check matched, whatever filter was showing; Create takes
    // the filter itself.
    m_lastFileType = m_mode == WorkFileMode::Open
                         ? dialog.MatchedType()
                         : static_cast<std::int16_t>(answer.selectedFilter);
    m_chosen = true;
    m_path = answer.path;
    m_fileName = m_path.substr(FileNameStart(m_path));
    const std::size_t dot = m_fileName.rfind('.');
    m_extension = dot == std::string::npos ? "" : m_fileName.substr(dot + 1);
    // Without a '.', `dot` is npos and the whole name becomes the title. The title needs no change
    // below, since WithExtension cuts the name at this same last '.'.
    m_title = m_fileName.substr(0, dot);
    // The default extension given to the dialog belongs to the filter it started with, so a
    // changed filter needs its own put on: starting at filter 1 and ending at 2 with extension
    // "abc", "net.old" becomes "net.abc". The all-files filter lies past the last entry, has no
    // index, and leaves the name as typed.
    if (m_mode == WorkFileMode::Create && answer.selectedFilter != request.selectedFilter) {
        if (const auto index = typeIndex(static_cast<std::int16_t>(answer.selectedFilter));
            index && m_extension != entries[*index].extension) {
            m_path = WithExtension(m_path, entries[*index].extension);
            m_fileName = WithExtension(m_fileName, entries[*index].extension);
            m_extension = entries[*index].extension;
        }
    }
    return m_mode == WorkFileMode::Open ? OpenChosenFile() : CreateChosenFile();
}

// Each nonzero result is retried, whatever the error, so a lasting failure holds the caller for
// the full retry time. An attempt must therefore leave nothing behind that hinders the next one.
template <typename Attempt> int CWorkFile::RetryOpen(Attempt attempt) {
    const std::uint32_t start = GetTicks();
    int error = 0;
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 32 ticks.
    while (GetTicks() - start < kFileRetryTicks) {
        error = attempt();
        if (error == 0) {
            return 0;
        }
        platform::Sleep(kFileRetryPauseMs);
    }
    // Still 0 here means that the time ran out before a first attempt; -1 keeps that from passing
    // as success.
    return error == 0 ? -1 : error;
}

std::int16_t CWorkFile::OpenChosenFile() {
    const int error = RetryOpen([this] {
        platform::FileError failure;
        m_file = platform::File::open(m_path, platform::FileAccess::Read,
                                      platform::FileCreation::OpenAlways,
                                      platform::FileShare::DenyWrite, &failure);
        return m_file ? 0 : failure.code;
    });
    if (error != 0) {
        ReportOpenFailure(error);
        return static_cast<std::int16_t>(error);
    }
    m_fileOpen = 0;
    return 0;
}

std::int16_t CWorkFile::CreateChosenFile() {
    const int error = RetryOpen([this] {
        platform::FileError failure;
        // An existing file is held against other writers until the new one replaces it.
        m_target = platform::File::open(m_path, platform::FileAccess::ReadWrite,
                                        platform::FileCreation::OpenExisting,
                                        platform::FileShare::DenyWrite, &failure);
        // A file that does not exist yet is no failure: m_target stays empty, and Write later
        // takes that as the sign to create the file at m_path.
        if (!m_target && failure.code != ENOENT) {
            return failure.code;
        }
        m_file = platform::File::openScratch(FolderOf(m_path), &failure);
        if (!m_file) {
            // Lets go of the chosen file before the pause, so the next attempt can open it afresh
            // and a final failure leaves it free for others.
            m_target.reset();
            return failure.code;
        }
        return 0;
    });
    if (error != 0) {
        ReportOpenFailure(error);
        return static_cast<std::int16_t>(error);
    }
    m_fileOpen = 0;
    return 0;
}

void CWorkFile::ReportOpenFailure(int error) {
    // Error numbers above 0 have a system text; RetryOpen's -1 has none.
    const std::string system = error > 0 ? platform::systemErrorText(error) : std::string();
    std::string text;
    if (m_mode == WorkFileMode::Open) {
        text = "The file : \n";
    } else if (OpenCause(error) == kAccessDeniedCause) {
        text = "The file is being accessed by another user. Please try again later.\n";
    } else {
        text = "A problem occurred during the creation of the file :\n";
    }
    text += m_path + "\n" + system;
    platform::MessageBox(platform::kNoWindow, text, "", platform::MB_OK | platform::MB_ICONSTOP);
}

std::int16_t CWorkFile::Read(void* buffer, std::uint32_t size) {
    if (!m_file) {
        return RsrcStatus::kNotOpen;
    }
    CRsrcFile container(LabFileHost(), m_module, &*m_file);
    if (container.Status() != 0) {
        return container.Status();
    }
    if (!container.HasResource(kWorkChunk, m_module)) {
        return RsrcStatus::kNotFound;
    }
    // The size is capped at INT32_MAX because a larger value would turn negative in the signed
    // parameter.
    const std::int32_t read = container.ReadResource(
        buffer, static_cast<std::int32_t>(std::min<std::uint32_t>(size, INT32_MAX)), kWorkChunk,
        m_module);
    if (read < 0) {
        return static_cast<std::int16_t>(read);
    }
    // A count of 0 is right for an empty chunk, so the chunk's stored size decides whether the
    // read failed.
    if (read == 0 && container.GetResourceSize(kWorkChunk, m_module) != 0) {
        return RsrcCause::kHardIo; // reported by the container
    }
    // Set on success alone; after a failed Read, ReadSize() still gives the earlier value.
    // AfterRead runs with the buffer already filled and the container still open.
    m_readSize = static_cast<std::uint32_t>(read);
    return AfterRead(container);
}

std::int16_t CWorkFile::Write(const void* buffer, std::uint32_t size) {
    if (!m_file) {
        return RsrcStatus::kNotOpen;
    }
    std::int16_t code = 0;
    {
        // The container must be gone before the file is measured and read back below, so that
        // anything it writes on closing is among the copied bytes. A nonzero code from it or from
        // AfterWrite ends the save with the chosen file untouched.
        CRsrcFile container(LabFileHost(), m_module, &*m_file);
        code = container.Status();
        if (code == 0) {
            code = container.AddResourceData(buffer, static_cast<std::int32_t>(size), kWorkChunk,
                                             m_module);
        }
        if (code == 0) {
            code = AfterWrite(container);
        }
    }
    if (code != 0) {
        return code;
    }
    // The new file is whole: it takes the chosen file's place.
    std::string bytes;
    const auto length = m_file->size();
    if (!length || !m_file->seek(0, platform::SeekFrom::Begin)) {
        return RsrcCause::kHardIo;
    }
    bytes.resize(*length);
    if (!m_file->readExact(bytes.data(), bytes.size())) {
        return RsrcCause::kHardIo;
    }
    platform::FileError failure;
    // An existing file is replaced through the handle held since CreateChosenFile, which keeps
    // other writers out up to this moment; a new name has no such handle and is written by path.
    const bool replaced = m_target ? m_target->replaceContents(bytes, &failure)
                                   : platform::writeFileAtomically(m_path, bytes, &failure);
    if (!replaced) {
        return failure.code == ENOSPC ? RsrcCause::kDiskFull : RsrcCause::kGeneric;
    }
    return 0;
}

std::int16_t CWorkFile::AfterRead(CRsrcFile&) {
    return 0;
}

std::int16_t CWorkFile::AfterWrite(CRsrcFile&) {
    return 0;
}

// ---- The painting screen's uses ----

std::int16_t HasSavedWork(CRsrcFile* lab, std::int16_t module, std::int16_t rows,
                          std::int16_t columns) {
    if (IsSavingAllowed() != 0) {
        return 1;
    }
    std::unique_ptr<CRsrcFile> opened;
    if (lab == nullptr) {
        opened = OpenLabFile(module, LabFileAccess::Read);
        lab = opened.get();
    }
    // A row or column count of 0 or less gives no slots; cast straight to size_t, -1 would become
    // a huge count.
    const std::size_t count =
        rows > 0 && columns > 0 ? static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)
                                : 0;
    const SlotTable slots = ReadSlotTable(*lab, module, count);
    for (const SlotEntry& slot : slots) {
        if (slot.chunkId != 0) {
            return 1;
        }
    }
    return 0;
}

// The data goes into a separate heap record first, so `record` keeps its contents when the dialog
// is cancelled or the file is refused.
bool OpenWorkFromFile(WorkRecord& record) {
    bool loaded = false;
    {
        CWorkFile file(kLabModule, 0, nullptr, WorkFileMode::Open, true);
        if (file.Status() == 0 && file.FileType() != -1) {
            auto read = std::make_unique<WorkRecord>();
            std::int16_t code = file.Read(read->bytes.data(), kWorkRecordSize);
            // Read also succeeds on a chunk smaller than the buffer, so the size has to be
            // compared: a 100-byte chunk gives code 0 but is refused here as damaged.
            if (code == 0 && !(file.ReadSize() == kWorkRecordSize && IsSoundWorkRecord(*read))) {
                code = RsrcStatus::kDamaged;
            }
            if (code == 0) {
                record = *read;
                loaded = true;
            } else {
                const bool full = code == RsrcCause::kDiskFull || code == kDirectoryFullCause;
                ReportError(code, kWorkErrorList, full ? kReadFullText : kReadFailedText, 0, 0);
            }
        }
    }
    // Reached after cancel, failure and success alike, with the file closed and the dimming lifted
    // by the end of the block.
    g_paint.browserOpen = false;
    g_paint.cursorLive = true;
    return loaded;
}

// Names kLabModule as the type list where OpenWorkFromFile passes 0; ChooseFile replaces 0 with
// the module, so both dialogs load the same list.
void SaveWorkToFile(const WorkRecord& record) {
    {
        CWorkFile file(kLabModule, kLabModule, nullptr, WorkFileMode::Create, true);
        if (file.Status() == 0 && file.FileType() != -1) {
            file.Write(record.bytes.data(), kWorkRecordSize);
        }
    }
    g_paint.browserOpen = false;
    g_paint.cursorLive = true;
}

// Single-painting files: a painting kept in a chunk file of its own, anywhere the child's
// account may write, chosen in the file dialog (Ctrl with the painting screen's Open or Save).
//
// A single-painting file holds one chunk, 'data' 3000, the work record. Saving never touches
// the chosen file until the new one is whole: it is put together unseen beside it and then
// takes its place, so a failed or interrupted save leaves the old painting.
#pragma once

#include "activities/shapelab/file_type_list.h"
#include "activities/shapelab/work_record.h"
#include "kit/rsrc_file.h"
#include "platform/file.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The texts of the dialog's name check.
inline constexpr std::int16_t kUnsupportedTypeText = 57349;
inline constexpr std::int16_t kNotAValidFileText = 57350;
inline constexpr std::int16_t kNoSuchFileText = 57351;
const char* NameCheckText(std::int16_t textId);

// How long the chosen file is tried while another program holds it, and how often.
inline constexpr std::uint32_t kFileRetryTicks = 3000;
inline constexpr std::uint32_t kFileRetryPauseMs = 100;

// The file dialog with the name check: a confirmed name of the wrong type, an unreadable file
// or a missing file shows 57349, 57350 or 57351 and the dialog stays open.
class CWorkFileDialog {
public:
    explicit CWorkFileDialog(const FileTypeList* types) : m_types(types) {}

    // 1 refuses the name (after saying why), 0 accepts it and notes its type.
    int CheckChosenName(const std::string& path);
    // The type the accepted name matched, 1..; 0 when types are not checked.
    std::int16_t MatchedType() const { return m_matchedType; }

private:
    const FileTypeList* m_types;
    std::int16_t m_matchedType{0};
};

enum class WorkFileMode : std::int16_t { Create = 0, Open = 1 };

class CWorkFile {
public:
    // Shows the dialog over the dimmed stage and opens (Open) or prepares (Create) the chosen
    // file; Status() and FileType() tell the outcome. `lab` is the child's lab file, or null to
    // open it here; it keeps the type last chosen in each kind of dialog.
    CWorkFile(std::int16_t module, std::int16_t typeListId, CRsrcFile* lab, WorkFileMode mode,
              bool offerAllFiles);
    // Stores the last file type, closes everything and lifts the dimming.
    virtual ~CWorkFile();
    CWorkFile(const CWorkFile&) = delete;
    CWorkFile& operator=(const CWorkFile&) = delete;

    // 0 when the file is open or the dialog was cancelled; else the system error number.
    std::int16_t Status() const { return m_status; }
    // The type chosen (1..), -1 when the dialog was cancelled or failed.
    std::int16_t FileType() const { return m_fileType; }
    const std::string& Path() const { return m_path; }

    // Reads chunk 'data' module of the chosen file into the buffer: 0; -1 when the chunk is
    // larger than `size`; -16 when there is none; else the container's code. ReadSize() is then
    // the chunk's size.
    std::int16_t Read(void* buffer, std::uint32_t size);
    std::uint32_t ReadSize() const { return m_readSize; }
    // Puts the buffer as chunk 'data' module into a new file and, once it is whole, puts that
    // file in the chosen one's place: 0, or the container's code (the chosen file then stays as
    // it was, or absent).
    std::int16_t Write(const void* buffer, std::uint32_t size);

    // Called on the open container after a read or a write; 0 to go on.
    virtual std::int16_t AfterRead(CRsrcFile& file);
    virtual std::int16_t AfterWrite(CRsrcFile& file);

    // The type last chosen in this kind of dialog, from chunk 'pup ' module + mode of the lab
    // file (1..4; a value out of range is rewritten as 1; a missing chunk is made holding 1).
    std::int16_t LastFileType();
    std::int16_t ChooseFile(bool offerAllFiles);
    std::int16_t OpenChosenFile();
    std::int16_t CreateChosenFile();

private:
    // Tries `attempt` until it succeeds or the retry time is up; the last error's number.
    template <typename Attempt> int RetryOpen(Attempt attempt);
    void ReportOpenFailure(int error);
    bool LabFileWritable() const;

    std::int16_t m_status{0};
    std::int16_t m_module;
    std::int16_t m_typeListId;
    WorkFileMode m_mode;
    std::int16_t m_fileOpen{-1};
    std::int16_t m_fileType{-1};
    std::int16_t m_lastFileType{0};
    std::unique_ptr<CRsrcFile> m_ownedLab;
    CRsrcFile* m_lab;
    std::string m_path;
    std::string m_fileName;
    std::string m_extension;
    std::string m_title;
    bool m_chosen{false};
    std::uint32_t m_readSize{0};
    // Open: the chosen file. Create: the unseen new file, and the chosen one while it exists
    // (held so that nobody else writes it before it is replaced).
    std::optional<platform::File> m_file;
    std::optional<platform::File> m_target;
};

// Whether the painting screen offers Open: always while saving is allowed, else when a slot of
// the child's lab file (`lab`, or opened here) holds a whole painting among its first
// rows x columns.
std::int16_t HasSavedWork(CRsrcFile* lab, std::int16_t module, std::int16_t rows,
                          std::int16_t columns);

// Ctrl+Open: a single-painting file chosen in the dialog is read into `record`. True when the
// record was read whole and sound and should be loaded into the screen; failures are reported.
bool OpenWorkFromFile(WorkRecord& record);
// Ctrl+Save: `record` goes into a single-painting file chosen in the dialog.
void SaveWorkToFile(const WorkRecord& record);

#pragma once

#include "platform/file.h"
#include "resources/res_layout.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class CResMgr;

// The type value of a three-character tag: its characters read as a big-endian number
// ("SPR" is 0x535052). Code names item types by these values.
constexpr std::int32_t ResType(const char (&tag)[4]) {
    return static_cast<std::int32_t>(ResTagValue(std::string_view(tag, 3)));
}

// The item types the framework reads.
inline constexpr std::int32_t kResTypeSPR = ResType("SPR"); // picture
inline constexpr std::int32_t kResTypeHT = ResType("HT#");  // hot points of a module's sprites
inline constexpr std::int32_t kResTypePAL = ResType("PAL"); // palette
inline constexpr std::int32_t kResTypeSND = ResType("SND"); // sound
inline constexpr std::int32_t kResTypeANI = ResType("ANI"); // animation script
inline constexpr std::int32_t kResTypeCUE = ResType("CUE"); // lip-sync cues of a clip
inline constexpr std::int32_t kResTypeAN = ResType("AN_");  // pictures and sounds to load ahead
inline constexpr std::int32_t kResTypeCUR = ResType("CUR"); // cursor made from a picture
inline constexpr std::int32_t kResTypePNT = ResType("PNT"); // origin and size of a picture area
inline constexpr std::int32_t kResTypeSPT = ResType("SPT"); // hot-spot shape
inline constexpr std::int32_t kResTypeSP = ResType("SP#");  // list of a module's hot spots
inline constexpr std::int32_t kResTypeIST = ResType("IST"); // list of texts
inline constexpr std::int32_t kResTypeIN = ResType("IN#");  // the game's own layouts and ladders

// One directory entry of an open resource file. Loaders set readPos to 0 before reading an
// item from its start; every Read continues from it.
struct ResEntry {
    std::int32_t type{0};
    std::int32_t id{0};
    std::uint32_t size{0};
    std::uint32_t offset{0};
    std::uint32_t readPos{0};
    std::uint16_t flags{0};
    CResMgr* owner{nullptr};
};

// The file's layout is in resources/res_layout.h.
struct ResHeader {
    std::uint16_t magic{0};
    std::uint32_t directoryOffset{0};
    std::uint16_t reserved{0};
};

// Reads the 8 header bytes of a file of fileSize bytes. Empty when the file is shorter than a
// header, the magic is not 0x921A, or the directory would start inside the header or past the
// end of the file.
std::optional<ResHeader> DecodeResHeader(std::span<const std::uint8_t> bytes,
                                         std::uint64_t fileSize);

// Reads the directory bytes (everything from the directory offset to the end of the file; a
// remainder short of a whole entry is ignored) into entries owned by `owner`. Empty when an
// item's offset and size run past the end of a file of fileSize bytes, or when an entry sorts
// before the one ahead of it (lookups would miss items of such a file).
std::optional<std::vector<ResEntry>> DecodeResDirectory(std::span<const std::uint8_t> bytes,
                                                        std::uint64_t fileSize, CResMgr* owner);

// What a reader asks when the resource disc may be missing: before it opens a file, and after a
// file operation failed. The engine answers (engine/module_files.cpp installs it when it opens
// a module); without a handler a reader never prompts and gives up at once (tools, tests).
class ResDiscHandler {
public:
    // 1 = the resource drive is there, go on; 0 = give up.
    virtual std::int32_t CheckDisc() = 0;
    // After a failure: 0 = try the operation again, 1 = give up.
    virtual std::int32_t PromptInsertDisc() = 0;

protected:
    ~ResDiscHandler() = default;
};

// The reader of one resource file: holds the file open and its directory in memory, finds
// items by type and id and reads them piece by piece. The engine keeps one per module number.
//
// Reads that fail (a disc taken out) ask the engine's disc prompt whether to try again. A file
// that is damaged (short header, wrong magic, a directory or item beyond its end) does not
// open, so callers see it as a file that cannot be opened.
class CResMgr {
public:
    CResMgr() = default;
    CResMgr(const CResMgr&) = delete;
    CResMgr& operator=(const CResMgr&) = delete;

    // Opens a file (a Windows or native path) and loads its directory, closing any file open
    // before. Answers 1, or 0 when the file is missing, unreadable or damaged.
    std::int32_t Open(std::string_view fileName);
    // Frees the directory and closes the file. Answers 1.
    std::int32_t Close();
    // Whether a file is open.
    bool IsOpen() const { return m_file.has_value(); }

    // The entry of that type value and id, by binary search, or null.
    ResEntry* Find(std::int32_t type, std::int32_t id);

    // Reads n bytes of the entry's item from its read position into destination and advances
    // the read position. Answers 1, or 0 when the read fails or would run past the item's end
    // (the read position then stays).
    std::int32_t Read(void* destination, ResEntry* entry, std::uint32_t n);

    // Sets the handler every reader asks; null = none.
    static void SetDiscHandler(ResDiscHandler* handler) { s_discHandler = handler; }

    const ResHeader& Header() const { return m_header; }
    std::int32_t EntryCount() const { return static_cast<std::int32_t>(m_directory.size()); }

private:
    // Runs a file operation until it succeeds or the disc handler gives up.
    template <typename Operation> static bool Retrying(Operation operation);

    static inline ResDiscHandler* s_discHandler{nullptr};

    std::optional<platform::File> m_file;
    ResHeader m_header;
    std::vector<ResEntry> m_directory;
};

// The preferences of one user, and the user's preferences file.
//
// The file (short name + ".PRF", for this game Brel.PRF) holds the 284-byte record below,
// then the game's block as the engine reports it (32 bytes for this game: 316 in all).
// Little-endian, no header:
//
//   0 own volume     4 volume (i16 + 2 zero)   8 printing allowed  12 exit allowed
//  16 entry sound   20 middle button          24 scanning on      28 scan rate (i16 + 2 zero)
//  32 scan automatic 36 reserved A            40 colour printing  44 reserved B (i16 + 2 zero)
//  48 self-add users 52 saving allowed        56 printer settings [148]
// 204 printer driver [13]  217 printer device [32]  249 printer port [32]  281 zero [3]
// 284 game block
//
// Flags are 32-bit words holding 0 or 1. Every file is replaced whole through a temporary
// file, so a crash or a full disk leaves the old file as it was. Only a file that does not
// exist gives the defaults; one that exists but cannot be opened makes a read answer 0 and
// change nothing. On a network installation the writers hold the file against other writers
// (deny-write) and retry their opens for up to 3000 ms.
#pragma once

#include "platform/file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What the preferences need from the engine.
class PrefsHost {
public:
    virtual ~PrefsHost() = default;
    // The current user's game block and its length in bytes; null when there is none.
    virtual std::uint8_t* GetGameBlock(std::int16_t* length) = 0;
    // Sets the current user's game block to the game's defaults.
    virtual void ResetGameBlock() = 0;
    // The program runs from a network installation.
    virtual bool IsNetworkInstall() = 0;
    // Either launcher (child desktop or network) is active.
    virtual bool IsLauncherActive() = 0;
    // The active launcher's folder for the current user (GetLauncherUser); false when none.
    virtual bool GetLauncherUserFolder(std::string* folder) = 0;
    // The program folder with its final backslash.
    virtual std::string GetProgramFolder() = 0;
    // The stem of the preferences file name ("Brel").
    virtual std::string GetShortName() = 0;
    // Caption of the message boxes (the product title).
    virtual std::string GetTitle() = 0;
};

class CPrefs {
public:
    static constexpr std::size_t kRecordSize = 284;
    static constexpr std::size_t kPrinterSettingsSize = 148;
    // How long a network installation retries an open, in milliseconds.
    static constexpr std::uint32_t kNetworkRetryMs = 3000;

    using Image = std::array<std::uint8_t, kRecordSize>;

    // A record at the defaults; nothing is read and the game block is not touched.
    explicit CPrefs(PrefsHost& host);

    // The record a reader gives for another user whose file does not exist, and what the
    // block writer stores when the file holds no complete record: the defaults with scan
    // rate 30.
    static void MakeSubstitute(std::uint8_t* image);

    // Fields to the defaults, then the engine's game-block reset.
    void SetDefaults();
    // This record from a 284-byte image, and into one.
    void CopyFrom(const std::uint8_t* image);
    void CopyTo(std::uint8_t* image) const;

    // Short name + ".PRF", cut to size - 1 characters.
    void GetFileName(char* buffer, std::int32_t size) const;
    // The current user's preferences folder with a final backslash: the launcher's folder
    // for its user, else the program folder, or the home folder when the program folder is
    // read-only. 1, or 0 with an emptied buffer when there is none.
    std::int32_t GetPrefsDir(char* buffer, std::int32_t size);

    // folder null means the current user. record null means this record; with a folder a
    // record must be given. 1 or 0.
    std::int32_t Read(const char* folder, std::uint8_t* record);
    std::int32_t Write(const char* folder, const std::uint8_t* record);
    // block null means the engine's block and length. 1 or 0.
    std::int32_t ReadGameBlock(const char* folder, std::uint8_t* block, std::int16_t length);
    std::int32_t WriteGameBlock(const char* folder, const std::uint8_t* block, std::int16_t length);
    // Read, then ReadGameBlock only when it succeeded; both for the current user.
    std::int32_t Load();
    // Write, then WriteGameBlock only when it succeeded; both for the current user. Answers 0
    // without writing while the current user's file exists but could not be opened at the
    // last read: what is in memory then is not that file, so it must not replace it.
    std::int32_t Save();

    static std::int32_t FileExists(const char* path);
    static std::int32_t FolderExists(const char* path);
    static std::int32_t MakeFolder(const char* path);

    // ---- The record (public: the adult options edit a copy field by field) ----
    // Defaults: flags 1 except own volume, scanning on and colour printing (0); volume 0;
    // scan rate 4; reserved B 1; printer fields zero.
    std::uint32_t m_ownVolume{0};
    std::int32_t m_volume{0}; // 0..100, sign-extended from 16 bits
    std::uint32_t m_printingAllowed{0};
    std::uint32_t m_exitAllowed{0};
    std::uint32_t m_entrySound{0};
    std::uint32_t m_middleButton{0};
    std::uint32_t m_scanningOn{0};
    std::int32_t m_scanRate{0}; // 0..28; step = rate x 150 ms, 0 = 500 ms
    std::uint32_t m_scanAutomatic{0};
    std::uint32_t m_reservedA{0};
    std::uint32_t m_colorPrinting{0};
    std::int32_t m_reservedB{0};
    std::uint32_t m_selfAddUsers{0};
    std::uint32_t m_savingAllowed{0};
    std::array<std::uint8_t, kPrinterSettingsSize> m_printerSettings{};
    std::array<char, 13> m_printerDriver{};
    std::array<char, 32> m_printerDevice{};
    std::array<char, 32> m_printerPort{};

private:
    // The file's path for folder (or the current user's); false when there is no folder.
    bool FilePath(const char* folder, std::string& path);
    void ShowOpenFailure(const std::string& path, int error);
    // Opens the file for replacing it: on a network installation held against other writers
    // and retried for up to 3000 ms (pausing pauseMs between attempts, with the failure
    // message at the end), else once without a message.
    std::optional<platform::File> OpenForOutput(const std::string& path, std::uint32_t pauseMs);

    PrefsHost* m_host;
    // The current user's file exists but could not be opened at the last read.
    bool m_storedUnread{false};
};

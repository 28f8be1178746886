// Profile (ini) files with the Windows private-profile rules.
//
// Format: "[Section]" lines open a section; "key=value" lines inside a section hold
// values ("=value" under the empty key); other lines (comments, blank lines, lines without
// "=") are kept but hold nothing. Section and key names compare without regard to ASCII case; white space
// around names and values is trimmed, in the file and in the names a caller passes. A value
// wholly inside matching double or single quotes reads without them. The first of
// duplicate sections or keys wins. A new file gets CR LF line ends; an existing one keeps
// its kind.
// A missing or unreadable file reads as empty, so every read gives its default.
//
// A file argument without any folder separator ("VORNEL.INI", "WIN.INI") names a file in
// the Windows folder (home.h); any other is a Windows or native path for the path mapper.
// Writes replace the file atomically (file.h) and keep its other lines as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A parsed profile file, kept line by line so that writing changes only what it must.
class ProfileFile {
public:
    static ProfileFile parse(std::string_view text);
    std::string text() const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;
    // Keys of the section in file order, leaving out the empty key; empty when the section is
    // missing.
    std::vector<std::string> keys(std::string_view section) const;

    // Sets a value, adding the key (at the end of its section) or the section (at the end
    // of the file) when missing. False, and nothing changed, for a key that would start a
    // section line ("[...") and so make the lines after it part of another section.
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    void removeKey(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);

private:
    struct Line {
        std::string raw;
        std::string section; // set on "[...]" lines
        std::string key;     // set on key lines
        std::string value;
        bool isSection{false};
        bool isKey{false};
    };
    // Sets the value in its line, or adds the line (and the section) where setValue says.
    void placeValue(std::string_view section, std::string_view key, std::string_view value);
    // Index of the section's header line, or npos.
    std::size_t findSection(std::string_view section) const;
    // One past the last key or comment line of the section starting at header.
    std::size_t sectionEnd(std::size_t header) const;
    std::vector<Line> m_lines;
    bool m_crlf{true}; // written with CR LF line ends, as a new file and as the file was
};

// The native file a profile name stands for (bare names in the Windows folder).
std::optional<std::string> resolveProfilePath(std::string_view file);

// Reads the file; empty when missing or unreadable.
ProfileFile readProfile(std::string_view file);
// Reads the file, lets change change it (false: no change, and the update fails) and
// replaces the file atomically, creating the
// Windows folder for bare names. The file's update lock (file.h) is held from the read to the
// replace, so a change made by another process meanwhile is never lost. False when the file
// exists but cannot be read (it is then left as it is) or cannot be written.
bool updateProfile(std::string_view file, const std::function<bool(ProfileFile&)>& change);

// --- The Windows-shaped calls -------------------------------------------------------

// Copies into buffer (size bytes, at least 1):
//  - section null: every section name, each followed by NUL, then one more NUL;
//  - key null: every key of the section, the same way;
//  - else the value, or the default (null = "", trailing blanks dropped) when the section
//    or key is missing.
// A null file reads as an empty one: the lists are empty and a value is the default.
// A value that does not fit is cut to size - 1 characters and answers size - 1; a list
// that does not fit is cut and ends with two NULs, answering size - 2. Answers the number
// of characters copied without the final NUL. A null buffer or size 0 answers 0.
std::uint32_t GetPrivateProfileString(const char* section, const char* key,
                                      const char* defaultValue, char* buffer, std::uint32_t size,
                                      const char* file);

// The value as a decimal integer: an optional sign, then the digits up to the first other
// character, read into 32 bits that wrap; a minus sign negates modulo 2^32, so "-3" gives
// 4294967293 (-3 as an int) and values written with "%d" read back. No digits give 0; a
// missing key gives defaultValue.
std::uint32_t GetPrivateProfileInt(const char* section, const char* key, std::int32_t defaultValue,
                                   const char* file);

// key null deletes the whole section; value null deletes the key; otherwise sets it.
// Answers false when the file cannot be written (or section or file is null).
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);

// C++ forms of the same.
std::string profileString(std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::string_view file);
std::vector<std::string> profileSections(std::string_view file);
std::vector<std::string> profileKeys(std::string_view section, std::string_view file);

} // namespace platform

// What a caller asks the launcher to open: checking the text, telling web addresses from
// paths, and which addresses may be opened.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vrnl {

// The longest target accepted, in bytes.
inline constexpr std::size_t kMaxTargetLength = 4096;

enum class TargetProblem {
    None,
    Empty,
    TooLong,          // more than kMaxTargetLength bytes
    ControlCharacter, // a byte below 0x20 (NUL, tab, CR, LF, ...) or DEL
};

// Why target cannot be opened at all, or None.
TargetProblem CheckTarget(std::string_view target);

enum class TargetKind {
    Url,         // a scheme of two or more characters and ':' ("https://...", "mailto:...")
    DrivePath,   // a drive letter and ':' ("C:\Docs\a.txt", "c:notes.txt")
    NetworkPath, // two leading slashes of either kind ("\\server\share\a.txt")
    NativePath,  // anything else: "/home/anna/a.txt", "notes\a.txt"
};

TargetKind ClassifyTarget(std::string_view target);

// How the launcher treats a web address.
enum class UrlUse {
    Open,   // http, https, ftp and mailto: opened with the scheme's handler
    AsPath, // a file address: opened as the path FileUrlPath gives
    Refuse, // any other scheme, or whitespace inside the address
};

UrlUse ClassifyUrl(std::string_view url);

// The path of a "file:" address: "file:///home/a%20b.txt" -> "/home/a b.txt", and a drive
// path for a drive's address: "file:///C:/Docs/a.txt" -> "C:/Docs/a.txt". The host must
// be empty or "localhost". nullopt for another host, a bad %-escape, or an escape that makes
// a NUL or other control character.
std::optional<std::string> FileUrlPath(std::string_view url);

} // namespace vrnl

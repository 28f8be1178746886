/*
 * Splits Windows-style names into folder, stem and extension, compares two names as programs, and
 * replaces the Windows-folder tokens in a string. All of it works on text alone and never looks at
 * a file. The comparison rests on FileNamePart and GetFileExtension, so a stem and its extension
 * add up to exactly the file name. Expansion walks the string from token to token with
 * FindRootToken.
 */
#include "launcher/launch_names.h"

#include "platform/paths.h"

#include <array>
#include <tuple>
#include <utility>

namespace vrnl {
namespace {

// The file name part of path: what follows the last folder separator or drive colon.
std::string_view FileNamePart(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// The extension is a suffix of the name, so the subtraction cannot go below zero.
// "C:\a.b\Note.TXT" gives "Note", and ".profile" gives "".
std::string_view StemOf(std::string_view path) {
    const std::string_view name = FileNamePart(path);
    return name.substr(0, name.size() - GetFileExtension(name).size());
}

// Where the next "%SystemRoot%" or "%windir%" starts at or after from, and its length.
std::pair<std::size_t, std::size_t> FindRootToken(std::string_view s, std::size_t from) {
    constexpr std::array<std::string_view, 2> kTokens{"%SystemRoot%", "%windir%"};
    // A '%' that starts no token is passed by one character only, so "%%windir%" still matches at
    // its second '%'.
    for (std::size_t at = s.find('%', from); at != std::string_view::npos;
         at = s.find('%', at + 1)) {
        for (const std::string_view token : kTokens) {
            if (platform::equalsNoCase(s.substr(at, token.size()), token)) {
                return {at, token.size()};
            }
        }
    }
    return {std::string_view::npos, 0};
}

} // namespace

std::string_view GetFileExtension(std::string_view path) {
    const std::string_view name = FileNamePart(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

bool IsProgramExtension(std::string_view extension) {
    constexpr std::array<std::string_view, 4> kProgramExtensions{".exe", ".pif", ".com", ".bat"};
    for (const std::string_view known : kProgramExtensions) {
        if (platform::equalsNoCase(extension, known)) {
            return true;
        }
    }
    return false;
}

bool IsSameProgram(std::string_view a, std::string_view b) {
    if (!platform::equalsNoCase(StemOf(a), StemOf(b))) {
        return false;
    }
    const std::string_view extA = GetFileExtension(a);
    const std::string_view extB = GetFileExtension(b);
    // With one extension missing, the other decides: "WRITE" matches "write.exe", but "report"
    // does not match "report.doc".
    if (extA.empty() != extB.empty()) {
        return IsProgramExtension(extA.empty() ? extB : extA);
    }
    // Two extensions must be the same one: "report.doc" is not opened by "report.exe".
    return platform::equalsNoCase(extA, extB);
}

std::string ExpandSystemRoot(std::string_view s, std::string_view windowsFolder) {
    std::string expanded;
    std::size_t from = 0;
    for (auto [at, length] = FindRootToken(s, from); at != std::string_view::npos;
         std::tie(at, length) = FindRootToken(s, from)) {
        expanded.append(s.substr(from, at - from));
        expanded.append(windowsFolder);
        // The search resumes in s, not in expanded, so a token inside windowsFolder is not
        // expanded again.
        from = at + length;
    }
    expanded.append(s.substr(from));
    return expanded;
}

} // namespace vrnl

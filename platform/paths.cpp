/*
 * Maps a path in a fixed order: refusals that need only the text, splitting into components,
 * matching those against the disk and, for drive paths, a last check of where links lead. Relative
 * and native paths leave mapPath early, after splitting and matching. Drive paths have their ".."
 * components cancelled beforehand, so resolveCase cannot climb above the drive root. Refusals go
 * through refuse, which fills the optional outputs and gives the empty result.
 */
#include "platform/paths.h"

#include "platform/drives.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Windows paths are at most 259 characters (MAX_PATH with its NUL).
constexpr std::size_t kMaxWindowsPath = 260;

// Windows ignores the dots and spaces that end a path component ("Brel.ini. " names
// Brel.ini); "." and ".." keep their meaning.
std::string windowsComponent(std::string component) {
    if (component == "." || component == "..") {
        return component;
    }
    // A component of nothing but dots and spaces, such as "...", has no last character to keep, so
    // it becomes empty and the caller drops it.
    const auto last = component.find_last_not_of(". ");
    component.erase(last == std::string::npos ? 0 : last + 1);
    return component;
}

std::vector<std::string> splitComponents(std::string_view text, bool windowsNames) {
    std::vector<std::string> parts;
    std::string current;
    const auto finish = [&] {
        if (windowsNames) {
            current = windowsComponent(std::move(current));
        }
        if (!current.empty() && current != ".") {
            parts.push_back(current);
        }
        current.clear();
    };
    for (char c : text) {
        if (c == '/' || c == '\\') {
            finish();
        } else {
            current += c;
        }
    }
    // The last component has no separator after it, so it is finished here; after a trailing
    // separator this finds an empty one and adds nothing.
    finish();
    return parts;
}

// The entry of folder whose name matches name without regard to case: an exact match
// first, then the first in name order. Empty when none does.
std::string matchEntry(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link still counts as an exact
    // match.
    if (fs::symlink_status(folder / name, ec).type() != fs::file_type::not_found && !ec) {
        return name;
    }
    std::string best;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string entry = it->path().filename().string();
        // Directory order is unspecified, so the smallest name in byte order is kept: for
        // "brel.ini", "BREL.INI" wins over "Brel.ini" whichever is listed first.
        if (equalsNoCase(entry, name) && (best.empty() || entry < best)) {
            best = std::move(entry);
        }
    }
    return best;
}

fs::path resolveCase(fs::path base, const std::vector<std::string>& parts) {
    bool matching = true;
    for (const std::string& part : parts) {
        if (part == "..") {
            base /= part;
            continue;
        }
        if (matching) {
            std::string entry = matchEntry(base, part);
            if (entry.empty()) {
                // Nothing can exist below a missing component, so the remaining names are appended
                // as spelled without searching the disk.
                matching = false;
                base /= part;
            } else {
                base /= entry;
            }
        } else {
            base /= part;
        }
    }
    return base;
}

bool isInside(const fs::path& inner, const fs::path& outer) {
    auto [outerEnd, innerEnd] =
        std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    // Whole components are compared, so "/data2/x" is not inside "/data", while "/data" counts as
    // inside itself.
    return outerEnd == outer.end();
}

std::optional<fs::path> refuse(std::string* error, int* errorCode, std::string reason,
                               int code = ENOENT) {
    if (error != nullptr) {
        *error = "mapPath: " + std::move(reason);
    }
    if (errorCode != nullptr) {
        *errorCode = code;
    }
    return std::nullopt;
}

} // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char above 127 can
               // have, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<fs::path> mapPath(std::string_view path, std::string* error, int* errorCode) {
    const std::string text(path);
    const auto fail = [&](std::string reason, int code = ENOENT) {
        return refuse(error, errorCode, std::move(reason), code);
    };
    if (text.empty()) {
        return fail("empty path");
    }
    // A C file call would stop at the NUL and open a shorter name than the one checked here.
    if (text.find('\0') != std::string::npos) {
        return fail("path holds a NUL character");
    }
    if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\') {
        return fail("network names are not supported: " + text);
    }
    const bool native = text[0] == '/';
    if (text.size() >= (native ? std::size_t{PATH_MAX} : kMaxWindowsPath)) {
        return fail("the path is too long", ENAMETOOLONG);
    }
    const bool hasDrive =
        text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
    const bool rootRelative = text[0] == '\\';
    if (!hasDrive && !rootRelative) {
        fs::path mapped = resolveCase(native ? fs::path("/") : fs::path(),
                                      splitComponents(text, !native));
        // A path such as ".\" leaves no components, and an empty path would name nothing, so it
        // becomes the working folder.
        if (mapped.empty()) {
            mapped = ".";
        }
        return mapped;
    }

    // A path from the root without a drive ("\etc\passwd") names the current drive.
    const DriveTable table = DriveTable::machine();
    const char letter = hasDrive
                            ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])))
                            : table.currentDrive();
    const Drive& drive = table.drive(letter);
    if (drive.kind == DriveKind::Unknown || drive.root.empty()) {
        return fail(std::string("drive ") + letter + ": is not in the drive table");
    }
    std::vector<std::string> parts;
    // Skipping just the two characters of "C:" makes "C:a" and "C:\a" the same path, both counted
    // from the drive root.
    for (std::string& part :
         splitComponents(std::string_view(text).substr(hasDrive ? 2 : 0), true)) {
        if (part.size() > NAME_MAX) {
            return fail("a name in the path is too long", ENAMETOOLONG);
        }
        if (part != "..") {
            // Works on the text alone: "C:\a\..\b" leaves just "b", while "C:\a\..\..\b" finds the
            // list empty at the second ".." and is refused.
            parts.push_back(std::move(part));
        } else if (parts.empty()) {
            return fail(text + " leaves drive " + letter + ":");
        } else {
            parts.pop_back();
        }
    }
    fs::path mapped = resolveCase(drive.root, parts);
    if (mapped.native().size() >= PATH_MAX) {
        return fail("the path is too long", ENAMETOOLONG);
    }
    std::error_code ec;
    // weakly_canonical resolves links in the part that exists and keeps the rest, so a file yet to
    // be created can pass. The root is resolved too, since it may itself be reached through a
    // link.
    const fs::path realRoot = fs::weakly_canonical(drive.root, ec);
    const fs::path realMapped = ec ? fs::path() : fs::weakly_canonical(mapped, ec);
    if (ec || !isInside(realMapped, realRoot)) {
        std::error_code missing;
        if (!fs::exists(drive.root, missing)) {
            return fail(std::string("the folder of drive ") + letter + ": (" +
                        drive.root.string() + ") is missing");
        }
        return fail(text + " leads out of drive " + letter + ": through a link");
    }
    return mapped;
}

} // namespace platform

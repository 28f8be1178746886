#include "platform/paths.h"

#include "platform/drives.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> splitComponents(std::string_view text) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == '/' || c == '\\') {
            if (!current.empty() && current != ".") {
                parts.push_back(current);
            }
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty() && current != ".") {
        parts.push_back(current);
    }
    return parts;
}

// The entry of folder whose name matches name without regard to case: an exact match
// first, then the first in name order. Empty when none does.
std::string matchEntry(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::symlink_status(folder / name, ec).type() != fs::file_type::not_found && !ec) {
        return name;
    }
    std::string best;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string entry = it->path().filename().string();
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
    return outerEnd == outer.end();
}

std::optional<fs::path> refuse(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = "mapPath: " + std::move(reason);
    }
    return std::nullopt;
}

} // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<fs::path> mapPath(std::string_view path, std::string* error) {
    const std::string text(path);
    if (text.empty()) {
        return refuse(error, "empty path");
    }
    if (text.find('\0') != std::string::npos) {
        return refuse(error, "path holds a NUL character");
    }
    if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\') {
        return refuse(error, "network names are not supported: " + text);
    }
    const bool hasDrive =
        text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
    if (!hasDrive) {
        const bool absolute = text[0] == '/' || text[0] == '\\';
        fs::path base = absolute ? fs::path("/") : fs::path();
        fs::path mapped = resolveCase(base, splitComponents(text));
        if (mapped.empty()) {
            mapped = ".";
        }
        return mapped;
    }

    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    const DriveTable table = DriveTable::machine();
    const Drive& drive = table.drive(letter);
    if (drive.kind == DriveKind::Unknown || drive.root.empty()) {
        return refuse(error, std::string("drive ") + letter + ": is not in the drive table");
    }
    std::vector<std::string> parts;
    for (std::string& part : splitComponents(std::string_view(text).substr(2))) {
        if (part != "..") {
            parts.push_back(std::move(part));
        } else if (parts.empty()) {
            return refuse(error, text + " leaves drive " + letter + ":");
        } else {
            parts.pop_back();
        }
    }
    fs::path mapped = resolveCase(drive.root, parts);
    std::error_code ec;
    const fs::path realRoot = fs::weakly_canonical(drive.root, ec);
    const fs::path realMapped = ec ? fs::path() : fs::weakly_canonical(mapped, ec);
    if (ec || !isInside(realMapped, realRoot)) {
        return refuse(error, text + " leads out of drive " + letter + ": through a link");
    }
    return mapped;
}

} // namespace platform

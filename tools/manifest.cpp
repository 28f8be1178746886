/*
 * Turns manifest text into a filled resource writer, line by line, and stops at the first error.
 * Each item line is split into tag, id and source, a named file is found and read, and the tag's
 * encoder makes the bytes. These go into the writer inside the result, where encoders of later
 * lines can look them up, so the order of lines matters. One error string carries failure through
 * the steps of a line: each step runs only while it is empty. A failed build still holds the items
 * added before the error, so callers must check the error before using the writer.
 */
#include "tools/manifest.h"

#include "tools/item_encoder.h"
#include "tools/text_scanner.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>

namespace resbuild {

namespace {

std::string_view Trim(std::string_view text) {
    // Counting '\r' as a blank lets manifests with CRLF line ends read the same as those with LF.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits off the first word of `text` and leaves the rest, trimmed, in `text`.
std::string_view TakeWord(std::string_view& text) {
    text = Trim(text);
    const auto end = text.find_first_of(" \t");
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : Trim(text.substr(end));
    return word;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read error in mid-file ends the iterators just as the end of the file does; without this
    // check a truncated source would pass as whole.
    if (in.bad()) {
        return std::nullopt;
    }
    return content;
}

// Reads one item line into `item` (the source file still unread); answers what is wrong, or
// nothing.
std::string ParseItemLine(std::string_view line, ItemSource& item) {
    // Each TakeWord call shortens `line`, so tag, id and source must be taken in this order.
    item.tag = std::string(TakeWord(line));
    if (!ResTypeValue(item.tag)) {
        return "'" + item.tag + "' is not a type tag of three or four characters";
    }
    TextScanner idText(TakeWord(line));
    const auto id = idText.NextInt(0, 65535);
    if (!id) {
        return "item id: " + idText.Error();
    }
    item.id = static_cast<std::uint16_t>(*id);
    if (!line.empty() && line.front() == '@') {
        // "PAL 7 @a.gpl reserve 0..9" gives the file "a.gpl" and the options "reserve 0..9".
        std::string_view rest = line.substr(1);
        const std::string_view name = TakeWord(rest);
        if (name.empty()) {
            return "'@' must be followed by a file name";
        }
        item.file = std::filesystem::path(name);
        item.options = std::string(rest);
        if (!item.options.empty() && !ItemTakesOptions(item.tag)) {
            return item.tag + " takes nothing after the file name";
        }
    } else {
        item.text = std::string(line);
    }
    return {};
}

// The source file `name`: beside the manifest when it is there, else in the first search folder
// that holds it, else (for the error message) the path beside the manifest.
std::filesystem::path FindSourceFile(const std::filesystem::path& name,
                                     const std::filesystem::path& baseDir,
                                     const std::vector<std::filesystem::path>& searchDirs) {
    // An absolute `name` replaces the folder it is joined to, so it is used as it stands.
    const std::filesystem::path beside = baseDir / name;
    // Passing an error code keeps exists() from throwing; a path that cannot be examined counts as
    // not there.
    std::error_code error;
    if (std::filesystem::exists(beside, error)) {
        return beside;
    }
    for (const auto& dir : searchDirs) {
        const std::filesystem::path found = dir / name;
        if (std::filesystem::exists(found, error)) {
            return found;
        }
    }
    return beside;
}

} // namespace

ManifestBuild BuildFromManifestText(std::string_view text, const std::filesystem::path& baseDir,
                                    std::string_view name,
                                    const std::vector<std::filesystem::path>& searchDirs) {
    ManifestBuild build;
    // The line that made each item, to name both lines when another makes it again.
    std::map<std::pair<std::string, std::uint16_t>, std::string> madeAt;
    // The entries each palette keeps from the pictures mapped to it.
    std::map<std::uint16_t, PaletteEntries> reservedEntries;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // On a last line without '\n', `end` is npos: substr then takes all that is left, and the
        // next statement empties `text` to end the loop.
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }

        ItemSource item;
        item.where = std::string(name) + ":" + std::to_string(lineNumber);
        std::string error = ParseItemLine(line, item);
        if (error.empty() && !item.file.empty()) {
            item.file = FindSourceFile(item.file, baseDir, searchDirs);
            // Recorded before the read, so a source that cannot be read is still listed among the
            // inputs.
            build.inputs.push_back(item.file);
            if (auto content = ReadWholeFile(item.file)) {
                item.text = std::move(*content);
            } else {
                error = "cannot read " + item.file.string();
            }
        }
        if (error.empty()) {
            // BuiltItems keeps pointers to the writer and the map, so this encoder sees what
            // earlier lines made and nothing of its own line.
            EncodeResult encoded =
                FindItemEncoder(item.tag)(item, BuiltItems(build.writer, reservedEntries));
            error = std::move(encoded.error);
            build.inputs.insert(build.inputs.end(), encoded.inputs.begin(), encoded.inputs.end());
            // An encoder that lists no items has made one item under the line's own tag; wrapping
            // it lets the loop below handle both cases.
            if (error.empty() && encoded.items.empty()) {
                encoded.items.push_back({item.tag, std::move(encoded.bytes)});
            }
            for (MadeItem& made : encoded.items) {
                if (!error.empty()) {
                    break;
                }
                const std::uint16_t id = made.id.value_or(item.id);
                const std::string itemName = made.tag + " " + std::to_string(id);
                // try_emplace leaves an existing entry alone, so on a duplicate first->second is
                // still the place of the earlier definition.
                const auto [first, isNew] = madeAt.try_emplace({made.tag, id}, item.where);
                if (!isNew) {
                    error = itemName + " is defined twice: first at " + first->second;
                } else if (!build.writer.Add(made.tag, id, std::move(made.bytes))) {
                    error = "cannot add " + itemName;
                }
            }
            // Stored only after the line's items were added, under the line's own id; pictures
            // that need these entries must come after the palette.
            if (error.empty() && encoded.reservedEntries.any()) {
                reservedEntries[item.id] = encoded.reservedEntries;
            }
        }
        if (!error.empty()) {
            build.error = item.where + ": " + error;
            return build;
        }
    }
    return build;
}

ManifestBuild BuildFromManifest(const std::filesystem::path& manifest,
                                const std::vector<std::filesystem::path>& searchDirs) {
    const auto text = ReadWholeFile(manifest);
    if (!text) {
        ManifestBuild build;
        build.error = "cannot read " + manifest.string();
        return build;
    }
    ManifestBuild build =
        BuildFromManifestText(*text, manifest.parent_path(), manifest.filename().string(), searchDirs);
    // Puts the manifest ahead of its sources; this also happens when the build failed.
    build.inputs.insert(build.inputs.begin(), manifest);
    return build;
}

} // namespace resbuild

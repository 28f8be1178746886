// How the builder turns one manifest line into the bytes of an item.
//
// Encoders are found by type tag in the table in item_encoders.cpp; a tag without an entry
// gets its source's bytes unchanged. To teach the builder a new item type, write its encoder
// in a file of its own (one file per family of types) and add one line to that table.
#pragma once

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resbuild {

class ResFileWriter;

// One item as the manifest gives it.
struct ItemSource {
    std::string tag;
    std::uint16_t id{0};
    // The text after the id, or the whole content of the source file when the line names one.
    std::string text;
    // The source file ("@name" in the manifest, relative to the manifest), empty for inline.
    std::filesystem::path file;
    // "manifest:line" for messages.
    std::string where;
    // What follows the file name on an "@file" line; only types that take options
    // (ItemTakesOptions) get any.
    std::string options{};
};

// An item that an encoder makes from a source standing for several items.
struct MadeItem {
    std::string tag;
    std::vector<std::uint8_t> bytes;
    // Its id, when it is not the source's own (a source making several items of one tag).
    std::optional<std::uint16_t> id{};
};

// Entries of a palette, one bit each.
using PaletteEntries = std::bitset<256>;

// The bytes of an item, or an error that says what is wrong with the source. A source that
// stands for several items (a glyph sheet is a picture and its character list) lists them in
// `items` instead, each with its own tag; `bytes` is then not used and the source's own tag
// names no item of the file.
struct EncodeResult {
    std::vector<std::uint8_t> bytes;
    std::string error;
    std::vector<MadeItem> items;
    // Files besides the source that the items were made from (a glyph sheet's typeface), for
    // the build's dependency list.
    std::vector<std::filesystem::path> inputs{};
    // For a palette: the entries the module rewrites at run time, which pictures mapped to the
    // palette must not use.
    PaletteEntries reservedEntries{};

    static EncodeResult Fail(std::string message) { return {{}, std::move(message), {}}; }
};

// What an encoder may look up of the items made before it in the same file: their bytes, and
// the palettes' reserved entries.
class BuiltItems {
public:
    // Nothing built yet.
    BuiltItems() = default;
    // Items without reserved palette entries (tests and fixtures build with these).
    BuiltItems(const ResFileWriter& items) : m_items(&items) {}
    BuiltItems(const ResFileWriter& items,
               const std::map<std::uint16_t, PaletteEntries>& reservedEntries)
        : m_items(&items), m_reservedEntries(&reservedEntries) {}

    // The data of an item, or null.
    const std::vector<std::uint8_t>* Find(std::string_view tag, std::uint16_t id) const;
    // The entries palette `id` reserves; none when it reserves none.
    PaletteEntries ReservedEntries(std::uint16_t paletteId) const;

private:
    const ResFileWriter* m_items{nullptr};
    const std::map<std::uint16_t, PaletteEntries>* m_reservedEntries{nullptr};
};

// Makes an item's bytes from its source. `built` holds the items of the same file that came
// before this one in the manifest (a picture may look up its module's palette there).
using ItemEncoder = EncodeResult (*)(const ItemSource& source, const BuiltItems& built);

// The encoder for a tag: its entry in the table, else the table encoder when a table layout
// has the tag (table_items.h), else the raw encoder.
ItemEncoder FindItemEncoder(std::string_view tag);

// Whether the tag's encoder reads options after an "@file" source; the manifest refuses options
// for the others.
bool ItemTakesOptions(std::string_view tag);

} // namespace resbuild

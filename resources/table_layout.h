// Table items: the game's own resource items made of little-endian 16- and 32-bit numbers (a
// problem table, a step table, a catalogue entry). A table's layout is declared once, in a
// header that includes only this one, and serves both sides:
//   - the builder (tools/table_items.h) writes the item from text by the layout, and
//   - the game reads the item with restable::Table::Read, which checks the bytes against the
//     same layout: the item's size, its counts and every value's range.
// The builder runs the same check on the bytes it writes, so a table that builds is one the
// game accepts. Depends on nothing but the standard library.
//
// An item is a head of fields in a fixed order, then `count` records of the record fields. The
// count is one of the head's fields (a RecordCount, LastRecord or RecordWords field); a layout
// without record fields is its head alone. Example, a table of problem keys (i16 count, then
// records {i16 level 1..25, i16 step, i16 problem id}):
//
//   inline constexpr restable::Field kProblemKeyHead[] = {
//       {"count", restable::FieldType::RecordCount},
//   };
//   inline constexpr restable::Field kProblemKeyRecord[] = {
//       {"level", restable::FieldType::I16, 1, 25},
//       {"step", restable::FieldType::I16},
//       {"problem", restable::FieldType::I16},
//   };
//   inline constexpr restable::TableLayout kProblemKeys{"problem-keys", "NST", kProblemKeyHead,
//                                                       kProblemKeyRecord};
//   static_assert(restable::LayoutError(kProblemKeys).empty());
//
// and reading it:
//
//   constexpr restable::FieldRef kLevel = restable::FieldOf(kProblemKeys, "level");
//   std::uint32_t size = 0;
//   std::uint8_t* item = LoadResItem(restable::TypeValue(kProblemKeys), 2001, &size);
//   restable::TableRead read = restable::Table::Read(kProblemKeys, {item, size});
//   FreeResItem(item);
//   if (read.table) { ... read.table->Get(i, kLevel) ... } else { ... read.fault.message ... }
#pragma once

#include "resources/res_layout.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace restable {

enum class FieldType : std::uint8_t {
    I16,         // a signed 16-bit value
    I32,         // a signed 32-bit value
    Unused16,    // two bytes the game does not read (padding, a word kept for the format's sake):
                 // written as 0, never given in the text, not checked
    RecordCount, // i16 in the head: the number of records
    LastRecord,  // i16 in the head: the index of the last record (the number of records - 1)
    RecordWords, // i16 in the head: the number of 16-bit words the records fill
};

// One field of a head or a record: `repeat` values of one type in a row (a list of eleven
// positions is one field), each within min..max (and within the type's own range). The count
// types take no range: the builder writes them and the reader checks them against the size.
struct Field {
    std::string_view name;
    FieldType type{FieldType::I16};
    std::int32_t min{INT32_MIN};
    std::int32_t max{INT32_MAX};
    std::uint16_t repeat{1};
};

class Table;
struct TableFault;

// A check of a whole table, for rules that tie values together (a range's minimum below its
// maximum, every level present): false with the fault filled in when the table breaks one.
using TableCheck = bool (*)(const Table& table, TableFault& fault);

// A table item's layout. `name` tells layouts of one tag apart (the manifest picks one by it);
// `tag` is the item's type tag. Record counts outside minRecords..maxRecords are refused, and
// so is a table that fails `check`, when the layout has one.
struct TableLayout {
    std::string_view name;
    std::string_view tag;
    std::span<const Field> head;
    std::span<const Field> record{};
    std::int32_t minRecords{0};
    std::int32_t maxRecords{32767};
    TableCheck check{nullptr};
};

// Bytes one value of the type takes.
constexpr std::size_t ValueSize(FieldType type) {
    return type == FieldType::I32 ? 4 : 2;
}

// Bytes the fields take.
constexpr std::size_t FieldsSize(std::span<const Field> fields) {
    std::size_t size = 0;
    for (const Field& field : fields) {
        size += ValueSize(field.type) * field.repeat;
    }
    return size;
}

constexpr bool IsCount(FieldType type) {
    return type == FieldType::RecordCount || type == FieldType::LastRecord ||
           type == FieldType::RecordWords;
}

// The range a value of the field may take: its own, within its type's.
struct Range {
    std::int32_t min;
    std::int32_t max;
};
constexpr Range FieldRange(const Field& field) {
    const bool wide = field.type == FieldType::I32;
    const std::int32_t typeMin = wide ? INT32_MIN : INT16_MIN;
    const std::int32_t typeMax = wide ? INT32_MAX : INT16_MAX;
    return {field.min > typeMin ? field.min : typeMin, field.max < typeMax ? field.max : typeMax};
}

// The layout's fields in order, head first: field k of head and record together.
constexpr std::size_t FieldCount(const TableLayout& layout) {
    return layout.head.size() + layout.record.size();
}
constexpr const Field& FieldAt(const TableLayout& layout, std::size_t k) {
    return k < layout.head.size() ? layout.head[k] : layout.record[k - layout.head.size()];
}

// What is wrong with a layout (names repeated or empty, a range that holds no value, records
// without exactly one count field in the head, ...), or empty when it is sound. Declaring
// headers assert it at compile time.
constexpr std::string_view LayoutError(const TableLayout& layout) {
    if (layout.name.empty() || layout.tag.size() < 3 || layout.tag.size() > 4) {
        return "a layout needs a name and a tag of three or four characters";
    }
    std::size_t counts = 0;
    for (std::size_t k = 0; k < FieldCount(layout); ++k) {
        const Field& field = FieldAt(layout, k);
        if (field.name.empty() || field.repeat == 0) {
            return "every field needs a name and at least one value";
        }
        if (FieldRange(field).min > FieldRange(field).max) {
            return "a field's range holds no value of its type";
        }
        if (IsCount(field.type)) {
            if (k >= layout.head.size() || field.repeat != 1) {
                return "a count is one value in the head";
            }
            ++counts;
        }
        for (std::size_t j = 0; j < k; ++j) {
            if (FieldAt(layout, j).name == field.name) {
                return "two fields share a name";
            }
        }
    }
    if (layout.record.empty() ? counts != 0 : counts != 1) {
        return "a layout with records has one count in its head, one without has none";
    }
    if (layout.minRecords < 0 || layout.minRecords > layout.maxRecords ||
        layout.maxRecords > INT16_MAX) {
        return "the record limits must lie within 0..32767";
    }
    return {};
}

// The type value of the layout's tag, as the game's item calls take it.
constexpr std::int32_t TypeValue(const TableLayout& layout) {
    return static_cast<std::int32_t>(ResTagValue(layout.tag));
}

// Where a named field lies: in the head or in every record, at which byte.
struct FieldRef {
    bool inHead{false};
    std::size_t offset{0};
    FieldType type{FieldType::I16};
    std::uint16_t repeat{1};
};

// The field of that name, found at compile time: a name the layout lacks does not compile.
consteval FieldRef FieldOf(const TableLayout& layout, std::string_view name) {
    for (const bool inHead : {true, false}) {
        std::size_t offset = 0;
        for (const Field& field : inHead ? layout.head : layout.record) {
            if (field.name == name) {
                return {inHead, offset, field.type, field.repeat};
            }
            offset += ValueSize(field.type) * field.repeat;
        }
    }
    throw "the layout has no field of that name";
}

// What makes an item's bytes unfit for its layout.
struct TableFault {
    enum class Part : std::uint8_t { Size, Head, Record };
    Part part{Part::Size};
    // The record at fault, counted from 0 (Part::Record only).
    std::size_t record{0};
    // "level: 30 is outside 1..25", "the item holds 14 bytes; 3 records take 20"
    std::string message;
};

// A table read from an item's bytes, or the first fault found in them.
struct TableRead;

// A table item's bytes, checked against its layout. Holds its own copy of the bytes.
class Table {
public:
    // Checks the item's bytes: its size against the head and the count, the count against the
    // layout's limits, every value against its field's range, then the layout's own check.
    static TableRead Read(const TableLayout& layout, std::span<const std::uint8_t> bytes);

    const TableLayout& Layout() const { return *m_layout; }
    std::size_t Count() const { return m_count; }

    // A head field's value (element `element` of a repeated field).
    std::int32_t Head(FieldRef field, std::size_t element = 0) const;
    // A record field's value. The record, the element and the part of the field must be valid.
    std::int32_t Get(std::size_t record, FieldRef field, std::size_t element = 0) const;

    // The item's bytes.
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }

private:
    Table(const TableLayout& layout, std::span<const std::uint8_t> bytes, std::size_t count);
    std::int32_t ValueAt(std::size_t offset, FieldType type) const;

    const TableLayout* m_layout;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_count{0};
};

struct TableRead {
    std::optional<Table> table;
    TableFault fault{};
};

// What is wrong with one value of a field, or empty when it is in range: "30 is outside 1..25".
std::string ValueFault(const Field& field, std::int64_t value);

// The name of one value of a field, as messages give it: "level", or "place[1]" for element 1
// of a repeated field.
std::string ValueName(const Field& field, std::size_t element);

} // namespace restable

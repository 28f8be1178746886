/*
 * Turns an item's raw bytes into a table whose values can be read by record and field. Read walks
 * the head, derives the record count from it, requires the size to match exactly, range-checks the
 * records and last runs the layout's own check; the first fault ends it. Head and Get then compute
 * offsets from the layout and rely on those checks, with only asserts on their arguments. A table
 * copies the bytes but keeps a pointer to its layout, so the layout must outlive it.
 */
#include "resources/table_layout.h"

#include <cassert>

namespace restable {

namespace {

// Builds the value low byte first, so the host's byte order does not matter. The 16-bit cast
// restores the sign: FF FF reads as -1. The caller must ensure that ValueSize(type) bytes are
// there.
std::int32_t ReadValue(const std::uint8_t* bytes, FieldType type) {
    if (type == FieldType::I32) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) |
                                         static_cast<std::uint32_t>(bytes[1]) << 8 |
                                         static_cast<std::uint32_t>(bytes[2]) << 16 |
                                         static_cast<std::uint32_t>(bytes[3]) << 24);
    }
    return static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
}

// The number of records the head's count field gives, or a fault.
std::optional<std::int64_t> RecordsOfCount(const Field& field, std::int32_t value,
                                           std::size_t recordSize, std::string& fault) {
    switch (field.type) {
    case FieldType::RecordCount:
        return value;
    case FieldType::LastRecord:
        // Widened before adding. A stored 4 means five records, and -1 means none.
        return static_cast<std::int64_t>(value) + 1;
    case FieldType::RecordWords: {
        const std::size_t recordWords = recordSize / 2;
        // With records of 6 bytes (3 words), 12 words make 4 records and 13 are refused. The sign
        // is tested first because a negative value would become a huge unsigned one. recordWords
        // is not 0, as a sound layout has a count only when it has record fields.
        if (value < 0 || static_cast<std::size_t>(value) % recordWords != 0) {
            fault = std::string(field.name) + ": " + std::to_string(value) +
                    " words are not a whole number of records of " + std::to_string(recordWords) +
                    " words";
            return std::nullopt;
        }
        return value / static_cast<std::int64_t>(recordWords);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// Messages are built by appending their parts: GCC 12 at -O3 warns falsely of an overlap in
// chains of string additions.
std::string ValueName(const Field& field, std::size_t element) {
    std::string name(field.name);
    if (field.repeat > 1) {
        name.append("[").append(std::to_string(element)).append("]");
    }
    return name;
}

std::string ValueFault(const Field& field, std::int64_t value) {
    // Counts pass here because Read holds them against the layout's record limits instead.
    if (field.type == FieldType::Unused16 || IsCount(field.type)) {
        return {};
    }
    const Range range = FieldRange(field);
    if (value >= range.min && value <= range.max) {
        return {};
    }
    return std::to_string(value) + " is outside " + std::to_string(range.min) + ".." +
           std::to_string(range.max);
}

Table::Table(const TableLayout& layout, std::span<const std::uint8_t> bytes, std::size_t count)
    : m_layout(&layout), m_bytes(bytes.begin(), bytes.end()), m_count(count) {}

TableRead Table::Read(const TableLayout& layout, std::span<const std::uint8_t> bytes) {
    // The layout is the caller's responsibility; builds without asserts do not test it.
    assert(LayoutError(layout).empty());
    const auto fail = [](TableFault::Part part, std::size_t record, std::string message) {
        return TableRead{std::nullopt, {part, record, std::move(message)}};
    };
    const std::size_t headSize = FieldsSize(layout.head);
    const std::size_t recordSize = FieldsSize(layout.record);
    // Must precede the loop below, since ReadValue does no bounds check of its own.
    if (bytes.size() < headSize) {
        return fail(TableFault::Part::Size, 0,
                    "the item holds " + std::to_string(bytes.size()) + " bytes; its head takes " +
                        std::to_string(headSize));
    }

    // The head: its values, and the count among them.
    std::int64_t count = 0;
    // Runs on from the head into the records without a reset; after the head loop it equals
    // headSize.
    std::size_t offset = 0;
    for (const Field& field : layout.head) {
        for (std::size_t element = 0; element < field.repeat; ++element) {
            const std::int32_t value = ReadValue(bytes.data() + offset, field.type);
            offset += ValueSize(field.type);
            std::string fault = ValueFault(field, value);
            if (IsCount(field.type)) {
                const auto records = RecordsOfCount(field, value, recordSize, fault);
                if (!records) {
                    return fail(TableFault::Part::Head, 0, fault);
                }
                count = *records;
                // minRecords is at least 0 in a sound layout, so this also refuses negative counts
                // before they are cast to an unsigned size. A layout without a count field skips
                // this and keeps count 0.
                if (count < layout.minRecords || count > layout.maxRecords) {
                    return fail(TableFault::Part::Head, 0,
                                std::string(field.name) + ": " + std::to_string(count) +
                                    " records are outside " + std::to_string(layout.minRecords) +
                                    ".." + std::to_string(layout.maxRecords));
                }
            }
            if (!fault.empty()) {
                return fail(TableFault::Part::Head, 0, ValueName(field, element) + ": " + fault);
            }
        }
    }

    const std::size_t size = headSize + static_cast<std::size_t>(count) * recordSize;
    // Extra bytes are refused as well as missing ones. A 2-byte head and 3 records of 6 bytes need
    // exactly 20 bytes. The match also keeps the record loop within the item.
    if (bytes.size() != size) {
        return fail(TableFault::Part::Size, 0,
                    "the item holds " + std::to_string(bytes.size()) + " bytes; its head and " +
                        std::to_string(count) + " records take " + std::to_string(size));
    }
    for (std::size_t record = 0; record < static_cast<std::size_t>(count); ++record) {
        for (const Field& field : layout.record) {
            for (std::size_t element = 0; element < field.repeat; ++element) {
                const std::string fault =
                    ValueFault(field, ReadValue(bytes.data() + offset, field.type));
                offset += ValueSize(field.type);
                if (!fault.empty()) {
                    return fail(TableFault::Part::Record, record,
                                ValueName(field, element) + ": " + fault);
                }
            }
        }
    }
    // Built before the layout's check because the check reads values through the table. It is
    // dropped when the check fails.
    Table table(layout, bytes, static_cast<std::size_t>(count));
    TableFault fault;
    if (layout.check != nullptr && !layout.check(table, fault)) {
        return TableRead{std::nullopt, std::move(fault)};
    }
    return TableRead{std::move(table), {}};
}

std::int32_t Table::ValueAt(std::size_t offset, FieldType type) const {
    assert(offset + ValueSize(type) <= m_bytes.size());
    return ReadValue(m_bytes.data() + offset, type);
}

std::int32_t Table::Head(FieldRef field, std::size_t element) const {
    assert(field.inHead && element < field.repeat);
    return ValueAt(field.offset + element * ValueSize(field.type), field.type);
}

// With a 2-byte head and 6-byte records, the field at offset 2 of record 2 lies at 2 + 12 + 2 =
// 16. The field must come from this table's layout, as its offset is used as it stands.
std::int32_t Table::Get(std::size_t record, FieldRef field, std::size_t element) const {
    assert(!field.inHead && record < m_count && element < field.repeat);
    const std::size_t recordStart =
        FieldsSize(m_layout->head) + record * FieldsSize(m_layout->record);
    return ValueAt(recordStart + field.offset + element * ValueSize(field.type), field.type);
}

} // namespace restable

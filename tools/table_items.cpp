/*
 * Encodes tables from text according to a TableLayout, which describes a head and a repeated
 * record as lists of fields. A layout is picked by the item's tag and, where several share it, by
 * a name in the options. TableTextReader then sorts the words of the text into head and record
 * values, CountValue works out the count field, and PutFields writes head and records in layout
 * order. The finished bytes are read back through restable::Table, and faults found there are
 * traced to the text line where the head or record began.
 */
#include "tools/table_items.h"

#include "tools/le_bytes.h"
#include "tools/text_scanner.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

namespace resbuild {

namespace {

using restable::Field;
using restable::FieldType;
using restable::TableLayout;

// A message of several parts. Messages are built by appending their parts: GCC 12 at -O3 warns
// falsely of an overlap in chains of string additions.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string message;
    for (const std::string_view part : parts) {
        message += part;
    }
    return message;
}

// Whether the text gives the field's values (the builder writes counts and unused words).
bool IsWritten(const Field& field) {
    // This must agree with PutFields, which takes a value from the text for just these two types;
    // a mismatch would shift the values after it.
    return field.type == FieldType::I16 || field.type == FieldType::I32;
}

// The values the text gives for a part (the head or one record): each written field's
// elements, in order.
struct TextSlot {
    // Points into the layout's own field array, so the layout must outlive the slots.
    const Field* field;
    std::size_t element;
};
// An I16 field repeated 3 times, a RecordCount and an I32 give 4 slots, as the count takes no
// value from the text.
std::vector<TextSlot> TextSlots(std::span<const Field> fields) {
    std::vector<TextSlot> slots;
    for (const Field& field : fields) {
        if (IsWritten(field)) {
            for (std::size_t element = 0; element < field.repeat; ++element) {
                slots.push_back({&field, element});
            }
        }
    }
    return slots;
}

// The values read from the text, with the lines they started on for messages.
struct TableText {
    std::vector<std::int64_t> head;
    // One inner vector per record, its values in the order of the record's slots.
    std::vector<std::vector<std::int64_t>> records;
    // Stays 1 when the text has no values, so that a missing head can still be reported with a
    // line.
    std::size_t headLine{1};
    // Runs parallel to records: entry i is the line on which record i starts.
    std::vector<std::size_t> recordLines;
};

// Reads one value word for a slot: "number" or "name=number".
std::optional<std::int64_t> ReadValue(std::string_view word, const TextSlot& slot,
                                      std::string& error) {
    const Field& field = *slot.field;
    const std::string valueName = restable::ValueName(field, slot.element);
    const auto equals = word.find('=');
    if (equals != std::string_view::npos) {
        const std::string_view name = word.substr(0, equals);
        // The name is compared with the field's plain name, so each element of a repeated field is
        // written with the same name; valueName serves the messages.
        if (name != field.name) {
            error = Joined({"'", name, "' stands where ", valueName, " is expected"});
            return std::nullopt;
        }
        word.remove_prefix(equals + 1);
    }
    TextScanner scanner(word);
    // The limits are far wider than any 16-bit or 32-bit field, which leaves it to ValueFault to
    // judge the value against its field.
    const auto value = scanner.NextInt(std::numeric_limits<std::int64_t>::min() / 2,
                                       std::numeric_limits<std::int64_t>::max() / 2);
    if (!value) {
        error = Joined({valueName, ": ", scanner.Error()});
        return std::nullopt;
    }
    const std::string fault = restable::ValueFault(field, *value);
    if (!fault.empty()) {
        error = Joined({valueName, ": ", fault});
        return std::nullopt;
    }
    return value;
}

// Works as a small state machine: m_inHead tells which part is being filled and m_filled how many
// of its slots have values. The state carries on from line to line, so a head or record may span
// several lines. Nothing resets it, so a reader serves for one text.
class TableTextReader {
public:
    TableTextReader(const TableLayout& layout, bool linesMatter)
        : m_headSlots(TextSlots(layout.head)), m_recordSlots(TextSlots(layout.record)),
          m_hasRecords(!layout.record.empty()), m_linesMatter(linesMatter) {}

    // Reads the text; false with the message (naming the line) on the first fault.
    bool Read(std::string_view text, std::string& error) {
        std::size_t lineNumber = 0;
        while (!text.empty()) {
            const auto end = text.find('\n');
            // On the last line without a line break, end is npos and substr takes the rest.
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
            ++lineNumber;
            // Everything from '#' on is a comment. The line is still counted, so the line numbers
            // in messages match the file.
            line = line.substr(0, line.find('#'));
            if (!ReadLine(line, lineNumber, error)) {
                error = Joined({Where(lineNumber), error});
                return false;
            }
        }
        // The text has ended, so the part being filled must be complete. A head without slots
        // passes with no values.
        if (m_inHead && m_filled < m_headSlots.size()) {
            error =
                Joined({Where(m_out.headLine), "the head lacks ", SlotName(m_headSlots[m_filled])});
            return false;
        }
        // Leaving the head always adds a record and its line, so back() has an element here.
        // Messages number the records from 0.
        if (!m_inHead && m_filled < m_recordSlots.size()) {
            error = Joined({Where(m_out.recordLines.back()), "record ",
                            std::to_string(m_out.records.size() - 1), " lacks ",
                            SlotName(m_recordSlots[m_filled])});
            return false;
        }
        return true;
    }

    // Refers to the reader's own member, so it is valid only while the reader lives.
    TableText& Result() { return m_out; }

private:
    static std::string SlotName(const TextSlot& slot) {
        return restable::ValueName(*slot.field, slot.element);
    }

    std::string Where(std::size_t line) const {
        return m_linesMatter ? Joined({"line ", std::to_string(line), ": "}) : std::string();
    }

    bool ReadLine(std::string_view line, std::size_t lineNumber, std::string& error) {
        TextScanner words(line);
        bool lineStarted = false;
        while (!words.AtEnd()) {
            const std::string_view word = words.NextWord();
            // Must come before the slot is looked up, because it may switch from head to records
            // and set m_filled back to 0.
            if (!NextSlot(lineStarted, lineNumber, error)) {
                return false;
            }
            const TextSlot& slot = m_inHead ? m_headSlots[m_filled] : m_recordSlots[m_filled];
            const auto value = ReadValue(word, slot, error);
            if (!value) {
                return false;
            }
            (m_inHead ? m_out.head : m_out.records.back()).push_back(*value);
            // Counted only after the value is stored, so m_filled equals the number of values in
            // the current part.
            ++m_filled;
            lineStarted = true;
        }
        return true;
    }

    // Moves on to the slot the next value fills, starting a record when the one before is
    // complete; false when no value may stand there.
    bool NextSlot(bool lineStarted, std::size_t lineNumber, std::string& error) {
        // The head's line is that of its first value, not of blank or comment lines before it.
        if (m_inHead && m_filled == 0 && !lineStarted) {
            m_out.headLine = lineNumber;
        }
        if (m_inHead && m_filled < m_headSlots.size()) {
            return true;
        }
        if (!m_inHead && m_filled < m_recordSlots.size()) {
            return true;
        }
        // The part before is complete: a new record begins.
        if (!m_hasRecords) {
            error = "the item has no records, and its head is complete";
            return false;
        }
        // With records of two values, the line "1 2 3" in a file is refused at the 3, which
        // catches a surplus value where it stands. In inline text the 3 simply starts the next
        // record.
        if (m_linesMatter && lineStarted) {
            error = m_inHead ? "the head ends here; the first record starts on a new line"
                             : Joined({"record ", std::to_string(m_out.records.size() - 1),
                                       " ends here; the next starts on a new line"});
            return false;
        }
        // These steps belong together: ReadLine stores into records.back(), and messages rely on
        // records and recordLines having equal length.
        m_inHead = false;
        m_filled = 0;
        m_out.records.emplace_back();
        m_out.recordLines.push_back(lineNumber);
        return true;
    }

    std::vector<TextSlot> m_headSlots;
    std::vector<TextSlot> m_recordSlots;
    bool m_hasRecords;
    bool m_linesMatter;
    bool m_inHead{true};
    // Slots of the current part already filled; also the index of the slot the next value takes.
    std::size_t m_filled{0};
    TableText m_out;
};

// Appends the fields' values: the text's in turn, the count, 0 for unused words.
void PutFields(std::vector<std::uint8_t>& out, std::span<const Field> fields,
               const std::vector<std::int64_t>& values, std::int64_t count) {
    // Advances only for values from the text, so values must hold one entry per slot of these
    // fields. A successful Read ensures that.
    std::size_t next = 0;
    for (const Field& field : fields) {
        for (std::size_t element = 0; element < field.repeat; ++element) {
            switch (field.type) {
            case FieldType::I16:
                PutI16(out, static_cast<std::int16_t>(values[next++]));
                break;
            case FieldType::I32:
                PutI32(out, static_cast<std::int32_t>(values[next++]));
                break;
            case FieldType::Unused16:
                PutI16(out, 0);
                break;
            // The three kinds differ only in how CountValue computes the number; here they are
            // written alike.
            case FieldType::RecordCount:
            case FieldType::LastRecord:
            case FieldType::RecordWords:
                PutI16(out, static_cast<std::int16_t>(count));
                break;
            }
        }
    }
}

// The value the head's count field holds for `records` records.
std::int64_t CountValue(const TableLayout& layout, std::size_t records) {
    // The first count field in the head decides. For 3 records of 8 bytes, RecordCount gives 3,
    // LastRecord 2 and RecordWords 12. With no records LastRecord gives -1, and a head without a
    // count field gives 0.
    for (const Field& field : layout.head) {
        switch (field.type) {
        case FieldType::RecordCount:
            return static_cast<std::int64_t>(records);
        case FieldType::LastRecord:
            return static_cast<std::int64_t>(records) - 1;
        case FieldType::RecordWords:
            return static_cast<std::int64_t>(records * restable::FieldsSize(layout.record) / 2);
        default:
            break;
        }
    }
    return 0;
}

} // namespace

EncodeResult EncodeTable(const ItemSource& source, const TableLayout& layout) {
    // An item with a file gets line numbers in its messages and must start each record on a new
    // line; inline text has neither.
    const bool fromFile = !source.file.empty();
    std::string prefix = source.tag;
    prefix.append(" (").append(layout.name).append(")");
    if (fromFile) {
        prefix.append(" ").append(source.file.filename().string());
    }
    prefix.append(": ");
    TableTextReader reader(layout, fromFile);
    std::string error;
    if (!reader.Read(source.text, error)) {
        return EncodeResult::Fail(Joined({prefix, error}));
    }
    TableText& text = reader.Result();
    const std::int64_t count = CountValue(layout, text.records.size());
    // The limit applies to the computed count, not the number of records: 32768 records still fit
    // a LastRecord field, which then holds 32767.
    if (count > std::numeric_limits<std::int16_t>::max()) {
        return EncodeResult::Fail(Joined({prefix, std::to_string(text.records.size()),
                                          " records are more than a 16-bit count can hold"}));
    }

    EncodeResult result;
    result.bytes.reserve(restable::FieldsSize(layout.head) +
                         text.records.size() * restable::FieldsSize(layout.record));
    PutFields(result.bytes, layout.head, text.head, count);
    for (const auto& record : text.records) {
        PutFields(result.bytes, layout.record, record, count);
    }

    // Reading the result back applies the table reader's own checks to the whole item, beyond the
    // single values checked so far. A fault in a record is looked up in recordLines to name its
    // line.
    const restable::TableRead check = restable::Table::Read(layout, result.bytes);
    if (!check.table) {
        std::string where;
        if (fromFile && check.fault.part == restable::TableFault::Part::Record) {
            where = Joined({"line ", std::to_string(text.recordLines[check.fault.record]), ": "});
        } else if (fromFile && check.fault.part == restable::TableFault::Part::Head) {
            where = Joined({"line ", std::to_string(text.headLine), ": "});
        }
        return EncodeResult::Fail(Joined({prefix, where, check.fault.message}));
    }
    return result;
}

// Returns one of the given layouts, or null with the reason in error, which must not be null.
const restable::TableLayout* PickTableLayout(const ItemSource& source,
                                             std::span<const restable::TableLayout* const> layouts,
                                             std::string* error) {
    TextScanner options(source.options);
    std::string_view wanted;
    // Accepts either no words or exactly two, "layout" and a name. The order of the tests matters:
    // wanted is assigned midway and stays empty when there are no options.
    if (!options.AtEnd() && (options.NextWord() != "layout" ||
                             (wanted = options.NextWord()).empty() || !options.AtEnd())) {
        *error = "a table takes one option, \"layout NAME\"";
        return nullptr;
    }
    std::vector<const restable::TableLayout*> ofTag;
    std::string names;
    for (const restable::TableLayout* layout : layouts) {
        if (layout->tag == source.tag) {
            ofTag.push_back(layout);
            // The names are collected for the messages that list the choices.
            names.append(names.empty() ? "" : ", ").append(layout->name);
        }
    }
    if (ofTag.empty()) {
        *error = Joined({"no table layout has the tag ", source.tag});
        return nullptr;
    }
    if (wanted.empty()) {
        // A tag with a single layout needs no option, but a name that is given must match even
        // then.
        if (ofTag.size() == 1) {
            return ofTag.front();
        }
        *error = Joined({source.tag, " has several table layouts (", names,
                         "); name one with \"layout NAME\" after the file name"});
        return nullptr;
    }
    for (const restable::TableLayout* layout : ofTag) {
        if (layout->name == wanted) {
            return layout;
        }
    }
    *error =
        Joined({"no ", source.tag, " table layout is named ", wanted, " (there are ", names, ")"});
    return nullptr;
}

EncodeResult EncodeTableItem(const ItemSource& source, const BuiltItems&) {
    std::string error;
    const restable::TableLayout* layout = PickTableLayout(source, TableLayouts(), &error);
    if (layout == nullptr) {
        return EncodeResult::Fail(error);
    }
    return EncodeTable(source, *layout);
}

// Searches the same list that EncodeTableItem picks from, so a tag accepted here has at least one
// layout there.
bool IsTableTag(std::string_view tag) {
    for (const restable::TableLayout* layout : TableLayouts()) {
        if (layout->tag == tag) {
            return true;
        }
    }
    return false;
}

} // namespace resbuild

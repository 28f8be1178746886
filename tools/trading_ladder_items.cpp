/*
 * Turns the readable source of the trading ladder into four IN# items: main levels, review levels,
 * pairs and the ladder itself. LadderReader takes the source line by line, checks the order of the
 * statements and collects records together with the lines they came from. Encode writes those
 * records as 16-bit words, and must follow a successful Read, as it relies on a picker and at
 * least one level being there. EncodeTradingLadder then reads the first three items back by their
 * layouts and checks them against one another, using the kept lines to say where a fault was
 * written.
 */
#include "tools/trading_ladder_items.h"

#include "activities/tradestore/trading_tables.h"
#include "tools/le_bytes.h"
#include "tools/text_scanner.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace resbuild {

namespace {

// Offsets of the items from the module's first id.
constexpr std::uint16_t kMainLevelsOffset = 90;
constexpr std::uint16_t kReviewLevelsOffset = 91;
constexpr std::uint16_t kPairsOffset = 100;
constexpr std::uint16_t kLadderOffset = 200;

// The picker's slide has room for this many segments.
constexpr std::size_t kMostLevels = 26;

struct KindName {
    std::string_view name;
    std::int16_t kind;
};
// The numbers go into the level records. ReadSub uses 0 for a word it did not find, so no kind may
// be 0, and ReadPair compares the number with trading::kFirstDivisionKind to choose between the
// "AxB" and "N/D" forms.
constexpr KindName kKinds[] = {
    {"times", 1}, {"long-times", 2}, {"divide", 3}, {"long-divide", 4}, {"share", 5},
};

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    // Some character is known to be left here, so the second search cannot fail.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A whole number within min..max, or nothing with `error` saying why.
std::optional<std::int16_t> Number(std::string_view word, std::int32_t min, std::int32_t max,
                                   std::string_view what, std::string& error) {
    TextScanner scanner(word);
    const auto value = scanner.NextInt(min, max);
    // The scanner's own message is replaced by one that names the value and its range. An empty
    // word, as from a line that ends too early, fails here as well.
    if (!value || !scanner.AtEnd()) {
        error = std::string(what) + ": '" + std::string(word) + "' is not a number from " +
                std::to_string(min) + " to " + std::to_string(max);
        return std::nullopt;
    }
    // The cast checks nothing, so the range a caller passes must itself fit 16 bits.
    return static_cast<std::int16_t>(*value);
}

using LevelRecord = std::array<std::int16_t, 5>;
using PairRecord = std::array<std::int16_t, 4>;

// A table's records with the lines they were written on.
template <typename Record> struct Written {
    // Both vectors grow together and share an index, which lets WhereIs turn a record number into
    // a source line.
    std::vector<Record> records;
    std::vector<std::size_t> lines;
};

// Where a main level's pairs lie.
struct MainLevel {
    // The pairs run from firstPair up to but not including endPair, as indexes into the pairs
    // table shared by all levels.
    std::int16_t level;
    std::size_t firstPair;
    std::size_t endPair;
};

// Collects the ladder in one pass. m_nextSub says where the reader stands: 0 outside a main level,
// 1 right after a level line, and higher once sub-levels have been read. Read does not clear what
// an earlier call collected, so a reader serves one source.
class LadderReader {
public:
    // Reads the source; false with `error` (naming the line) on the first fault.
    bool Read(std::string_view text, std::string& error) {
        LineReader lines(text);
        std::string_view line;
        while (lines.Next(line)) {
            m_line = lines.LineNumber();
            // LineReader skips only lines that begin with '#'; a comment after a statement is cut
            // off here. Without a '#', find gives npos and substr keeps the whole line.
            line = Trim(line.substr(0, line.find('#')));
            if (!line.empty() && !ReadStatement(line, error)) {
                // Uses m_line and not the reader's own number, because EndMainLevel may have set
                // it back to an earlier level line.
                error = At(m_line) + error;
                return false;
            }
        }
        // No further statement closes the last level, so it is checked here for having a
        // sub-level.
        if (!EndMainLevel(error)) {
            error = At(m_line) + error;
            return false;
        }
        if (!m_picker) {
            error = "the source has no picker line";
            return false;
        }
        if (m_review.records.empty()) {
            error = "the ladder has no review level (its top is one)";
            return false;
        }
        return true;
    }

    EncodeResult Encode(std::uint16_t firstId) const {
        const auto table = [](const auto& written) {
            std::vector<std::uint8_t> bytes;
            // The leading count is in words, not records, and leaves itself out: three level
            // records of five words give 15. An empty table gives 0 without touching records[0],
            // which would not exist.
            const std::size_t words = written.records.size() *
                                      (written.records.empty() ? 0 : written.records[0].size());
            PutI16(bytes, static_cast<std::int16_t>(words));
            for (const auto& record : written.records) {
                for (const std::int16_t value : record) {
                    PutI16(bytes, value);
                }
            }
            return bytes;
        };
        std::vector<std::uint8_t> ladder;
        PutI16(ladder, 0);
        // One less than the number of levels, so 9 levels are written as 8. Read has made sure
        // there is at least one, or the unsigned subtraction would wrap.
        PutI16(ladder, static_cast<std::int16_t>(m_levels - 1));
        for (const std::int16_t value : *m_picker) {
            PutI16(ladder, value);
        }
        // One such pair of words for each level, main and review alike, in level order.
        for (std::size_t level = 0; level < m_levels; ++level) {
            PutI16(ladder, 1); // rows
            PutI16(ladder, 1); // levels
        }
        EncodeResult result;
        const auto id = [firstId](std::uint16_t offset) {
            return static_cast<std::uint16_t>(firstId + offset);
        };
        // EncodeTradingLadder picks the first three items by position, so their order here must
        // stay. With a first id of 1000 the four ids are 1090, 1091, 1100 and 1200.
        result.items.push_back({"IN#", table(m_main), id(kMainLevelsOffset)});
        result.items.push_back({"IN#", table(m_review), id(kReviewLevelsOffset)});
        result.items.push_back({"IN#", table(m_pairs), id(kPairsOffset)});
        result.items.push_back({"IN#", std::move(ladder), id(kLadderOffset)});
        return result;
    }

    // The line a record of a table was written on, and for a pair the pair as written.
    std::string WhereIs(std::string_view table, std::size_t record) const {
        // Record numbers count within one table, so the name decides which list of lines applies.
        // An unknown name or a record out of range gives an empty string, and the fault's message
        // then stands alone.
        if (table == trading::kMainLevels.name && record < m_main.lines.size()) {
            return At(m_main.lines[record]);
        }
        if (table == trading::kReviewLevels.name && record < m_review.lines.size()) {
            return At(m_review.lines[record]);
        }
        if (table == trading::kPairs.name && record < m_pairs.lines.size()) {
            return At(m_pairs.lines[record]) + m_pairTexts[record] + ": ";
        }
        return {};
    }

private:
    static std::string At(std::size_t line) { return "line " + std::to_string(line) + ": "; }

    bool ReadStatement(std::string_view line, std::string& error) {
        const auto colon = line.find(':');
        std::string_view rest = colon == std::string_view::npos ? std::string_view{}
                                                                : Trim(line.substr(colon + 1));
        // The scanner covers only the part before the colon and is handed on after its first word,
        // so the read functions go on from the statement's first argument.
        TextScanner head(line.substr(0, colon));
        const std::string_view statement = head.NextWord();
        // The picker is the one statement written without a colon; with one, it falls through to
        // the last error below.
        if (statement == "picker" && colon == std::string_view::npos) {
            return ReadPicker(head, error);
        }
        if (colon == std::string_view::npos) {
            error = "'" + std::string(statement) +
                    "' is not a statement (picker, level N:, sub S KIND:, review N over A-B:)";
            return false;
        }
        if (statement == "level") {
            return ReadLevel(head, rest, error);
        }
        if (statement == "sub") {
            return ReadSub(head, rest, error);
        }
        if (statement == "review") {
            return ReadReview(head, rest, error);
        }
        error = "'" + std::string(statement) + "' is not a statement (level, sub, review)";
        return false;
    }

    bool ReadPicker(TextScanner& words, std::string& error) {
        static constexpr std::string_view kWhat[] = {"row height", "highlight x", "highlight y",
                                                     "end zone"};
        std::array<std::int16_t, 4> values{};
        for (std::size_t k = 0; k < values.size(); ++k) {
            const auto value = Number(words.NextWord(), 0, 640, kWhat[k], error);
            if (!value) {
                return false;
            }
            values[k] = *value;
        }
        if (!words.AtEnd()) {
            error = "the picker line takes four numbers";
            return false;
        }
        // Stored only after all four numbers have passed. A later picker line replaces an earlier
        // one.
        m_picker = values;
        return true;
    }

    // The number a new level line gives, which must be the next.
    std::optional<std::int16_t> NewLevelNumber(TextScanner& words, std::string& error) {
        const auto level = Number(words.NextWord(), 1, kMostLevels, "level", error);
        if (!level) {
            return std::nullopt;
        }
        // Main and review levels share one numbering without gaps, and m_levels counts both: after
        // levels 1 to 3, only 4 is accepted, whichever kind it is.
        if (static_cast<std::size_t>(*level) != m_levels + 1) {
            error = "level " + std::to_string(*level) + " where level " +
                    std::to_string(m_levels + 1) + " comes next";
            return std::nullopt;
        }
        return level;
    }

    bool ReadLevel(TextScanner& words, std::string_view topic, std::string& error) {
        // Comes before the new number is read, so a previous level without sub-levels is reported
        // first, at its own line.
        if (!EndMainLevel(error)) {
            return false;
        }
        const auto level = NewLevelNumber(words, error);
        if (!level || !CheckTopic(words, topic, error)) {
            return false;
        }
        ++m_levels;
        // The range starts out empty at the end of the pairs table; ReadSub moves its end as pairs
        // are added.
        m_mainLevels.push_back({*level, m_pairs.records.size(), m_pairs.records.size()});
        m_levelLine = m_line;
        m_nextSub = 1;
        return true;
    }

    bool ReadSub(TextScanner& words, std::string_view pairs, std::string& error) {
        // Passing this check also guarantees that m_mainLevels has an entry, which the call to
        // back() below needs.
        if (m_nextSub == 0) {
            error = "a sub-level belongs under a level line";
            return false;
        }
        const auto sub = Number(words.NextWord(), 1, 99, "sub-level", error);
        if (!sub) {
            return false;
        }
        if (*sub != m_nextSub) {
            error = "sub-level " + std::to_string(*sub) + " where sub-level " +
                    std::to_string(m_nextSub) + " comes next";
            return false;
        }
        const std::string_view kindWord = words.NextWord();
        std::int16_t kind = 0;
        for (const KindName& known : kKinds) {
            if (known.name == kindWord) {
                kind = known.kind;
            }
        }
        if (kind == 0 || !words.AtEnd()) {
            error = "'" + std::string(kindWord) +
                    "' is not a kind (times, long-times, divide, long-divide, share)";
            return false;
        }
        MainLevel& level = m_mainLevels.back();
        // Pairs are appended in reading order, so those of one sub-level lie side by side and a
        // start and a count are enough to find them.
        const std::size_t first = m_pairs.records.size();
        TextScanner list(pairs);
        while (!list.AtEnd()) {
            if (!ReadPair(list.NextWord(), level.level, *sub, kind, error)) {
                return false;
            }
        }
        if (m_pairs.records.size() == first) {
            error = "sub-level " + std::to_string(*sub) + " has no pairs";
            return false;
        }
        // The words are level, sub-level, number of pairs, first pair and kind. If the table held
        // 12 pairs and this line added 8, the record says 8 and 12, and the level's endPair
        // becomes 20.
        m_main.records.push_back({level.level, *sub,
                                  static_cast<std::int16_t>(m_pairs.records.size() - first),
                                  static_cast<std::int16_t>(first), kind});
        m_main.lines.push_back(m_line);
        level.endPair = m_pairs.records.size();
        ++m_nextSub;
        return true;
    }

    bool ReadPair(std::string_view pair, std::int16_t level, std::int16_t sub, std::int16_t kind,
                  std::string& error) {
        const bool dividing = kind >= trading::kFirstDivisionKind;
        const char sign = dividing ? '/' : 'x';
        // Split at the first sign: "6x7" gives 6 and 7, and "0x7" is the factors 0 and 7, not a
        // hex number. In "2x3x4" the rest "3x4" fails as a number.
        const auto at = pair.find(sign);
        if (at == std::string_view::npos) {
            error = "'" + std::string(pair) + "' is not a pair written " +
                    (dividing ? "N/D" : "AxB");
            return false;
        }
        const auto first = Number(pair.substr(0, at), 0, trading::kLargestSpokenNumber,
                                  dividing ? "dividend" : "factor", error);
        // Tried only when the first number was good, so that the first one's error is not
        // overwritten.
        const auto second =
            first ? Number(pair.substr(at + 1), 0, trading::kLargestSpokenNumber,
                           dividing ? "divisor" : "factor", error)
                  : std::nullopt;
        if (!second) {
            error = std::string(pair) + ": " + error;
            return false;
        }
        // The record, its line and its text are added together; WhereIs reads all three by the
        // same index.
        m_pairs.records.push_back({level, sub, *first, *second});
        m_pairs.lines.push_back(m_line);
        m_pairTexts.emplace_back(pair);
        return true;
    }

    bool ReadReview(TextScanner& words, std::string_view topic, std::string& error) {
        if (!EndMainLevel(error)) {
            return false;
        }
        const auto level = NewLevelNumber(words, error);
        if (!level) {
            return false;
        }
        const std::string_view over = words.NextWord();
        // The range is one word, so "1-3" must be written without spaces.
        const std::string_view range = words.NextWord();
        const auto dash = range.find('-');
        if (over != "over" || dash == std::string_view::npos) {
            error = "a review level is written: review N over A-B: TOPIC";
            return false;
        }
        const auto from = Number(range.substr(0, dash), 1, kMostLevels, "first level", error);
        const auto to =
            from ? Number(range.substr(dash + 1), 1, kMostLevels, "last level", error)
                 : std::nullopt;
        if (!to || !CheckTopic(words, topic, error)) {
            return false;
        }
        // Both ends must be main levels already read, so the pairs they refer to exist. A review
        // level lying between them is allowed and adds no pairs of its own.
        const MainLevel* first = FindMain(*from);
        const MainLevel* last = FindMain(*to);
        if (first == nullptr || last == nullptr || *from > *to) {
            error = "levels " + std::to_string(*from) + " to " + std::to_string(*to) +
                    " are not main levels written above, the first no higher than the last";
            return false;
        }
        // Word 4 of a level record is its kind. The review takes the kind of the sub-level in
        // which its first pair lies, even if later ones differ.
        const std::int16_t kind = m_main.records[MainRecordOfPair(first->firstPair)][4];
        // The review refers to the pairs of the main levels and copies none. If its first level
        // starts at pair 20 and its last ends before pair 65, the record says 45 pairs from 20.
        // Its sub-level is 1.
        m_review.records.push_back({*level, 1,
                                    static_cast<std::int16_t>(last->endPair - first->firstPair),
                                    static_cast<std::int16_t>(first->firstPair), kind});
        m_review.lines.push_back(m_line);
        ++m_levels;
        // Leaves the main level, so a sub line straight after a review is refused.
        m_nextSub = 0;
        return true;
    }

    // The topic only has to be there; its text goes into none of the items.
    static bool CheckTopic(TextScanner& words, std::string_view topic, std::string& error) {
        if (!words.AtEnd()) {
            error = "'" + std::string(words.NextWord()) + "' stands before the ':'";
            return false;
        }
        if (topic.empty()) {
            error = "the level has no topic after the ':'";
            return false;
        }
        return true;
    }

    // Closes the main level being written, which must have a sub-level.
    bool EndMainLevel(std::string& error) {
        if (m_nextSub == 1) {
            // The fault is found at a later line or at the end of the source, so m_line is set
            // back for Read to name the level line itself.
            m_line = m_levelLine;
            error = "level " + std::to_string(m_mainLevels.back().level) + " has no sub-levels";
            return false;
        }
        return true;
    }

    const MainLevel* FindMain(std::int16_t level) const {
        for (const MainLevel& main : m_mainLevels) {
            if (main.level == level) {
                return &main;
            }
        }
        return nullptr;
    }

    // Finds the sub-level record that holds a pair. First pairs (word 3) rise from record to
    // record because ReadSub refuses an empty sub-level, so the walk stops at the last one
    // starting at or before the pair. With starts 0, 8 and 20, pairs 8 to 19 belong to record 1.
    // At least one record must exist.
    std::size_t MainRecordOfPair(std::size_t pair) const {
        std::size_t k = 0;
        while (k + 1 < m_main.records.size() &&
               static_cast<std::size_t>(m_main.records[k + 1][3]) <= pair) {
            ++k;
        }
        return k;
    }

    // The line that errors name, usually the one being read.
    std::size_t m_line{0};
    std::size_t m_levelLine{0};
    // The next sub-level of the main level being written; 0 outside a main level.
    std::int16_t m_nextSub{0};
    std::size_t m_levels{0};
    std::optional<std::array<std::int16_t, 4>> m_picker;
    std::vector<MainLevel> m_mainLevels;
    Written<LevelRecord> m_main;
    Written<LevelRecord> m_review;
    Written<PairRecord> m_pairs;
    // Each pair as written, held as copies and in step with m_pairs, for faults found after
    // reading.
    std::vector<std::string> m_pairTexts;
};

// The table read back by its layout, as the game reads it.
std::optional<restable::Table> ReadBack(const restable::TableLayout& layout,
                                        const std::vector<std::uint8_t>& bytes,
                                        const LadderReader& reader, std::string& error) {
    restable::TableRead read = restable::Table::Read(layout, bytes);
    if (!read.table) {
        // Only a fault in a record can be traced to a source line; for other faults the message
        // stands without a place.
        error = (read.fault.part == restable::TableFault::Part::Record
                     ? reader.WhereIs(layout.name, read.fault.record)
                     : std::string()) +
                read.fault.message;
    }
    return std::move(read.table);
}

} // namespace

EncodeResult EncodeTradingLadder(const ItemSource& source, const BuiltItems&) {
    std::string prefix = source.tag;
    if (!source.file.empty()) {
        prefix.append(" ").append(source.file.filename().string());
    }
    prefix.append(": ");
    LadderReader reader;
    std::string error;
    if (!reader.Read(source.text, error)) {
        return EncodeResult::Fail(prefix + error);
    }
    EncodeResult result = reader.Encode(source.id);
    // Each table is read only if the one before it was accepted, so error keeps the first fault
    // and the single test of pairs below covers all three.
    auto main = ReadBack(trading::kMainLevels, result.items[0].bytes, reader, error);
    auto review = main ? ReadBack(trading::kReviewLevels, result.items[1].bytes, reader, error)
                       : std::nullopt;
    auto pairs =
        review ? ReadBack(trading::kPairs, result.items[2].bytes, reader, error) : std::nullopt;
    if (!pairs) {
        return EncodeResult::Fail(prefix + error);
    }
    const trading::TradingTables tables{std::move(*main), std::move(*review), std::move(*pairs)};
    // Checks what no single table can show, the agreement between the three, and names the table
    // and record at fault so that WhereIs can find the line.
    if (const auto fault = trading::CheckTradingTables(tables)) {
        return EncodeResult::Fail(prefix + reader.WhereIs(fault->table, fault->record) +
                                  fault->message);
    }
    return result;
}

} // namespace resbuild

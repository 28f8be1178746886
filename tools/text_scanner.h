// Reads the readable item sources of a manifest: whitespace-separated integers, words and
// quoted strings. Encoders share it so every readable source follows the same rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace resbuild {

class TextScanner {
public:
    explicit TextScanner(std::string_view text) : m_text(text) {}

    // True when only whitespace is left.
    bool AtEnd();

    // The next whitespace-separated word, or empty at the end.
    std::string_view NextWord();

    // The next word as a decimal integer (an optional sign, or 0x and hex digits) within
    // min..max. Empty, with Error() set, at the end, on a non-number or out of range.
    std::optional<std::int64_t> NextInt(std::int64_t min, std::int64_t max);

    // The next "quoted string". Escapes: \" \\ \n \t and \xHH for any byte. Empty, with Error()
    // set, when the next word does not start with a quote or the string is not closed.
    std::optional<std::string> NextQuoted();

    // What went wrong with the last failed read.
    const std::string& Error() const { return m_error; }

private:
    void SkipSpace();

    std::string_view m_text;
    std::size_t m_pos{0};
    std::string m_error;
};

// Reads a source of one entry a line, skipping blank lines and comment lines (the first word
// starts with '#').
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    // The next entry line; false at the end.
    bool Next(std::string_view& line);
    // The number (from 1) of the line Next gave last.
    std::size_t LineNumber() const { return m_lineNumber; }

private:
    std::string_view m_text;
    std::size_t m_lineNumber{0};
};

} // namespace resbuild

/*
 * Cuts item sources into words, range-checked integers and quoted strings, and whole sources into
 * entry lines. A TextScanner keeps one position that its reads only move forward, so a NextInt
 * that fails has already used up its word. Words come back as views into the scanned text, which
 * must outlive them, while NextQuoted builds a string of its own because escapes change the bytes.
 * LineReader shortens its view from the front and sets a fresh TextScanner on each line just to
 * see whether an entry stands there.
 */
#include "tools/text_scanner.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace resbuild {

namespace {

bool IsSpace(char c) {
    // std::isspace is undefined for negative values, which a plain char can hold for bytes from
    // 0x80 up, hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

void TextScanner::SkipSpace() {
    while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) {
        ++m_pos;
    }
}

bool TextScanner::AtEnd() {
    SkipSpace();
    return m_pos >= m_text.size();
}

std::string_view TextScanner::NextWord() {
    SkipSpace();
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && !IsSpace(m_text[m_pos])) {
        ++m_pos;
    }
    return m_text.substr(start, m_pos - start);
}

std::optional<std::int64_t> TextScanner::NextInt(std::int64_t min, std::int64_t max) {
    const std::string_view word = NextWord();
    if (word.empty()) {
        m_error = "a number is missing";
        return std::nullopt;
    }
    std::string_view digits = word;
    bool negative = false;
    if (digits.front() == '-' || digits.front() == '+') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    int base = 10;
    // from_chars takes no 0x prefix, so it is cut off here, after the sign: "-0x10" gives -16. A
    // bare "0x" is too short for this branch and fails below as a decimal with an 'x' left over.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    std::int64_t value = 0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The end check refuses a number with a tail, such as "12ab". A number too big for 64 bits
    // sets ec and gets the same message.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        std::string message = "'";
        message.append(word).append("' is not a number");
        m_error = std::move(message);
        return std::nullopt;
    }
    if (negative) {
        value = -value;
    }
    if (value < min || value > max) {
        m_error =
            std::string(word) + " is outside " + std::to_string(min) + ".." + std::to_string(max);
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> TextScanner::NextQuoted() {
    SkipSpace();
    if (m_pos >= m_text.size() || m_text[m_pos] != '"') {
        m_error = "a quoted string is missing";
        return std::nullopt;
    }
    ++m_pos;
    std::string out;
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos++];
        if (c == '"') {
            return out;
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // A backslash as the last character leaves the loop and is reported as an unclosed string.
        if (m_pos >= m_text.size()) {
            break;
        }
        const char escape = m_text[m_pos++];
        switch (escape) {
        case '"':
        case '\\':
            out.push_back(escape);
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 't':
            out.push_back('\t');
            break;
        case 'x': {
            // A digit past the end of the text counts as -1, like a bad one, so nothing is read
            // out of bounds. "\x4A" gives 4 * 16 + 10 = 74, the letter J.
            const int high = m_pos < m_text.size() ? HexDigit(m_text[m_pos]) : -1;
            const int low = m_pos + 1 < m_text.size() ? HexDigit(m_text[m_pos + 1]) : -1;
            if (high < 0 || low < 0) {
                m_error = "\\x needs two hex digits";
                return std::nullopt;
            }
            out.push_back(static_cast<char>(high * 16 + low));
            m_pos += 2;
            break;
        }
        default:
            m_error = std::string("unknown escape \\") + escape;
            return std::nullopt;
        }
    }
    m_error = "a quoted string is not closed";
    return std::nullopt;
}

bool LineReader::Next(std::string_view& line) {
    while (!m_text.empty()) {
        const auto end = m_text.find('\n');
        line = m_text.substr(0, end);
        // A last line without a newline leaves an empty view, which ends the loop at the next
        // call.
        m_text = end == std::string_view::npos ? std::string_view{} : m_text.substr(end + 1);
        // Skipped lines count too, so the number is the line's place in the source.
        ++m_lineNumber;
        TextScanner scanner(line);
        // AtEnd must come first: it rules out an empty word, on which front() would be undefined.
        if (!scanner.AtEnd() && scanner.NextWord().front() != '#') {
            return true;
        }
    }
    return false;
}

} // namespace resbuild

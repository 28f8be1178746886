/*
 * Keeps text in an owned buffer that is never null, with a separate length and a terminator after
 * the last byte, so the text itself may hold 0 bytes. Assignments and appends end in AssignBytes
 * or AppendBytes, which handle growth; the 16-bit public calls clamp their length first. Deletion
 * shrinks the text in place and leaves the capacity alone. The styled class uses the same storage
 * but walks it through StyledItemBytes, so its positions count characters and runs where the base
 * class counts bytes.
 */
#include "kit/byte_string.h"

#include "kit/stage_calls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

std::int32_t ClampLength(std::int16_t len) {
    return std::max<std::int32_t>(len, 0);
}

// Null counts as an empty text, so the constructors and operators taking a bare pointer accept it:
// with length 0 the source is not read.
std::int32_t TextLength(const char* text) {
    return text == nullptr ? 0 : static_cast<std::int32_t>(std::strlen(text));
}

char FoldAsciiUpper(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// The single byte is the terminator, which m_capacity does not count. The other constructors
// delegate here first, because AssignBytes writes a terminator even for an empty text and needs a
// buffer for it.
CByteString::CByteString() : m_data(new char[1]{0}) {}

CByteString::CByteString(const char* text) : CByteString() {
    AssignBytes(text, TextLength(text));
}

CByteString::CByteString(const char* buf, std::int16_t len) : CByteString() {
    Assign(buf, len);
}

CByteString::CByteString(const CByteString& other) : CByteString() {
    AssignBytes(other.GetText(), other.m_length);
}

CByteString::CByteString(std::int32_t value) : CByteString() {
    // The longest value, -2147483648, takes 11 characters and a terminator, so the text is not cut
    // and n is its true length.
    char text[16];
    int n = std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    AssignBytes(text, n);
}

CByteString::~CByteString() = default;

CByteString CByteString::FromStringList(std::int16_t id, std::int32_t n) {
    constexpr std::size_t kLongestText = 259;
    const std::string text = kit::StringListText(id, n, kLongestText);
    CByteString s;
    s.AssignBytes(text.data(), static_cast<std::int32_t>(text.size()));
    return s;
}

// Handles buf pointing into this string's own text. A length of 0 empties the string but keeps its
// buffer and capacity.
void CByteString::AssignBytes(const char* buf, std::int32_t len) {
    len = std::max(len, 0);
    if (m_capacity < len) {
        auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(len) + 1);
        std::memcpy(buffer.get(), buf, static_cast<std::size_t>(len));
        // The old buffer is freed here, after the copy, since buf may lie inside it.
        m_data = std::move(buffer);
        m_capacity = len;
    } else if (len > 0) {
        std::memmove(m_data.get(), buf, static_cast<std::size_t>(len));
    }
    m_length = len;
    m_data[len] = 0;
}

// Grows to the exact total: length 3 and capacity 3 plus 2 bytes gives capacity 5 in a 6-byte
// buffer. Repeated small appends therefore reallocate each time once the capacity is used up.
void CByteString::AppendBytes(const char* buf, std::int32_t len) {
    if (len <= 0) {
        return;
    }
    std::int32_t total = m_length + len;
    if (total > m_capacity) {
        auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(total) + 1);
        std::memcpy(buffer.get(), m_data.get(), static_cast<std::size_t>(m_length));
        std::memcpy(buffer.get() + m_length, buf, static_cast<std::size_t>(len));
        m_data = std::move(buffer);
        m_capacity = total;
    } else {
        std::memmove(m_data.get() + m_length, buf, static_cast<std::size_t>(len));
    }
    m_length = total;
    m_data[total] = 0;
}

void CByteString::Assign(const char* buf, std::int16_t len) {
    AssignBytes(buf, ClampLength(len));
}

void CByteString::Append(const char* buf, std::int16_t len) {
    AppendBytes(buf, ClampLength(len));
}

CByteString& CByteString::operator=(const CByteString& other) {
    if (this != &other) {
        AssignBytes(other.GetText(), other.m_length);
    }
    return *this;
}

CByteString& CByteString::operator=(const char* text) {
    AssignBytes(text, TextLength(text));
    return *this;
}

CByteString& CByteString::operator+=(const CByteString& other) {
    // Copied first: appending a string to itself reads the bytes it is replacing.
    CByteString copy(other);
    AppendBytes(copy.GetText(), copy.m_length);
    return *this;
}

CByteString& CByteString::operator+=(const char* text) {
    AppendBytes(text, TextLength(text));
    return *this;
}

CByteString& CByteString::operator+=(char c) {
    AppendBytes(&c, 1);
    return *this;
}

void CByteString::Insert(const char* buf, std::int16_t len, std::int16_t position) {
    if (len <= 0 || position < 0) {
        return;
    }
    if (position >= m_length) {
        Append(buf, len);
        return;
    }
    // The result is built apart from this string, so buf may point into the text being changed.
    // Inserting "XY" at 1 in "abcd" joins "a", "XY" and "bcd".
    CByteString joined;
    joined.AppendBytes(GetText(), position);
    joined.AppendBytes(buf, len);
    joined.AppendBytes(GetText() + position, m_length - position);
    AssignBytes(joined.GetText(), joined.m_length);
}

void CByteString::Delete(std::int16_t position, std::int16_t n) {
    if (n <= 0 || position < 0 || position >= m_length) {
        return;
    }
    std::int32_t removed = std::min<std::int32_t>(n, m_length - position);
    // Closes the gap by moving the tail down; the ranges may overlap, hence memmove. Deleting 3
    // bytes at 2 from "abcdef" moves "f" to index 2 and leaves "abf".
    std::memmove(m_data.get() + position, m_data.get() + position + removed,
                 static_cast<std::size_t>(m_length - position - removed));
    m_length -= removed;
    m_data[m_length] = 0;
}

std::int16_t CByteString::Compare(const char* buf, std::int16_t len, bool caseSensitive) const {
    std::int32_t otherLength = ClampLength(len);
    std::int32_t n = std::min(m_length, otherLength);
    for (std::int32_t i = 0; i < n; ++i) {
        char a = m_data[i];
        char b = buf[i];
        if (!caseSensitive) {
            a = FoldAsciiUpper(a);
            b = FoldAsciiUpper(b);
        }
        // Plain char may be signed or unsigned depending on the platform; the casts fix the order.
        auto sa = static_cast<signed char>(a);
        auto sb = static_cast<signed char>(b);
        if (sa != sb) {
            return sa < sb ? kBefore : kAfter;
        }
    }
    return m_length == otherLength ? kEqual : kPrefix;
}

std::int16_t CByteString::Compare(const CByteString& other) const {
    // Limits the length before narrowing: 40000 cast directly would turn negative and then be
    // clamped to 0.
    return Compare(other.GetText(), static_cast<std::int16_t>(std::min(other.m_length, 32767)), true);
}

std::int16_t CByteString::Compare(const char* text) const {
    return Compare(text, static_cast<std::int16_t>(std::min(TextLength(text), 32767)), true);
}

std::int16_t CByteString::CompareNoCase(const CByteString& other) const {
    return Compare(other.GetText(), static_cast<std::int16_t>(std::min(other.m_length, 32767)), false);
}

std::int16_t CByteString::CountChar(std::uint8_t c, const char* buf, std::int16_t n) const {
    std::int16_t count = 0;
    for (std::int16_t i = 0; i < n; ++i) {
        if (static_cast<std::uint8_t>(buf[i]) == c) {
            ++count;
        }
    }
    return count;
}

std::int32_t CByteString::FindChar(std::uint8_t c) const {
    for (std::int32_t i = 0; i < m_length; ++i) {
        if (ByteAt(i) == c) {
            return i;
        }
    }
    return -1;
}

// Returns at least 1 while pos is inside the text, so loops that add the result to pos always end.
std::int32_t StyledItemBytes(const char* text, std::int32_t length, std::int32_t pos,
                             std::uint8_t firstEscape) {
    if (pos >= length) {
        return 0;
    }
    if (static_cast<std::uint8_t>(text[pos]) < firstEscape) {
        return 1;
    }
    std::int32_t runLength = 2;
    if (pos + 1 < length) {
        // The length byte does not count the escape byte, hence the + 1: L = 5 makes a run of 6
        // bytes. The minimum of 2 steps over both leading bytes even when L is 0.
        runLength = std::max(2, static_cast<std::uint8_t>(text[pos + 1]) + 1);
    }
    return std::min(runLength, length - pos);
}

CStyledString& CStyledString::operator=(const CStyledString& other) {
    if (this != &other) {
        AssignBytes(other.GetText(), other.GetLength());
    }
    return *this;
}

CStyledString& CStyledString::operator=(const char* text) {
    CByteString::operator=(text);
    return *this;
}

CStyledString& CStyledString::operator=(int c) {
    char byte = static_cast<char>(c & 0xFF);
    AssignBytes(&byte, 1);
    return *this;
}

std::int32_t CStyledString::ItemCount() const {
    std::int32_t items = 0;
    std::int32_t pos = 0;
    // The 0 test sees item starts only, so a 0 byte in a run's payload does not stop the count.
    while (pos < GetLength() && GetText()[pos] != 0) {
        pos += StyledItemBytes(GetText(), GetLength(), pos, FirstEscape());
        ++items;
    }
    return items;
}

// A negative item gives 0. Unlike ItemCount, this walks on past a 0 byte, counting it as an item.
std::int32_t CStyledString::VisibleToBytePos(std::int32_t item) const {
    std::int32_t pos = 0;
    for (std::int32_t i = 0; i < item && pos < GetLength(); ++i) {
        pos += StyledItemBytes(GetText(), GetLength(), pos, FirstEscape());
    }
    return pos;
}

void CStyledString::InsertStyleRun(std::int32_t item, std::int16_t pictureId,
                                   std::int16_t descent, std::int16_t addSpace) {
    auto d = static_cast<std::uint16_t>(descent);
    auto p = static_cast<std::uint16_t>(pictureId);
    // Descent 3 and picture 300 (0x012C) give FF 05 03 00 2C 01, then the optional space.
    const char run[7] = {static_cast<char>(kInlinePicture), 5,
                         static_cast<char>(d & 0xFF), static_cast<char>(d >> 8),
                         static_cast<char>(p & 0xFF), static_cast<char>(p >> 8), ' '};
    auto position = static_cast<std::int16_t>(std::min(VisibleToBytePos(item), 32767));
    Insert(run, addSpace != 0 ? 7 : 6, position);
}

// Here n counts items, not bytes, and nothing bounds the reads, so buf must hold n whole items.
std::int16_t CStyledString::CountChar(std::uint8_t c, const char* buf, std::int16_t n) const {
    std::int16_t count = 0;
    std::int32_t pos = 0;
    for (std::int16_t i = 0; i < n; ++i) {
        auto byte = static_cast<std::uint8_t>(buf[pos]);
        if (byte >= FirstEscape()) {
            pos += std::max(2, static_cast<std::uint8_t>(buf[pos + 1]) + 1);
            continue;
        }
        if (byte == c) {
            ++count;
        }
        ++pos;
    }
    return count;
}

std::int32_t CStyledString::FindChar(std::uint8_t c) const {
    std::int32_t pos = 0;
    for (std::int32_t item = 0; pos < GetLength(); ++item) {
        std::int32_t bytes = StyledItemBytes(GetText(), GetLength(), pos, FirstEscape());
        // An escape byte that ends the text also measures 1 byte, so the size alone does not prove
        // a character.
        if (bytes == 1 && ByteAt(pos) < FirstEscape() && ByteAt(pos) == c) {
            return item;
        }
        pos += bytes;
    }
    return -1;
}

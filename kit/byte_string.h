// The game's growable strings.
//
// CByteString is a 0-terminated string of 8-bit bytes that grows to exact fit. Lengths passed
// in are signed 16-bit; a negative length counts as 0. CStyledString is the same string whose
// text may also hold escape runs between its characters: an escape byte 0xFD, 0xFE or 0xFF, a
// length byte L counting the bytes after the escape byte (itself included), then L - 1 bytes of
// payload. A run counts as one item:
//   0xFF inline picture, L = 5: i16 descent (rows below the baseline), i16 picture id;
//   0xFE fixed space, L = 3: i16 advance in pixels;
//   0xFD reserved for fonts with hooks of their own.
// Both payload fields are little-endian. A run whose length reaches past the text ends there.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class CByteString {
public:
    // Answers of Compare.
    static constexpr std::int16_t kBefore = 0;
    static constexpr std::int16_t kEqual = 1;
    static constexpr std::int16_t kAfter = 2;
    static constexpr std::int16_t kPrefix = 5; // equal over the shorter length

    CByteString();
    CByteString(const char* text);
    CByteString(const char* buf, std::int16_t len);
    CByteString(const CByteString& other);
    // The decimal text of a number ("-5", "2147483647").
    explicit CByteString(std::int32_t value);
    virtual ~CByteString();

    // Text n (from 1) of string-list item id, at most 259 bytes; empty when there is none.
    static CByteString FromStringList(std::int16_t id, std::int32_t n);

    // Length becomes len and the bytes are copied; the buffer is replaced only when too small.
    void Assign(const char* buf, std::int16_t len);
    // Adds len bytes at the end; nothing for len <= 0.
    void Append(const char* buf, std::int16_t len);
    CByteString& operator=(const CByteString& other);
    CByteString& operator=(const char* text);
    CByteString& operator+=(const CByteString& other);
    CByteString& operator+=(const char* text);
    CByteString& operator+=(char c);

    // Inserts len bytes before `position`; at or past the end it appends. Nothing when len <= 0
    // or the position is negative.
    void Insert(const char* buf, std::int16_t len, std::int16_t position);
    // Removes min(n, length - position) bytes at `position`. Nothing when n <= 0 or the position
    // is negative or at or past the end.
    void Delete(std::int16_t position, std::int16_t n);

    // Compares the first min(length, len) bytes as signed bytes (0x80-0xFF sort before
    // 0x00-0x7F); without case sensitivity only A-Z fold to a-z. Answers kBefore or kAfter at
    // the first difference (as this string's byte is smaller or larger), else kEqual for equal
    // lengths and kPrefix when one is a prefix of the other.
    std::int16_t Compare(const char* buf, std::int16_t len, bool caseSensitive) const;
    std::int16_t Compare(const CByteString& other) const;
    std::int16_t Compare(const char* text) const;
    std::int16_t CompareNoCase(const CByteString& other) const;

    // How many of the n bytes of buf (any buffer) equal c.
    virtual std::int16_t CountChar(std::uint8_t c, const char* buf, std::int16_t n) const;
    // Index of the first byte of the text equal to c, -1 when none.
    virtual std::int32_t FindChar(std::uint8_t c) const;

    const char* GetText() const { return m_data.get(); }
    std::int32_t GetLength() const { return m_length; }
    std::int32_t GetCapacity() const { return m_capacity; }
    std::string_view View() const { return {m_data.get(), static_cast<std::size_t>(m_length)}; }
    std::uint8_t ByteAt(std::int32_t i) const { return static_cast<std::uint8_t>(m_data[i]); }

protected:
    // Appends without the 16-bit limit of the public calls.
    void AppendBytes(const char* buf, std::int32_t len);
    void AssignBytes(const char* buf, std::int32_t len);

private:
    std::unique_ptr<char[]> m_data;
    std::int32_t m_length{0};
    std::int32_t m_capacity{0};
};

// Bytes of the item starting at `pos` of text[0..length): 1 for a character; for a byte at or
// above firstEscape the whole run (at least the escape and length bytes), cut at the end.
std::int32_t StyledItemBytes(const char* text, std::int32_t length, std::int32_t pos,
                             std::uint8_t firstEscape);

class CStyledString : public CByteString {
public:
    static constexpr std::uint8_t kInlinePicture = 0xFF;
    static constexpr std::uint8_t kFixedSpace = 0xFE;
    static constexpr std::uint8_t kReservedEscape = 0xFD;

    CStyledString() = default;
    CStyledString(const char* text) : CByteString(text) {}
    CStyledString(const CStyledString& other) = default;

    CStyledString& operator=(const CStyledString& other);
    CStyledString& operator=(const char* text);
    // The low byte of c.
    CStyledString& operator=(int c);

    // Items before the end of the text; a 0 byte outside a run also ends the count.
    std::int32_t ItemCount() const;
    // Byte position of item n (the length when n is at or past the last item).
    std::int32_t VisibleToBytePos(std::int32_t item) const;
    // Inserts the inline-picture run {0xFF, 5, descent, picture id} at item n, followed by one
    // space when addSpace is non-zero.
    void InsertStyleRun(std::int32_t item, std::int16_t pictureId, std::int16_t descent,
                        std::int16_t addSpace);

    // Counts c among n items of buf, each run one item.
    std::int16_t CountChar(std::uint8_t c, const char* buf, std::int16_t n) const override;
    // Item index of the first character item equal to c, -1 when none.
    std::int32_t FindChar(std::uint8_t c) const override;

    std::int16_t GetEscapeCount() const { return m_escapeCount; }
    // The first byte value that starts a run (0xFD).
    std::uint8_t FirstEscape() const { return static_cast<std::uint8_t>(256 - m_escapeCount); }

private:
    std::int16_t m_escapeCount{3};
};

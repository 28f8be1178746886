// Little-endian reads and writes of stored and wire formats, one byte at a time, so no format
// depends on the host's byte order or on the alignment of a struct.
//
// Readers of outside data use LittleEndianReader: every field is read at an offset into a span
// and checked against its end, so a short or damaged input can never be read past. Code that
// fills a buffer it sized itself uses LittleEndianWriter the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The unchecked forms, for bytes the caller has already checked are there.
inline std::uint64_t ReadLeBytes(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return value;
}

inline void WriteLeBytes(std::uint8_t* bytes, std::uint64_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
    }
}

inline std::uint16_t ReadLeU16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(ReadLeBytes(bytes, 2));
}

inline std::int16_t ReadLeI16(const std::uint8_t* bytes) {
    return static_cast<std::int16_t>(ReadLeU16(bytes));
}

inline std::uint32_t ReadLeU32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(ReadLeBytes(bytes, 4));
}

inline std::int32_t ReadLeI32(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(ReadLeU32(bytes));
}

inline void WriteLeU16(std::uint8_t* bytes, std::uint16_t value) {
    WriteLeBytes(bytes, value, 2);
}

inline void WriteLeU32(std::uint8_t* bytes, std::uint32_t value) {
    WriteLeBytes(bytes, value, 4);
}

// Whether count bytes from offset at lie inside size bytes (no overflow for any at).
inline bool LeFieldFits(std::size_t size, std::size_t at, std::size_t count) {
    return at <= size && count <= size - at;
}

// Reads fields at offsets into a span of bytes. A field that does not lie wholly inside the
// span reads as 0 and marks the reader failed, so a parser may read a whole header and then
// check ok() once.
class LittleEndianReader {
public:
    explicit LittleEndianReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t U8(std::size_t at) const { return static_cast<std::uint8_t>(Field(at, 1)); }
    std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(Field(at, 2)); }
    std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const { return static_cast<std::uint32_t>(Field(at, 4)); }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::uint64_t U64(std::size_t at) const { return Field(at, 8); }
    std::int64_t I64(std::size_t at) const { return static_cast<std::int64_t>(U64(at)); }

    // Whether count bytes from at lie inside the span.
    bool Has(std::size_t at, std::size_t count) const {
        return LeFieldFits(m_bytes.size(), at, count);
    }
    // False once any read has run past the end.
    bool ok() const { return !m_failed; }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::uint64_t Field(std::size_t at, std::size_t count) const {
        if (!Has(at, count)) {
            m_failed = true;
            return 0;
        }
        return ReadLeBytes(m_bytes.data() + at, count);
    }

    std::span<const std::uint8_t> m_bytes;
    mutable bool m_failed{false};
};

// Writes fields at offsets into a span of bytes. A field that would not fit is not written and
// marks the writer failed.
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::span<std::uint8_t> bytes) : m_bytes(bytes) {}

    void U8(std::size_t at, std::uint8_t value) { Field(at, value, 1); }
    void U16(std::size_t at, std::uint16_t value) { Field(at, value, 2); }
    void I16(std::size_t at, std::int16_t value) { U16(at, static_cast<std::uint16_t>(value)); }
    void U32(std::size_t at, std::uint32_t value) { Field(at, value, 4); }
    void I32(std::size_t at, std::int32_t value) { U32(at, static_cast<std::uint32_t>(value)); }
    void U64(std::size_t at, std::uint64_t value) { Field(at, value, 8); }
    void I64(std::size_t at, std::int64_t value) { U64(at, static_cast<std::uint64_t>(value)); }

    // False once any write did not fit.
    bool ok() const { return !m_failed; }

private:
    void Field(std::size_t at, std::uint64_t value, std::size_t count) {
        if (!LeFieldFits(m_bytes.size(), at, count)) {
            m_failed = true;
            return;
        }
        WriteLeBytes(m_bytes.data() + at, value, count);
    }

    std::span<std::uint8_t> m_bytes;
    bool m_failed{false};
};

} // namespace platform

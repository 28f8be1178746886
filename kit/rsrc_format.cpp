/*
 * Translates the container's header and index between their bytes in the file and the structs in
 * memory, and checks that what was read is consistent. The header is decoded first, because its
 * foreign result must be passed on to DecodeRsrcIndex: the tag itself no longer tells afterwards.
 * Encoding has no foreign variant, so a header and index written back are little-endian whatever
 * order they were read in.
 */
#include "kit/rsrc_format.h"

#include "platform/little_endian.h"

using platform::ReadLeU16;
using platform::ReadLeU32;
using platform::WriteLeU16;
using platform::WriteLeU32;

DecodedRsrcHeader DecodeRsrcHeader(std::span<const std::uint8_t, kRsrcHeaderSize> bytes) {
    DecodedRsrcHeader decoded;
    RsrcHeader& header = decoded.header;
    header.indexOffset = ReadLeU32(&bytes[0]);
    header.indexSize = ReadLeU32(&bytes[4]);
    header.count = ReadLeU32(&bytes[8]);
    header.tag = ReadLeU32(&bytes[12]);
    // Any other tag passes through unchanged and is not rejected here.
    if (header.tag == kRsrcForeignTag) {
        decoded.foreign = true;
        SwapBytes4(header.indexOffset);
        SwapBytes4(header.indexSize);
        SwapBytes4(header.count);
        // Held as this program's own from now on: every write is in this program's order.
        header.tag = kRsrcNativeTag;
    }
    return decoded;
}

bool RsrcHeaderFits(const RsrcHeader& header, std::uint64_t fileLength) {
    // Widened to 64 bits before multiplying, so a huge count from a damaged header cannot wrap
    // round to a small size that seems to fit.
    const std::uint64_t indexSize = std::uint64_t{header.count} * kRsrcEntrySize;
    return header.indexOffset >= kRsrcHeaderSize && header.indexSize == indexSize &&
           header.indexOffset + indexSize <= fileLength;
}

// Entries must be in ascending file order without overlap, but gaps are allowed. After a block at
// 16 of 10 bytes, position is 26: a next offset of 30 passes, 20 fails. An empty index passes.
bool RsrcLayoutIsSound(std::span<const RsrcEntry> entries, std::uint64_t indexOffset) {
    std::uint64_t position = kRsrcHeaderSize;
    for (const RsrcEntry& entry : entries) {
        if (entry.offset < position || entry.end() > indexOffset) {
            return false;
        }
        position = entry.end();
    }
    return true;
}

std::optional<std::vector<RsrcEntry>> DecodeRsrcIndex(std::span<const std::uint8_t> bytes,
                                                      const RsrcHeader& header, bool foreign) {
    // Checked before the allocation, so the count is backed by real bytes and the loop stays
    // inside them.
    if (bytes.size() != std::uint64_t{header.count} * kRsrcEntrySize) {
        return std::nullopt;
    }
    std::vector<RsrcEntry> entries(header.count);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::uint8_t* field = &bytes[i * kRsrcEntrySize];
        RsrcEntry& entry = entries[i];
        auto id = ReadLeU16(field);
        entry.flags = ReadLeU16(field + 2);
        entry.type = ReadLeU32(field + 4);
        entry.offset = ReadLeU32(field + 8);
        entry.size = ReadLeU32(field + 12);
        if (foreign) {
            SwapBytes2(id);
            SwapBytes2(entry.flags);
            SwapBytes4(entry.type);
            SwapBytes4(entry.offset);
            SwapBytes4(entry.size);
            // Only the index fields are swapped here, not the chunk data, so no entry of a foreign
            // file may count as native.
            entry.flags &= static_cast<std::uint16_t>(~kRsrcNativeFlag);
        }
        entry.id = static_cast<std::int16_t>(id);
    }
    // Needs the offsets after swapping; header.indexOffset was already swapped by
    // DecodeRsrcHeader.
    if (!RsrcLayoutIsSound(entries, header.indexOffset)) {
        return std::nullopt;
    }
    return entries;
}

void EncodeRsrcHeader(const RsrcHeader& header, std::span<std::uint8_t, kRsrcHeaderSize> bytes) {
    WriteLeU32(&bytes[0], header.indexOffset);
    WriteLeU32(&bytes[4], header.indexSize);
    WriteLeU32(&bytes[8], header.count);
    WriteLeU32(&bytes[12], header.tag);
}

std::vector<std::uint8_t> EncodeRsrcIndex(std::span<const RsrcEntry> entries) {
    std::vector<std::uint8_t> bytes(entries.size() * kRsrcEntrySize);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::uint8_t* field = &bytes[i * kRsrcEntrySize];
        const RsrcEntry& entry = entries[i];
        // The cast keeps the bits, so id -1 is stored as 0xFFFF and decodes to -1 again.
        WriteLeU16(field, static_cast<std::uint16_t>(entry.id));
        WriteLeU16(field + 2, entry.flags);
        WriteLeU32(field + 4, entry.type);
        WriteLeU32(field + 8, entry.offset);
        WriteLeU32(field + 12, entry.size);
        // DecodeRsrcIndex ignores this last field, so a value found there is not kept on
        // rewriting.
        WriteLeU32(field + 16, 0);
    }
    return bytes;
}

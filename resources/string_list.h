// String lists (IST items), read from the item's bytes.
//
// Layout, little-endian: bytes 0-1 the number of strings (u16), then the strings, each ended by
// a NUL byte, back to back to the end of the item. String k (1-based) is the k-th of them. The
// stored count is not trusted: a string is found only where the item really holds it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The stored number of strings; 0 for an item too short to hold it.
std::uint16_t StringListCount(std::span<const std::uint8_t> item);

// String k (1-based): its bytes up to its NUL, or up to the item's end when the item is cut off
// inside it. None for k = 0, for k past the stored count, or past the strings the item holds.
std::optional<std::string_view> StringListItem(std::span<const std::uint8_t> item,
                                               std::uint32_t k);

// Copies string k into buffer, cut to fit and always ended by a NUL; an empty string when there
// is none. An empty buffer is left alone.
void CopyStringListItem(std::span<const std::uint8_t> item, std::uint32_t k,
                        std::span<char> buffer);

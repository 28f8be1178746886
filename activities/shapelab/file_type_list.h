// The file dialog's list of file types, the module's 'FIL' item, and the check of a chosen
// file against it.
//
//   filter   NUL-ended text "Description|pattern|...||"
//   count    i16, the number of type entries
//   entry    NUL-ended extension without the dot, u8 offset, u8 length, then `length` bytes
//            that a file of this type holds at `offset`
//
// Entry i is file type i + 1. Without the item the dialog offers "All Files (*.*)" and checks
// no type.
#pragma once

#include "resources/res_mgr.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr std::int32_t kFileTypeListType = ResType("FIL");

struct FileTypeEntry {
    std::string extension;
    std::uint8_t offset{0};
    std::vector<std::uint8_t> signature;
};

class FileTypeList {
public:
    // Reads a 'FIL' item; nullopt when it does not hold the whole of what it declares.
    static std::optional<FileTypeList> Parse(std::span<const std::uint8_t> item);
    // The module's item 'FIL' id; nullopt when it is missing or damaged.
    static std::optional<FileTypeList> Load(std::int16_t id);

    const std::string& Filter() const { return m_filter; }
    const std::vector<FileTypeEntry>& Types() const { return m_types; }

    // The first type whose signature the file holds: its index 0..; -1 when none does; -2 when
    // it is not a regular file we can read (or too short for a signature); -3 when there is no
    // such file. 0 when types are not checked (saving).
    std::int16_t CheckFileType(const std::string& path) const;

    // Whether the name check looks at the file's contents (only when opening).
    bool checksTypes{false};

private:
    std::string m_filter;
    std::vector<FileTypeEntry> m_types;
};

// Writes shortcut (.lnk) files for tests and benchmarks, in the layout launcher/shortcut_file.h
// describes. Text is given as UTF-8 and stored as UTF-16LE when the shortcut is Unicode; in
// an ANSI shortcut the bytes are stored as they are, so a test can give Windows-1252 bytes.
#pragma once

#include "launcher/shortcut_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brel_test {

// The full path is the base path followed directly by the suffix, so the base needs its own
// trailing backslash.
struct ShortcutLinkInfo {
    std::string localBasePath;
    std::string commonPathSuffix;
    bool unicodeOffsets{false}; // a 0x24 header whose Unicode offsets hold the paths
};

// An unset optional leaves out both the part and its header flag, while a set but empty one is
// written with length zero. The environment target has no flag; its block is found among the extra
// data.
struct ShortcutContents {
    bool unicode{true};
    std::optional<std::string> idList; // bytes of the id list
    std::optional<ShortcutLinkInfo> linkInfo;
    std::optional<std::string> name;
    std::optional<std::string> relativePath;
    std::optional<std::string> workingDir;
    std::optional<std::string> arguments;
    std::optional<std::string> iconLocation;
    // With its NUL it must fit in 260 bytes, since the padding in WriteShortcut is an unsigned
    // difference.
    std::optional<std::string> environmentTarget;
    bool terminalBlock{true};
};

// A growing buffer that appends numbers lowest byte first, whatever the host's byte order. PutU32
// goes back to fill in sizes and offsets that are known only once later parts are written.
class ShortcutBytes {
public:
    void U16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i) {
            m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    void Raw(std::string_view bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void Zeros(std::size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    void Append(const std::vector<std::uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    // Overwrites and does not grow the buffer, so at + 4 must not exceed size().
    void PutU32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            m_bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    }
    std::size_t size() const { return m_bytes.size(); }
    std::vector<std::uint8_t>& bytes() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// UTF-8 to UTF-16 code units (the test texts are valid UTF-8).
inline std::u16string Utf16Of(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // Keeps the payload bits of the lead byte. For E2 82 AC the length is 3, the mask 0x7F >>
        // 3 is 0x0F, and the bits 2, 02 and 2C join to U+20AC.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += length;
        if (c >= 0x10000) {
            // Splits 20 bits over a surrogate pair: U+1F4C4 less 0x10000 is 0xF4C4, giving D83D
            // and DCC4.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

inline void PutText(ShortcutBytes& out, std::string_view text, bool unicode, bool nulEnded) {
    if (unicode) {
        for (const char16_t unit : Utf16Of(text)) {
            out.U16(unit);
        }
        if (nulEnded) {
            out.U16(0);
        }
    } else {
        out.Raw(text);
        if (nulEnded) {
            out.Zeros(1);
        }
    }
}

// Built in a buffer of its own because the offsets in a link info count from its own start, not
// from the start of the file.
inline std::vector<std::uint8_t> LinkInfoBytes(const ShortcutLinkInfo& info) {
    const std::uint32_t headerSize = info.unicodeOffsets ? 0x24 : 0x1C;
    ShortcutBytes out;
    out.U32(0); // total size, set below
    out.U32(headerSize);
    out.U32(1); // a volume id and a local base path
    // Twelve bytes are written already. The zeros reserve the offsets set below; the one at 20
    // stays zero, as there is no network location.
    out.Zeros(headerSize - 12);
    const std::size_t volumeAt = out.size();
    // 0x11 is four 4-byte fields plus one label byte, and the label offset 0x10 points at that
    // byte, an empty label.
    out.U32(0x11); // the volume id: size, drive type, serial number, label offset, label
    out.U32(3);
    out.U32(0x12345678);
    out.U32(0x10);
    out.Zeros(1);
    const std::size_t baseAt = out.size();
    // With Unicode offsets the ANSI paths are only a NUL, so a reader that picks them gets empty
    // text instead of the right path.
    PutText(out, info.unicodeOffsets ? std::string_view{} : info.localBasePath, false, true);
    const std::size_t suffixAt = out.size();
    PutText(out, info.unicodeOffsets ? std::string_view{} : info.commonPathSuffix, false, true);
    out.PutU32(12, static_cast<std::uint32_t>(volumeAt));
    out.PutU32(16, static_cast<std::uint32_t>(baseAt));
    out.PutU32(24, static_cast<std::uint32_t>(suffixAt));
    // Offsets 28 and 32 exist only in the 0x24 header. In the short one the volume id starts at 28
    // and would be overwritten.
    if (info.unicodeOffsets) {
        out.PutU32(28, static_cast<std::uint32_t>(out.size()));
        PutText(out, info.localBasePath, true, true);
        out.PutU32(32, static_cast<std::uint32_t>(out.size()));
        PutText(out, info.commonPathSuffix, true, true);
    }
    out.PutU32(0, static_cast<std::uint32_t>(out.size()));
    return std::move(out.bytes());
}

inline std::vector<std::uint8_t> WriteShortcut(const ShortcutContents& contents) {
    std::uint32_t flags = contents.unicode ? vrnl::kIsUnicode : 0u;
    // The strings carry no tag in the file, only a flag in the header, so this order is the file
    // order.
    const std::pair<std::uint32_t, const std::optional<std::string>*> strings[] = {
        {vrnl::kHasName, &contents.name},
        {vrnl::kHasRelativePath, &contents.relativePath},
        {vrnl::kHasWorkingDir, &contents.workingDir},
        {vrnl::kHasArguments, &contents.arguments},
        {vrnl::kHasIconLocation, &contents.iconLocation},
    };
    flags |= contents.idList ? vrnl::kHasIdList : 0u;
    flags |= contents.linkInfo ? vrnl::kHasLinkInfo : 0u;
    for (const auto& [flag, text] : strings) {
        flags |= text->has_value() ? flag : 0u;
    }
    ShortcutBytes out;
    out.U32(vrnl::kShortcutHeaderSize);
    // The length is given because the class id contains zero bytes, at which a plain C string
    // would end.
    out.Raw(
        std::string_view("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16));
    out.U32(flags);
    out.Zeros(vrnl::kShortcutHeaderSize - out.size());
    if (contents.idList) {
        out.U16(static_cast<std::uint16_t>(contents.idList->size()));
        out.Raw(*contents.idList);
    }
    if (contents.linkInfo) {
        out.Append(LinkInfoBytes(*contents.linkInfo));
    }
    for (const auto& [flag, text] : strings) {
        if (text->has_value()) {
            // The count is in characters as stored, UTF-16 units or ANSI bytes, and includes no
            // NUL.
            const std::size_t count = contents.unicode ? Utf16Of(**text).size() : (*text)->size();
            out.U16(static_cast<std::uint16_t>(count));
            PutText(out, **text, contents.unicode, false);
        }
    }
    if (contents.environmentTarget) {
        const std::size_t start = out.size();
        out.U32(vrnl::kEnvironmentBlockSize);
        out.U32(vrnl::kEnvironmentBlockSignature);
        PutText(out, *contents.environmentTarget, false, true);
        // Pads the ANSI text to its fixed 260 bytes: 14 characters and a NUL are followed by 245
        // zeros.
        out.Zeros(start + 8 + 260 - out.size());
        PutText(out, *contents.environmentTarget, true, true);
        out.Zeros(start + vrnl::kEnvironmentBlockSize - out.size());
    }
    if (contents.terminalBlock) {
        out.U32(0);
    }
    return std::move(out.bytes());
}

} // namespace brel_test

/*
 * Reads a Windows shortcut into a Shortcut whose texts are UTF-8. ReadShortcutFile loads a regular
 * file of limited size into memory and hands the bytes to ReadShortcut, which runs a
 * ShortcutParser over them. The parser goes through the sections in file order; the header's flags
 * say which of the optional ones follow, and a shared cursor, m_at, marks where the next begins.
 * Each section must therefore leave the cursor just past itself, even when its content is not
 * used. The first fault ends the parse, and no partly filled Shortcut is returned.
 */
#include "launcher/shortcut_file.h"

#include "platform/little_endian.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vrnl {
namespace {

// ReadHeader requires these bytes at offset 4 of the file, right after the header's size field.
constexpr std::array<std::uint8_t, 16> kLinkClassId{0x01, 0x14, 0x02, 0x00, 0x00, 0x00,
                                                    0x00, 0x00, 0xC0, 0x00, 0x00, 0x00,
                                                    0x00, 0x00, 0x00, 0x46};
constexpr std::uint32_t kLocalBasePathFlag = 0x1;
// Seven 32-bit fields. This is also the least size accepted for a whole link info, so those fields
// can be read without further checks.
constexpr std::uint32_t kLinkInfoPlainHeaderSize = 0x1C;
// Two more 32-bit fields, at 0x1C and 0x20, hold the offsets of the UTF-16 base path and suffix.
constexpr std::uint32_t kLinkInfoUnicodeHeaderSize = 0x24;
// The environment block's payload starts with an ANSI field of this many bytes; the UTF-16 field
// follows it.
constexpr std::size_t kEnvironmentAnsiSize = 260;

// Windows-1252's characters for the bytes 0x80..0x9F; the five it leaves out keep their value.
constexpr std::array<char16_t, 32> kAnsiHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Takes one code point, which must not be a surrogate; Utf16ToUtf8 replaces those before calling.
// For example, 0x20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string AnsiToUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const std::uint8_t b : bytes) {
        // Only 0x80..0x9F go through the table, so the index stays within 0..31. The other bytes
        // equal their code points: 0xE9 becomes U+00E9.
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kAnsiHighControls[b - 0x80] : char32_t{b});
    }
    return out;
}

// UTF-16LE code units to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Utf16ToUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    // The division drops an odd last byte, so no read goes past the span.
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = platform::ReadLeU16(bytes.data() + 2 * i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
            const char32_t low = platform::ReadLeU16(bytes.data() + 2 * (i + 1));
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. The extra ++i skips the low half, which would otherwise be read again
                // and become U+FFFD.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? char32_t{0xFFFD} : unit);
    }
    return out;
}

// Reads one shortcut; the first fault found is kept in m_error.
class ShortcutParser {
public:
    // The parser does not own the bytes; they must stay alive and unchanged until Parse returns.
    explicit ShortcutParser(std::span<const std::uint8_t> bytes) : m_bytes(bytes), m_in(bytes) {}

    std::optional<Shortcut> Parse() {
        Shortcut link;
        // The order is that of the file, and || stops at the first failure, so no step runs with a
        // cursor left by a failed one.
        if (!ReadHeader() || !SkipIdList(link) || !ReadLinkInfo(link) || !ReadStrings(link) ||
            !ReadExtraData(link)) {
            return std::nullopt;
        }
        return link;
    }

    const std::string& error() const { return m_error; }

private:
    // Answers false so that a step can record its fault and leave in one statement.
    bool Fail(const char* reason) {
        m_error = std::string("ReadShortcut: ") + reason;
        return false;
    }

    bool ReadHeader() {
        if (m_bytes.size() > kMaxShortcutFileSize) {
            return Fail("the file is too large for a shortcut");
        }
        // The header states its own size in its first field. The length is tested first, so memcmp
        // and the flag read below stay within the bytes.
        if (!m_in.Has(0, kShortcutHeaderSize) || m_in.U32(0) != kShortcutHeaderSize ||
            std::memcmp(m_bytes.data() + 4, kLinkClassId.data(), kLinkClassId.size()) != 0) {
            return Fail("not a shortcut (no shell-link header)");
        }
        m_flags = m_in.U32(20);
        m_at = kShortcutHeaderSize;
        return true;
    }

    // The list's content is not decoded; only its presence is recorded.
    bool SkipIdList(Shortcut& link) {
        if ((m_flags & kHasIdList) == 0) {
            return true;
        }
        const std::size_t size = m_in.U16(m_at);
        // This size does not count its own two bytes, hence 2 + size. The one test also catches a
        // file that ends before the size field.
        if (!m_in.Has(m_at, 2 + size)) {
            return Fail("the id list runs past the end");
        }
        link.hasIdList = true;
        m_at += 2 + size;
        return true;
    }

    bool ReadLinkInfo(Shortcut& link) {
        if ((m_flags & kHasLinkInfo) == 0) {
            return true;
        }
        const std::size_t size = m_in.U32(m_at);
        // Unlike the id list's size, this one counts the whole section, including the size field
        // itself.
        if (!m_in.ok() || size < kLinkInfoPlainHeaderSize || !m_in.Has(m_at, size)) {
            return Fail("the link info runs past the end");
        }
        const std::span<const std::uint8_t> info = m_bytes.subspan(m_at, size);
        // The cursor moves on before the content is examined, so the early return for a network
        // location still leaves it at the strings.
        m_at += size;
        // Offsets inside the link info count from its own start, so it gets a reader of its own.
        const platform::LittleEndianReader in(info);
        const std::uint32_t headerSize = in.U32(4);
        if (headerSize < kLinkInfoPlainHeaderSize || headerSize > size) {
            return Fail("the link info's header size is wrong");
        }
        if ((in.U32(8) & kLocalBasePathFlag) == 0) {
            return true; // a network location only: no local path
        }
        const bool unicode = headerSize >= kLinkInfoUnicodeHeaderSize;
        if (unicode && !in.Has(0, kLinkInfoUnicodeHeaderSize)) {
            return Fail("the link info's header runs past its end");
        }
        std::optional<std::string> base;
        std::optional<std::string> suffix;
        // An offset of zero means there is no UTF-16 base path, and the ANSI pair is used even
        // with the longer header.
        if (unicode && in.U32(0x1C) != 0) {
            base = TextUntilNul(info, in.U32(0x1C), Encoding::Utf16);
            suffix = TextUntilNul(info, in.U32(0x20), Encoding::Utf16);
        } else {
            base = TextUntilNul(info, in.U32(0x10), Encoding::Ansi);
            suffix = TextUntilNul(info, in.U32(0x18), Encoding::Ansi);
        }
        if (!base || !suffix) {
            return Fail("a link info path has no end inside the link info");
        }
        // The full path is stored in two parts, such as "C:\Docs\" and "a.txt". Either may be
        // empty, which differs from the nullopt refused above.
        link.localPath = *base + *suffix;
        return true;
    }

    bool ReadStrings(Shortcut& link) {
        // The strings carry no tag, so only their position tells them apart; the array must keep
        // this order.
        const std::pair<std::uint32_t, std::string*> fields[] = {
            {kHasName, &link.name},
            {kHasRelativePath, &link.relativePath},
            {kHasWorkingDir, &link.workingDir},
            {kHasArguments, &link.arguments},
            {kHasIconLocation, &link.iconLocation},
        };
        const bool unicode = (m_flags & kIsUnicode) != 0;
        for (const auto& [flag, text] : fields) {
            if ((m_flags & flag) == 0) {
                continue;
            }
            const std::size_t count = m_in.U16(m_at);
            // The count is in characters: a UTF-16 string of 5 takes 10 bytes, and the cursor
            // moves by 12. There is no closing NUL.
            const std::size_t size = unicode ? 2 * count : count;
            if (!m_in.Has(m_at, 2 + size)) {
                return Fail("a counted string runs past the end");
            }
            const std::span<const std::uint8_t> chars = m_bytes.subspan(m_at + 2, size);
            *text = unicode ? Utf16ToUtf8(chars) : AnsiToUtf8(chars);
            m_at += 2 + size;
        }
        return true;
    }

    bool ReadExtraData(Shortcut& link) {
        // Extra data is optional: a file that ends after its strings has none.
        while (m_in.Has(m_at, 4)) {
            const std::size_t size = m_in.U32(m_at);
            if (size < 4) {
                return true; // the terminal block
            }
            // A block's size counts its own size and signature fields, so 4 to 7 cannot be valid.
            // The lower limit also guarantees that the cursor advances on every pass.
            if (size < 8 || !m_in.Has(m_at, size)) {
                return Fail("an extra data block runs past the end");
            }
            if (m_in.U32(m_at + 4) == kEnvironmentBlockSignature) {
                if (size != kEnvironmentBlockSize) {
                    return Fail("the environment block has the wrong size");
                }
                // Leaves out the size and signature, so offsets in block count from the ANSI
                // field.
                const std::span<const std::uint8_t> block = m_bytes.subspan(m_at + 8, size - 8);
                std::optional<std::string> target =
                    TextUntilNul(block, kEnvironmentAnsiSize, Encoding::Utf16);
                // The UTF-16 text is preferred; the ANSI one serves when it is empty or has no
                // end. The span is cut to the ANSI field so that the search for the NUL cannot run
                // on into the UTF-16 field.
                if (!target || target->empty()) {
                    target = TextUntilNul(block.first(kEnvironmentAnsiSize), 0, Encoding::Ansi);
                }
                if (!target) {
                    return Fail("the environment block's target has no end");
                }
                link.environmentTarget = *target;
            }
            // Blocks with other signatures are stepped over unread. If the environment block
            // occurs twice, the later target replaces the earlier.
            m_at += size;
        }
        return true;
    }

    enum class Encoding { Ansi, Utf16 };

    // The NUL-ended text at offset within span, or nullopt when it has no end inside it.
    static std::optional<std::string> TextUntilNul(std::span<const std::uint8_t> span,
                                                   std::size_t offset, Encoding encoding) {
        if (offset >= span.size()) {
            return std::nullopt;
        }
        const std::size_t unit = encoding == Encoding::Utf16 ? 2 : 1;
        // Moves by whole units, so two zero bytes from neighbouring units are not taken for the
        // end: 41 00 00 01 is U+0041 followed by U+0100.
        for (std::size_t end = offset; end + unit <= span.size(); end += unit) {
            const bool nul = unit == 1 ? span[end] == 0 : platform::ReadLeU16(&span[end]) == 0;
            if (nul) {
                const std::span<const std::uint8_t> text = span.subspan(offset, end - offset);
                return encoding == Encoding::Utf16 ? Utf16ToUtf8(text) : AnsiToUtf8(text);
            }
        }
        return std::nullopt;
    }

    std::span<const std::uint8_t> m_bytes;
    platform::LittleEndianReader m_in;
    std::uint32_t m_flags{0};
    // Offset in m_bytes of the next unread section; moved only after a section's length has been
    // checked.
    std::size_t m_at{0};
    std::string m_error;
};

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    // Takes ownership of fd. A negative value from a failed open is accepted and is not closed.
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    // A copy would close the same descriptor a second time, by when its number might belong to
    // another file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

// Prefers the local path, then the environment block's target, then the relative path; the result
// is empty when all three are. The reference points into this Shortcut and must not outlive it.
const std::string& Shortcut::targetPath() const {
    if (!localPath.empty()) {
        return localPath;
    }
    return environmentTarget.empty() ? relativePath : environmentTarget;
}

// On success error is left untouched; it may be null when the caller does not want the reason.
std::optional<Shortcut> ReadShortcut(std::span<const std::uint8_t> bytes, std::string* error) {
    ShortcutParser parser(bytes);
    std::optional<Shortcut> link = parser.Parse();
    if (!link && error != nullptr) {
        *error = parser.error();
    }
    return link;
}

std::optional<Shortcut> ReadShortcutFile(const std::filesystem::path& file, std::string* error) {
    const auto fail = [&](const std::string& reason) -> std::optional<Shortcut> {
        if (error != nullptr) {
            *error = "ReadShortcutFile: " + file.string() + ": " + reason;
        }
        return std::nullopt;
    };
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the file type
    // could be checked.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    // Examining the open descriptor rather than the path ensures that the checks apply to the same
    // file that is read.
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0) {
        return fail(std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return fail("not a regular file");
    }
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxShortcutFileSize) {
        return fail("too large for a shortcut");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    // A read may return fewer bytes than asked for, so the loop goes on until the buffer is full.
    // Bytes appended to the file after fstat are not read.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return fail(n == 0 ? "the file shrank while it was read" : std::strerror(errno));
        }
        got += static_cast<std::size_t>(n);
    }
    // An empty file arrives here with no bytes and fails the header check. Faults found by the
    // parser are reported without the file's name.
    return ReadShortcut(bytes, error);
}

} // namespace vrnl

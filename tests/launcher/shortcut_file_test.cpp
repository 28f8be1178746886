/*
 * Checks the shortcut reader by round trip: a ShortcutContents is filled in, WriteShortcut turns
 * it into bytes, and ReadShortcut's result is compared with what went in. The tests for damaged
 * input patch or cut those bytes after writing, at offsets counted from kShortcutHeaderSize. They
 * therefore depend on the writer's layout and on which optional parts a test has set. The last
 * test goes through ReadShortcutFile with real files in a temporary home.
 */
#include "launcher/shortcut_file.h"
#include "platform/little_endian.h"
#include "platform/temp_home.h"
#include "shortcut_writer.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using brel_test::ShortcutContents;
using brel_test::ShortcutLinkInfo;
using brel_test::WriteShortcut;

// Sets each optional part, so that one shortcut goes through all the reader's branches. The link
// info splits the path in two, and the reader has to join "C:\Docs\" and "a b.txt".
ShortcutContents FullContents() {
    ShortcutContents contents;
    contents.idList = std::string(20, '\x07');
    contents.linkInfo = ShortcutLinkInfo{"C:\\Docs\\", "a b.txt", false};
    contents.name = "Report";
    contents.relativePath = "..\\Docs\\a b.txt";
    contents.workingDir = "C:\\Docs";
    contents.arguments = "/p \"x y\"";
    contents.iconLocation = "C:\\icons.dll";
    contents.environmentTarget = "%windir%\\a b.txt";
    return contents;
}

TEST(ReadShortcut, ReadsEveryFieldInBothEncodings) {
    for (const bool unicode : {true, false}) {
        SCOPED_TRACE(unicode ? "Unicode" : "ANSI");
        ShortcutContents contents = FullContents();
        // Changes only how the counted strings are stored. The link info keeps its ANSI paths in
        // both rounds, and the environment block holds both forms either way.
        contents.unicode = unicode;
        std::string error;
        const std::optional<vrnl::Shortcut> link =
            vrnl::ReadShortcut(WriteShortcut(contents), &error);
        ASSERT_TRUE(link) << error;
        EXPECT_EQ(link->localPath, "C:\\Docs\\a b.txt");
        EXPECT_EQ(link->name, "Report");
        EXPECT_EQ(link->relativePath, "..\\Docs\\a b.txt");
        EXPECT_EQ(link->workingDir, "C:\\Docs");
        EXPECT_EQ(link->arguments, "/p \"x y\"");
        EXPECT_EQ(link->iconLocation, "C:\\icons.dll");
        EXPECT_EQ(link->environmentTarget, "%windir%\\a b.txt");
        // Only the presence of the id list is reported here; its 20 bytes are filler.
        EXPECT_TRUE(link->hasIdList);
    }
}

TEST(ReadShortcut, DecodesTextToUtf8) {
    // In the ANSI rows stored holds raw Windows-1252 bytes, so 0x80 must come back as the euro
    // sign U+20AC, and 0x81, which has no character there, as U+0081. In the Unicode rows stored
    // is UTF-8 that the writer converts, so it equals read. The last row needs a surrogate pair:
    // U+1F4C4 is stored as D83D DCC4.
    const struct {
        const char* what;
        bool unicode;
        std::string stored;
        std::string read;
    } cases[] = {
        {"ANSI accents", false, "caf\xE9", "caf\xC3\xA9"},
        {"ANSI euro and quotes", false, "\x80 \x93x\x94", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
        {"ANSI byte Windows leaves out", false, "\x81", "\xC2\x81"},
        {"Unicode accents", true, "caf\xC3\xA9", "caf\xC3\xA9"},
        {"Unicode outside the basic plane", true, "\xF0\x9F\x93\x84.txt", "\xF0\x9F\x93\x84.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShortcutContents contents;
        contents.unicode = c.unicode;
        contents.arguments = c.stored;
        // The same text also goes into the path suffix, so the NUL-ended link info text is decoded
        // as well as the counted string.
        contents.linkInfo = ShortcutLinkInfo{"C:\\", c.stored, c.unicode};
        const std::optional<vrnl::Shortcut> link = vrnl::ReadShortcut(WriteShortcut(contents));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->arguments, c.read);
        EXPECT_EQ(link->localPath, "C:\\" + c.read);
    }
}

TEST(ReadShortcut, ReplacesALoneSurrogate) {
    ShortcutContents contents;
    contents.arguments = "ab";
    std::vector<std::uint8_t> bytes = WriteShortcut(contents);
    // The arguments' two characters follow their count, just after the header.
    bytes[vrnl::kShortcutHeaderSize + 2] = 0x00;
    // The two bytes are little-endian 0xD800, a high surrogate. The next unit is 'b', not a low
    // surrogate, so the first becomes U+FFFD (EF BF BD in UTF-8) and the 'b' must survive.
    bytes[vrnl::kShortcutHeaderSize + 3] = 0xD8;
    const std::optional<vrnl::Shortcut> link = vrnl::ReadShortcut(bytes);
    ASSERT_TRUE(link);
    // The literal is split because 'b' is a hex digit and would otherwise be taken into the \xBD
    // escape.
    EXPECT_EQ(link->arguments, "\xEF\xBF\xBD"
                               "b");
}

// Leaves the link info unset, so these shortcuts have no local path and the choice falls to the
// other targets. A nullopt leaves that part out of the file altogether.
ShortcutContents WithTargets(std::optional<std::string> environment,
                             std::optional<std::string> relative,
                             std::optional<std::string> idList = std::nullopt) {
    ShortcutContents contents;
    contents.environmentTarget = std::move(environment);
    contents.relativePath = std::move(relative);
    contents.idList = std::move(idList);
    return contents;
}

TEST(ShortcutTargetPath, PrefersTheLocalPathThenTheEnvironmentThenTheRelativePath) {
    const struct {
        const char* what;
        ShortcutContents contents;
        std::string target;
    } cases[] = {
        {"all three", FullContents(), "C:\\Docs\\a b.txt"},
        {"environment and relative", WithTargets("%SystemRoot%\\x.txt", "..\\y.txt"),
         "%SystemRoot%\\x.txt"},
        {"relative only", WithTargets(std::nullopt, "..\\y.txt"), "..\\y.txt"},
        {"only an id list", WithTargets(std::nullopt, std::nullopt, std::string(30, '\x01')), ""},
        {"nothing", ShortcutContents{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<vrnl::Shortcut> link = vrnl::ReadShortcut(WriteShortcut(c.contents));
        ASSERT_TRUE(link);
        // Variables such as %SystemRoot% come back unexpanded. A shortcut with only an id list is
        // still read successfully, but its target is empty.
        EXPECT_EQ(link->targetPath(), c.target);
    }
}

TEST(ReadShortcut, TakesANetworkOnlyLinkInfoAsNoLocalPath) {
    ShortcutContents contents;
    contents.linkInfo = ShortcutLinkInfo{"C:\\", "a.txt", false};
    std::vector<std::uint8_t> bytes = WriteShortcut(contents);
    // This is the low byte of the flags word, where the writer put 1 for a local path. The path
    // text and its offsets are still in the bytes, so the reader must go by the flags.
    bytes[vrnl::kShortcutHeaderSize + 8] = 2; // link info flags: a network location only
    const std::optional<vrnl::Shortcut> link = vrnl::ReadShortcut(bytes);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->localPath, "");
}

TEST(ReadShortcut, RefusesEveryCutBeforeTheExtraData) {
    ShortcutContents contents = FullContents();
    // The environment block and the terminal block come after the strings. Without them the file
    // ends with the last byte of the icon location, so each shorter prefix lacks something that
    // the header's flags promise.
    contents.environmentTarget.reset();
    contents.terminalBlock = false;
    const std::vector<std::uint8_t> whole = WriteShortcut(contents);
    // The uncut bytes must be accepted first, or the refusals below would prove nothing about the
    // cuts.
    ASSERT_TRUE(vrnl::ReadShortcut(whole));
    // Starts at 0, so empty input is covered, and stops one byte short of the whole.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + size);
        EXPECT_FALSE(vrnl::ReadShortcut(cut));
    }
}

// Bytes of a shortcut with a link info right after the header and then its arguments.
std::vector<std::uint8_t> LinkInfoThenArguments() {
    ShortcutContents contents;
    contents.linkInfo = ShortcutLinkInfo{"C:\\Docs\\", "a.txt", true};
    // One UTF-16 character takes four bytes with its count, which is why the tests below find the
    // environment block at the end of the link info plus 4.
    contents.arguments = "x";
    contents.environmentTarget = "%windir%\\a.txt";
    return WriteShortcut(contents);
}

// Overwrites four bytes in place, lowest byte first, so 0x4D becomes 4D 00 00 00. The bytes must
// already exist up to at + 3.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

TEST(ReadShortcut, RefusesSizesOffsetsAndCountsThatLie) {
    constexpr std::size_t kInfo = vrnl::kShortcutHeaderSize;
    // Reads the size the link info states for itself. The cases that call it leave that field
    // intact, so it still leads to the parts that follow.
    const auto infoSize = [](const std::vector<std::uint8_t>& b) {
        return platform::ReadLeU32(&b[kInfo]);
    };
    // Each case spoils one thing in an otherwise good shortcut. Within the link info, offset 4
    // holds its header size, and 0x1C and 0x20 hold the Unicode offsets of the base path and the
    // suffix. A suffix offset of size - 1 leaves a single byte, too little for a UTF-16 NUL.
    const struct {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> lie;
    } cases[] = {
        {"header size", [](auto& b) { PutU32(b, 0, 0x4D); }},
        {"class id", [](auto& b) { b[4] ^= 1; }},
        {"id list size",
         [](auto& b) {
             // The flags follow the 4-byte header size and the 16-byte class id, hence offset 20.
             // The flag announces an id list, and the inserted size claims 0xFFFF bytes that the
             // file does not have.
             PutU32(b, 20, platform::ReadLeU32(&b[20]) | vrnl::kHasIdList);
             b.insert(b.begin() + kInfo, {0xFF, 0xFF});
         }},
        {"link info size past the end", [](auto& b) { PutU32(b, kInfo, 0x7FFFFFF0); }},
        {"link info size below its header", [](auto& b) { PutU32(b, kInfo, 8); }},
        {"link info header past the link info",
         [&](auto& b) { PutU32(b, kInfo + 4, infoSize(b) + 1); }},
        {"local base path offset past the link info",
         [&](auto& b) { PutU32(b, kInfo + 0x1C, infoSize(b)); }},
        {"local base path offset huge", [](auto& b) { PutU32(b, kInfo + 0x1C, 0xFFFFFFFF); }},
        {"suffix without its NUL inside the link info",
         [&](auto& b) { PutU32(b, kInfo + 0x20, infoSize(b) - 1); }},
        {"string count past the end",
         [&](auto& b) {
             // Makes the count of the arguments 0x7FFF characters, where only one is stored.
             b[kInfo + infoSize(b)] = 0xFF;
             b[kInfo + infoSize(b) + 1] = 0x7F;
         }},
        {"extra block size past the end",
         [&](auto& b) { PutU32(b, kInfo + infoSize(b) + 4, 0x10000); }},
        {"extra block size below its header",
         [&](auto& b) { PutU32(b, kInfo + infoSize(b) + 4, 6); }},
        {"environment block size",
         [&](auto& b) { PutU32(b, kInfo + infoSize(b) + 4, vrnl::kEnvironmentBlockSize - 4); }},
        {"environment target without an end",
         [&](auto& b) {
             const std::size_t block = kInfo + infoSize(b) + 4;
             // Fills everything after the block's size and signature, so neither the ANSI nor the
             // Unicode text has a NUL left.
             std::fill(b.begin() + block + 8, b.begin() + block + vrnl::kEnvironmentBlockSize, 'x');
         }},
    };
    ASSERT_TRUE(vrnl::ReadShortcut(LinkInfoThenArguments()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh bytes for each case, since a lie may overwrite or insert and would otherwise carry
        // over to the next.
        std::vector<std::uint8_t> bytes = LinkInfoThenArguments();
        c.lie(bytes);
        std::string error;
        EXPECT_FALSE(vrnl::ReadShortcut(bytes, &error));
        EXPECT_TRUE(error.starts_with("ReadShortcut: ")) << error;
    }
}

TEST(ReadShortcutFile, RefusesWhatIsNotASmallRegularFile) {
    const brel_test::TempHome home;
    const std::filesystem::path good = home.root() / "good.lnk";
    const std::vector<std::uint8_t> bytes = WriteShortcut(FullContents());
    brel_test::writeFile(good, std::string(bytes.begin(), bytes.end()));
    const std::filesystem::path large = home.root() / "large.lnk";
    brel_test::writeFile(large, std::string(bytes.begin(), bytes.end()));
    // The file grows with zeros behind a complete shortcut, so its start is still good and one
    // byte over the limit is what must get it refused.
    std::filesystem::resize_file(large, vrnl::kMaxShortcutFileSize + 1);
    const std::filesystem::path fifo = home.root() / "fifo.lnk";
    // Nobody writes to this FIFO. A plain blocking open for reading would wait for a writer and
    // hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    std::string error;
    const std::optional<vrnl::Shortcut> link = vrnl::ReadShortcutFile(good, &error);
    ASSERT_TRUE(link) << error;
    EXPECT_EQ(link->localPath, "C:\\Docs\\a b.txt");

    const struct {
        std::filesystem::path file;
        std::string reason;
    } refused[] = {
        {home.root() / "missing.lnk", "No such file"},
        {home.root(), "not a regular file"},
        {fifo, "not a regular file"},
        {large, "too large"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(vrnl::ReadShortcutFile(c.file, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace

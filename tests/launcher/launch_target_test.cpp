/*
 * Checks the steps that sort a launch target by its text alone. CheckTarget turns away text that
 * may not be used at all, ClassifyTarget tells addresses from the kinds of path, ClassifyUrl
 * decides what may be done with an address, and FileUrlPath turns a file address into a path. The
 * tables overlap on purpose: javascript:alert(1) counts as a Url in one and is refused in the
 * next, so being recognised as an address does not mean being opened.
 */
#include "launcher/launch_target.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using vrnl::TargetKind;
using vrnl::TargetProblem;
using vrnl::UrlUse;

// The length limit is inclusive: kMaxTargetLength characters pass and one more is TooLong. Bytes
// above 0x7F pass, so UTF-8 names work, but 0x7F itself is a control character. The row with a
// zero byte states its length, 7, because the literal would otherwise end at that byte.
TEST(CheckTarget, RefusesEmptyOverlongAndControlCharacters) {
    const struct {
        std::string text;
        TargetProblem problem;
    } cases[] = {
        {"C:\\Docs\\a b.txt", TargetProblem::None},
        {"https://example.org/?q=\"x y\"", TargetProblem::None},
        {"caf\xC3\xA9.txt", TargetProblem::None},
        {"", TargetProblem::Empty},
        {std::string(vrnl::kMaxTargetLength, 'a'), TargetProblem::None},
        {std::string(vrnl::kMaxTargetLength + 1, 'a'), TargetProblem::TooLong},
        {"a.txt\nrm -rf x", TargetProblem::ControlCharacter},
        {"a.txt\r", TargetProblem::ControlCharacter},
        {"a\tb.txt", TargetProblem::ControlCharacter},
        {std::string("a\0b.txt", 7), TargetProblem::ControlCharacter},
        {"a\x7F.txt", TargetProblem::ControlCharacter},
        {"\x1B[2Ja.txt", TargetProblem::ControlCharacter},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters so that the overlong rows do not flood a failure message.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(vrnl::CheckTarget(c.text), c.problem);
    }
}

// One letter before a colon is a drive, so a:b is a DrivePath, while a longer scheme such as
// mailto makes a Url. A scheme cannot start with a digit or hold a space, which leaves 1x:y and
// "my file: draft.txt" as native paths. Two leading separators in either style mean the network; a
// single one does not.
TEST(ClassifyTarget, TellsAddressesDrivesNetworkAndNativePaths) {
    const struct {
        std::string_view target;
        TargetKind kind;
    } cases[] = {
        {"https://example.org/", TargetKind::Url},
        {"mailto:anna@example.org", TargetKind::Url},
        {"file:///home/a.txt", TargetKind::Url},
        {"javascript:alert(1)", TargetKind::Url},
        {"svn+ssh://host/x", TargetKind::Url},
        {"C:\\Docs\\a.txt", TargetKind::DrivePath},
        {"c:/docs/a.txt", TargetKind::DrivePath},
        {"D:notes.txt", TargetKind::DrivePath},
        {"C:", TargetKind::DrivePath},
        {"\\\\server\\share\\a.txt", TargetKind::NetworkPath},
        {"//server/share/a.txt", TargetKind::NetworkPath},
        {"\\/server/a.txt", TargetKind::NetworkPath},
        {"/home/anna/a.txt", TargetKind::NativePath},
        {"notes\\a.txt", TargetKind::NativePath},
        {"a:b", TargetKind::DrivePath},
        {"1x:y", TargetKind::NativePath},
        {"my file: draft.txt", TargetKind::NativePath},
        {"\\Docs\\a.txt", TargetKind::NativePath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(vrnl::ClassifyTarget(c.target), c.kind);
    }
}

// Schemes are compared without regard to case. An allowed scheme is not enough: a space or tab in
// the address still refuses it.
TEST(ClassifyUrl, OpensOnlyWebAndMailAddressesAndTakesFileAddressesAsPaths) {
    const struct {
        std::string_view url;
        UrlUse use;
    } cases[] = {
        {"http://example.org/", UrlUse::Open},
        {"HTTPS://example.org/a?b=\"c\"", UrlUse::Open},
        {"ftp://example.org/pub", UrlUse::Open},
        {"mailto:anna@example.org", UrlUse::Open},
        {"file:///home/a.txt", UrlUse::AsPath},
        {"FILE://localhost/a.txt", UrlUse::AsPath},
        {"javascript:alert(1)", UrlUse::Refuse},
        {"data:text/html,<b>x</b>", UrlUse::Refuse},
        {"smb://server/share", UrlUse::Refuse},
        {"vbscript:x", UrlUse::Refuse},
        {"https://example.org/a b", UrlUse::Refuse},
        {"https://example.org/\tb", UrlUse::Refuse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(vrnl::ClassifyUrl(c.url), c.use);
    }
}

// The host must be empty or localhost. Control characters are looked for after decoding, so %0A
// and %00 are refused, as are %zz and the cut-off %2. The slash before a drive is dropped only
// when the drive is the whole first part: /C:/Docs becomes C:/Docs, but /C:x.txt stays.
TEST(FileUrlPath, DecodesLocalAddressesAndRefusesOthers) {
    const struct {
        std::string_view url;
        std::optional<std::string> path;
    } cases[] = {
        {"file:///home/anna/a%20b.txt", "/home/anna/a b.txt"},
        {"file://localhost/tmp/x.txt", "/tmp/x.txt"},
        {"file:/tmp/x.txt", "/tmp/x.txt"},
        {"file:///tmp/%3B%24%28x%29", "/tmp/;$(x)"},
        {"file:///tmp/a.txt?query#part", "/tmp/a.txt"},
        {"file:///tmp/caf%C3%A9", "/tmp/caf\xC3\xA9"},
        {"file:///C:/Docs/a%20b.txt", "C:/Docs/a b.txt"},
        {"file://localhost/d:/", "d:/"},
        {"file:///c:", "c:"},
        {"file:///tmp/C:/a.txt", "/tmp/C:/a.txt"},
        {"file:///C:x.txt", "/C:x.txt"},
        {"file://server/share/a.txt", std::nullopt},
        {"file:///tmp/a%0Ab", std::nullopt},
        {"file:///tmp/a%00b", std::nullopt},
        {"file:///tmp/a%zz", std::nullopt},
        {"file:///tmp/a%2", std::nullopt},
        {"file://", std::nullopt},
        {"file:relative.txt", std::nullopt},
        {"http://example.org/a.txt", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(vrnl::FileUrlPath(c.url), c.path);
    }
}

} // namespace

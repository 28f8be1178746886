/*
 * Decides from a target's text alone, without touching the file system, whether it can be opened
 * and as what. CheckTarget finds the faults that rule out a target of any kind, ClassifyTarget
 * separates addresses from the kinds of path, and ClassifyUrl sorts addresses by scheme.
 * FileUrlPath turns a file address into a path. The last three share SchemeOf, so they agree on
 * where a scheme ends.
 */
#include "launcher/launch_target.h"

#include "platform/paths.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace vrnl {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool IsSlash(char c) {
    return c == '\\' || c == '/';
}

// The scheme of a URL ("https" of "https://x"), or "" when s does not start with one: a
// letter, then letters, digits, '+', '-' or '.', then ':'.
std::string_view SchemeOf(std::string_view s) {
    if (s.empty() || !IsAsciiLetter(s[0])) {
        return {};
    }
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ':') {
            return s.substr(0, i);
        }
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') {
            return {};
        }
    }
    // No ':' was found, so a plain word such as "notes" has no scheme.
    return {};
}

// The byte a two-digit %-escape gives at text, or nullopt when text does not start with two
// hexadecimal digits.
std::optional<unsigned char> DecodeEscape(std::string_view text) {
    unsigned value = 0;
    const char* end = text.data() + std::min<std::size_t>(text.size(), 2);
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    // Both digits must be consumed: "4G" stops after one and an empty text at none, so each gives
    // nullopt.
    if (error != std::errc{} || stop != text.data() + 2) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(value);
}

} // namespace

TargetProblem CheckTarget(std::string_view target) {
    if (target.empty()) {
        return TargetProblem::Empty;
    }
    if (target.size() > kMaxTargetLength) {
        return TargetProblem::TooLong;
    }
    for (const char c : target) {
        if (IsControl(static_cast<unsigned char>(c))) {
            return TargetProblem::ControlCharacter;
        }
    }
    return TargetProblem::None;
}

TargetKind ClassifyTarget(std::string_view target) {
    if (target.size() >= 2 && IsSlash(target[0]) && IsSlash(target[1])) {
        return TargetKind::NetworkPath;
    }
    // This test must come before the scheme test, because SchemeOf reads "c:notes.txt" as having
    // the scheme "c".
    if (target.size() >= 2 && IsAsciiLetter(target[0]) && target[1] == ':') {
        return TargetKind::DrivePath;
    }
    // A relative name counts as a Url when only scheme characters lead up to a ':', as in
    // "notes.txt:1". In "notes\a.txt" the '\' ends the scan, so it is a NativePath.
    return SchemeOf(target).size() >= 2 ? TargetKind::Url : TargetKind::NativePath;
}

UrlUse ClassifyUrl(std::string_view url) {
    // A raw space refuses even a file address; "%20" passes here and is decoded by FileUrlPath.
    for (const char c : url) {
        if (c == ' ' || IsControl(static_cast<unsigned char>(c))) {
            return UrlUse::Refuse;
        }
    }
    const std::string_view scheme = SchemeOf(url);
    if (platform::equalsNoCase(scheme, "file")) {
        return UrlUse::AsPath;
    }
    constexpr std::array<std::string_view, 4> kOpened{"http", "https", "ftp", "mailto"};
    for (const std::string_view allowed : kOpened) {
        if (platform::equalsNoCase(scheme, allowed)) {
            return UrlUse::Open;
        }
    }
    return UrlUse::Refuse;
}

std::optional<std::string> FileUrlPath(std::string_view url) {
    if (!platform::equalsNoCase(SchemeOf(url), "file")) {
        return std::nullopt;
    }
    std::string_view rest = url.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !platform::equalsNoCase(host, "localhost")) {
            return std::nullopt;
        }
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    // A query or fragment is not part of the file's name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.empty() || rest[0] != '/') {
        return std::nullopt;
    }
    // Decoding comes after the cut at '?' and '#', so an escaped one stays in the name: "/a%23b"
    // gives "/a#b".
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        const std::optional<unsigned char> byte = DecodeEscape(rest.substr(i + 1));
        if (!byte || IsControl(*byte)) {
            return std::nullopt;
        }
        path += static_cast<char>(*byte);
        // Together with the loop's own ++i this passes the three characters of the escape.
        i += 2;
    }
    // "file:///C:/Docs/a.txt" names a drive path.
    if (path.size() >= 3 && IsAsciiLetter(path[1]) && path[2] == ':' &&
        (path.size() == 3 || IsSlash(path[3]))) {
        // The test sees decoded text, so "/C%3A/a.txt" also becomes "C:/a.txt". "/C:a.txt" has no
        // slash after the colon and keeps its first one.
        path.erase(0, 1);
    }
    return path;
}

} // namespace vrnl

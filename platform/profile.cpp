/*
 * Reads, edits and writes ini files, and answers the Windows-shaped profile calls on top of that.
 * A file name first becomes a native path, and the text is then split into lines that keep their
 * raw form beside the section, key and value read from them. Reads search those lines, while edits
 * change them in memory and text() joins them again for writing. Each call reads the file afresh,
 * so nothing is cached between calls. Every change goes through updateProfile, which takes the
 * update lock before it reads and replaces the file only when the change succeeds.
 */
#include "platform/profile.h"

#include "platform/file.h"
#include "platform/home.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Larger files are refused rather than read in part.
constexpr std::size_t kMaxProfileBytes = std::size_t{4} * 1024 * 1024;

// What Windows takes for blanks around names and values: white space and the DOS end-of-file
// mark.
constexpr std::string_view kBlanks = " \t\r\n\v\f\x1a";

// Gives a view into the caller's text, so that text must outlive the result. Text of blanks alone
// gives an empty view; without that early return, substr would be asked to start at npos and
// throw.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// A line break inside a name or value would start a new line of the file (and could
// plant a key or section), so each becomes a space.
std::string singleLine(std::string_view text) {
    std::string out(text);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

// A value wholly inside matching double or single quotes reads without them.
std::string_view withoutQuotes(std::string_view value) {
    // The size test keeps a lone quote character from counting as both its own opening and closing
    // quote. One pair is removed at most, so ""x"" reads as "x" with quotes still around it.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Windows reads the number into an unsigned 32-bit value that wraps, and negates it for a
// minus sign: "-3" gives 4294967293, which a caller's int sees as -3.
std::uint32_t parseProfileInt(std::string_view text) {
    text = trimmed(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    std::uint32_t number = 0;
    // Stops at the first character that is not a digit: "12abc" gives 12, and "- 3" gives 0
    // because a blank follows the sign. The cast to unsigned char is needed since isdigit is
    // undefined for negative char values.
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            break;
        }
        number = number * 10u + static_cast<std::uint32_t>(c - '0');
    }
    // Subtracting from unsigned zero wraps by definition, where negating a signed number could
    // overflow.
    return negative ? 0u - number : number;
}

// A colon counts as a separator too, so "C:WIN.INI" is passed on as a path and not looked for in
// the Windows folder.
bool isBareName(std::string_view file) {
    return file.find_first_of("/\\:") == std::string_view::npos;
}

// Copies a NUL-separated list into buffer with the Windows truncation rule.
std::uint32_t copyList(const std::vector<std::string>& names, char* buffer, std::uint32_t size) {
    // The names "A" and "BC" make a list of 5 bytes, each name with its own NUL. With size 6 the
    // whole list and the closing NUL fit, and the answer is 5. With size 5 only 3 bytes are
    // copied, "A", NUL, "B", then two NULs, and the answer is 3.
    std::string list;
    for (const std::string& name : names) {
        list += name;
        list += '\0';
    }
    if (list.size() + 1 <= size) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<std::uint32_t>(list.size());
    }
    // With one byte there is no room for two NULs, and size - 2 would wrap to a huge count. The
    // buffer must hold at least one byte; GetPrivateProfileString checks that.
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

// Needs size of at least 1, since size - 1 would wrap at 0. "hello" with size 4 stores "hel" and a
// NUL and answers 3.
std::uint32_t copyValue(std::string_view value, char* buffer, std::uint32_t size) {
    const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<std::uint32_t>(n);
}

} // namespace

// Makes one Line for each line of text and never fails: what it does not understand is kept as raw
// text only. A header sets the current section, and the key lines below it carry that name until
// the next header.
ProfileFile ProfileFile::parse(std::string_view text) {
    ProfileFile profile;
    // A file with line breaks keeps its kind; a new one gets CR LF.
    profile.m_crlf = text.find('\n') == std::string_view::npos ||
                     text.find("\r\n") != std::string_view::npos;
    std::string current;
    bool inSection = false;
    std::size_t start = 0;
    // A last line without a line break is still taken, and text that ends in a break does not give
    // an extra empty line. As text() ends each line with a break, a file without a final one gains
    // it when written.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        Line line;
        // The raw text keeps its own blanks, so a line that is not changed is written back with
        // its spacing; only the parsed names and values are trimmed.
        line.raw = std::string(raw);
        const std::string_view body = trimmed(raw);
        if (!body.empty() && body.front() == '[') {
            const auto close = body.find(']');
            // For "[Ab]" the bracket closes at 3, so 2 characters are taken from position 1.
            // Without a closing bracket the rest of the line is the name. Text after the bracket
            // is ignored but stays in the raw line.
            current = std::string(trimmed(body.substr(
                1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
            inSection = true;
            line.isSection = true;
            line.section = current;
        } else if (inSection && !body.empty() && body.front() != ';') {
            // The first "=" divides the line, so "a=b=c" is key "a" with value "b=c". Lines above
            // the first header never get here and so hold no keys.
            const auto equals = body.find('=');
            const std::string_view key = equals == std::string_view::npos
                                             ? std::string_view()
                                             : trimmed(body.substr(0, equals));
            // "=value" holds a value under the empty key.
            if (equals != std::string_view::npos) {
                line.isKey = true;
                line.section = current;
                line.key = std::string(key);
                // Quotes are kept here and taken off only in value(), so the stored value still
                // matches the line.
                line.value = std::string(trimmed(body.substr(equals + 1)));
            }
        }
        profile.m_lines.push_back(std::move(line));
    }
    return profile;
}

std::string ProfileFile::text() const {
    const char* newline = m_crlf ? "\r\n" : "\n";
    std::string out;
    for (const Line& line : m_lines) {
        out += line.raw;
        out += newline;
    }
    return out;
}

// Gives the first header of that name. Lookups and inserts start here, which is why a later
// section with the same name is not seen by them.
std::size_t ProfileFile::findSection(std::string_view section) const {
    section = trimmed(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].isSection && equalsNoCase(m_lines[i].section, section)) {
            return i;
        }
    }
    return std::string::npos;
}

// Only key lines move the end on, so blank lines and comments after the last key stay behind a
// newly added key. With the header at 0, keys at 1 and 2 and a blank line at 3, the answer is 3. A
// section without keys gives the line right after its header.
std::size_t ProfileFile::sectionEnd(std::size_t header) const {
    std::size_t end = header + 1;
    for (std::size_t i = header + 1; i < m_lines.size() && !m_lines[i].isSection; ++i) {
        if (m_lines[i].isKey) {
            end = i + 1;
        }
    }
    return end;
}

// Searches from the first matching header up to the next header of any name. A key with nothing
// after "=" gives an empty string, not nullopt, so callers can tell it from a missing key.
std::optional<std::string> ProfileFile::value(std::string_view section,
                                              std::string_view key) const {
    key = trimmed(key);
    const std::size_t header = findSection(section);
    if (header == std::string::npos) {
        return std::nullopt;
    }
    for (std::size_t i = header + 1; i < m_lines.size() && !m_lines[i].isSection; ++i) {
        if (m_lines[i].isKey && equalsNoCase(m_lines[i].key, key)) {
            return std::string(withoutQuotes(m_lines[i].value));
        }
    }
    return std::nullopt;
}

// Names that differ only in case are listed once, in the spelling and place of the first.
std::vector<std::string> ProfileFile::sections() const {
    std::vector<std::string> names;
    for (const Line& line : m_lines) {
        const bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return equalsNoCase(name, line.section);
        });
        if (line.isSection && !seen) {
            names.push_back(line.section);
        }
    }
    return names;
}

std::vector<std::string> ProfileFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    const std::size_t header = findSection(section);
    if (header == std::string::npos) {
        return names;
    }
    for (std::size_t i = header + 1; i < m_lines.size() && !m_lines[i].isSection; ++i) {
        const Line& line = m_lines[i];
        const bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return equalsNoCase(name, line.key);
        });
        // An empty name would end a NUL-separated list early, hiding the names after it.
        if (line.isKey && !line.key.empty() && !seen) {
            names.push_back(line.key);
        }
    }
    return names;
}

// Refuses a bad key before anything is touched, then places the line and parses the whole text
// again. Any index into m_lines is therefore invalid afterwards.
bool ProfileFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    if (singleLine(trimmed(key)).starts_with('[')) {
        return false;
    }
    placeValue(section, key, value);
    // A name may hold what gives a line another meaning ("=" in a key, a key that starts with
    // "[" or ";", a "]" in a section name), so the lines are read again: what is in memory is
    // then what the file reads as.
    const bool crlf = m_crlf;
    *this = parse(text());
    // Parsing sets the flag from the text it is given, so the kind of line end this profile
    // already had is put back.
    m_crlf = crlf;
    return true;
}

void ProfileFile::placeValue(std::string_view section, std::string_view key,
                             std::string_view value) {
    key = trimmed(key);
    Line line;
    line.isKey = true;
    line.key = singleLine(trimmed(key));
    line.value = singleLine(trimmed(value));
    line.raw = line.key + "=" + line.value;
    // A missing section is added as a header at the end of the file. The search below then finds
    // no lines after it, and the key is inserted directly behind the header.
    std::size_t header = findSection(section);
    if (header == std::string::npos) {
        Line head;
        head.isSection = true;
        head.section = singleLine(trimmed(section));
        head.raw = "[" + head.section + "]";
        m_lines.push_back(head);
        header = m_lines.size() - 1;
    }
    line.section = m_lines[header].section;
    for (std::size_t i = header + 1; i < m_lines.size() && !m_lines[i].isSection; ++i) {
        if (m_lines[i].isKey && equalsNoCase(m_lines[i].key, key)) {
            // The key keeps the spelling the file already uses; only the value is new. The raw
            // line is built again as "key=value", so blanks around the "=" and quotes around the
            // old value are not carried over.
            line.key = m_lines[i].key;
            line.raw = line.key + "=" + line.value;
            m_lines[i] = std::move(line);
            return;
        }
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header)),
                   std::move(line));
}

// Removes every match, also repeated keys and those in later sections of the same name. Removing
// just the first would let the next duplicate come forward as the value.
void ProfileFile::removeKey(std::string_view section, std::string_view key) {
    section = trimmed(section);
    key = trimmed(key);
    std::erase_if(m_lines, [&](const Line& line) {
        return line.isKey && equalsNoCase(line.section, section) && equalsNoCase(line.key, key);
    });
}

// Drops each section of that name with all its lines, comments included, up to the next header.
// Lines above the first header always stay, because dropping starts out false.
void ProfileFile::removeSection(std::string_view section) {
    section = trimmed(section);
    std::vector<Line> kept;
    bool dropping = false;
    for (Line& line : m_lines) {
        if (line.isSection) {
            dropping = equalsNoCase(line.section, section);
        }
        if (!dropping) {
            kept.push_back(std::move(line));
        }
    }
    m_lines = std::move(kept);
}

// Bare names are put in the Windows folder first, and then both kinds go through the path mapper.
// The result is nullopt for an empty name or when the mapper gives no path.
std::optional<std::string> resolveProfilePath(std::string_view file) {
    if (file.empty()) {
        return std::nullopt;
    }
    const std::string path =
        isBareName(file) ? (windowsFolder() / std::string(file)).string() : std::string(file);
    const auto mapped = mapPath(path);
    if (!mapped) {
        return std::nullopt;
    }
    return mapped->string();
}

namespace {

// The file read for changing it: empty when missing, nullopt when it exists but cannot be
// read (so a write never replaces a file it could not read).
std::optional<ProfileFile> readProfileForUpdate(const std::string& path) {
    FileError error;
    const auto text = readWholeFile(path, kMaxProfileBytes, &error);
    if (!text) {
        // Only a missing file counts as a fresh, empty profile. Treating other failures the same
        // way would let updateProfile write a nearly empty file over existing content.
        if (error.code == ENOENT) {
            return ProfileFile{};
        }
        return std::nullopt;
    }
    return ProfileFile::parse(*text);
}

} // namespace

// Here a file that cannot be read may pass as empty, as nothing is written back. Code that means
// to write must use updateProfile, which keeps the two cases apart.
ProfileFile readProfile(std::string_view file) {
    const auto path = resolveProfilePath(file);
    return path ? readProfileForUpdate(*path).value_or(ProfileFile{}) : ProfileFile{};
}

bool updateProfile(std::string_view file, const std::function<bool(ProfileFile&)>& change) {
    if (isBareName(file) && !ensureHomeFolder()) {
        return false;
    }
    const auto path = resolveProfilePath(file);
    if (!path) {
        return false;
    }
    // Must come before the read: the update object holds the file's lock, and reading first would
    // let another process write in between and have its change overwritten.
    FileUpdate update(*path);
    auto profile = readProfileForUpdate(*path);
    if (!profile) {
        return false;
    }
    // When change gives false, replace is not called and the file keeps its content.
    return change(*profile) && update.replace(profile->text());
}

std::uint32_t GetPrivateProfileString(const char* section, const char* key,
                                      const char* defaultValue, char* buffer, std::uint32_t size,
                                      const char* file) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    // No file reads as an empty one: lists are empty and a value is the default.
    const ProfileFile profile = file == nullptr ? ProfileFile{} : readProfile(file);
    if (section == nullptr) {
        return copyList(profile.sections(), buffer, size);
    }
    if (key == nullptr) {
        return copyList(profile.keys(section), buffer, size);
    }
    // A key that is present but empty answers with the empty value; the default is used only when
    // the section or key is missing.
    if (const auto value = profile.value(section, key)) {
        return copyValue(*value, buffer, size);
    }
    std::string_view fallback = defaultValue == nullptr ? "" : defaultValue;
    // Only spaces and tabs at the end are dropped. Leading blanks of the default are kept, unlike
    // those of a value from the file.
    while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) {
        fallback.remove_suffix(1);
    }
    return copyValue(fallback, buffer, size);
}

std::uint32_t GetPrivateProfileInt(const char* section, const char* key, std::int32_t defaultValue,
                                   const char* file) {
    if (section == nullptr || key == nullptr || file == nullptr) {
        return static_cast<std::uint32_t>(defaultValue);
    }
    // The profile is a temporary that is gone after this statement; that is fine because value()
    // returns its own string, not a view into the lines.
    const auto value = readProfile(file).value(section, key);
    if (!value) {
        return static_cast<std::uint32_t>(defaultValue);
    }
    return parseProfileInt(*value);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
    if (section == nullptr || file == nullptr) {
        return false;
    }
    return updateProfile(file, [&](ProfileFile& profile) {
        // The key is tested first, so with a null key the value is ignored and the section goes.
        // Removing something that is not there still counts as success, and the file is still
        // replaced.
        if (key == nullptr) {
            profile.removeSection(section);
        } else if (value == nullptr) {
            profile.removeKey(section, key);
        } else {
            return profile.setValue(section, key, value);
        }
        return true;
    });
}

// The default comes back exactly as given; the trimming of trailing blanks belongs to
// GetPrivateProfileString alone.
std::string profileString(std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::string_view file) {
    return readProfile(file).value(section, key).value_or(std::string(defaultValue));
}

std::vector<std::string> profileSections(std::string_view file) {
    return readProfile(file).sections();
}

std::vector<std::string> profileKeys(std::string_view section, std::string_view file) {
    return readProfile(file).keys(section);
}

} // namespace platform

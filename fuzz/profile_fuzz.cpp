// Reads arbitrary bytes as a profile (ini) file, writes one value into it and reads it back:
// the file reads the same after a trip through its text, the written value reads back, and
// nothing else in the file reads differently.
#include "platform/paths.h"
#include "platform/profile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::ProfileFile;

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

// Every value the file holds, reached through its section and key names.
std::vector<Entry> everything(const ProfileFile& profile) {
    std::vector<Entry> entries;
    for (const std::string& section : profile.sections()) {
        for (const std::string& key : profile.keys(section)) {
            entries.push_back({section, key, profile.value(section, key).value_or("<none>")});
        }
    }
    return entries;
}

bool sameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].section != b[i].section || a[i].key != b[i].key || a[i].value != b[i].value) {
            return false;
        }
    }
    return true;
}

// A name as a write stores it: line breaks become spaces and blanks around it go.
std::string asStored(std::string name) {
    for (char& c : name) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    constexpr std::string_view kBlanks = " \t\r\n\v\f\x1a";
    const auto first = name.find_first_not_of(kBlanks);
    const auto last = name.find_last_not_of(kBlanks);
    return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

// A value or name that a line holds as it is: not changed by asStored, no quotes, and none
// of the characters that end a name or start a comment or section.
bool plainValue(const std::string& value) {
    return asStored(value) == value && value.find_first_of("\r\n\"'") == std::string::npos;
}

bool plainName(const std::string& name) {
    return !name.empty() && plainValue(name) && name.find_first_of("=[];") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(32);
    const std::string key = input.ConsumeRandomLengthString(32);
    const std::string value = input.ConsumeRandomLengthString(64);
    const std::string text = input.ConsumeRemainingBytesAsString();

    ProfileFile profile = ProfileFile::parse(text);
    const std::vector<Entry> before = everything(profile);
    if (!sameEntries(before, everything(ProfileFile::parse(profile.text())))) {
        __builtin_trap(); // the text does not read back as it was read
    }

    const bool written = profile.setValue(section, key, value);
    const ProfileFile reread = ProfileFile::parse(profile.text());
    if (!sameEntries(everything(profile), everything(reread))) {
        __builtin_trap(); // the written text reads differently from what was in memory
    }
    if (plainName(section) && plainName(key) && plainValue(value) &&
        reread.value(section, key) != value) {
        __builtin_trap(); // the value did not read back
    }
    for (const Entry& entry : before) {
        if (written && platform::equalsNoCase(entry.section, asStored(section)) &&
            platform::equalsNoCase(entry.key, asStored(key))) {
            continue;
        }
        if (reread.value(entry.section, entry.key) != entry.value) {
            __builtin_trap(); // the write changed another value
        }
    }
    return 0;
}

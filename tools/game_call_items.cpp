/*
 * Encodes small number lists as items made of 16-bit words. The cursor, cue and load-list encoders
 * share ReadGroups, which cuts the text into fixed-size groups, then check the group count and
 * build their own layout; the word list scans its text directly. Two inputs are handed on instead:
 * a .wav recording to the speech encoder, and a word list with options to the table encoder. Bad
 * input comes back as a failed EncodeResult with a message.
 */
#include "tools/game_call_items.h"

#include "tools/le_bytes.h"
#include "tools/lip_sync_cues.h"
#include "tools/table_items.h"
#include "tools/text_scanner.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace resbuild {

namespace {

constexpr std::int64_t kI16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kI16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kI32Max = std::numeric_limits<std::int32_t>::max();

// Reads groups of `width` 16-bit values to the end of the text; fails on anything else.
bool ReadGroups(const ItemSource& source, int width, std::vector<std::vector<std::int64_t>>& out,
                std::int64_t firstMax, std::string& error) {
    TextScanner scanner(source.text);
    while (!scanner.AtEnd()) {
        std::vector<std::int64_t> group;
        for (int i = 0; i < width; ++i) {
            // Only the first value of a group has the caller's upper limit and may not be
            // negative; the others take the whole signed 16-bit range. With width 2 and kI32Max,
            // "70000 -1" is a valid group.
            const auto value = scanner.NextInt(i == 0 ? 0 : kI16Min, i == 0 ? firstMax : kI16Max);
            if (!value) {
                error = scanner.Error();
                return false;
            }
            group.push_back(*value);
        }
        // A group is stored only once complete, so callers can index its values without checking
        // its size.
        out.push_back(std::move(group));
    }
    return true;
}

} // namespace

EncodeResult EncodeCursor(const ItemSource& source, const BuiltItems&) {
    std::vector<std::vector<std::int64_t>> groups;
    std::string error;
    if (!ReadGroups(source, 3, groups, kI16Max, error) || groups.size() != 1) {
        return EncodeResult::Fail("CUR needs one triple of sprite hotX hotY: " + error);
    }
    EncodeResult result;
    for (const std::int64_t value : groups.front()) {
        // The cast loses nothing: ReadGroups held the first value to 0..32767 and the hot spot to
        // the signed 16-bit range, so a negative hot spot is kept.
        PutI16(result.bytes, static_cast<std::int16_t>(value));
    }
    return result;
}

EncodeResult EncodeCues(const ItemSource& source, const BuiltItems&) {
    std::string extension = source.file.extension().string();
    // Lower-cased so that .WAV is taken as a recording too; the unsigned char parameter keeps
    // negative values away from tolower.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".wav") {
        return EncodeCuesFromSpeech(source);
    }
    if (!source.options.empty()) {
        return EncodeResult::Fail("CUE takes options only after a .wav file");
    }
    std::vector<std::vector<std::int64_t>> groups;
    std::string error;
    if (!ReadGroups(source, 2, groups, kI32Max, error)) {
        return EncodeResult::Fail("CUE needs pairs of milliseconds image: " + error);
    }
    if (groups.size() > static_cast<std::size_t>(kI16Max)) {
        return EncodeResult::Fail("CUE holds too many cues");
    }
    std::vector<LipSyncCue> cues;
    for (const auto& cue : groups) {
        cues.push_back({static_cast<std::int32_t>(cue[0]), static_cast<std::int16_t>(cue[1])});
    }
    return {CueItemBytes(cues), {}, {}};
}

EncodeResult EncodeLoadList(const ItemSource& source, const BuiltItems&) {
    std::vector<std::vector<std::int64_t>> groups;
    std::string error;
    if (!ReadGroups(source, 2, groups, kI16Max, error)) {
        return EncodeResult::Fail("AN_ needs pairs of image sound: " + error);
    }
    if (groups.empty() || groups.size() > static_cast<std::size_t>(kI16Max)) {
        return EncodeResult::Fail("AN_ needs 1 to 32767 records");
    }
    constexpr std::size_t kHeader = 8;
    constexpr std::size_t kRecord = 14;
    EncodeResult result;
    // The whole size first: growing the vector step by step trips GCC 12's bounds warning at
    // -O3.
    result.bytes.reserve(kHeader + kRecord * groups.size());
    // The header is the record count and six zero bytes; each record is the image, eight zero
    // bytes, the sound and a zero word, 14 bytes in all. Two pairs therefore give 8 + 28 = 36
    // bytes.
    PutI16(result.bytes, static_cast<std::int16_t>(groups.size()));
    result.bytes.resize(kHeader, 0);
    for (const auto& record : groups) {
        PutI16(result.bytes, static_cast<std::int16_t>(record[0]));
        result.bytes.resize(result.bytes.size() + 8, 0);
        PutI16(result.bytes, static_cast<std::int16_t>(record[1]));
        PutI16(result.bytes, 0);
    }
    return result;
}

} // namespace resbuild

namespace resbuild {

EncodeResult EncodeWordList(const ItemSource& source, const BuiltItems& built) {
    if (!source.options.empty()) {
        return EncodeTableItem(source, built);
    }
    // A '#' starts a comment to the end of its line, so a layout can name its words.
    std::string text;
    bool comment = false;
    for (const char c : source.text) {
        // The newline ends the comment and is itself kept, while the other comment characters
        // become blanks, so the text keeps its length and line breaks. "5 # top" reads as the
        // single word 5.
        comment = c == '#' || (comment && c != '\n');
        text += comment ? ' ' : c;
    }
    TextScanner scanner(text);
    EncodeResult result;
    while (!scanner.AtEnd()) {
        const auto value = scanner.NextInt(kI16Min, kI16Max);
        if (!value) {
            return EncodeResult::Fail("IN# needs signed 16-bit words: " + scanner.Error());
        }
        PutI16(result.bytes, static_cast<std::int16_t>(*value));
    }
    if (result.bytes.empty()) {
        return EncodeResult::Fail("IN# needs at least one word");
    }
    return result;
}

} // namespace resbuild

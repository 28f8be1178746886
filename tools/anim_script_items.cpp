/*
 * Compiles the text of an animation script into six-byte records, a 16-bit operation code followed
 * by a 32-bit value. EncodeAnimScript cuts the text into lines, drops comments and splits the rest
 * at semicolons; ReadInstruction turns one such piece into one record, using the first word to
 * find the code and the numbers that must follow. Records are appended in source order, and a
 * record with code -1 and value 0 closes the script. The first bad instruction ends the run with
 * its line number.
 */
#include "tools/anim_script_items.h"

#include "tools/le_bytes.h"
#include "tools/text_scanner.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace resbuild {

namespace {

// Limits handed to the scanner, so that a number too large for its field is refused instead of
// being cut by the narrowing casts further down.
constexpr std::int64_t kMinI16 = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kMaxI16 = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kMinI32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMaxI32 = std::numeric_limits<std::int32_t>::max();

// How an operation's operand is written in the text.
enum class Operand {
    None,   // no numbers
    Value,  // one signed 32-bit number
    Halves, // two signed 16-bit numbers, low half first
    Loop,   // total, remaining (0..4095 each) and a jump (-128..127)
    Forever // a jump; the counts are 4095
};

struct OpName {
    std::string_view name;
    std::int16_t op;
    Operand operand;
};

// loop and forever share code 12 and differ in their operand form, so the code alone does not
// identify an entry.
constexpr OpName kOps[] = {
    {"nothing", 0, Operand::None},         {"image", 1, Operand::Value},
    {"moveby", 2, Operand::Halves},        {"wait", 3, Operand::Value},
    {"sound", 4, Operand::Value},          {"soundown", 5, Operand::Value},
    {"stop", 6, Operand::Value},           {"restart", 7, Operand::None},
    {"moveto", 8, Operand::Halves},        {"nop", 9, Operand::None},
    {"call", 10, Operand::Value},          {"waitsound", 11, Operand::Value},
    {"loop", 12, Operand::Loop},           {"forever", 12, Operand::Forever},
    {"waitsignal", 13, Operand::Value},    {"signal", 14, Operand::Value},
    {"skipifplaying", 15, Operand::Value}, {"notify", 16, Operand::Value},
    {"yield", 17, Operand::None},          {"marktime", 18, Operand::None},
    {"window", 19, Operand::Halves},       {"imagestep", 20, Operand::Value},
    {"changeimage", 21, Operand::Value},
};

// Puts total in bits 0-11, remaining in bits 12-23 and jump in bits 24-31. The counts must already
// lie in 0..4095, or they would spill into the next field; the shift drops the sign bits of a
// negative jump. Total 3, remaining 3 and jump -2 give 0xFE003003.
std::uint32_t LoopWord(std::int64_t total, std::int64_t remaining, std::int64_t jump) {
    return static_cast<std::uint32_t>(total) | (static_cast<std::uint32_t>(remaining) << 12) |
           (static_cast<std::uint32_t>(jump) << 24);
}

// Reads one instruction; answers an error message, empty on success.
std::string ReadInstruction(std::string_view text, std::vector<std::uint8_t>& out) {
    TextScanner scanner(text);
    const std::string_view word = scanner.NextWord();
    std::int16_t op = 0;
    std::int64_t value = 0;
    const auto number = [&](std::int64_t min, std::int64_t max) {
        return scanner.NextInt(min, max);
    };
    // The raw form accepts any 16-bit code, in kOps or not, and stores its value unpacked.
    if (word == "op") {
        const auto code = number(kMinI16, kMaxI16);
        const auto operand = number(kMinI32, kMaxI32);
        if (!code || !operand) {
            return "op needs a code and a value: " + scanner.Error();
        }
        op = static_cast<std::int16_t>(*code);
        value = *operand;
    } else {
        const OpName* found = nullptr;
        for (const OpName& entry : kOps) {
            if (entry.name == word) {
                found = &entry;
            }
        }
        if (found == nullptr) {
            return "unknown script operation '" + std::string(word) + "'";
        }
        op = found->op;
        switch (found->operand) {
        case Operand::None:
            break;
        case Operand::Value: {
            const auto v = number(kMinI32, kMaxI32);
            if (!v) {
                return std::string(word) + " needs a number: " + scanner.Error();
            }
            value = *v;
            break;
        }
        case Operand::Halves: {
            const auto low = number(kMinI16, kMaxI16);
            // The second number is read only after a good first one, so the scanner's error is
            // fetched with no further read in between.
            const auto high = low ? number(kMinI16, kMaxI16) : std::nullopt;
            if (!low || !high) {
                return std::string(word) + " needs two numbers: " + scanner.Error();
            }
            // The mask matters for a negative low half, whose sign bits would otherwise overwrite
            // the high half: -1 and 2 give 0x0002FFFF.
            value = static_cast<std::int32_t>((static_cast<std::uint32_t>(*low) & 0xFFFF) |
                                              (static_cast<std::uint32_t>(*high) << 16));
            break;
        }
        case Operand::Loop: {
            const auto total = number(0, 4095);
            const auto remaining = total ? number(0, 4095) : std::nullopt;
            const auto jump = remaining ? number(-128, 127) : std::nullopt;
            if (!jump) {
                return "loop needs total, remaining and jump: " + scanner.Error();
            }
            value = static_cast<std::int32_t>(LoopWord(*total, *remaining, *jump));
            break;
        }
        case Operand::Forever: {
            const auto jump = number(-128, 127);
            if (!jump) {
                return "forever needs a jump: " + scanner.Error();
            }
            value = static_cast<std::int32_t>(LoopWord(4095, 4095, *jump));
            break;
        }
        }
    }
    // Checked before anything is written: each error return comes ahead of the two Put calls, so a
    // failed instruction leaves no partial record in out.
    if (!scanner.AtEnd()) {
        return "too many numbers after '" + std::string(word) + "'";
    }
    PutI16(out, op);
    PutI32(out, static_cast<std::int32_t>(value));
    return {};
}

} // namespace

EncodeResult EncodeAnimScript(const ItemSource& source, const BuiltItems&) {
    EncodeResult result;
    std::string_view rest = source.text;
    int line = 1;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        // Without the npos test, end + 1 would wrap to 0 and the last line would be read again
        // forever.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // The comment is cut off before the split, so a semicolon inside it starts no instruction.
        text = text.substr(0, text.find('#'));
        while (!text.empty()) {
            const std::size_t semicolon = text.find(';');
            const std::string_view instruction = text.substr(0, semicolon);
            text = semicolon == std::string_view::npos ? std::string_view{}
                                                       : text.substr(semicolon + 1);
            // An empty piece, as between two semicolons, yields no record and no error.
            if (TextScanner(instruction).AtEnd()) {
                continue;
            }
            const std::string error = ReadInstruction(instruction, result.bytes);
            if (!error.empty()) {
                return EncodeResult::Fail("ANI line " + std::to_string(line) + ": " + error);
            }
        }
        ++line;
    }
    PutI16(result.bytes, -1);
    PutI32(result.bytes, 0);
    return result;
}

} // namespace resbuild

/*
 * Builds a one-line error text from a code and two string-list entries and shows it in a message
 * box.
 */
#include "kit/error_report.h"

#include "kit/stage_calls.h"
#include "platform/message_box.h"

namespace {

// The longest text a string list gives a report.
constexpr std::size_t kMaxText = 259;

std::string ListText(std::int16_t list, std::int16_t number) {
    // List 0 stands for no text, so it is not looked up at all.
    return list == 0 ? std::string() : kit::StringListText(list, number, kMaxText);
}

} // namespace

std::string ErrorReportText(std::int32_t code, const std::string& place, const std::string& text) {
    // The fixed words and dots stay when a part is empty: code 5 with no place and no text gives
    // "Error: 5.   At: .  .".
    return "Error: " + IntToDecimal(code) + ".  " + " At: " + place + ".  " + text + ".";
}

void ReportError(std::int16_t code, std::int16_t textList, std::int16_t textNumber,
                 std::int16_t placeList, std::int16_t placeNumber) {
    const std::string text =
        code == kDiskFullCode ? ListText(kDiskFullTextList, 1) : ListText(textList, textNumber);
    // An Abort/Retry/Ignore box would promise a choice that changes nothing.
    platform::MessageBox(platform::kNoWindow,
                         ErrorReportText(code, ListText(placeList, placeNumber), text), "",
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

std::string IntToDecimal(std::int32_t value) {
    return std::to_string(value);
}

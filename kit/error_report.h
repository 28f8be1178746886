// Error reports in a message box, and decimal text.
#pragma once

#include <cstdint>
#include <string>

// The string list whose first text names a full disk, and the code that picks it.
inline constexpr std::int16_t kDiskFullTextList = 988;
inline constexpr std::int32_t kDiskFullCode = 13;

// "Error: <code>.   At: <place>.  <text>."
std::string ErrorReportText(std::int32_t code, const std::string& place, const std::string& text);
// Shows the report of code in a message box with an OK button. The text is string textNumber of
// string list textList (string 1 of the disk-full list for the disk-full code), the place string
// placeNumber of list placeList; a list that is 0 or missing gives an empty text.
void ReportError(std::int16_t code, std::int16_t textList, std::int16_t textNumber,
                 std::int16_t placeList, std::int16_t placeNumber);
// The value in decimal, with a leading '-' when negative.
std::string IntToDecimal(std::int32_t value);

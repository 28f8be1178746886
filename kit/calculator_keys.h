// The on-screen calculator's keys: where each key lies on the panel picture, which key a typed
// character or a navigation key stands for, and the order switch scanning visits the keys in.
#pragma once

#include "media/point16.h"

#include <cstdint>
#include <span>

// One key of a key panel as a table gives it: id, then its rectangle on the panel picture as
// x, y, width and height.
struct PanelKey {
    std::int16_t id;
    std::int16_t x;
    std::int16_t y;
    std::int16_t width;
    std::int16_t height;
};

// The calculator's 29 keys.
std::span<const PanelKey> CalculatorKeys();

// The key a typed character stands for (letters without regard to case), 0 for none.
std::int16_t CalculatorKeyForChar(std::int16_t c);
// The tape key a navigation key that types no character stands for (Page Up and Up: tape up;
// Page Down and Down: tape down), 0 for any other virtual key.
std::int16_t CalculatorKeyForNavigation(std::int32_t virtualKey);

// The keys in the order switch scanning visits them: top row first, left to right.
std::span<const std::int16_t> CalculatorScanOrder();
// Where the scanning highlight of key goes, relative to the centre of a panel picture of the
// given size: 10 pixels in from the key's right and bottom edges (25 for the tall equals key).
Point16 CalculatorScanOffset(const PanelKey& key, std::int16_t panelWidth,
                             std::int16_t panelHeight);

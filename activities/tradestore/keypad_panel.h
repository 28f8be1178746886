// The trading activity's twelve-key keypad: digits 0 to 9, rub out and check, drawn in
// perspective. While shown, every key that is not marked is a stop of switch scanning at its
// centre.
#pragma once

#include "kit/hotspot_panel.h"

#include <array>
#include <cstdint>

class CHotSpotOrder;

// Key ids besides the digits 0 to 9.
inline constexpr std::int16_t kKeypadRubOut = 10;
inline constexpr std::int16_t kKeypadCheck = 11;
inline constexpr std::int16_t kKeypadKeyCount = 12;
// The scanning group the keys join.
inline constexpr std::int32_t kKeypadScanGroup = 5;

inline constexpr std::int16_t kKeypadPicture = 21;
inline constexpr std::int16_t kKeypadPressedPicture = 22;
inline constexpr std::int16_t kKeypadPressSound = 515;
inline constexpr std::int16_t kKeypadRubOutSound = 517;
inline constexpr std::int16_t kKeypadCheckSound = 522;

class CKeypadPanel : public CHotspotPanel {
public:
    // Hidden, every key out of the scanning order, which order keeps.
    explicit CKeypadPanel(CHotSpotOrder& order);
    CKeypadPanel(const CKeypadPanel&) = delete;
    CKeypadPanel& operator=(const CKeypadPanel&) = delete;
    ~CKeypadPanel() override;

    // Shows the keypad at (x, y) and puts every key in the scanning order.
    void Show(std::int16_t x, std::int16_t y) override;
    // Takes every key out of the scanning order, then the keypad off the stage.
    void Hide() override;
    // A marked key is covered by its marker and left out of scanning.
    void MarkRegion(std::int16_t id, std::int16_t redraw) override;
    void MarkAll(std::int16_t redraw) override;
    void UnmarkRegion(std::int16_t id, std::int16_t redraw) override;
    void UnmarkAll(std::int16_t redraw) override;
    // Rub out and check have sounds of their own; the digits share the press sound.
    void PlayPressSound(std::int16_t id) override;

    // Whether the key is in the scanning order.
    bool IsScanned(std::int16_t id) const;

private:
    // The key's centre on the stage, where scanning clicks it.
    Point16 KeyCentre(std::int16_t id) const;
    void AddToScanning(std::int16_t id);
    void RemoveFromScanning(std::int16_t id);
    void AddAllToScanning();
    void RemoveAllFromScanning();

    CHotSpotOrder& m_order;
    std::array<std::int16_t, kKeypadKeyCount> m_scanned{};
    Point16 m_origin{0, 0};
};

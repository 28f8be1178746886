/*
 * Keeps what is drawn and what switch scanning can reach in step: the overrides for showing,
 * hiding, marking and unmarking pair a base-class call with adding or removing keys. The m_scanned
 * flags record which keys the order holds, so a repeated add or remove does nothing. A key's place
 * in the order is its centre, worked out from m_origin.
 */
#include "activities/tradestore/keypad_panel.h"

#include "engine/game_calls.h"
#include "kit/hotspot_order.h"

namespace {

// Each key's rectangle (x, y, width, height) from the keypad's top-left; the rows narrow
// towards the back.
const HotRegion kKeypadKeys[kKeypadKeyCount] = {
    {1, 55, 52, 46, 21},   {2, 107, 52, 45, 21},  {3, 158, 52, 46, 21},
    {4, 65, 31, 40, 18},   {5, 110, 31, 40, 18},  {6, 154, 31, 40, 18},
    {7, 74, 15, 35, 14},   {8, 113, 15, 35, 14},  {9, 150, 15, 35, 14},
    {0, 41, 77, 55, 26},   {kKeypadRubOut, 103, 77, 53, 26},
    {kKeypadCheck, 163, 77, 55, 26},
};

bool IsKeyId(std::int16_t id) {
    return id >= 0 && id < kKeypadKeyCount;
}

} // namespace

CKeypadPanel::CKeypadPanel(CHotSpotOrder& order)
    : CHotspotPanel(kKeypadKeys, kKeypadKeyCount, kKeypadPicture, kKeypadPressedPicture, 0, 0),
      m_order(order) {
    SetPressSound(kKeypadPressSound);
}

CKeypadPanel::~CKeypadPanel() {
    // The keys still scanned are taken out through m_order, so the order must outlive the panel.
    RemoveAllFromScanning();
}

void CKeypadPanel::Show(std::int16_t x, std::int16_t y) {
    // The origin is set first because KeyCentre uses it, and the base call precedes the adding
    // because AddToScanning refuses keys while IsShown() is 0.
    m_origin = Point16(x, y);
    CHotspotPanel::Show(x, y);
    AddAllToScanning();
}

void CKeypadPanel::Hide() {
    RemoveAllFromScanning();
    CHotspotPanel::Hide();
}

void CKeypadPanel::MarkRegion(std::int16_t id, std::int16_t redraw) {
    RemoveFromScanning(id);
    CHotspotPanel::MarkRegion(id, redraw);
}

void CKeypadPanel::MarkAll(std::int16_t redraw) {
    RemoveAllFromScanning();
    CHotspotPanel::MarkAll(redraw);
}

void CKeypadPanel::UnmarkRegion(std::int16_t id, std::int16_t redraw) {
    AddToScanning(id);
    CHotspotPanel::UnmarkRegion(id, redraw);
}

void CKeypadPanel::UnmarkAll(std::int16_t redraw) {
    AddAllToScanning();
    CHotspotPanel::UnmarkAll(redraw);
}

void CKeypadPanel::PlayPressSound(std::int16_t id) {
    if (id == kKeypadRubOut) {
        PlaySoundId(kKeypadRubOutSound);
    } else if (id == kKeypadCheck) {
        PlaySoundId(kKeypadCheckSound);
    } else {
        CHotspotPanel::PlayPressSound(id);
    }
}

bool CKeypadPanel::IsScanned(std::int16_t id) const {
    // The range test comes first, so an id outside 0 to 11 never indexes m_scanned.
    return IsKeyId(id) && m_scanned[static_cast<std::size_t>(id)] != 0;
}

Point16 CKeypadPanel::KeyCentre(std::int16_t id) const {
    // The table is not in id order (0 stands tenth), so the id is searched for. Here right and
    // bottom hold a width and a height: key 5 has its centre 110 + 40 / 2 = 130 across and 31 + 18
    // / 2 = 40 down from the origin.
    for (const HotRegion& key : kKeypadKeys) {
        if (key.id == id) {
            return Point16(static_cast<std::int16_t>(m_origin.x + key.left + key.right / 2),
                           static_cast<std::int16_t>(m_origin.y + key.top + key.bottom / 2));
        }
    }
    return kNoClickPoint;
}

void CKeypadPanel::AddToScanning(std::int16_t id) {
    // Only a shown keypad's keys can be scanned; the base unmarks while hiding.
    if (!IsKeyId(id) || IsScanned(id) || IsShown() == 0) {
        return;
    }
    m_order.AddSprite(m_panelAnim, kKeypadScanGroup, KeyCentre(id));
    m_scanned[static_cast<std::size_t>(id)] = 1;
}

void CKeypadPanel::RemoveFromScanning(std::int16_t id) {
    if (!IsScanned(id)) {
        return;
    }
    // The removal repeats the animation, group and centre that the key was added with.
    m_order.RemoveSprite(m_panelAnim, kKeypadScanGroup, KeyCentre(id));
    m_scanned[static_cast<std::size_t>(id)] = 0;
}

void CKeypadPanel::AddAllToScanning() {
    for (std::int16_t id = 0; id < kKeypadKeyCount; ++id) {
        AddToScanning(id);
    }
}

void CKeypadPanel::RemoveAllFromScanning() {
    for (std::int16_t id = 0; id < kKeypadKeyCount; ++id) {
        RemoveFromScanning(id);
    }
}

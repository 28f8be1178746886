#include "engine/two_state_button.h"

void CTwoStateButton::Setup(std::int32_t x, std::int32_t y, std::int32_t state,
                            std::int32_t firstId, std::int32_t secondId, std::int32_t shown) {
    m_x = x;
    m_y = y;
    m_state = state;
    m_firstId = firstId;
    m_secondId = secondId;
    m_shown = shown;
    m_setUp = true;
}

std::int32_t CTwoStateButton::HitTest(std::int32_t, std::int32_t) const {
    return 0;
}

void CTwoStateButton::Draw(CStageDib&, const CRectList&) const {}

void CTwoStateButton::RemapPictures(const CPaletteItem&, const CPaletteItem&) {}

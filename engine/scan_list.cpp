#include "engine/scan_list.h"

void CScanList::ApplyPrefs(const CPrefs&) {}

void CScanList::Step(std::uint32_t) {}

void CScanList::Select() {}

void CScanList::SetHighlight(CSprite* picture, std::int32_t dx, std::int32_t dy) {
    m_highlight = picture;
    m_dx = dx;
    m_dy = dy;
}

void CScanList::RemoveAll() {}

void CScanList::DrawHighlight(CStageDib&, const CRectList&) const {}

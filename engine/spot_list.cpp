#include "engine/spot_list.h"

#include "engine/engine.h"

#include <algorithm>

namespace {

bool Contains(const CSpot& spot, std::int32_t x, std::int32_t y) {
    return x >= spot.m_left && x < spot.m_right && y >= spot.m_top && y < spot.m_bottom;
}

} // namespace

std::int32_t CSpotList::LoadList(std::int32_t) {
    return 0;
}

std::int32_t CSpotList::RemoveList(std::int32_t) {
    return 0;
}

void CSpotList::Add(std::unique_ptr<CSpot> spot) {
    m_spots.push_back(std::move(spot));
}

std::int32_t CSpotList::Click(std::int32_t x, std::int32_t y) {
    for (const auto& spot : m_spots) {
        if (!Contains(*spot, x, y)) {
            continue;
        }
        if (spot->m_gotoModule != 0) {
            theEngine->GoToModule(spot->m_gotoModule);
            return 1;
        }
        if (spot->m_handler != nullptr && spot->m_enabled != 0) {
            spot->m_handler(static_cast<std::int16_t>(spot->m_id % 1000));
            return 1;
        }
    }
    return 0;
}

std::int32_t CSpotList::HitId(std::int32_t x, std::int32_t y) const {
    auto it = std::find_if(m_spots.begin(), m_spots.end(),
                           [&](const auto& spot) { return Contains(*spot, x, y); });
    return it == m_spots.end() ? 0 : (*it)->m_id;
}

CSpot* CSpotList::Find(std::int32_t id) const {
    auto it = std::find_if(m_spots.begin(), m_spots.end(),
                           [&](const auto& spot) { return spot->m_id == id; });
    return it == m_spots.end() ? nullptr : it->get();
}

void CSpotList::RemoveAll() {
    m_spots.clear();
}

#include "activities/tradestore/store_counter.h"

#include "engine/game_calls.h"
#include "kit/hotspot_order.h"

std::int32_t g_storeLastActivity = 0;

namespace store {

std::span<const std::int16_t> BasketPlaces(std::int16_t copies) {
    static constexpr std::int16_t kPlaces[] = {
        4,                      // 1
        3, 8,                   // 2
        1, 6, 8,                // 3
        0, 2, 6, 8,             // 4
        0, 2, 4, 6, 8,          // 5
        0, 1, 2, 6, 7, 8,       // 6
        0, 1, 2, 3, 4, 5, 7,    // 7
        0, 1, 2, 3, 4, 5, 6, 8, // 8
    };
    if (copies < 1 || copies > kMostBasketCopies) {
        return {};
    }
    // The places of n copies start after those of 1..n-1.
    const std::size_t first = static_cast<std::size_t>((copies - 1) * copies / 2);
    return std::span<const std::int16_t>(kPlaces).subspan(first, static_cast<std::size_t>(copies));
}

Point16 BasketPlace(std::int16_t place, std::int16_t w, std::int16_t h, std::int16_t maskW,
                    std::int16_t maskH) {
    const int g = maskH - h - 18;
    const int f = maskH - h;
    const int m = ((maskW - 27) / 2) - (w / 2);
    int x = 0;
    int y = 0;
    switch (place) {
    case 0: x = 0; y = g; break;
    case 1: x = m; y = g; break;
    case 2: x = maskW - w - 27; y = g; break;
    case 3: x = 4; y = f - 9; break;
    case 4: x = m + 4; y = f - 9; break;
    case 5: x = maskW - w - 18; y = f - 9; break;
    case 6: x = 9; y = f; break;
    case 7: x = m + 9; y = f; break;
    default: x = maskW - w - 5; y = f; break;
    }
    return Point16{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

} // namespace store

CStoreCounter::CStoreCounter(const CItemCatalogue& catalogue, CHotSpotOrder& order,
                             store::StoreCounterHost& host)
    : m_catalogue(catalogue), m_order(order), m_host(host) {}

CStoreCounter::~CStoreCounter() = default;

std::int16_t CStoreCounter::Begin(std::int16_t /*kind*/, std::span<const std::int16_t> /*keys*/,
                                  std::int32_t amount) {
    m_amount = amount;
    return 1;
}

std::int16_t CStoreCounter::Clear(std::int16_t /*animate*/) {
    m_amount = 0;
    return 0;
}

void CStoreCounter::EnableItems() {
    m_itemsEnabled = 1;
}

void CStoreCounter::DisableItems() {
    m_itemsEnabled = 0;
}

std::int16_t CStoreCounter::OnClick(CZebAnim* /*anim*/, std::int16_t /*image*/) {
    return 0;
}

std::int16_t CStoreCounter::IsOwnSprite(CZebAnim* /*anim*/) const {
    return 0;
}

void CStoreCounter::FlashKinds(std::span<const std::int16_t> /*kinds*/,
                               std::int16_t /*thenReturn*/) {}

std::int16_t CStoreCounter::PlaceItem(std::int16_t /*key*/) {
    return 1;
}

void CStoreCounter::ReturnItem(std::int16_t /*key*/) {}

std::int16_t CStoreCounter::DragBack(CZebAnim* /*anim*/, std::int16_t /*image*/,
                                     std::int16_t /*key*/) {
    return 1;
}

void CStoreCounter::SayPhrase(std::int16_t /*phrase*/) {}

void CStoreCounter::SayAmount(std::int32_t /*cents*/) {}

void CStoreCounter::SetScaleView(std::int16_t /*on*/, std::int16_t /*key*/) {}

void CStoreCounter::ShowBasket(std::int16_t /*image*/, std::int16_t /*copies*/) {}

std::int16_t CStoreCounter::PlayCounterScript(std::int16_t /*script*/) {
    return 0;
}

std::int16_t CStoreCounter::PlayHandOver(CZebAnim* /*anim*/, std::int16_t /*atOnce*/) {
    return 0;
}

std::int16_t CStoreCounter::PlayHandBack(CZebAnim* /*anim*/, std::int16_t /*atOnce*/) {
    return 0;
}

CZebAnim* CStoreCounter::ItemAt(Point16 /*point*/) const {
    return nullptr;
}

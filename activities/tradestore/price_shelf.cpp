/*
 * Puts a sale's things and price tags on the shelf and carries a chosen thing to the counter. Fill
 * clears the last sale, creates an anim for each key and writes the tags; the tag anims and labels
 * themselves live as long as the shelf. OnClick hides the chosen thing and runs MoveToCounter,
 * which follows the mouse with a separate drag picture, flies it to its place and only then tells
 * the counter. These steps block until the thing has arrived. A hidden thing keeps its slot, so
 * ShowItem can bring it back.
 */
#include "activities/tradestore/price_shelf.h"

#include "activities/tradestore/item_catalogue.h"
#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "kit/hotspot_order.h"
#include "kit/text_label.h"

#include <algorithm>
#include <vector>

namespace {

// One price tag: where its picture stands, its two pictures and the box of its text.
struct TagPlace {
    Point16 at;
    std::int16_t normalImage;
    std::int16_t dealImage;
    Rect16 box;
};

// An entry's position is its tag number: Fill pairs entry t with the text and deal mark that
// LayOutPriceTags returns at t, so reordering the entries would move prices to other places.
const std::array<TagPlace, store::kShelfPositions> kTags{{
    {{8, 87}, 122, 125, {12, 92, 55, 112}},
    {{60, 87}, 123, 126, {65, 92, 108, 112}},
    {{113, 87}, 124, 127, {118, 92, 161, 112}},
    {{8, 167}, 122, 125, {12, 172, 55, 192}},
    {{60, 167}, 123, 126, {65, 172, 108, 192}},
    {{113, 167}, 124, 127, {118, 172, 161, 192}},
    {{8, 233}, 122, 125, {12, 238, 55, 258}},
    {{60, 233}, 123, 126, {65, 238, 108, 258}},
    {{113, 233}, 124, 127, {118, 238, 161, 258}},
    {{509, 229}, 135, 136, {514, 239, 563, 269}},
    {{569, 214}, 135, 136, {574, 224, 623, 254}},
}};

constexpr std::uint8_t kTagTextFlags = 4;
constexpr std::int16_t kStageWidth = 640;
constexpr std::int16_t kStageHeight = 480;
constexpr int kFlashes = 5;
constexpr std::uint32_t kFlashTicks = 10;

std::int16_t I16(std::int32_t value) {
    return static_cast<std::int16_t>(value);
}

// value kept within [low, high]; low when the range is empty (a picture wider than the stage).
std::int16_t KeepWithin(std::int16_t value, std::int16_t low, std::int16_t high) {
    return std::max(low, std::min(value, high));
}

} // namespace

// Picks more steps for longer flights by comparing squared distances, which needs no root; the
// limits stand for 100, 200, 300 and 400 pixels. A move of (60, 80) is exactly 100 long and so
// gets 10 steps, not 5. The result is at least 5, so FlyTo can divide by it.
std::int16_t FlightSteps(std::int32_t dx, std::int32_t dy) {
    const std::int64_t squared = std::int64_t{dx} * dx + std::int64_t{dy} * dy;
    if (squared < 10000) {
        return 5;
    }
    if (squared < 40000) {
        return 10;
    }
    if (squared < 90000) {
        return 15;
    }
    if (squared < 160000) {
        return 20;
    }
    return 25;
}

CPriceShelf::CPriceShelf(const CItemCatalogue& catalogue, CHotSpotOrder& order,
                         ShelfCounterSeam& counter)
    : m_catalogue(catalogue), m_order(order), m_counter(counter) {
    for (std::size_t t = 0; t < kTags.size(); ++t) {
        m_tagAnim[t] = AnimNew(kTags[t].at.x, kTags[t].at.y, kTags[t].normalImage);
        AnimSetClickable(m_tagAnim[t], 0);
        m_tagLabel[t] = std::make_unique<CTextLabel>(kTagFont, &kTags[t].box, kTagTextFlags);
        m_tagLabel[t]->SetText("");
        m_tagLabel[t]->Refresh();
    }
}

CPriceShelf::~CPriceShelf() {
    // Clear must come first: it takes the things out of the scan order and still uses the tag
    // anims and labels released below.
    Clear();
    for (std::size_t t = 0; t < kTags.size(); ++t) {
        m_tagLabel[t].reset();
        AnimDispose(m_tagAnim[t]);
    }
}

std::int16_t CPriceShelf::Fill(std::int32_t saleKind, std::span<const std::int16_t> keys) {
    // A shelf filled twice would leave the first sale's things behind.
    Clear();
    // A change-making sale shows no things or prices, yet the cleared shelf counts as filled.
    if (saleKind == store::kChangeMakingSale) {
        return 1;
    }
    // Keys beyond the number of slots are dropped, and the tags are laid out for the shown keys
    // alone.
    const std::span<const std::int16_t> shown = keys.first(std::min(keys.size(), kShelfSlots));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::int16_t key = shown[i];
        const Point16 place = m_catalogue.GetShelfPos(key);
        m_slotKey[i] = key;
        m_itemAnim[i] = AnimNew(place.x, place.y, m_catalogue.GetShelfImage(key));
        AnimPutBehind(m_itemAnim[i], m_tagAnim[0]);
        // OnClick reads this key back to learn which thing was clicked.
        AnimSetUserData(m_itemAnim[i], key);
        m_order.AddSprite(m_itemAnim[i], kShelfOrderGroup, kNoClickPoint);
    }
    const PriceTags tags = LayOutPriceTags(m_catalogue, shown, saleKind);
    for (std::size_t t = 0; t < kTags.size(); ++t) {
        // A tag without text keeps the normal picture and empty label that Clear gave it.
        if (tags.text[t].empty()) {
            continue;
        }
        if (tags.deal[t]) {
            AnimShowImage(m_tagAnim[t], kTags[t].dealImage);
        }
        m_tagLabel[t]->SetText(tags.text[t].c_str());
        m_tagLabel[t]->Refresh();
    }
    return 1;
}

void CPriceShelf::Clear() {
    for (std::size_t i = 0; i < kShelfSlots; ++i) {
        if (m_itemAnim[i] != nullptr) {
            // The order lets go of the sprite before it is disposed of, and the slot is set to
            // null so that a second Clear, such as the destructor's, does not dispose of it again.
            m_order.RemoveSprite(m_itemAnim[i], kShelfOrderGroup, kNoClickPoint);
            AnimDispose(m_itemAnim[i]);
            m_itemAnim[i] = nullptr;
        }
        m_slotKey[i] = 0;
        m_hidden[i] = false;
    }
    for (std::size_t t = 0; t < kTags.size(); ++t) {
        AnimShowImage(m_tagAnim[t], kTags[t].normalImage);
        m_tagLabel[t]->SetText("");
        m_tagLabel[t]->Refresh();
    }
}

std::int16_t CPriceShelf::OnClick(CZebAnim* anim, std::int16_t image) {
    // Empty slots hold null, so without the null test a null anim would be found among them and
    // taken for a thing.
    if (m_itemsEnabled == 0 || anim == nullptr) {
        return 0;
    }
    if (std::find(m_itemAnim.begin(), m_itemAnim.end(), anim) == m_itemAnim.end()) {
        return 0;
    }
    const auto key = static_cast<std::int16_t>(AnimGetUserData(anim));
    // The shelf picture goes before the drag picture appears, so the thing is not seen twice. The
    // hidden mark also keeps FlashKind from choosing it.
    HideItem(key);
    MoveToCounter(anim, image, key);
    return 1;
}

void CPriceShelf::FlashKind(std::int16_t kind, std::int16_t thenMove) {
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < kShelfSlots; ++i) {
        // A thing on the counter stays there: shown again here it would be in two places, and
        // moved again it would be brought twice.
        if (m_itemAnim[i] != nullptr && !m_hidden[i] && m_catalogue.GetKind(m_slotKey[i]) == kind) {
            slots.push_back(i);
        }
    }
    // Each flash is 10 ticks off and 10 on, so five of them hold the caller for about 100 ticks.
    for (int flash = 0; flash < kFlashes; ++flash) {
        for (const std::size_t i : slots) {
            AnimShowImage(m_itemAnim[i], kNoImage);
        }
        WaitTicks(kFlashTicks);
        for (const std::size_t i : slots) {
            AnimShowImage(m_itemAnim[i], m_catalogue.GetShelfImage(m_slotKey[i]));
        }
        WaitTicks(kFlashTicks);
    }
    if (thenMove != 0) {
        // Moving goes through OnClick, so the things flash but stay on the shelf while items are
        // disabled.
        for (const std::size_t i : slots) {
            OnClick(m_itemAnim[i], m_catalogue.GetCounterImage(m_slotKey[i]));
        }
    }
}

std::int16_t CPriceShelf::ShowItem(std::int16_t key) {
    for (std::size_t i = 0; i < kShelfSlots; ++i) {
        if (m_itemAnim[i] != nullptr && m_slotKey[i] == key) {
            AnimShowImage(m_itemAnim[i], m_catalogue.GetShelfImage(key));
            m_hidden[i] = false;
            return 1;
        }
    }
    return 0;
}

void CPriceShelf::HideItem(std::int16_t key) {
    for (std::size_t i = 0; i < kShelfSlots; ++i) {
        if (m_itemAnim[i] != nullptr && m_slotKey[i] == key) {
            // The image and the hidden mark change together, here and in ShowItem, because
            // FlashKind trusts the mark and would otherwise show a thing that is away.
            AnimShowImage(m_itemAnim[i], kNoImage);
            m_hidden[i] = true;
        }
    }
}

void CPriceShelf::EnableItems() {
    // The flag stops OnClick and the group setting governs the scan order; both are switched
    // together so that the two ways of choosing a thing agree.
    m_itemsEnabled = 1;
    m_order.SetGroupEnabled(kShelfOrderGroup, 1);
}

void CPriceShelf::DisableItems() {
    m_itemsEnabled = 0;
    m_order.SetGroupEnabled(kShelfOrderGroup, 0);
}

void CPriceShelf::MoveToCounter(CZebAnim* /*anim*/, std::int16_t /*image*/, std::int16_t key) {
    std::int16_t mx = 0;
    std::int16_t my = 0;
    GetLastClickPos(&mx, &my);
    const Point16 shelf = m_catalogue.GetShelfPos(key);
    const std::int16_t dragImage = m_catalogue.GetDragImage(key);
    std::int16_t ws = 0;
    std::int16_t hs = 0;
    std::int16_t wd = 0;
    std::int16_t hd = 0;
    SpriteGetSize(m_catalogue.GetShelfImage(key), &ws, &hs);
    SpriteGetSize(dragImage, &wd, &hd);
    // The grab point keeps its place within the drag picture; a picture that cannot be had
    // starts the drag where the thing stands.
    const Point16 start(ws > 0 ? I16(mx + wd * (shelf.x - mx) / ws) : shelf.x,
                        hs > 0 ? I16(my + hd * (shelf.y - my) / hs) : shelf.y);
    // The mouse's offset within the drag picture, held for the whole drag. With the mouse at 110,
    // the thing at 100, a shelf width of 40 and a drag width of 20, the start is 110 + 20 * -10 /
    // 40 = 105 and ox is 5: a quarter of the way in on both pictures.
    const auto ox = I16(mx - start.x);
    const auto oy = I16(my - start.y);
    CZebAnim* drag = AnimNew(start.x, start.y, dragImage);
    AnimSetClickable(drag, 0);

    // Under switch scanning the button is never held: the thing flies at once.
    Point16 at(mx, my);
    std::int16_t x = 0;
    std::int16_t y = 0;
    // Follows the mouse until the button is let go, and also ends when the engine stops, so
    // closing down cannot hang here. With ox 5 and a drag width of 20, x is kept within 5 to 625,
    // which puts the picture's left edge between 0 and 620.
    while (IsScanning() == 0 && GetMousePos(&x, &y) != 0 && IsEngineRunning() != 0) {
        // The whole drag picture stays on the stage.
        const Point16 mouse(KeepWithin(x, ox, I16(ox - wd + kStageWidth)),
                            KeepWithin(y, oy, I16(oy - hd + kStageHeight)));
        // Nothing is moved while the mouse rests, and a plain click goes straight on to the
        // flight.
        if (mouse == at) {
            WaitTicks(0);
            continue;
        }
        at = mouse;
        AnimMoveTo(drag, I16(mouse.x - ox), I16(mouse.y - oy));
        AnimWaitDone(drag);
    }
    // The flight starts wherever the drag left the picture, as FlyTo reads the position from the
    // anim.
    FlyTo(drag, m_catalogue.GetCounterPos(key));
    AnimDispose(drag);
    m_counter.ItemBroughtToCounter(key);
    UpdateStage(0);
    // Discards input gathered during the drag and flight, so that a click made meanwhile does not
    // act afterwards.
    FlushInput(kAllInput);
}

void CPriceShelf::FlyTo(CZebAnim* anim, Point16 target) {
    PlaySoundId(kFlightToCounterSound);
    std::int16_t x = 0;
    std::int16_t y = 0;
    AnimGetPos(anim, &x, &y);
    const std::int32_t dx = target.x - x;
    const std::int32_t dy = target.y - y;
    const std::int16_t steps = FlightSteps(dx, dy);
    // Makes one move fewer than steps and leaves the last to AnimMoveTo, which absorbs the
    // rounding: for dx 103 and dy 0 there are 10 steps, nine moves of 10 reach 90, and the last
    // covers 13.
    for (std::int16_t k = 1; k < steps; ++k) {
        AnimMoveBy(anim, I16(dx / steps), I16(dy / steps));
        WaitTicks(1);
    }
    AnimMoveTo(anim, target.x, target.y);
    WaitTicks(1);
    AnimWaitDone(anim);
    StopAllSounds();
}

// CStoreCounter: the store's checkout counter with the customer of one visit. The customer walks
// in and out and speaks (recorded phrases with lip-sync in one of two voices, amounts through
// CSpeak); the counter holds the things the child brings from the price shelf, one place per
// shelf slot, each arriving with a reaction, a basket for things bought by quantity and a scale
// view for things weighed; a thing on the counter goes back to the shelf when clicked or dragged.
// It also plays the hand-overs of money the change tray asks for.
#pragma once

#include "activities/tradestore/spoken_numbers.h"
#include "activities/tradestore/store_tables.h"
#include "media/point16.h"

#include <array>
#include <cstdint>
#include <span>

class CHotSpotOrder;
class CItemCatalogue;
class CZebAnim;

// The last time the child did something or the store said something (ticks); the counter, the
// announcer and the sale refresh it, the reminders are timed from it.
extern std::int32_t g_storeLastActivity;

namespace store {

inline constexpr auto kCounterSlots = static_cast<std::size_t>(kShelfSlots);
inline constexpr std::size_t kCounterFixtures = 5;
inline constexpr std::int16_t kMostBasketCopies = 8;

// The counter's picture ids (module-relative).
inline constexpr std::int16_t kPictureCounter = 605;
inline constexpr std::int16_t kPictureCustomer = 101;
inline constexpr std::int16_t kPictureFaceVoice1 = 595;
inline constexpr std::int16_t kPictureFaceVoice0 = 590;
inline constexpr std::int16_t kPictureBasketMask = 128;
inline constexpr std::int16_t kPictureBasket = 129;
inline constexpr std::int16_t kPictureBasketOverlay = 130;
inline constexpr std::int16_t kPictureBasketFront = 131;

// Reading-order groups.
inline constexpr std::int32_t kGroupFace = 0;
inline constexpr std::int32_t kGroupCounterItems = 2;

// Where a thing taken off the counter goes: the shelf shows it again and the sale forgets it.
class StoreCounterHost {
public:
    virtual ~StoreCounterHost() = default;
    // CPriceShelf::ShowItem.
    virtual void ShowShelfItem(std::int16_t key) = 0;
    // CStoreSale::RemoveFromCounter.
    virtual void RemoveFromCounter(std::int16_t key) = 0;
};

// The places (0..8) of the basket that n copies (1..8) fill; empty for any other n.
std::span<const std::int16_t> BasketPlaces(std::int16_t copies);
// Place p (0..8) of a copy of size (w, h) in a basket mask of size (W, H).
Point16 BasketPlace(std::int16_t place, std::int16_t w, std::int16_t h, std::int16_t maskW,
                    std::int16_t maskH);

// The picture of a thing follows the mouse from where the child grabbed it: it starts at `from`
// showing dragImage, placed so that the grab point keeps its place within the picture, and
// moves, kept on the stage, while the button is down. Answers the drag picture (the caller
// disposes it); under switch scanning it does not wait for the button.
CZebAnim* DragFromGrab(Point16 from, std::int16_t image, std::int16_t dragImage);
// Moves anim to target in FlightSteps steps (price_shelf.h), a tick apart, with the flight's
// sound.
void FlyAnim(CZebAnim* anim, Point16 target, std::int16_t sound);

} // namespace store

class CStoreCounter final : public store::PhraseSink {
public:
    // Makes the customer, the basket sprite (the size of picture 129), the counter, its fixtures
    // and layers, all hidden; the face joins the reading-order list (group 0).
    CStoreCounter(const CItemCatalogue& catalogue, CHotSpotOrder& order,
                  store::StoreCounterHost& host);
    ~CStoreCounter() override;
    CStoreCounter(const CStoreCounter&) = delete;
    CStoreCounter& operator=(const CStoreCounter&) = delete;

    // A customer comes for a sale of `kind`: the shelf's keys (slot i holds keys[i]; at most
    // nine are kept), the amount (cents). The voice is drawn, the customer walks in (a press
    // cuts it short) and the counter is shown; kinds 5, 7, 10 and 12 show the basket. Answers 1.
    std::int16_t Begin(std::int16_t kind, std::span<const std::int16_t> keys, std::int32_t amount);
    // The customer leaves (walking out when animate is set; a press cuts it short) and the
    // counter is emptied and hidden. Answers 0.
    std::int16_t Clear(std::int16_t animate);
    void ClearQuiet() { Clear(0); }

    void EnableItems();
    void DisableItems();

    // A click on anim showing image: taken (1) when items are enabled and it is one of the
    // counter's things, which goes back to the shelf (following the mouse while the button is
    // held); 0 otherwise.
    std::int16_t OnClick(CZebAnim* anim, std::int16_t image);
    // 1 for the counter, its fixtures and the customer's face.
    std::int16_t IsOwnSprite(CZebAnim* anim) const;
    // The counter's things whose product kind is listed flash five times; with thenReturn each
    // then goes back to the shelf.
    void FlashKinds(std::span<const std::int16_t> kinds, std::int16_t thenReturn);

    // The shelf has brought the thing of key here: another of its kind goes back first, the
    // thing is shown with its reaction, and a thing bought by quantity fills the basket.
    // Answers 1 (0 when the key is not one of the sale's).
    std::int16_t PlaceItem(std::int16_t key);
    // Takes the thing's picture off the counter (and the scale view away when it belongs to it).
    void ReturnItem(std::int16_t key);
    // Moves a counter picture back to its shelf place (dragged while the button is held, then
    // flown), shows it on the shelf and tells the sale. Answers 1.
    std::int16_t DragBack(CZebAnim* anim, std::int16_t image, std::int16_t key);

    // Says a phrase in the customer's voice with lip-sync, unless a phrase cut short by a click
    // less than 30 ticks ago keeps the customer silent.
    void SayPhrase(std::int16_t phrase) override;
    // Says an amount of money, phrase by phrase, by the same rule.
    void SayAmount(std::int32_t cents);

    // The scale view on or off; only for key -1 or a thing weighed on the scale.
    void SetScaleView(std::int16_t on, std::int16_t key);
    // The basket: copies 0 empties it; 1..8 draws that many copies of image into it.
    void ShowBasket(std::int16_t image, std::int16_t copies);

    // Hand-overs for the change tray; each answers 1 when a press cut it short.
    std::int16_t PlayCounterScript(std::int16_t script);
    std::int16_t PlayHandOver(CZebAnim* anim, std::int16_t atOnce);
    std::int16_t PlayHandBack(CZebAnim* anim, std::int16_t atOnce);

    void Idle() {}

    // The first counter thing (in slot order) whose picture holds the game point, or null.
    CZebAnim* ItemAt(Point16 point) const;

    CZebAnim* Face() const { return m_talker; }
    CZebAnim* Customer() const { return m_customerAnim; }
    CZebAnim* BasketAnim() const { return m_basketAnim; }
    CZebAnim* ItemAnim(std::size_t slot) const { return m_itemAnim.at(slot); }
    std::int16_t SlotKey(std::size_t slot) const { return m_slotKey.at(slot); }
    std::int16_t BasketSprite() const { return m_basketSprite; }
    std::int16_t Voice() const { return m_voice; }
    std::int16_t VoiceOffset() const { return m_voiceOffset; }
    bool InScaleView() const { return m_scaleView != 0; }
    bool ItemsEnabled() const { return m_itemsEnabled != 0; }
    std::int32_t Amount() const { return m_amount; }

private:
    // The slot holding key, or -1; the slot whose picture anim is, or -1.
    int SlotOf(std::int16_t key) const;
    int SlotOfAnim(const CZebAnim* anim) const;
    std::int16_t CounterImageOf(std::int16_t key) const;
    Point16 ClickPointOf(std::int16_t key) const;
    // Takes a slot's picture off the counter and out of the reading order.
    void TakeOff(std::size_t slot);
    void ClearItems();
    // Every reading-order entry of anim, whatever its group.
    void RemoveFromOrder(CZebAnim* anim);
    void ReactToItem(std::int16_t key, std::size_t slot);
    // DragBack from the place the counter picture stood.
    void DragBackFrom(Point16 from, std::int16_t image, std::int16_t key);
    // Flies the picture to the thing's shelf place with sound 778, in front of everything.
    void FlyBack(CZebAnim* anim, Point16 target);
    void ShowNormalFixtures();
    // The image a counter thing shows in the current view.
    std::int16_t ViewImage(std::int16_t counterImage) const;
    void DrawBasketCopies(std::int16_t image, std::int16_t copies);
    // Whether a phrase cut short moments ago keeps the customer silent.
    bool Silenced();

    const CItemCatalogue& m_catalogue;
    CHotSpotOrder& m_order;
    store::StoreCounterHost& m_host;

    std::int32_t m_phraseStamp{0};
    std::int16_t m_phraseInterrupted{0};
    std::int16_t m_voiceOffset{0};
    CZebAnim* m_talker{nullptr};
    std::int16_t m_speakChannel{0};
    std::int16_t m_itemsEnabled{1};
    std::array<CZebAnim*, store::kCounterSlots> m_itemAnim{};
    std::array<std::int16_t, store::kCounterSlots> m_slotKey{};
    std::array<CZebAnim*, static_cast<std::size_t>(store::kCounterLayers)> m_layerAnim{};
    CZebAnim* m_basketAnim{nullptr};
    CZebAnim* m_basketFrontAnim{nullptr};
    std::int16_t m_basketSprite{-1};
    CZebAnim* m_counterAnim{nullptr};
    std::array<CZebAnim*, store::kCounterFixtures> m_fixtureAnim{};
    CZebAnim* m_customerAnim{nullptr};
    CZebAnim* m_heldAnim{nullptr};
    std::int16_t m_scaleView{0};
    std::int16_t m_voice{1};
    std::int32_t m_amount{0};
};

/*
 * Stages a customer's visit to the shop counter: the walk in, the things laid on the counter and
 * sent back to the shelf, the spoken amounts, the hand-overs of money and the walk out. Begin
 * fills m_slotKey, and a thing can be placed only if its key is there; m_itemAnim runs parallel to
 * it and holds the animation standing in each slot, or null. m_scaleView decides which fixtures
 * and which picture of a weighed thing are shown. For an amount the counter hands itself to
 * CSpeak, which calls back SayPhrase for each phrase. Clear empties all this, so that Begin can
 * start the next visit.
 */
#include "activities/tradestore/store_counter.h"

#include "activities/tradestore/item_catalogue.h"
#include "activities/tradestore/price_shelf.h"
#include "engine/game_calls.h"
#include "kit/drawing.h"
#include "kit/hotspot_order.h"
#include "kit/random.h"
#include "kit/rect16_ops.h"
#include "media/anim.h"

#include <algorithm>
#include <vector>

// Tick count taken once the customer has come in and again after speech; speech that is skipped
// from the start leaves it as it was.
std::int32_t g_storeLastActivity = 0;

namespace store {

// The view points into a static table, so it stays valid after the call. Each row is in ascending
// order, which makes the copies of a back row get painted before those in front of them.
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
    // The table holds 36 entries, enough for 8 copies (8 * 9 / 2), so kMostBasketCopies cannot go
    // above 8 without a new row.
    if (copies < 1 || copies > kMostBasketCopies) {
        return {};
    }
    // The places of n copies start after those of 1..n-1.
    const std::size_t first = static_cast<std::size_t>((copies - 1) * copies / 2);
    // For 3 copies first is 2 * 3 / 2 = 3, which skips the rows of one and two copies and gives
    // places 1, 6 and 8.
    return std::span<const std::int16_t>(kPlaces).subspan(first, static_cast<std::size_t>(copies));
}

// Gives the top left corner of a copy in a grid of three rows of three. The rows stand 18, 9 and 0
// pixels above the mask's bottom edge, and each row starts a little further right than the one
// behind it (0, 4, 9), so the copies look stacked in depth.
Point16 BasketPlace(std::int16_t place, std::int16_t w, std::int16_t h, std::int16_t maskW,
                    std::int16_t maskH) {
    const int g = maskH - h - 18;
    const int f = maskH - h;
    // The middle column lies halfway between the outer ones: with maskW 127 and w 20, m is 50 - 10
    // = 40, between 0 and 127 - 20 - 27 = 80.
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
    // Place 8, and also whatever number has no case of its own.
    default: x = maskW - w - 5; y = f; break;
    }
    return Point16{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

// Makes the drag picture and moves it with the mouse until the button is let go, blocking
// meanwhile. The animation is handed to the caller, who has to dispose of it.
CZebAnim* DragFromGrab(Point16 from, std::int16_t image, std::int16_t dragImage) {
    std::int16_t mx = 0;
    std::int16_t my = 0;
    GetLastClickPos(&mx, &my);
    std::int16_t ws = 0;
    std::int16_t hs = 0;
    std::int16_t wd = 0;
    std::int16_t hd = 0;
    SpriteGetSize(image, &ws, &hs);
    SpriteGetSize(dragImage, &wd, &hd);
    const auto i16 = [](int v) { return static_cast<std::int16_t>(v); };
    // The grab point keeps its place within the drag picture; a picture that cannot be had
    // starts the drag where the thing stood.
    const Point16 start{ws > 0 ? i16(mx + wd * (from.x - mx) / ws) : from.x,
                        hs > 0 ? i16(my + hd * (from.y - my) / hs) : from.y};
    // Distance from the drag picture's corner to the mouse. With from.x 100, mx 120, ws 40 and wd
    // 80, start.x is 120 + 80 * -20 / 40 = 80 and ox is 40: the mouse is halfway across both
    // pictures.
    const auto ox = i16(mx - start.x);
    const auto oy = i16(my - start.y);
    CZebAnim* drag = AnimNew(start.x, start.y, dragImage);
    AnimSetClickable(drag, 0);
    // Starts at the click itself, so the picture stays put until the mouse has left that point.
    Point16 at{mx, my};
    std::int16_t x = 0;
    std::int16_t y = 0;
    // Under switch scanning the button is never held: the thing goes at once.
    while (IsScanning() == 0 && GetMousePos(&x, &y) != 0 && IsEngineRunning() != 0) {
        // Limits the mouse so that the picture's left edge, mouse.x - ox, stays within
        // 0..kStageWidth - wd, and likewise for the height. The min and max keep the bounds in
        // order for a picture larger than the stage, since std::clamp needs its low bound not
        // above its high one.
        const Point16 mouse{i16(std::clamp<int>(x, std::min<int>(ox, ox - wd + kStageWidth),
                                               std::max<int>(ox, ox - wd + kStageWidth))),
                            i16(std::clamp<int>(y, std::min<int>(oy, oy - hd + kStageHeight),
                                               std::max<int>(oy, oy - hd + kStageHeight)))};
        if (mouse == at) {
            WaitTicks(0);
            continue;
        }
        at = mouse;
        AnimMoveTo(drag, i16(mouse.x - ox), i16(mouse.y - oy));
        AnimWaitDone(drag);
    }
    return drag;
}

// Moves the animation to the target in equal steps, one a tick, and returns only when it has
// arrived.
void FlyAnim(CZebAnim* anim, Point16 target, std::int16_t sound) {
    PlaySoundId(sound);
    const std::int32_t dx = target.x - AnimGetX(anim);
    const std::int32_t dy = target.y - AnimGetY(anim);
    const std::int16_t steps = ::FlightSteps(dx, dy);
    // Whole-number division drops a remainder, so the last stretch is left to the absolute move
    // below: with dx 50 and 8 steps, seven moves of 6 cover 42 and the final one the other 8. With
    // one step or none the loop, and so the division, never runs.
    for (std::int16_t k = 1; k < steps; ++k) {
        AnimMoveBy(anim, static_cast<std::int16_t>(dx / steps), static_cast<std::int16_t>(dy / steps));
        WaitTicks(1);
    }
    AnimMoveTo(anim, target.x, target.y);
    WaitTicks(1);
    // Ends the flight sound at landing, along with every other sound still playing.
    StopAllSounds();
}

} // namespace store

namespace {

// A point of the stage in game coordinates, for the tables below.
struct XY {
    std::int16_t x;
    std::int16_t y;
    operator Point16() const { return Point16{x, y}; } // NOLINT(google-explicit-constructor)
};

constexpr XY kTalkerHome{287, 167};
constexpr XY kCustomerHome{181, 311};
constexpr XY kBasketAt{370, 227};
constexpr XY kBasketFrontAt{370, 310};
constexpr std::int16_t kFirstNumberPhrase = 351;
constexpr std::int16_t kLastNumberPhrase = 382;
// Added to each phrase number for m_voice 0, so phrase 351 is played as 451.
constexpr std::int16_t kSecondVoiceOffset = 100;
// How long after a phrase cut short by a press the following phrases are skipped; see Silenced.
constexpr std::int32_t kSilenceTicks = 30;

// The customer coming and going, and the sounds of it.
constexpr std::int16_t kScriptCustomerIn = 500;
constexpr std::int16_t kScriptFaceInVoice1 = 502;
constexpr std::int16_t kScriptFaceInVoice0 = 504;
constexpr std::int16_t kScriptCustomerOut = 506;
constexpr std::int16_t kScriptFaceOutVoice1 = 508;
constexpr std::int16_t kScriptFaceOutVoice0 = 509;
constexpr std::int16_t kScriptCounterOut = 510;
constexpr std::int16_t kScriptFirstReaction = 515;
constexpr std::int16_t kSoundDoor = 724;
constexpr std::int16_t kSoundSteps = 725;
constexpr std::int16_t kSoundLeaving = 726;
constexpr std::int16_t kSoundDoorShut = 727;
constexpr std::int16_t kSoundFlightBack = 778;

// The counter's fixtures in the normal view, and the scale view's pictures.
struct Placed {
    std::int16_t image;
    XY at;
};
constexpr Placed kCounterPicture{store::kPictureCounter, {238, 155}};
constexpr std::array<Placed, 4> kNormalFixtures{{
    {606, {227, 171}}, {607, {195, 177}}, {608, {332, 174}}, {609, {370, 194}}}};
// These notes count fixtures from 1 while m_fixtureAnim counts from 0, so fixture 2 is
// m_fixtureAnim[1].
constexpr Placed kScaleLeft{632, {212, 126}};   // fixture 2
constexpr Placed kScaleRight{631, {335, 126}};  // fixture 4
constexpr Placed kScaleFront{611, {238, 245}};  // fixture 5
constexpr Placed kFaceVoice1{store::kPictureFaceVoice1, {283, 99}};
constexpr Placed kFaceVoice0{store::kPictureFaceVoice0, {285, 105}};

// Things weighed on the scale show these on the counter, and 106 on in the scale view.
constexpr std::int16_t kFirstWeighedImage = 564;
constexpr std::int16_t kLastWeighedImage = 566;
constexpr std::int16_t kScaleImageOffset = 106;
constexpr XY kOnScale{212, 64};
// Where a weighed thing is put when the scale view is switched off.
constexpr XY kBesideScale{130, 155};

// Category bits: the counter's reaction to a thing.
constexpr std::int16_t kReactionDrop = 0x10;
constexpr std::int16_t kReactionWobble = 0x20;
constexpr std::int16_t kReactionSettle = 0x30;
constexpr std::int16_t kReactionWeigh = 0x50;

// The hand-overs of money.
constexpr XY kCounterScriptItem{207, 184};
constexpr XY kCounterScriptItemOnScale{221, 130};
// These are test points, not positions to draw at: ItemAt looks up whichever thing covers the
// point, and that thing is put out of the way while the script plays.
constexpr XY kHandOverItem{383, 205};
constexpr XY kHandOverItemOnScale{373, 130};
// Sideways shift that PlayHandOver adds and PlayHandBack takes off again.
constexpr std::int16_t kOutOfSight = 640;

bool IsWeighedImage(std::int16_t image) {
    return image >= kFirstWeighedImage && image <= kLastWeighedImage;
}

void ShowPlaced(CZebAnim* anim, const Placed& placed) {
    AnimShowImageAt(anim, placed.image, placed.at.x, placed.at.y);
}

void StopEverything(std::span<CZebAnim* const> anims) {
    for (CZebAnim* anim : anims) {
        AnimStop(anim);
    }
    StopAllSounds();
}

// Runs the animations until the listed ones are done; a press stops them and every sound.
// Answers 1 when a press cut them short.
std::int16_t WaitAnimsOrPress(std::span<CZebAnim* const> anims) {
    const auto running = [&anims] {
        for (CZebAnim* anim : anims) {
            if (AnimIsDone(anim) == 0) {
                return true;
            }
        }
        return false;
    };
    while (running() && IsEngineRunning() != 0) {
        if (PeekMouseClick(1) != 0) {
            StopEverything(anims);
            return 1;
        }
        WaitTicks(0);
    }
    // Also reached when the engine stops before the animations are done, so 0 says only that no
    // press came.
    return 0;
}

std::int32_t Now() {
    return static_cast<std::int32_t>(GetTicks());
}

// Queues a reaction frame: the image, an optional move, and a hold.
void QueueFrame(CZebAnim* anim, std::int16_t image, std::int16_t op, XY move,
                std::int16_t hold) {
    AnimQueueOp(anim, kOpImage, image);
    // With kOpNothing the picture changes in place and the move is ignored.
    if (op != kOpNothing) {
        AnimQueueOp(anim, op, PackHalves(move.x, move.y));
    }
    AnimQueueOp(anim, kOpWait, hold);
}

} // namespace

// Creates the lasting animations once, most of them without a picture; the views later show and
// hide images in them. Things on the counter get animations of their own in PlaceItem.
CStoreCounter::CStoreCounter(const CItemCatalogue& catalogue, CHotSpotOrder& order,
                             store::StoreCounterHost& host)
    : m_catalogue(catalogue), m_order(order), m_host(host) {
    m_customerAnim = AnimNew(kCustomerHome.x, kCustomerHome.y, store::kPictureCustomer);
    AnimSetClickable(m_customerAnim, 0);
    std::int16_t width = 0;
    std::int16_t height = 0;
    // The basket's sprite gets the size of the basket picture, since ShowBasket copies that
    // picture in whole from the corner.
    MeasurePicture(store::kPictureBasket, &width, &height);
    m_basketSprite = SpriteNew(width, height, 0);
    m_basketAnim = AnimNew(kBasketAt.x, kBasketAt.y, kNoImage);
    AnimSetClickable(m_basketAnim, 0);
    m_basketFrontAnim = AnimNew(kBasketFrontAt.x, kBasketFrontAt.y, kNoImage);
    AnimSetClickable(m_basketFrontAnim, 0);
    m_counterAnim = AnimNew(0, 0, kNoImage);
    m_talker = AnimNew(kTalkerHome.x, kTalkerHome.y, kNoImage);
    m_order.AddSprite(m_talker, store::kGroupFace, kNoClickPoint);
    for (CZebAnim*& fixture : m_fixtureAnim) {
        fixture = AnimNew(0, 0, kNoImage);
    }
    // These never get a picture: they only mark depths, and PlaceItem puts each thing just behind
    // the marker of its layer.
    for (CZebAnim*& layer : m_layerAnim) {
        layer = AnimNew(0, 0, kNoImage);
    }
    // The customer stands behind the counter: every thing on it, whatever its layer, is drawn
    // in front of the face.
    AnimPutBehind(m_talker, m_layerAnim[0]);
}

CStoreCounter::~CStoreCounter() {
    // Comes before the animations and the slot keys go, since TakeOff needs both to find each
    // entry in the click order.
    ClearItems();
    // The change tray may have put the face in a group of its own: no entry may outlive it.
    RemoveFromOrder(m_talker);
    for (CZebAnim* anim : m_layerAnim) {
        AnimDispose(anim);
    }
    for (CZebAnim* anim : m_fixtureAnim) {
        AnimDispose(anim);
    }
    AnimDispose(m_talker);
    AnimDispose(m_counterAnim);
    AnimDispose(m_basketFrontAnim);
    AnimDispose(m_basketAnim);
    AnimDispose(m_customerAnim);
    // A negative number means there is no sprite to free; ShowBasket makes the same test before
    // drawing.
    if (m_basketSprite >= 0) {
        SpriteFree(m_basketSprite);
    }
}

// Removes every entry of the animation, whatever its group. The matches are copied out first
// because RemoveSprite changes the list that the first loop walks.
void CStoreCounter::RemoveFromOrder(CZebAnim* anim) {
    std::vector<HotSpotOrderEntry> entries;
    for (const HotSpotOrderEntry& entry : m_order.Entries()) {
        if (entry.anim == anim) {
            entries.push_back(entry);
        }
    }
    for (const HotSpotOrderEntry& entry : entries) {
        m_order.RemoveSprite(entry.anim, entry.group, entry.clickPoint);
    }
}

// Prepares the counter for a customer and blocks until the way in is over or cut short by a press.
// Keys beyond the number of slots are dropped and unfilled slots hold 0; nothing is placed on the
// counter yet.
std::int16_t CStoreCounter::Begin(std::int16_t kind, std::span<const std::int16_t> keys,
                                  std::int32_t amount) {
    m_slotKey.fill(0);
    std::copy_n(keys.begin(), std::min(keys.size(), m_slotKey.size()), m_slotKey.begin());
    m_amount = amount;
    // Picked at random for each customer: the same value chooses the face, its scripts and the
    // sound numbers, so they must change together.
    m_voice = static_cast<std::int16_t>(RandomBit());
    m_voiceOffset = m_voice == 1 ? 0 : kSecondVoiceOffset;
    // Loads the 32 number phrases ahead, 351..382 for voice 1 or 451..482 for voice 0, so that the
    // words of an amount can follow each other without a load between them.
    for (std::int16_t phrase = kFirstNumberPhrase; phrase <= kLastNumberPhrase; ++phrase) {
        PreloadSound(static_cast<std::int16_t>(phrase + m_voiceOffset));
    }

    PreloadSound(kSoundDoor);
    PreloadSound(kSoundSteps);
    AnimLoadScript(m_customerAnim, kScriptCustomerIn);
    AnimLoadScript(m_counterAnim, m_voice == 1 ? kScriptFaceInVoice1 : kScriptFaceInVoice0);
    const std::int16_t channel = PlaySoundOnChannel(kSoundDoor, 0);
    PlaySoundOnChannel(kSoundSteps, channel);
    const std::array<CZebAnim*, 3> walking{m_customerAnim, m_counterAnim, m_talker};
    WaitAnimsOrPress(walking);
    g_storeLastActivity = Now();

    // Sets the standing pictures outright, so the counter looks the same whether the scripts ran
    // to their end or a press stopped them.
    AnimShowImage(m_customerAnim, kNoImage);
    ShowPlaced(m_counterAnim, kCounterPicture);
    ShowNormalFixtures();
    ShowPlaced(m_talker, m_voice == 1 ? kFaceVoice1 : kFaceVoice0);
    // Visits of these kinds have a basket; -1 and 0 draw it empty.
    if (kind == 5 || kind == 7 || kind == 10 || kind == 12) {
        ShowBasket(-1, 0);
        AnimShowImage(m_basketFrontAnim, store::kPictureBasketFront);
    }
    return 1;
}

// Ends the visit, with the way out played first when animate is not 0. The part after that branch
// runs in both cases and brings back the state Begin expects.
std::int16_t CStoreCounter::Clear(std::int16_t animate) {
    if (animate != 0) {
        PreloadSound(kSoundLeaving);
        PreloadSound(kSoundDoorShut);
        AnimToBack(m_customerAnim);
        AnimShowImage(m_basketFrontAnim, kNoImage);
        AnimLoadScript(m_customerAnim, kScriptCustomerOut);
        std::vector<CZebAnim*> leaving{m_customerAnim, m_basketAnim, m_counterAnim, m_talker};
        leaving.insert(leaving.end(), m_fixtureAnim.begin(), m_fixtureAnim.end());
        for (CZebAnim* anim : leaving) {
            // The customer and the face leave by scripts of their own; the rest of the counter
            // shares one.
            if (anim != m_customerAnim && anim != m_talker) {
                AnimLoadScript(anim, kScriptCounterOut);
            }
        }
        for (CZebAnim* item : m_itemAnim) {
            if (item != nullptr) {
                AnimLoadScript(item, kScriptCounterOut);
                leaving.push_back(item);
            }
        }
        AnimLoadScript(m_talker, m_voice == 1 ? kScriptFaceOutVoice1 : kScriptFaceOutVoice0);
        WaitAnimsOrPress(leaving);
    }
    AnimStop(m_customerAnim);
    AnimShowImageAt(m_customerAnim, store::kPictureCustomer, kCustomerHome.x, kCustomerHome.y);
    AnimShowImage(m_basketAnim, kNoImage);
    AnimShowImage(m_basketFrontAnim, kNoImage);
    AnimShowImage(m_counterAnim, kNoImage);
    AnimStop(m_talker);
    AnimShowImageAt(m_talker, kNoImage, kTalkerHome.x, kTalkerHome.y);
    for (CZebAnim* fixture : m_fixtureAnim) {
        AnimShowImage(fixture, kNoImage);
    }
    // Undoes a DisableItems left over from this visit, so the next customer's things can be
    // clicked.
    EnableItems();
    // Has to come before the keys are wiped: TakeOff works out each entry's click point from the
    // slot's key, and with 0 it would look for the wrong entry.
    ClearItems();
    m_slotKey.fill(0);
    m_scaleView = 0;
    m_amount = 0;
    return 0;
}

void CStoreCounter::ClearItems() {
    for (std::size_t slot = 0; slot < m_itemAnim.size(); ++slot) {
        TakeOff(slot);
    }
}

// Empties the slot but keeps its key, so the same thing can be placed again later. An empty slot
// is left alone.
void CStoreCounter::TakeOff(std::size_t slot) {
    CZebAnim*& anim = m_itemAnim[slot];
    if (anim == nullptr) {
        return;
    }
    // Names the same animation, group and click point that PlaceItem registered, and does so
    // before the animation is disposed of, so the order keeps no entry for a dead one.
    m_order.RemoveSprite(anim, store::kGroupCounterItems, ClickPointOf(m_slotKey[slot]));
    AnimDispose(anim);
    anim = nullptr;
}

Point16 CStoreCounter::ClickPointOf(std::int16_t key) const {
    const CatalogueItem* item = m_catalogue.Find(key);
    return item != nullptr ? Point16{item->clickX, item->clickY} : kNoClickPoint;
}

// The flag and the group's state change together: the group governs the click order, while OnClick
// tests the flag.
void CStoreCounter::EnableItems() {
    m_itemsEnabled = 1;
    m_order.SetGroupEnabled(store::kGroupCounterItems, 1);
}

void CStoreCounter::DisableItems() {
    m_itemsEnabled = 0;
    m_order.SetGroupEnabled(store::kGroupCounterItems, 0);
}

// Gives the first slot with this key, or -1. Key 0 matches an unused slot, which is why PlaceItem
// turns it down separately.
int CStoreCounter::SlotOf(std::int16_t key) const {
    for (std::size_t slot = 0; slot < m_slotKey.size(); ++slot) {
        if (m_slotKey[slot] == key) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

int CStoreCounter::SlotOfAnim(const CZebAnim* anim) const {
    // Empty slots hold null, so without this test a null animation would match the first of them.
    if (anim == nullptr) {
        return -1;
    }
    for (std::size_t slot = 0; slot < m_itemAnim.size(); ++slot) {
        if (m_itemAnim[slot] == anim) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

// In the scale view 564..566 become 670..672; other images, and all images in the normal view,
// stay as they are.
std::int16_t CStoreCounter::ViewImage(std::int16_t counterImage) const {
    return m_scaleView != 0 && IsWeighedImage(counterImage)
               ? static_cast<std::int16_t>(counterImage + kScaleImageOffset)
               : counterImage;
}

// Sends a clicked thing back to the shelf and answers 1, or 0 when the animation is no thing on
// the counter or the things are disabled. Everything needed from the animation is read before
// ReturnItem disposes of it.
std::int16_t CStoreCounter::OnClick(CZebAnim* anim, std::int16_t image) {
    const int slot = SlotOfAnim(anim);
    if (m_itemsEnabled == 0 || slot < 0) {
        return 0;
    }
    const auto key = static_cast<std::int16_t>(AnimGetUserData(anim));
    const bool multiplied = m_catalogue.GetQuantity(key) > 1 &&
                            m_catalogue.GetRole(key) == static_cast<std::int16_t>(store::ItemRole::ByQuantity);
    // Where the picture stands, before it goes: the drag starts from it.
    const Point16 from{AnimGetX(anim), AnimGetY(anim)};
    // Off the counter before the drag begins, so that only the drag picture is seen moving.
    ReturnItem(key);
    DragBackFrom(from, image, key);
    // The further copies of such a thing lay in the basket, so they go with it and the basket is
    // drawn empty again.
    if (multiplied) {
        ShowBasket(-1, 0);
        AnimWaitDone(m_basketAnim);
    }
    return 1;
}

// Covers the counter, the face and the fixtures. The basket, the customer and the things placed on
// the counter answer 0.
std::int16_t CStoreCounter::IsOwnSprite(CZebAnim* anim) const {
    if (anim == nullptr) {
        return 0;
    }
    if (anim == m_counterAnim || anim == m_talker) {
        return 1;
    }
    return std::find(m_fixtureAnim.begin(), m_fixtureAnim.end(), anim) != m_fixtureAnim.end() ? 1
                                                                                            : 0;
}

// Blinks the things of the given kinds five times, blocking for about 100 ticks, and then sends
// them back if asked. Slots are remembered instead of animations, because returning a thing
// disposes of its animation.
void CStoreCounter::FlashKinds(std::span<const std::int16_t> kinds, std::int16_t thenReturn) {
    std::vector<std::size_t> flashing;
    for (std::size_t slot = 0; slot < m_itemAnim.size(); ++slot) {
        if (m_itemAnim[slot] != nullptr &&
            std::find(kinds.begin(), kinds.end(), m_catalogue.GetKind(m_slotKey[slot])) !=
                kinds.end()) {
            flashing.push_back(slot);
        }
    }
    constexpr int kFlashes = 5;
    constexpr std::uint32_t kFlashTicks = 10;
    for (int flash = 0; flash < kFlashes; ++flash) {
        for (std::size_t slot : flashing) {
            AnimShowImage(m_itemAnim[slot], kNoImage);
        }
        WaitTicks(kFlashTicks);
        for (std::size_t slot : flashing) {
            // Goes through ViewImage so that a weighed thing gets its scale picture back while the
            // scale is shown.
            AnimShowImage(m_itemAnim[slot], ViewImage(CounterImageOf(m_slotKey[slot])));
        }
        WaitTicks(kFlashTicks);
    }
    if (thenReturn != 0) {
        for (std::size_t slot : flashing) {
            if (m_itemAnim[slot] != nullptr) {
                OnClick(m_itemAnim[slot], AnimGetImage(m_itemAnim[slot]));
            }
        }
    }
}

std::int16_t CStoreCounter::CounterImageOf(std::int16_t key) const {
    const CatalogueItem* item = m_catalogue.Find(key);
    return item != nullptr ? item->counterImage : kNoImage;
}

// Puts a thing from the customer's slots on the counter and answers 1. Answers 0 and changes
// nothing when the key is 0, is in no slot or is not in the catalogue.
std::int16_t CStoreCounter::PlaceItem(std::int16_t key) {
    const int found = SlotOf(key);
    const CatalogueItem* item = m_catalogue.Find(key);
    if (found < 0 || item == nullptr || key == 0) {
        return 0;
    }
    const auto slot = static_cast<std::size_t>(found);
    // The counter holds one thing of a kind: another goes back to the shelf first.
    for (std::size_t other = 0; other < m_itemAnim.size(); ++other) {
        if (other != slot && m_itemAnim[other] != nullptr &&
            m_catalogue.GetKind(m_slotKey[other]) == item->kind) {
            OnClick(m_itemAnim[other], AnimGetImage(m_itemAnim[other]));
        }
    }
    // Placing the same thing again replaces its animation; without this the old one would lose its
    // only holder and stay in the click order.
    TakeOff(slot);

    Point16 at{item->counterX, item->counterY};
    std::int16_t image = item->counterImage;
    if (m_scaleView != 0 && IsWeighedImage(image)) {
        at = kOnScale;
        image = static_cast<std::int16_t>(image + kScaleImageOffset);
    }
    CZebAnim* anim = AnimNew(at.x, at.y, image);
    m_itemAnim[slot] = anim;
    // Keeps a layer from the catalogue within the nine markers 0..8.
    const auto layer = static_cast<std::size_t>(std::clamp<std::int16_t>(item->layer, 0, 8));
    AnimPutBehind(anim, m_layerAnim[layer]);
    // OnClick reads the key back from here to know which thing was clicked.
    AnimSetUserData(anim, key);
    m_order.AddSprite(anim, store::kGroupCounterItems, Point16{item->clickX, item->clickY});

    // Comes after the slot is filled, since the reaction animates the thing through its slot and
    // may switch to the scale view, which moves the things already placed.
    ReactToItem(key, slot);
    // One of them stands on the counter and the rest lie in the basket: a quantity of 4 draws 3
    // copies.
    if (item->quantity > 1 && item->role == static_cast<std::int16_t>(store::ItemRole::ByQuantity)) {
        ShowBasket(item->dragImage, static_cast<std::int16_t>(item->quantity - 1));
    }
    return 1;
}

// Plays the face's comment and the thing's own movement. The key must be in the catalogue and the
// slot filled, as neither is tested here.
void CStoreCounter::ReactToItem(std::int16_t key, std::size_t slot) {
    const std::int16_t category = m_catalogue.Find(key)->category;
    // The low four bits of the category choose a pair of scripts, one for each voice: category
    // 0x13 gives 0x26 & 31 = 6, so 521 for voice 1 and 522 for voice 0.
    AnimLoadScript(m_talker, static_cast<std::int16_t>(kScriptFirstReaction +
                                                       ((category * 2) & 31) +
                                                       (m_voice == 0 ? 1 : 0)));
    CZebAnim* anim = m_itemAnim[slot];
    const std::int16_t n = CounterImageOf(key);
    // The frames of a reaction are the pictures that follow the thing's counter image, numbered n
    // + 1 to n + 3.
    const auto frame = [n](int k) { return static_cast<std::int16_t>(n + k); };
    // The high four bits choose the movement. Its frames are only queued here, so the call returns
    // before they have played.
    switch (category & 0xF0) {
    case kReactionDrop: {
        // It hops over to the basket's side and lands standing on the counter top again, as
        // high as it stood: a fixed height would leave it hanging over the counter's front.
        const std::int16_t rest = m_catalogue.Find(key)->counterY;
        const auto above = [rest](int by) { return static_cast<std::int16_t>(rest - by); };
        PlaySoundId(780);
        QueueFrame(anim, frame(2), kOpMoveTo, {370, above(33)}, 4);
        QueueFrame(anim, frame(1), kOpMoveTo, {370, above(24)}, 4);
        QueueFrame(anim, frame(3), kOpMoveTo, {369, rest}, 4);
        break;
    }
    case kReactionWobble:
        PlaySoundId(782);
        QueueFrame(anim, frame(1), kOpNothing, {}, 7);
        QueueFrame(anim, frame(2), kOpNothing, {}, 7);
        break;
    case kReactionSettle:
        PlaySoundId(781);
        QueueFrame(anim, frame(1), kOpMoveBy, {0, 6}, 7);
        QueueFrame(anim, frame(2), kOpMoveBy, {0, 4}, 7);
        // With this move the shifts add up to 2 left and 2 up from where the thing was placed.
        QueueFrame(anim, frame(3), kOpMoveBy, {-2, -12}, 7);
        break;
    case kReactionWeigh:
        SetScaleView(1, key);
        break;
    default:
        break;
    }
}

void CStoreCounter::ReturnItem(std::int16_t key) {
    const int slot = SlotOf(key);
    if (slot < 0) {
        return;
    }
    // Taken off before the view changes, so that SetScaleView finds the slot empty and does not
    // set the thing beside the scale.
    TakeOff(static_cast<std::size_t>(slot));
    SetScaleView(0, key);
}

std::int16_t CStoreCounter::DragBack(CZebAnim* anim, std::int16_t image, std::int16_t key) {
    DragBackFrom(Point16{AnimGetX(anim), AnimGetY(anim)}, image, key);
    return 1;
}

// Lets the player carry the thing, then flies it from the point of release to its place on the
// shelf and tells the host. A key outside the catalogue does nothing, and the host is not told.
void CStoreCounter::DragBackFrom(Point16 from, std::int16_t image, std::int16_t key) {
    const CatalogueItem* item = m_catalogue.Find(key);
    if (item == nullptr) {
        return;
    }
    CZebAnim* drag = store::DragFromGrab(from, image, item->dragImage);
    FlyBack(drag, Point16{item->shelfX, item->shelfY});
    // The shelf shows the thing while the flying picture still lies over that place, and the
    // picture goes last.
    m_host.ShowShelfItem(key);
    m_host.RemoveFromCounter(key);
    // Drops the input that came in during the drag and the flight, so it does not act on the
    // counter afterwards.
    FlushInput(kAllInput);
    AnimDispose(drag);
}

void CStoreCounter::FlyBack(CZebAnim* anim, Point16 target) {
    AnimToFront(anim);
    store::FlyAnim(anim, target, kSoundFlightBack);
}

// Called by CSpeak once for each phrase. The test for silence is made every time, so a press
// during one word also drops the words that follow it.
void CStoreCounter::SayPhrase(std::int16_t phrase) {
    if (Silenced()) {
        return;
    }
    // The click order is suspended for as long as the phrase is being spoken.
    m_order.Suspend();
    const std::array<std::int16_t, 2> list{static_cast<std::int16_t>(phrase + m_voiceOffset), 0};
    const std::int16_t cut = Speak(m_talker, 1, 1, &m_speakChannel, list);
    m_order.Resume();
    if (cut != 0) {
        m_phraseInterrupted = 1;
        m_phraseStamp = Now();
    }
    g_storeLastActivity = Now();
}

// Also lifts the silence when its time is up: after a press at tick 1000 phrases are skipped up to
// tick 1030 and heard again from 1031. A skipped phrase does not renew the stamp.
bool CStoreCounter::Silenced() {
    if (Now() - m_phraseStamp > kSilenceTicks) {
        m_phraseInterrupted = 0;
    }
    return m_phraseInterrupted != 0;
}

void CStoreCounter::SayAmount(std::int32_t cents) {
    if (Silenced()) {
        return;
    }
    BeginWaitCursor();
    // The counter is the sink here: 120 cents come back to SayPhrase as 352, 86, 88, 371 and 90,
    // that is "one dollar and twenty cents".
    CSpeak speak(*this);
    speak.SayMoney(cents);
    // Ends the wait it began: the engine takes no click while a wait cursor is up.
    EndWaitCursor();
    g_storeLastActivity = Now();
}

void CStoreCounter::ShowNormalFixtures() {
    for (std::size_t i = 0; i < kNormalFixtures.size(); ++i) {
        ShowPlaced(m_fixtureAnim[i], kNormalFixtures[i]);
    }
    // The fifth fixture has a picture only in the scale view.
    AnimShowImageAt(m_fixtureAnim[4], kNoImage, 0, 0);
}

// Switches the fixtures and the weighed things between the two views. Key -1 switches in any case;
// another key does so only when its category is a weighing one, so callers may pass any thing's
// key.
void CStoreCounter::SetScaleView(std::int16_t on, std::int16_t key) {
    if (key != -1 && (m_catalogue.Find(key) == nullptr ||
                      (m_catalogue.Find(key)->category & 0xF0) != kReactionWeigh)) {
        return;
    }
    if (on != 0) {
        ShowPlaced(m_fixtureAnim[1], kScaleLeft);
        ShowPlaced(m_fixtureAnim[3], kScaleRight);
        ShowPlaced(m_fixtureAnim[4], kScaleFront);
        AnimShowImage(m_fixtureAnim[0], kNoImage);
        AnimShowImage(m_fixtureAnim[2], kNoImage);
        m_scaleView = 1;
    } else {
        ShowNormalFixtures();
        m_scaleView = 0;
    }
    for (std::size_t slot = 0; slot < m_itemAnim.size(); ++slot) {
        const std::int16_t image = CounterImageOf(m_slotKey[slot]);
        // Empty slots and things that are not weighed keep their state in both views.
        if (m_itemAnim[slot] == nullptr || !IsWeighedImage(image)) {
            continue;
        }
        if (on != 0) {
            AnimShowImageAt(m_itemAnim[slot], static_cast<std::int16_t>(image + kScaleImageOffset),
                            kOnScale.x, kOnScale.y);
        } else {
            AnimShowImageAt(m_itemAnim[slot], image, kBesideScale.x, kBesideScale.y);
        }
    }
}

// Composes the basket in its own sprite and then shows it. The overlay is copied last, with its
// transparent parts left out, so it lies over the copies.
void CStoreCounter::ShowBasket(std::int16_t image, std::int16_t copies) {
    if (m_basketSprite < 0) {
        return;
    }
    // The whole basket picture is copied opaque, which wipes the copies drawn before.
    if (copies <= 0) {
        Rect16 whole;
        GetPictureRect(&whole, store::kPictureBasket);
        CopyPictureRect(store::kPictureBasket, whole, m_basketSprite, Point16{0, 0}, kCopyOpaque);
    } else {
        DrawBasketCopies(image, copies);
    }
    Rect16 overlay;
    GetPictureRect(&overlay, store::kPictureBasketOverlay);
    CopyPictureRect(store::kPictureBasketOverlay, overlay, m_basketSprite, Point16{0, 0},
                    kCopyTransparent);
    AnimShowImage(m_basketAnim, m_basketSprite);
    AnimToBack(m_basketAnim);
    AnimToBack(m_basketFrontAnim);
    // The sprite keeps its number while its pixels change, so a redraw has to be asked for.
    AnimInvalidate(m_basketAnim);
    AnimInvalidate(m_basketFrontAnim);
}

namespace {

// A picture's pixels, copied out so that loading another picture cannot purge them.
struct PicturePixels {
    std::int16_t width{0};
    std::int16_t height{0};
    std::vector<std::uint8_t> rows; // width bytes a row

    // A picture that cannot be read leaves the size 0 and the rows empty; Contains then answers
    // false for every point.
    explicit PicturePixels(std::int16_t id) {
        MeasurePicture(id, &width, &height);
        const std::uint8_t* bits = SpriteGetBits(id);
        const std::int16_t stride = SpriteGetStride(id);
        if (bits == nullptr || stride < width || width <= 0 || height <= 0) {
            width = 0;
            height = 0;
            return;
        }
        rows.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            // A source row may be longer than the picture is wide. Only the width is copied, so
            // that At can reckon with rows of exactly width bytes.
            std::copy_n(bits + static_cast<std::ptrdiff_t>(y) * stride, width,
                        rows.begin() + static_cast<std::ptrdiff_t>(y) * width);
        }
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Does not test its range: x and y must be within the picture, as Contains tells.
    std::uint8_t At(int x, int y) const {
        return rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    }
};

} // namespace

void CStoreCounter::DrawBasketCopies(std::int16_t image, std::int16_t copies) {
    const PicturePixels copy(image);
    const PicturePixels mask(store::kPictureBasketMask);
    // Taken only after both pictures have been loaded and copied, so no picture load falls between
    // getting this pointer and writing through it.
    std::uint8_t* basket = SpriteGetBits(m_basketSprite);
    const std::int16_t stride = SpriteGetStride(m_basketSprite);
    std::int16_t basketWidth = 0;
    std::int16_t basketHeight = 0;
    SpriteGetSize(m_basketSprite, &basketWidth, &basketHeight);
    if (basket == nullptr || copy.rows.empty()) {
        return;
    }
    // More copies than the basket has places for are drawn as the largest number it can show.
    for (const std::int16_t place : store::BasketPlaces(std::min(copies, store::kMostBasketCopies))) {
        const Point16 at = store::BasketPlace(place, copy.width, copy.height, mask.width, mask.height);
        for (int y = 0; y < copy.height; ++y) {
            for (int x = 0; x < copy.width; ++x) {
                const int bx = at.x + x;
                const int by = at.y + y;
                // Clipped on both axes to the basket and to the mask of its places.
                if (bx < 0 || by < 0 || bx >= basketWidth || by >= basketHeight ||
                    !mask.Contains(bx, by)) {
                    continue;
                }
                const std::uint8_t pixel = copy.At(x, y);
                // Pixel value 0 counts as transparent in the copy, and a 0 in the mask keeps that
                // spot of the basket unpainted.
                if (pixel != 0 && mask.At(bx, by) != 0) {
                    basket[static_cast<std::ptrdiff_t>(by) * stride + bx] = pixel;
                }
            }
        }
    }
}

// Plays a script on the counter together with the movements that belong to the current view. The
// thing standing in the way is hidden meanwhile and gets the same picture back afterwards. Answers
// 1 when a press cut it short.
std::int16_t CStoreCounter::PlayCounterScript(std::int16_t script) {
    const bool scale = m_scaleView != 0;
    CZebAnim* hidden = ItemAt(scale ? kCounterScriptItemOnScale : kCounterScriptItem);
    const std::int16_t hiddenImage = AnimGetImage(hidden);
    AnimShowImage(hidden, kNoImage);
    CZebAnim* p = AnimNew(0, 0, kNoImage);
    CZebAnim* q = AnimNew(0, 0, kNoImage);
    AnimLoadScript(p, script);
    AnimLoadScript(q, scale ? 533 : 531);
    AnimLoadScript(m_fixtureAnim[1], scale ? 532 : 530);
    const std::int16_t channel = PlaySoundOnChannel(711, 0);
    PlaySoundOnChannel(721, channel);
    PlaySoundOnChannel(722, channel);
    const std::array<CZebAnim*, 3> running{p, q, m_fixtureAnim[1]};
    const std::int16_t cut = WaitAnimsOrPress(running);
    // A press can stop the fixture on any frame of its script, so its standing picture is put
    // back.
    if (cut != 0) {
        ShowPlaced(m_fixtureAnim[1], scale ? kScaleLeft : kNormalFixtures[1]);
    }
    AnimDispose(p);
    AnimDispose(q);
    AnimShowImage(hidden, hiddenImage);
    return cut;
}

// First half of a pair with PlayHandBack. The thing in the way is moved off the stage and kept in
// m_heldAnim until then, so it must stay on the counter between the two calls.
std::int16_t CStoreCounter::PlayHandOver(CZebAnim* anim, std::int16_t atOnce) {
    const bool scale = m_scaleView != 0;
    m_heldAnim = ItemAt(scale ? kHandOverItemOnScale : kHandOverItem);
    AnimMoveBy(m_heldAnim, kOutOfSight, 0);
    if (scale) {
        AnimShowImageAt(m_fixtureAnim[3], 673, 324, 168);
    }
    std::int16_t cut = 0;
    if (atOnce == 0) {
        for (std::int16_t sound = 711; sound <= 713; ++sound) {
            PreloadSound(sound);
        }
        AnimLoadScript(anim, scale ? 42 : 40);
        const std::array<CZebAnim*, 1> running{anim};
        cut = WaitAnimsOrPress(running);
    }
    // The closing picture is set directly when the script was skipped or cut, so the outcome is
    // the same in each case.
    if (cut != 0 || atOnce != 0) {
        AnimShowImageAt(anim, scale ? 682 : 619, 325, 31);
    }
    return cut;
}

// Second half of the pair: call it once after each PlayHandOver, since the shift it undoes is
// relative and a second call would have no held thing to move.
std::int16_t CStoreCounter::PlayHandBack(CZebAnim* anim, std::int16_t atOnce) {
    const bool scale = m_scaleView != 0;
    std::int16_t cut = 0;
    if (atOnce == 0) {
        for (std::int16_t sound = 714; sound <= 716; ++sound) {
            PreloadSound(sound);
        }
        AnimLoadScript(anim, scale ? 43 : 41);
        const std::array<CZebAnim*, 1> running{anim};
        cut = WaitAnimsOrPress(running);
    }
    if (cut != 0 || atOnce != 0) {
        AnimShowImage(anim, kNoImage);
    }
    // PlayHandOver changed this fixture's picture only in the scale view, so only there is it put
    // back.
    if (scale) {
        ShowPlaced(m_fixtureAnim[3], kScaleRight);
    }
    AnimMoveBy(m_heldAnim, -kOutOfSight, 0);
    m_heldAnim = nullptr;
    return cut;
}

// Gives the first thing in slot order whose present bounds hold the point, or null when there is
// none. The test uses bounds and not pixels, so a thing's empty corners count too.
CZebAnim* CStoreCounter::ItemAt(Point16 point) const {
    for (CZebAnim* anim : m_itemAnim) {
        if (anim == nullptr) {
            continue;
        }
        Rect16 bounds;
        GetAnimBounds(anim, &bounds);
        if (PointInRect16(point.x, point.y, &bounds) != 0) {
            return anim;
        }
    }
    return nullptr;
}

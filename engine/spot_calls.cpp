/*
 * Passes the game's calls on to the engine's spot list and corner buttons, turning each 16-bit
 * spot or list id into a mapped id first. Access to a single spot's fields goes through FindSpot,
 * so a write to an unknown id is dropped and a read gives null. theEngine is dereferenced without
 * a check, so it must exist before these calls are used.
 */
#include "engine/spot_calls.h"

#include "engine/engine.h"
#include "engine/spot_list.h"
#include "engine/two_state_button.h"

namespace {

CSpot* FindSpot(std::int16_t id) {
    return theEngine->Spots()->Find(theEngine->MapResId(id));
}

void ShowButton(std::size_t which, std::int16_t flag) {
    theEngine->CornerButton(which).SetShown(flag != 0 ? 1 : 0);
    theEngine->Update(0);
}

} // namespace

void ShowExitButton(std::int16_t flag) {
    ShowButton(0, flag);
}

void ShowPrintButton(std::int16_t flag) {
    ShowButton(2, flag);
}

std::int32_t AddSpotList(std::int16_t listId) {
    return theEngine->Spots()->LoadList(theEngine->MapResId(listId));
}

std::int32_t RemoveSpotList(std::int16_t listId) {
    return theEngine->Spots()->RemoveList(theEngine->MapResId(listId));
}

void AddSpot(std::int16_t id, const Rect16* rect) {
    if (rect == nullptr) {
        return;
    }
    auto spot = std::make_unique<CSpot>(theEngine->MapResId(id));
    spot->SetGameRect(rect->left, rect->top, rect->right, rect->bottom);
    // Duplicates are not checked: a second spot with an id already present goes behind the first,
    // and FindSpot and RemoveSpot then reach only the first.
    theEngine->Spots()->Add(std::move(spot));
}

void RemoveSpot(std::int16_t id) {
    theEngine->Spots()->Remove(theEngine->MapResId(id));
}

void EnableSpot(std::int16_t id, std::int16_t flag) {
    if (CSpot* spot = FindSpot(id)) {
        spot->m_enabled = flag;
    }
}

SpotHandler GetSpotHandler(std::int16_t id) {
    const CSpot* spot = FindSpot(id);
    return spot != nullptr ? spot->m_handler : nullptr;
}

void SetSpotHandler(std::int16_t id, SpotHandler handler) {
    if (CSpot* spot = FindSpot(id)) {
        spot->m_handler = handler;
    }
}

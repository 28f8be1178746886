// The redraw: dirty rectangles of the stage composed from the background and the moving layers
// and shown in the stage view, at once or through a screen transition.
#include "engine/engine.h"
#include "engine/scoped_value.h"
#include "engine/movie_list.h"
#include "engine/scan_list.h"
#include "engine/text_list.h"
#include "engine/two_state_button.h"
#include "media/anim.h"
#include "media/compositor.h"
#include "media/dib.h"
#include "media/drag_mgr.h"
#include "media/palette.h"
#include "media/rect_list.h"
#include "media/sprite_cache.h"
#include "media/stage_dib.h"
#include "platform/display_context.h"
#include "platform/display_window.h"

#include <vector>

// Only stores the handle. Update and ShowChanges fetch a device context from it on each call, so a
// new view takes effect at the next redraw.
void CZebEngine::SetStageView(platform::WindowHandle view) {
    m_stageView = view;
}

// The text list owns the new text and the caller gets a plain pointer to it. Returns null when the
// text list or the sprite cache is missing, because the text is built with the cache's purge list.
CText* CZebEngine::AddText(std::string_view text, std::int32_t font, platform::Point position,
                           std::uint8_t ink) {
    if (!m_texts || !m_spriteCache) {
        return nullptr;
    }
    auto item = std::make_unique<CText>(text, font, position, ink, m_spriteCache->GetPurgeList());
    CText* added = item.get();
    m_texts->Add(std::move(item));
    return added;
}

// Ownership passes in with the call, so without a movie list the movie is destroyed on return.
void CZebEngine::AddMovie(std::unique_ptr<CMovieWindow> movie) {
    if (m_movies && movie) {
        m_movies->Add(std::move(movie));
    }
}

void CZebEngine::SetTransitionClock(TransitionClock clock) {
    m_transitionClock = std::move(clock);
}

// A null area marks the whole stage. Nothing is clipped here; Update and RedrawOffscreen clip the
// list before they use it.
void CZebEngine::Invalidate(const RECT* area) {
    if (!m_dirtyList) {
        return;
    }
    m_dirtyList->Add(area != nullptr ? *area : RECT{0, 0, m_stageWidth, m_stageHeight});
}

void CZebEngine::Update(std::int32_t argument) {
    if (m_busy || !m_dirtyList) {
        return;
    }
    m_dirtyList->ClipTo(RECT{0, 0, m_stageWidth, m_stageHeight});
    if (m_dirtyList->IsEmpty()) {
        return;
    }
    std::unique_ptr<platform::DeviceContext> dc =
        m_stageView ? platform::GetDC(m_stageView) : nullptr;
    if (dc != nullptr) {
        Redraw(dc.get(), m_dirtyList.get(), argument, kTransitionNone);
    }
    // Also reached when there was no device context or Redraw left early, so those rectangles are
    // dropped, not kept for a later call.
    m_dirtyList->RemoveAll();
}

void CZebEngine::RedrawOffscreen() {
    if (m_busy || !m_dirtyList) {
        return;
    }
    m_dirtyList->ClipTo(RECT{0, 0, m_stageWidth, m_stageHeight});
    if (m_dirtyList->IsEmpty()) {
        return;
    }
    // Nothing is shown, so no view is needed.
    Redraw(nullptr, m_dirtyList.get(), 0, kTransitionOffscreen);
    m_dirtyList->RemoveAll();
}

void CZebEngine::Redraw(platform::DeviceContext* dc, const CRectList* list, std::int32_t,
                        std::int16_t kind) {
    if (m_busy) {
        return;
    }
    // While printing, the stage is still composed but the final blit is skipped.
    if (m_printing) {
        kind = kTransitionOffscreen;
    }
    const ScopedValue<bool> busy(m_busy, true);
    if (!m_running) {
        Begin();
        return;
    }
    // Brings the request into m_dirtyList, which the rest of the method works from: null means the
    // whole stage, another list replaces its contents, and the list itself is used as it stands.
    if (list == nullptr) {
        m_dirtyList->RemoveAll();
        m_dirtyList->Add(RECT{0, 0, m_stageWidth, m_stageHeight});
    } else if (list != m_dirtyList.get()) {
        // Copied first: the list handed in might be emptied by RemoveAll below.
        const std::vector<RECT> rects(list->Rects().begin(), list->Rects().end());
        m_dirtyList->RemoveAll();
        for (const RECT& r : rects) {
            m_dirtyList->Add(r);
        }
    }
    // Done before the emptiness test, so a pending palette change is carried out even when no
    // rectangle is dirty.
    if (m_paletteIdToShow != m_paletteId) {
        SetPalette(m_paletteIdToShow, 0);
    }
    if (m_dirtyList->IsEmpty() || m_inAdultOptions || !m_stageDib || !m_backDib) {
        return;
    }

    CStageDib& stage = *m_stageDib;
    const CRectList& dirty = *m_dirtyList;
    // Layers go on from back to front: background, animations, texts, buttons, the drag layer,
    // then the scan highlight. Changing this order changes what covers what.
    for (const RECT& r : dirty.Rects()) {
        stage.CopyRectFrom(*m_backDib, POINT{r.left, r.top}, POINT{r.left, r.top}, r.right - r.left,
                           r.bottom - r.top);
    }
    if (m_anims) {
        m_anims->DrawAll(stage, dirty);
    }
    if (m_texts) {
        m_texts->DrawAll(stage, dirty);
    }
    for (const auto& button : m_buttons) {
        if (button) {
            button->Draw(stage, dirty);
        }
    }
    if (m_dragMgr && m_dragMgr->GetKind() != 0) {
        m_dragMgr->DrawLayer(stage, dirty);
    }
    if (m_scanList && m_scanList->IsOn()) {
        m_scanList->DrawHighlight(stage, dirty);
    }

    if (dc != nullptr) {
        // Stays in scope for both the transition and the blits, so they run with the stage palette
        // selected.
        const SelectedStagePalette palette(*dc, m_currentPalette.get());
        if (kind != kTransitionNone) {
            Transition(*dc, stage, kind);
        }
        if (kind != kTransitionOffscreen) {
            for (const RECT& r : dirty.Rects()) {
                // Only the parts that the movie list reports as uncovered are blitted; without a
                // movie list the rectangle goes out whole.
                const std::vector<RECT> parts =
                    m_movies ? m_movies->Uncovered(r) : std::vector<RECT>{r};
                for (const RECT& part : parts) {
                    stage.BlitRectToDC(*dc, part, part, 0);
                }
            }
        }
    }
    m_dirtyList->RemoveAll();
}

std::int32_t CZebEngine::Transition(platform::DeviceContext& dc, CDibG& stage, std::int16_t kind) {
    DeviceTransitionScreen screen(dc, stage);
    return RunTransition(screen, stage.Width(), stage.Height(), kind, m_transitionClock);
}

// While m_busy is set, Update, RedrawOffscreen and Redraw return at once and dirty rectangles keep
// collecting. A hold takes effect at once, but a release does so only while IsPumping() is true.
// The result is the previous state, so a caller can put it back.
bool CZebEngine::HoldRedraws(bool hold) {
    const bool held = m_busy;
    if (hold || IsPumping()) {
        m_busy = hold;
    }
    return held;
}

void CZebEngine::ShowChanges(std::int16_t kind) {
    if (m_leaving) {
        return;
    }
    // Runs before the dirty list is tested, so areas that the animations mark on their way to rest
    // are shown by this same call.
    if (!m_inInit && !m_dragMgr->InMoveCallback() && m_anims) {
        m_anims->RunToRest();
    }
    if (!m_dirtyList || m_dirtyList->IsEmpty()) {
        return;
    }
    // Kinds 0 to 10 except 6 are passed on; for example 7 stays 7, while 6, 11 and -1 become
    // kTransitionNone.
    const bool passedThrough = kind >= 0 && kind <= 10 && kind != 6;
    const std::int16_t shown = passedThrough ? kind : std::int16_t{kTransitionNone};
    std::unique_ptr<platform::DeviceContext> dc = m_stageView ? platform::GetDC(m_stageView) : nullptr;
    Redraw(dc.get(), m_dirtyList.get(), 0, shown);
}

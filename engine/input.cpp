// Keys, clicks and switch presses: the engine's own keys, the order in which a click is offered
// to what is on the stage, and what lies under the mouse.
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/text_list.h"
#include "media/point16.h"
#include "engine/prefs.h"
#include "engine/scan_list.h"
#include "engine/spot_list.h"
#include "engine/two_state_button.h"
#include "media/anim.h"
#include "media/static.h"
#include "platform/message_box.h"
#include "platform/window.h"

// Shortcuts the engine handles answer 0 and do not reach the module; any other key gets the answer
// of the module's Key callback, or 0 without one. A shortcut whose switch is off counts as an
// ordinary key and falls through.
std::int16_t CZebEngine::OnKeyDown(std::uint32_t key) {
    EntryScope entry(*this);
    if (m_waitCount > 0 || !m_running) {
        return 0;
    }
    const bool ctrl = platform::IsKeyDown(platform::VK_CONTROL);
    const bool altOrShift = platform::IsKeyDown(platform::VK_MENU) || platform::IsKeyDown(platform::VK_SHIFT);
    if (ctrl && altOrShift && key == 'A' && m_adultHotKeyEnabled != 0) {
        // The sequence leaves the module: it waits for every entry running now (a drag, a held
        // press or a wait inside a module callback may have handed this key on) to return.
        m_adultOptionsPending = true;
        return 0;
    }
    if (ctrl && key == 'Q' && m_quitKeyEnabled != 0) {
        Quit();
        return 0;
    }
    if (ctrl && key == 'X') {
        Quit();
        return 0;
    }
    if (ctrl && altOrShift && key == 'S' && m_prefs->m_scanningOn != 0 && !m_scanSuspended) {
        m_scanList->SetOn(m_scanList->IsOn() == 0 ? 1 : 0);
        if (m_moduleProcs != nullptr && m_moduleProcs->Notify != nullptr) {
            // IsOn is asked again after SetOn, so the module is told the state the list is really
            // in.
            m_moduleProcs->Notify(m_scanList->IsOn() != 0 ? kNotifyScanOn : kNotifyScanOff);
        }
        return 0;
    }
    // These keys steer the scan but are not used up: there is no return here, so the module's Key
    // callback sees them as well.
    if (m_scanList->IsOn() != 0) {
        if (key == platform::VK_SUBTRACT) {
            m_scanList->Slower();
        } else if (key == platform::VK_ADD) {
            m_scanList->Faster();
        } else if (key == platform::VK_SPACE || (key >= platform::VK_F1 && key <= platform::VK_F10)) {
            m_scanList->Select();
        }
    }
    if (m_moduleProcs == nullptr || m_moduleProcs->Key == nullptr) {
        return 0;
    }
    return m_moduleProcs->Key(static_cast<std::int32_t>(key));
}

void CZebEngine::OnSwitchPress() {
    EntryScope entry(*this);
    if (m_waitCount == 0 && m_running && m_scanList->IsOn() != 0) {
        m_scanList->Select();
    }
}

void CZebEngine::OnMouseDown(platform::Point p) {
    EntryScope entry(*this);
    if (m_waitCount > 0 || !m_running) {
        return;
    }
    const platform::Rect clickRect{m_clickLeft, m_clickTop, m_clickRight, m_clickBottom};
    // An empty rectangle means no limit. A refused click only beeps and leaves the last click
    // position as it was.
    if (!clickRect.isEmpty() && !clickRect.contains(p)) {
        platform::MessageBeep(platform::MB_OK);
        return;
    }
    m_lastClickX = p.x;
    m_lastClickY = p.y;
    // While scanning, a click works like a switch press: it selects the scan's current target, and
    // where the mouse points does not matter to the buttons or the stage.
    if (m_scanList->IsOn() != 0) {
        m_scanList->Select();
        return;
    }

    CTwoStateButton& back = *m_buttons[0];
    if (back.HitTest(p.x, p.y) != 0) {
        back.Toggle();
        Update(0);
        // Leaving tears the module down: done once this click has been handled.
        m_pendingChange = PendingChange::ReturnOrQuit;
        return;
    }
    CTwoStateButton& print = *m_buttons[2];
    if (print.HitTest(p.x, p.y) != 0) {
        print.Toggle();
        Update(0);
        if (m_moduleProcs != nullptr && m_moduleProcs->PrintButton != nullptr) {
            m_moduleProcs->PrintButton();
        }
        // The second toggle undoes the first, so the button stays switched for as long as the
        // callback runs.
        print.Toggle();
        return;
    }

    // The module is asked before texts, anims, statics and spots; a non-zero answer ends the
    // click.
    if (m_moduleProcs != nullptr && m_moduleProcs->PointClick != nullptr &&
        m_moduleProcs->PointClick(
            Point16(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y))) != 0) {
        return;
    }
    std::int32_t word = -1;
    if (CText* text = m_texts ? m_texts->HitTest(p, &word) : nullptr;
        text != nullptr && m_moduleProcs != nullptr && m_moduleProcs->TextClick != nullptr &&
        m_moduleProcs->TextClick(text, static_cast<std::int16_t>(word)) != 0) {
        return;
    }
    // The first taker ends the chain, so a hit on an anim keeps the click from statics and spots.
    // The second round, with true, runs only when all three passed.
    if (m_anims->HitTest(p, false) || m_statics->HitTest(p, false) || m_spots->Click(p) != 0) {
        return;
    }
    if (!m_anims->HitTest(p, true)) {
        m_statics->HitTest(p, true);
    }
}

// Answers whether the primary button is down; what was hit goes out through kind and item, either
// of which may be null. While scanning, the point comes from the current target and the button
// counts as up.
std::int32_t CZebEngine::HitTestAtMouse(std::int32_t flags, std::int32_t* kind,
                                        std::intptr_t* item) {
    std::int32_t foundKind = 0;
    std::intptr_t found = 0;
    std::int32_t buttonDown = 0;
    platform::Point p{0, 0};
    if (m_scanList != nullptr && m_scanList->IsOn() != 0) {
        if (const CScanTarget* target = m_scanList->Current()) {
            p = target->GetPoint();
        }
    } else {
        p = platform::ScreenToClient(StageView(), platform::GetCursorPos());
        buttonDown = platform::IsKeyDown(platform::PrimaryButtonKey()) ? 1 : 0;
    }
    if (m_running) {
        std::int32_t slot = -1;
        CZebAnim* anim = nullptr;
        // Tested in a fixed order: spots, statics, anims. The item's meaning depends on the kind:
        // a spot id, a static's slot or an anim pointer. Slot 0 is a valid hit, so an item of 0
        // means nothing found only when the kind is 0 too.
        if ((flags & kHitSpots) != 0 && (found = m_spots->HitId(p)) != 0) {
            foundKind = kHitSpots;
        } else if ((flags & kHitStatics) != 0 && (slot = m_statics->TrackHit(p)) >= 0) {
            foundKind = kHitStatics;
            found = slot;
        } else if ((flags & kHitAnims) != 0 && (anim = m_anims->TopmostAt(p)) != nullptr) {
            foundKind = kHitAnims;
            found = reinterpret_cast<std::intptr_t>(anim);
        }
    }
    if (kind != nullptr) {
        *kind = foundKind;
    }
    if (item != nullptr) {
        *item = found;
    }
    return buttonDown;
}

void CZebEngine::GetLastClick(std::int16_t* x, std::int16_t* y) const {
    if (x != nullptr) {
        *x = static_cast<std::int16_t>(m_lastClickX);
    }
    if (y != nullptr) {
        *y = static_cast<std::int16_t>(m_lastClickY);
    }
}

// A null rectangle zeroes all four edges, which OnMouseDown takes as no limit.
void CZebEngine::SetClickRect(const Rect16* rect) {
    m_clickLeft = rect != nullptr ? rect->left : 0;
    m_clickTop = rect != nullptr ? rect->top : 0;
    m_clickRight = rect != nullptr ? rect->right : 0;
    m_clickBottom = rect != nullptr ? rect->bottom : 0;
}

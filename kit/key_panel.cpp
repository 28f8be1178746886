/*
 * Shows a modal panel of keys and turns clicks on it into OnKey calls. Show creates the sprites,
 * opens m_overlay with the panel's click and key callbacks, and makes the panel modal; Hide undoes
 * this and then tells the close callback. Those callbacks carry no panel, so ForwardClick and
 * ForwardKey reach it through gCurrent, which ShowAnims points at the panel being shown.
 * HandleClick finds the key, plays the click sound and flashes the key or tracks the press before
 * acting.
 */
#include "kit/key_panel.h"

#include "engine/game_calls.h"
#include "kit/bevel_panel.h"
#include "kit/rect16_ops.h"
#include "media/ticks.h"

namespace {

CKeyPanel* gCurrent = nullptr;

// A press shows its key for longer than this, however quick the release.
constexpr std::int32_t kShortestPressTicks = 5;
// FlushInput: every pending mouse button message.
constexpr std::uint32_t kMouseButtonMessages = 6;

// The whole stage redrawn as a plain copy.
void Redraw() {
    UpdateStage(-1);
}

// One pass of the idle pump at a time until channel has stopped, then one more tick.
void WaitForClickSound(std::int16_t channel) {
    // Channels outside 1 to 8 are not polled and cost just the final tick. No panel member is
    // used, as the panel may be gone by the time HandleClick calls this.
    if (channel >= 1 && channel <= 8) {
        while (IsSoundPlaying(channel) != 0) {
            WaitTicks(1);
        }
    }
    WaitTicks(1);
}

} // namespace

// The keys are copied with their sizes turned into edges, x 20 and width 30 giving right 50. The
// record is kept as a pointer and must last as long as the panel can be shown.
CKeyPanel::CKeyPanel(std::span<const PanelKey> keys, std::int16_t closeKey,
                     std::int16_t panelPicture, std::int16_t highlightPicture,
                     std::int16_t highlightDx, std::int16_t highlightDy, ModuleProcs* record)
    : m_highlightOffset(highlightDx, highlightDy), m_panelPicture(panelPicture),
      m_highlightPicture(highlightPicture), m_record(record), m_closeKey(closeKey) {
    for (const PanelKey& k : keys) {
        m_keys.Add(KeyRect{k.id, k.x, k.y, static_cast<std::int16_t>(k.x + k.width),
                           static_cast<std::int16_t>(k.y + k.height)});
    }
    // A panel made while another is shown does not take the shown one's clicks and keys.
    if (gCurrent == nullptr || !gCurrent->IsShown()) {
        gCurrent = this;
    }
}

CKeyPanel::~CKeyPanel() {
    // A shown panel has to close its overlay here, because the overlay's exit callback captures
    // this. The close callback is not called on this path.
    if (m_shown) {
        CKeyPanel::FreeSprites();
        CKeyPanel::RestoreHandlers();
        if (m_modal) {
            SetModalSprite(nullptr);
        }
    }
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

CKeyPanel* CKeyPanel::Current() {
    return gCurrent;
}

// Leaves m_shown and the modal sprite to the caller; until m_shown is set, Hide does nothing.
bool CKeyPanel::ShowAnims(std::int16_t x, std::int16_t y, CloseCallback onClose) {
    if (m_shown || CModuleOverlay::AnyOpen() || SpriteLoad(m_panelPicture) == 0) {
        return false;
    }
    CZebAnim* panel = AnimNew(x, y, m_panelPicture);
    CZebAnim* highlight = panel != nullptr ? AnimNew(static_cast<std::int16_t>(x + m_highlightOffset.x),
                                                     static_cast<std::int16_t>(y + m_highlightOffset.y),
                                                     kNoImage)
                                           : nullptr;
    CModuleOverlay::Callbacks callbacks;
    callbacks.animClick = ForwardClick;
    callbacks.key = ForwardKey;
    // Opening the overlay is the last step that can fail. Members are set after it, so a refused
    // show leaves them as they were and just the new sprites have to go.
    if (highlight == nullptr ||
        !m_overlay.Open(m_record, callbacks, [this] { HideOnModuleExit(); })) {
        AnimDispose(highlight);
        AnimDispose(panel);
        return false;
    }
    m_position = Point16(x, y);
    m_panelAnim = panel;
    m_highlightAnim = highlight;
    m_onClose = onClose;
    gCurrent = this;
    return true;
}

void CKeyPanel::Show(std::int16_t x, std::int16_t y, CloseCallback onClose) {
    if (!ShowAnims(x, y, onClose)) {
        return;
    }
    SetModalSprite(m_panelAnim);
    m_modal = true;
    Redraw();
    m_shown = true;
}

void CKeyPanel::Hide() {
    if (!m_shown) {
        return;
    }
    // Taken down before the callback runs, so that the callback may show the panel again or delete
    // it.
    TakeDown();
    NotifyClosed();
}

void CKeyPanel::TakeDown() {
    FreeSprites();
    RestoreHandlers();
    if (m_modal) {
        SetModalSprite(nullptr);
        m_modal = false;
    }
    m_shown = false;
}

void CKeyPanel::NotifyClosed() {
    if (const CloseCallback onClose = m_onClose) {
        onClose(0);
    }
}

void CKeyPanel::HideOnModuleExit() {
    // Goes through Hide, so the close callback runs on a module exit too.
    Hide();
}

void CKeyPanel::RestoreHandlers() {
    m_overlay.Close();
}

void CKeyPanel::FreeSprites() {
    AnimDispose(m_highlightAnim);
    AnimDispose(m_panelAnim);
    m_highlightAnim = nullptr;
    m_panelAnim = nullptr;
}

Rect16 CKeyPanel::StageRect(const KeyRect& key) const {
    return Rect16(key.left, key.top, key.right, key.bottom) + m_position;
}

bool CKeyPanel::KeyStageRect(std::int16_t key, Rect16* rect) const {
    for (const KeyRect& k : m_keys) {
        if (k.id == key) {
            *rect = StageRect(k);
            return true;
        }
    }
    return false;
}

std::int16_t CKeyPanel::KeyAt(std::int16_t x, std::int16_t y) const {
    const auto px = static_cast<std::int16_t>(x - m_position.x);
    const auto py = static_cast<std::int16_t>(y - m_position.y);
    for (const KeyRect& k : m_keys) {
        if (k.Contains(px, py)) {
            return k.id;
        }
    }
    // 0 stands for no key, so a key with id 0 could not be pressed.
    return 0;
}

void CKeyPanel::ShowHighlight(std::int16_t key) {
    Rect16 clip;
    if (KeyStageRect(key, &clip)) {
        ShowHighlightIn(clip);
    }
}

void CKeyPanel::ShowHighlightIn(const Rect16& clip) {
    AnimSetClip(m_highlightAnim, &clip);
    AnimShowImage(m_highlightAnim, m_highlightPicture);
}

void CKeyPanel::HideHighlight() {
    AnimShowImage(m_highlightAnim, kNoImage);
}

void CKeyPanel::FlashKey(std::int16_t key, std::int16_t ticks) {
    // There is no early exit: keys sharing an id flash one after another, where ShowHighlight
    // lights just the first. ticks must not be negative, as the cast would make it a huge wait.
    for (const KeyRect& k : m_keys) {
        if (k.id != key) {
            continue;
        }
        ShowHighlightIn(StageRect(k));
        WaitTicks(static_cast<std::uint32_t>(ticks));
        HideHighlight();
    }
}

std::int16_t CKeyPanel::HandleClick(CZebAnim* anim, std::int16_t image) {
    (void)image;
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetLastClickPos(&x, &y);
    // m_panelAnim is null while hidden; the null test keeps a click without an animation from
    // matching it.
    if (anim == nullptr || anim != m_panelAnim) {
        return 0;
    }
    FlushInput(kMouseButtonMessages);
    const std::int16_t key = KeyAt(x, y);
    if (key == 0) {
        return 0;
    }
    const std::int16_t clickChannel = PlaySoundId(kKeyClickSound);
    if (m_clickMode == kFlashThenAct) {
        FlashKey(key, kKeyFlashTicks);
        OnKey(key);
    } else if (TrackPress(key)) {
        // The close key keeps its highlight up through OnKey; for other keys it is taken away
        // first.
        if (key != m_closeKey) {
            HideHighlight();
            Redraw();
        }
        // OnKey may hide the panel, whose close callback may delete it: nothing of the panel
        // is touched after it.
        OnKey(key);
    }
    WaitForClickSound(clickChannel);
    return 1;
}

bool CKeyPanel::TrackPress(std::int16_t key) {
    const std::uint32_t pressed = GetTicks();
    ShowHighlight(key);
    Redraw();
    bool onKey = true;
    std::int16_t x = 0;
    std::int16_t y = 0;
    while (IsMouseDown() != 0) {
        // One pass of the pump, so the screen and the input go on while the button is held;
        // then where the pointer is now, also when the button has just been let go.
        WaitTicks(0);
        GetMousePos(&x, &y);
        const bool inside = KeyAt(x, y) == key;
        if (onKey && !inside) {
            WaitTicks(5);
            HideHighlight();
            Redraw();
        } else if (!onKey && inside) {
            ShowHighlight(key);
            Redraw();
        }
        // The last reading becomes the result, so moves during the minimum wait below do not
        // count. If the button was already up on entry, the press counts as made on the key.
        onKey = inside;
    }
    while (TicksSince(pressed, GetTicks()) <= kShortestPressTicks) {
        WaitTicks(0);
    }
    return onKey;
}

std::int16_t CKeyPanel::ForwardClick(CZebAnim* anim, std::int16_t image) {
    return gCurrent != nullptr ? gCurrent->HandleClick(anim, image) : 0;
}

std::int16_t CKeyPanel::ForwardKey(std::int32_t virtualKey) {
    if (gCurrent != nullptr) {
        gCurrent->OnKeyboard(virtualKey);
    }
    // Answers 1 even with no current panel, while ForwardClick then answers 0.
    return 1;
}

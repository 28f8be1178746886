// CKeyPanel: a picture of a keypad that pops up over an activity's screen and takes over the
// module's clicks and keys while it is shown. Keys are rectangles on the panel picture; a
// highlight picture shown clipped to a key makes it look pressed. Subclasses say what a key
// does (OnKey) and may hook the keyboard (OnKeyboard).
//
// Positions are game coordinates. One key panel is current at a time (the last constructed);
// the callbacks it installs in the module's record reach it through that.
#pragma once

#include "media/point16.h"
#include "kit/calculator_keys.h"
#include "kit/dyn_array.h"
#include "kit/module_overlay.h"

#include <cstdint>
#include <span>

class CZebAnim;
struct ModuleProcs;

// A key on its panel: id and edges in panel coordinates (right and bottom outside the key).
struct KeyRect {
    std::int16_t id;
    std::int16_t left;
    std::int16_t top;
    std::int16_t right;
    std::int16_t bottom;

    bool Contains(std::int16_t x, std::int16_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

// Sounds of every key panel.
inline constexpr std::int16_t kKeyClickSound = 850;
// How long a key flashes when it is chosen without the mouse (or pressed in flash mode).
inline constexpr std::int16_t kKeyFlashTicks = 6;

class CKeyPanel {
public:
    using CloseCallback = void (*)(std::int32_t);

    // How a mouse press on a key is answered.
    enum ClickMode : std::int16_t {
        kFlashThenAct = 0,
        kTrackPress = 1,
    };

    // Copies the key table; the panel is not shown. record is the module's callback record whose
    // click and key callbacks the panel takes over while shown.
    CKeyPanel(std::span<const PanelKey> keys, std::int16_t closeKey, std::int16_t panelPicture,
              std::int16_t highlightPicture, std::int16_t highlightDx, std::int16_t highlightDy,
              ModuleProcs* record);
    // Takes the panel away when shown, without calling the close callback.
    virtual ~CKeyPanel();
    CKeyPanel(const CKeyPanel&) = delete;
    CKeyPanel& operator=(const CKeyPanel&) = delete;

    // Shows the panel at (x, y) with clicks limited to it and the adult-options and quit
    // shortcuts off, and takes over the module's click and key callbacks. Nothing happens when
    // the panel is shown already, another panel or popup is open, or the pictures cannot be
    // shown.
    virtual void Show(std::int16_t x, std::int16_t y, CloseCallback onClose);
    // What a key does, whether pressed with the mouse, flashed from the keyboard or chosen by
    // switch scanning.
    virtual void OnKey(std::int16_t key) = 0;
    virtual bool IsShown() const { return m_shown; }
    // Shows each rectangle of the key pressed for ticks, then plain again.
    virtual void FlashKey(std::int16_t key, std::int16_t ticks);
    // A click on an animation: answers 1 when it hit a key of this panel, else 0 (so the click
    // goes on to other handlers).
    virtual std::int16_t HandleClick(CZebAnim* anim, std::int16_t image);
    // A key press from the keyboard (virtual-key code); nothing in the base.
    virtual void OnKeyboard(std::int32_t virtualKey) { (void)virtualKey; }
    // Takes the panel away, puts the module's callbacks and the shortcuts back as they were and
    // calls the close callback with 0. Nothing when not shown.
    virtual void Hide();
    // Puts the module's click and key callbacks back.
    virtual void RestoreHandlers();
    // Disposes of the panel's animations.
    virtual void FreeSprites();
    // Whether anim belongs to the panel beyond its picture and highlight; none in the base.
    virtual bool IsOwnAnim(CZebAnim* anim) const {
        (void)anim;
        return false;
    }

    void SetClickMode(ClickMode mode) { m_clickMode = mode; }
    ClickMode GetClickMode() const { return m_clickMode; }
    CZebAnim* PanelAnim() const { return m_panelAnim; }
    Point16 Position() const { return m_position; }
    std::span<const KeyRect> Keys() const { return {m_keys.begin(), m_keys.end()}; }
    // The key's rectangle in game coordinates; false when the panel has no such key.
    bool KeyStageRect(std::int16_t key, Rect16* rect) const;

    // The current key panel, null when none.
    static CKeyPanel* Current();

protected:
    // The steps of showing that subclasses with their own Show share: places the panel, makes
    // its picture and highlight animations and takes over the module's callbacks. False, with
    // nothing changed, when any of it fails or another overlay is open.
    bool ShowAnims(std::int16_t x, std::int16_t y, CloseCallback onClose);
    // The key (panel coordinates) under a game point, 0 when none.
    std::int16_t KeyAt(std::int16_t x, std::int16_t y) const;
    void ShowHighlight(std::int16_t key);
    void HideHighlight();
    // The two halves of hiding: take the panel away and put back what it took over; then call
    // the close callback, which may delete the panel.
    void TakeDown();
    void NotifyClosed();

    bool m_shown{false};
    bool m_modal{false}; // clicks limited and shortcuts off while shown

private:
    // Press tracking: follows the pointer while the button is down; answers whether it was on
    // the key when let go.
    bool TrackPress(std::int16_t key);
    Rect16 StageRect(const KeyRect& key) const;
    // Shows the highlight picture clipped to a rectangle in game coordinates.
    void ShowHighlightIn(const Rect16& clip);
    // Takes the panel away on leaving the module.
    void HideOnModuleExit();

    static std::int16_t ForwardClick(CZebAnim* anim, std::int16_t image);
    static std::int16_t ForwardKey(std::int32_t virtualKey);

    Point16 m_position{0, 0};
    CloseCallback m_onClose{nullptr};
    CZebAnim* m_panelAnim{nullptr};
    CZebAnim* m_highlightAnim{nullptr};
    Point16 m_highlightOffset;
    std::int16_t m_panelPicture;
    std::int16_t m_highlightPicture;
    ModuleProcs* m_record;
    CModuleOverlay m_overlay;
    CDynArray<KeyRect> m_keys;
    ClickMode m_clickMode{kTrackPress};
    std::int16_t m_closeKey;
};

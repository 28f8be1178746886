// Switch scanning: a highlight picture moves from target to target at a fixed interval and a
// switch press acts on the highlighted target as if it had been clicked.
#pragma once

#include "media/rect_list.h"
#include "media/slot_list.h"

#include <array>
#include <cstdint>
#include <memory>

class CPrefs;
class CSprite;
class CDibG;
class CZebAnim;

// What the highlight can stand on. Every target has an enabled flag and a clear-first flag
// (1 = take the highlight off the screen before acting).
class CScanTarget {
public:
    virtual ~CScanTarget() = default;

    // Whether the scan may stop on the target. Base: the enabled flag.
    virtual std::int32_t IsEnabled() const { return m_enabled; }
    // Stage point the highlight goes to.
    virtual POINT GetPoint() const = 0;
    // Acts like a click. May delete the target (a callback may rebuild the scanning list), so
    // nothing touches the target after it.
    virtual void Activate() = 0;
    virtual std::int32_t GetKind() const = 0;

    std::int32_t m_enabled{1};
    std::int32_t m_clearFirst{0};
};

// A fixed stage point; selecting it calls the module's ScanPoint(3).
class CScanPointTarget : public CScanTarget {
public:
    explicit CScanPointTarget(POINT point) : m_point(point) {}
    POINT GetPoint() const override { return m_point; }
    void Activate() override;
    std::int32_t GetKind() const override { return 2; }

    POINT m_point;
};

// An animation object; selecting it calls the module's AnimClick. Skipped while the object
// shows no picture.
class CScanObjectTarget : public CScanTarget {
public:
    CScanObjectTarget(CZebAnim* anim, std::int32_t dx, std::int32_t dy)
        : m_anim(anim), m_dx(dx), m_dy(dy) {}
    std::int32_t IsEnabled() const override;
    // The centre of the object's picture plus the offset; its position without a picture.
    POINT GetPoint() const override;
    void Activate() override;
    std::int32_t GetKind() const override { return 3; }

    CZebAnim* m_anim;
    std::int32_t m_dx;
    std::int32_t m_dy;
};

// A hot spot by its (mapped) id; selecting it acts as a click on the spot. Skipped while the spot
// does not exist.
class CScanSpotTarget : public CScanTarget {
public:
    CScanSpotTarget(std::int32_t spotId, std::int32_t dx, std::int32_t dy)
        : m_spotId(spotId), m_dx(dx), m_dy(dy) {}
    std::int32_t IsEnabled() const override;
    // The centre of the spot's rectangle plus the offset; (0, 0) when the spot is gone.
    POINT GetPoint() const override;
    void Activate() override;
    std::int32_t GetKind() const override { return 4; }

    std::int32_t m_spotId;
    std::int32_t m_dx;
    std::int32_t m_dy;
};

// The engine's scanning list: up to 100 targets in slots, scanned in the order they were added
// (a replaced target keeps its place). While on, the mouse cursor is hidden, the highlight steps
// to the next enabled target every interval, and a switch press acts on the highlighted one.
// Owns its targets.
class CScanList {
public:
    static constexpr std::int32_t kCapacity = 100;
    // Limits and step of the scan-rate keys, in milliseconds.
    static constexpr std::uint32_t kSlowestKeyInterval = 390;
    static constexpr std::uint32_t kFastestKeyInterval = 30;
    static constexpr std::uint32_t kKeyIntervalStep = 15;

    CScanList();
    ~CScanList();
    CScanList(const CScanList&) = delete;
    CScanList& operator=(const CScanList&) = delete;

    // Switches scanning on or off (nothing while a target acts): on hides the mouse cursor when
    // scanning was off and starts the scan again; off shows the cursor and takes the highlight
    // away.
    void SetOn(std::int32_t on);
    std::int32_t IsOn() const { return m_on; }
    // Takes on/off, interval (rate x 150 ms, 500 ms for rate 0, the rate keys' fastest 30 ms
    // for a negative rate) and automatic restart from the preferences, and starts the scan
    // again.
    void ApplyPrefs(const CPrefs& prefs);
    // Called by the idle pump on every pass: moves the highlight on when the interval has passed
    // since the last step (on, and input not blocked by the wait cursor).
    void Step();
    // A switch press: acts on the highlighted target, or highlights the first one when none is.
    void Select();

    // Stores a target: slot -1 takes the first free slot and puts the target last in the scan
    // order; 0..99 replaces the target of that slot in its place (a free slot is taken as -1).
    // Answers the slot, or -1 when no slot is free or the slot is out of range (the target is
    // then deleted).
    std::int32_t Add(std::unique_ptr<CScanTarget> target, std::int32_t slot);
    void RemoveAt(std::int32_t slot);
    void RemoveAll();
    // Removes every object target of that animation object (it is being deleted).
    void RemoveAnimTargets(const CZebAnim* anim);

    void SetHighlight(CSprite* picture, std::int32_t dx, std::int32_t dy);
    // Redraw hook: draws the highlight on the current target where it touches the dirty area.
    void DrawHighlight(CDibG& surface, const CRectList& dirty) const;

    // The scan-rate keys: 15 ms slower while below 390 ms, 15 ms faster while above 30 ms.
    void Slower();
    void Faster();

    CSprite* GetHighlight() const { return m_highlight; }
    // The highlighted target, null when none is.
    CScanTarget* Current() const;
    std::int32_t CurrentSlot() const { return m_current; }
    CScanTarget* GetAt(std::int32_t slot) const;
    std::uint32_t Interval() const { return m_interval; }
    std::int32_t IsSelecting() const { return m_selecting; }
    std::int32_t IsAccepting() const { return m_accepting; }
    void SetAutomaticRestart(std::int32_t automatic) { m_automaticRestart = automatic; }

private:
    // Highlights the first enabled target (or none) and times the next step; the first step
    // waits 3 s longer unless the interval is 2 s or more.
    void Restart();
    // Moves the highlight to the next enabled target, from the start after the last.
    void Advance();
    // The first enabled target's slot at or after slot (in scan order), -1 when none.
    std::int32_t FirstEnabledFrom(std::int32_t slot) const;
    // The highlight picture's rectangle on the current target; empty when none shows.
    RECT HighlightArea() const;
    // Marks the highlight area dirty, and the area marked last time: a target whose hot spot
    // has gone no longer knows where the highlight stands.
    void InvalidateHighlight();
    // Frees a slot and deletes its target.
    void Free(std::int32_t slot);

    // The scan order: the slot list's chain from oldest to newest (Last, then Prev). The slot
    // list only links the slots; the targets live here, by slot.
    CSlotList m_slots;
    std::array<std::unique_ptr<CScanTarget>, kCapacity> m_targets;
    std::int32_t m_on{0};
    std::int32_t m_selecting{0};
    std::int32_t m_current{-1};
    std::uint32_t m_interval{15};
    std::uint32_t m_lastStep{0};
    CSprite* m_highlight{nullptr};
    std::int32_t m_dx{0};
    std::int32_t m_dy{0};
    std::int32_t m_automaticRestart{1};
    std::int32_t m_accepting{0};
    RECT m_markedArea{};
};

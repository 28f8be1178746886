#pragma once

#include <cstdint>

class CPrefs;
class CSprite;
class CStageDib;
class CRectList;

// Switch scanning: a highlight picture moves from target to target at a fixed interval and a
// switch press acts on the highlighted target as if it had been clicked.
//
// Stand-in: targets are not kept yet; scanning stays off unless switched on, and stepping and
// selecting do nothing.
class CScanList {
public:
    void SetOn(std::int32_t on) { m_on = on; }
    std::int32_t IsOn() const { return m_on; }
    // Takes on/off, interval and automatic restart from the preferences.
    void ApplyPrefs(const CPrefs& prefs);
    // Called by the idle pump on every pass while scanning is on; now in ticks.
    void Step(std::uint32_t now);
    // A switch press.
    void Select();
    // Picture and offset of the highlight; null = none.
    void SetHighlight(CSprite* picture, std::int32_t dx, std::int32_t dy);
    // Removes every target.
    void RemoveAll();
    // Redraw hook: draws the highlight where it touches the dirty area.
    void DrawHighlight(CStageDib& surface, const CRectList& dirty) const;

    CSprite* GetHighlight() const { return m_highlight; }

private:
    std::int32_t m_on{0};
    CSprite* m_highlight{nullptr};
    std::int32_t m_dx{0};
    std::int32_t m_dy{0};
};

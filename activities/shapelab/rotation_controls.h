// Turning the lab's solid: by dragging on the 3-D view, and with six arrow buttons beside it that
// turn it in 4-degree steps for as long as they are held, with a click sound (three at the press,
// then at most one every 75 ticks). The arrows can also blink, for the painting screen's tour.
//
// Every turn acts about the view's own axes (the rows of the view rotation), so an arrow always
// turns the solid the same way on the screen, whatever its orientation.
#pragma once

#include "activities/shapelab/vec_math.h"

#include <array>
#include <cstdint>

class CZebAnim;
class CSolidRenderer;

// Replaces the rotation by rotation x (turn by `degrees` about normalized row `row`), and
// updates the view.
void RotateAboutViewAxis(ViewTransform& view, int row, float degrees);
// A drag of (dx, dy) stage pixels since the last call: dx / 2 degrees about the view's vertical
// axis (row 1) and dy / 2 degrees about its horizontal axis (row 0), both rows taken before the
// turn; the rotation becomes rotation x (Rx x Ry). The caller marks the renderer dirty.
void RotateByDrag(ViewTransform& view, std::int32_t dx, std::int32_t dy);

// What the arrows need of the running program besides their anims: the clock and the click.
class RotationArrowsHost {
public:
    virtual ~RotationArrowsHost() = default;
    // The tick count (1/60 s).
    virtual std::uint32_t Ticks() = 0;
    // Runs the idle pump for `ticks` ticks.
    virtual void WaitTicks(std::uint32_t ticks) = 0;
    // Plays the click on `channel` (0: any free one); gives the channel it took.
    virtual std::int16_t PlayClick(std::int16_t channel) = 0;
    virtual void StopAllSounds() = 0;
    // Drops the key and mouse input queued meanwhile.
    virtual void FlushInput() = 0;
};

// The host over the engine's calls, clicking with the lab's sound 515.
RotationArrowsHost& EngineRotationArrowsHost();

// Owned by the screen that shows the arrows, and destroyed (or freed) before the module is
// left, while its anims still exist.
class RotationArrows {
public:
    // The arrows' normal pictures, in their blinking order; the pressed picture is the next id.
    static constexpr std::array<std::int16_t, 6> kPictures = {86, 92, 88, 90, 313, 315};
    static constexpr std::int16_t kClickSound = 515;
    static constexpr std::uint32_t kClickInterval = 75;

    RotationArrows(ViewTransform& view, RotationArrowsHost& host) : m_view(view), m_host(host) {}
    ~RotationArrows() { Free(); }
    RotationArrows(const RotationArrows&) = delete;
    RotationArrows& operator=(const RotationArrows&) = delete;

    // The renderer to mark dirty when a step turns the solid; null for none.
    void SetRenderer(CSolidRenderer* renderer) { m_renderer = renderer; }

    // Places the six arrows for a screen: kind 0 the painting screen, 1, 5 and 7 and 2 and 4 the
    // problem screen's layouts; any other kind keeps the rectangles of the previous layout.
    void Layout(int kind);
    // Disposes the arrows' anims.
    void Free();
    // A click on a picture: when it is an arrow's (normal or pressed), shows it pressed, clicks
    // three times, takes one step and starts a hold; gives 1. Any other picture gives 0 after
    // ending any earlier hold.
    std::int16_t Press(std::int16_t picture);
    // One more step of the held arrow, while the button stays down; nothing when none is held.
    void Held();
    // Ends a hold: stops the click, shows the arrow's normal picture; nothing when none is held.
    void Release();
    // One step of an arrow: its 4-degree turn, and a click when 75 ticks have passed since the
    // last one.
    void Step(std::int16_t picture);
    // Starts and stops the blinking of all six arrows.
    void Flash();
    void StopFlash();

    // The normal picture of the held arrow; 0 when none.
    std::int16_t HeldArrow() const { return m_held; }
    CZebAnim* Anim(int arrow) const { return m_anims[static_cast<std::size_t>(arrow)]; }
    struct Box {
        int left = 2147483647;
        int top = 2147483647;
        int right = -2147483647;
        int bottom = -2147483647;
        bool operator==(const Box&) const = default;
    };
    const Box& Rect(int arrow) const { return m_rects[static_cast<std::size_t>(arrow)]; }

private:
    // The arrow of a normal or pressed picture; -1 for none.
    static int ArrowOf(std::int16_t picture);

    ViewTransform& m_view;
    RotationArrowsHost& m_host;
    CSolidRenderer* m_renderer = nullptr;
    std::array<CZebAnim*, 6> m_anims{};
    std::array<Box, 6> m_rects{};
    std::int16_t m_held = 0;
    std::int16_t m_clickChannel = -1;
    std::uint32_t m_nextClick = 0;
};

// Dragging an animation object with the mouse inside the rectangles of up to two hot spots.
//
// The drag takes the object out of the animation list, runs its own modal mouse loop with the
// mouse captured, moves the picture over a save-under layer and shows each step straight in the
// view, calls the game back on every move, and at the release puts the object back at its depth
// or stamps its picture into the background. One drag runs at a time.
#pragma once

#include "media/rect_list.h"
#include "platform/messages.h"

#include <cstdint>
#include <memory>

class CAnimList;
class CDibG;
class CStageDib;
class CZebAnim;

// Where a dragged picture may go: the first spot's rectangle, the second's (empty when there is
// none) and a bridge joining the two when they lie apart. Right and bottom edges are grown by 1 so
// a picture's exclusive right and bottom edges can touch them.
class DragRegion {
public:
    void Set(const RECT& first, const RECT& second);
    // Whether each corner of r (left-top, right-bottom, right-top, left-bottom) lies in one of
    // the rectangles.
    bool ContainsRect(const RECT& r) const;
    // Whether p lies in one of the non-empty rectangles widened by tolerance on every side.
    bool ContainsPoint(POINT p, std::int32_t tolerance) const;
    // Moves r toward (dx, dy) one pixel at a time, x and y steps in turn; a step is kept only
    // when r is still contained. An axis stops at its first refused step or when its
    // displacement is used up.
    void ConstrainMove(RECT& r, std::int32_t dx, std::int32_t dy) const;

    const RECT& First() const { return m_rects[0]; }
    const RECT& Second() const { return m_rects[1]; }
    const RECT& Bridge() const { return m_rects[2]; }

private:
    bool Contains(POINT p) const;

    RECT m_rects[3]{};
};

// The game's move callback: the mouse in game coordinates; a non-zero answer asks for the scene
// to be brought up to date before the picture is drawn.
using DragMoveCallback = std::int16_t (*)(std::int16_t x, std::int16_t y);

// What a drag needs of the engine around it. The engine implements it for each drag it starts.
class DragHost {
public:
    virtual ~DragHost() = default;
    // The stage rectangle of the module's hot spot id (a full id); false when there is none.
    virtual bool SpotRect(std::int32_t id, RECT* rect) = 0;
    // The stage surface, the view that shows it and the view's frame window.
    virtual CStageDib& Stage() = 0;
    virtual platform::WindowHandle View() = 0;
    virtual platform::WindowHandle Frame() = 0;
    // The mouse in stage coordinates.
    virtual POINT MousePosition() = 0;
    // Composes the dirty areas into the stage without showing them, leaving them to be shown
    // by the next update; shows the dirty areas now.
    virtual void RedrawOffscreen() = 0;
    virtual void Update() = 0;
    // Runs the animations to rest and shows the dirty areas now, redraws allowed for that call.
    virtual void UpdateScene() = 0;
    // Sets whether the compositor's own redraws are held back; gives the setting before.
    virtual bool SetBusy(bool busy) = 0;
    // Copies the area of the stage to the view with the stage palette selected and realised.
    virtual void ShowStageArea(const RECT& area) = 0;
    // Stamps picture imageId into the background as a static with its hot point at game point
    // `at`.
    virtual void AddStatic(std::int32_t imageId, POINT at) = 0;
    // The application's message filter; true when it takes the message.
    virtual bool PreTranslateMessage(const platform::Message& message) = 0;
};

class CDragMgr {
public:
    CDragMgr();
    ~CDragMgr();
    CDragMgr(const CDragMgr&) = delete;
    CDragMgr& operator=(const CDragMgr&) = delete;

    // 0 when no drag runs, 1 while an animation object is dragged.
    std::int32_t GetKind() const { return m_kind; }
    // Whether the game's move callback is running now.
    bool InMoveCallback() const { return m_inMoveCallback; }

    // Drags object inside the rectangles of hot spots first and second (full ids; a second id
    // that is a multiple of 1000 names none) until the button is released or the window goes.
    // A drag whose object is null, whose first spot is missing or while another drag runs is
    // refused and leaves the object where it is. Answers 0.
    std::int32_t StartDrag(DragHost& host, CZebAnim* object, std::int32_t first,
                           std::int32_t second, std::int32_t limit, DragMoveCallback callback);
    // The compositor's hook while dragging: where the picture meets the dirty areas, refreshes
    // the save-under layer from the freshly composed stage and draws the picture over it.
    void DrawLayer(CStageDib& stage, const CRectList& dirty);

private:
    enum class Ending { Dropped, Abandoned };

    std::int32_t Track(DragHost& host, const RECT& first, std::int32_t second,
                       DragMoveCallback callback);
    void Move(DragHost& host, POINT mouse, DragMoveCallback callback);
    std::int32_t Drop(DragHost& host, POINT release, const RECT& first);
    // The drag ended without a drop: the object goes back to its place and depth.
    void Abandon(DragHost& host);
    // Puts the object back into the list just after the one that preceded it.
    CZebAnim* Reinsert(CAnimList& anims);
    POINT PictureTopLeft() const { return POINT{m_picture.left, m_picture.top}; }

    std::int32_t m_kind{0};
    POINT m_mouse{};
    POINT m_grab{};
    POINT m_start{};
    RECT m_picture{};
    std::unique_ptr<CZebAnim> m_object;
    // The stage pixels under the picture, made for each drag at the picture's size.
    std::unique_ptr<CDibG> m_layer;
    CZebAnim* m_before{nullptr};
    bool m_hadBefore{false};
    bool m_priorBusy{false};
    bool m_inMoveCallback{false};
    DragRegion m_region;
};

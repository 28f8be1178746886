/*
 * Runs a mouse drag of one animation object as a modal message loop. The object is unlinked from
 * the animation list and owned here until the drop or an abandoned drag hands it back. While it
 * moves, a save-under layer holds the stage pixels beneath the picture: each move restores them,
 * saves those at the new place and draws the picture on top. The compositor's hook keeps that
 * layer current when the stage is recomposed in between, and m_kind tells it whether there is a
 * picture to draw.
 */
#include "media/drag_mgr.h"

#include "media/anim.h"
#include "media/dib.h"
#include "media/image_numbers.h"
#include "media/media_host.h"
#include "media/sprite.h"
#include "media/stage_dib.h"
#include "platform/window.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

RECT Offset(const RECT& r, std::int32_t dx, std::int32_t dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Grows the exclusive right and bottom edges by 1 so that a picture's edges can touch them.
RECT GrownByOne(const RECT& r) {
    return RECT{r.left, r.top, r.right + 1, r.bottom + 1};
}

// The middle two of four values, in order.
std::pair<std::int32_t, std::int32_t> MiddleTwo(std::array<std::int32_t, 4> values) {
    std::sort(values.begin(), values.end());
    return {values[1], values[2]};
}

std::int32_t Sign(std::int32_t v) {
    return (v > 0) - (v < 0);
}

// Moves r one pixel along (sx, sy) when the region still holds it there; whether it moved.
bool StepIn(const DragRegion& region, RECT& r, std::int32_t sx, std::int32_t sy) {
    const RECT moved = Offset(r, sx, sy);
    if (!region.ContainsRect(moved)) {
        return false;
    }
    r = moved;
    return true;
}

} // namespace

// ---- DragRegion ----

void DragRegion::Set(const RECT& first, const RECT& second) {
    RECT bridge{};
    if (!first.isEmpty() && !second.isEmpty() && IntersectRect(first, second).isEmpty()) {
        // For spans that lie apart the middle two values are the gap: 0..10 and 30..40 give
        // 10..30. For overlapping spans they are the overlap: 0..20 and 10..40 give 10..20.
        const auto [left, right] = MiddleTwo({first.left, first.right, second.left, second.right});
        const auto [top, bottom] = MiddleTwo({first.top, first.bottom, second.top, second.bottom});
        bridge = RECT{left, top, right, bottom};
    }
    m_rects[0] = GrownByOne(first);
    // Empty rectangles are not grown, because adding 1 to an all-zero one would make a 1 x 1 area
    // that accepts the point 0,0.
    m_rects[1] = second.isEmpty() ? second : GrownByOne(second);
    m_rects[2] = bridge.isEmpty() ? bridge : GrownByOne(bridge);
}

bool DragRegion::Contains(POINT p) const {
    return std::any_of(std::begin(m_rects), std::end(m_rects),
                       [p](const RECT& r) { return r.contains(p); });
}

bool DragRegion::ContainsRect(const RECT& r) const {
    // Corners may lie in different rectangles, which lets a picture straddle a spot and the
    // bridge. Only corners are tested, not the area between them.
    return Contains(POINT{r.left, r.top}) && Contains(POINT{r.right, r.bottom}) &&
           Contains(POINT{r.right, r.top}) && Contains(POINT{r.left, r.bottom});
}

bool DragRegion::ContainsPoint(POINT p, std::int32_t tolerance) const {
    return std::any_of(std::begin(m_rects), std::end(m_rects), [&](const RECT& r) {
        return !r.isEmpty() && RECT{r.left - tolerance, r.top - tolerance, r.right + tolerance,
                                    r.bottom + tolerance}
                                   .contains(p);
    });
}

void DragRegion::ConstrainMove(RECT& r, std::int32_t dx, std::int32_t dy) const {
    std::int32_t leftX = std::abs(dx);
    std::int32_t leftY = std::abs(dy);
    // A refused axis drops to 0 and is not tried again, while the other runs on, so the picture
    // slides along an edge. With dx 5 and room for 3, x moves 3 and y still uses its full
    // distance.
    while (leftX > 0 || leftY > 0) {
        if (leftX > 0) {
            leftX = StepIn(*this, r, Sign(dx), 0) ? leftX - 1 : 0;
        }
        if (leftY > 0) {
            leftY = StepIn(*this, r, 0, Sign(dy)) ? leftY - 1 : 0;
        }
    }
}

// ---- CDragMgr ----

CDragMgr::CDragMgr() : m_layer(std::make_unique<CDibG>()) {}

CDragMgr::~CDragMgr() = default;

std::int32_t CDragMgr::StartDrag(DragHost& host, CZebAnim* object, std::int32_t first,
                                 std::int32_t second, std::int32_t, DragMoveCallback callback) {
    CAnimList* anims = Host().Animations();
    RECT firstRect{};
    // All checks come before the first state change, so a refused drag leaves both the list and
    // this manager as they were.
    if (m_kind != 0 || object == nullptr || anims == nullptr || !anims->Contains(object) ||
        object->GetSprite() == nullptr || object->PictureRect().isEmpty() ||
        !host.SpotRect(first, &firstRect)) {
        return 0;
    }
    const std::vector<CZebAnim*> objects = anims->Objects();
    const auto at = std::find(objects.begin(), objects.end(), object);
    // The neighbour is noted before Unlink, since the object's depth can't be found once it has
    // left the list.
    m_hadBefore = at != objects.begin();
    m_before = m_hadBefore ? *(at - 1) : nullptr;

    m_kind = 1;
    m_object = anims->Unlink(object);
    m_picture = object->PictureRect();
    m_start = PictureTopLeft();
    return Track(host, firstRect, second, callback);
}

std::int32_t CDragMgr::Track(DragHost& host, const RECT& first, std::int32_t second,
                             DragMoveCallback callback) {
    const platform::WindowHandle view = host.View();
    const platform::WindowHandle frame = host.Frame();
    platform::SetCapture(view);
    m_mouse = host.MousePosition();
    // The grab offset stays fixed for the whole drag and ties the picture's corner to the mouse.
    m_grab = POINT{m_mouse.x - m_picture.left, m_mouse.y - m_picture.top};

    RECT secondRect{};
    if (second % kIdSplit != 0) {
        host.SpotRect(second, &secondRect);
    }
    m_region.Set(first, secondRect);

    // The stage without the object; the screen still shows it.
    m_kind = 0;
    // DrawLayer returns at once while m_kind is 0, so this redraw leaves plain background under
    // the picture for the layer to save.
    Host().MarkDirty(m_picture);
    host.RedrawOffscreen();
    m_kind = 1;

    CStageDib& stage = host.Stage();
    // Create has no effect on an existing surface, so the layer must be freed after each drag to
    // take the next picture's size.
    m_layer->Create(m_picture.width(), m_picture.height(), stage.GetPalette());
    m_layer->CopyRectFrom(stage, PictureTopLeft(), POINT{0, 0}, m_picture.width(),
                         m_picture.height());
    m_priorBusy = host.SetBusy(true);
    // The stage now lacks the picture; this posted move makes the loop draw it without waiting for
    // the mouse to move.
    platform::PostMessage(view, platform::WM_MOUSEMOVE, 0,
                          platform::MakePointParam(m_mouse.x, m_mouse.y));

    std::int32_t result = 0;
    for (;;) {
        platform::Message message;
        if (!platform::GetMessage(message, platform::kNoWindow, 0, 0)) {
            // The quit request stays for the program's own run loop.
            Abandon(host);
            platform::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        const POINT at{platform::PointParamX(message.lParam), platform::PointParamY(message.lParam)};
        if (message.message == platform::WM_MOUSEMOVE) {
            Move(host, at, callback);
        } else if (message.message == platform::WM_LBUTTONDOWN ||
                   message.message == platform::WM_LBUTTONDBLCLK) {
            // Swallowed: the button is already down.
        } else if (message.message == platform::WM_LBUTTONUP) {
            platform::ReleaseCapture();
            // Drop returns the object to the list or stamps it before Update runs, so the update
            // composes the final scene. The picture stays where the last move put it.
            result = Drop(host, at, first);
            Host().MarkDirty(m_picture);
            host.Update();
            break;
        } else if (platform::IsWindowEnding(message, view, frame)) {
            // Put everything back first, then let the window go as it asked.
            Abandon(host);
            platform::DispatchMessage(message);
            break;
        } else if (!host.PreTranslateMessage(message)) {
            platform::TranslateMessage(message);
            platform::DispatchMessage(message);
        }
    }

    m_layer->Free();
    // Normally empty by now; it still owns the object if Abandon found no animation list, and
    // destroys it here.
    m_object.reset();
    m_before = nullptr;
    m_picture = RECT{};
    m_grab = POINT{};
    m_mouse = POINT{};
    return result;
}

void CDragMgr::Move(DragHost& host, POINT mouse, DragMoveCallback callback) {
    RECT moved = m_picture;
    // The distance is measured from the picture's real place, so after being held at an edge it
    // catches up with the mouse. With left 100, grab 10 and mouse 125, dx is 15.
    m_region.ConstrainMove(moved, mouse.x - m_grab.x - moved.left, mouse.y - m_grab.y - moved.top);
    m_mouse = mouse;
    const RECT old = m_picture;
    CStageDib& stage = host.Stage();
    // Restoring must come before saving: where the old and new places overlap, the layer would
    // otherwise pick up the picture itself.
    stage.CopyRectFrom(*m_layer, POINT{0, 0}, POINT{old.left, old.top}, old.width(), old.height());
    m_layer->CopyRectFrom(stage, POINT{moved.left, moved.top}, POINT{0, 0}, moved.width(),
                         moved.height());
    // Set before the callback, so that a DrawLayer call during UpdateScene works at the new place.
    m_picture = moved;
    if (callback != nullptr) {
        const POINT origin = Host().StageOrigin();
        m_inMoveCallback = true;
        const std::int16_t answer = callback(static_cast<std::int16_t>(mouse.x - origin.x),
                                             static_cast<std::int16_t>(mouse.y - origin.y));
        m_inMoveCallback = false;
        if (answer != 0) {
            host.UpdateScene();
        }
    }
    const POINT topLeft = PictureTopLeft();
    stage.DrawSprite(m_object->GetSprite(), &topLeft, false);
    // The union covers both the erased and the new place, so one copy to the view shows the whole
    // step.
    host.ShowStageArea(UnionRect(old, moved));
}

std::int32_t CDragMgr::Drop(DragHost& host, POINT, const RECT& first) {
    host.SetBusy(m_priorBusy);
    m_kind = 0;
    CAnimList& anims = *Host().Animations();
    CSprite* sprite = m_object->GetSprite();
    const POINT hot{sprite->HotX(), sprite->HotY()};
    // The mouse point at the start of the drag: start 50,60 with grab 5,8 gives 55,68. It decides
    // whether the object returns to the list or becomes a static.
    const POINT pressed{m_start.x + m_grab.x, m_start.y + m_grab.y};
    if (first.contains(pressed)) {
        m_object->SetPosition(POINT{m_picture.left + hot.x, m_picture.top + hot.y});
        Reinsert(anims);
        return 0;
    }
    // A static puts its picture's hot point at its point: the picture lands where it was
    // dropped.
    const POINT origin = Host().StageOrigin();
    host.AddStatic(m_object->GetImageId(),
                   POINT{m_picture.left - origin.x + hot.x, m_picture.top - origin.y + hot.y});
    // Reinserted first so that the list deletes an object it owns; the returned pointer is needed
    // because m_object is empty after the move.
    anims.Delete(Reinsert(anims));
    return 0;
}

void CDragMgr::Abandon(DragHost& host) {
    platform::ReleaseCapture();
    CStageDib& stage = host.Stage();
    // Must precede the change to m_picture, which still says where the saved pixels belong.
    stage.CopyRectFrom(*m_layer, POINT{0, 0}, PictureTopLeft(), m_picture.width(),
                       m_picture.height());
    const RECT last = m_picture;
    m_picture = Offset(m_picture, m_start.x - m_picture.left, m_start.y - m_picture.top);
    CSprite* sprite = m_object->GetSprite();
    m_object->SetPosition(POINT{m_start.x + sprite->HotX(), m_start.y + sprite->HotY()});
    m_kind = 0;
    // The list may be gone when a window is ending, so it is checked here, unlike in Drop.
    if (CAnimList* anims = Host().Animations()) {
        Reinsert(*anims);
    }
    host.SetBusy(m_priorBusy);
    Host().MarkDirty(last);
    Host().MarkDirty(m_picture);
    host.Update();
}

CZebAnim* CDragMgr::Reinsert(CAnimList& anims) {
    CZebAnim* object = m_object.get();
    CZebAnim* next = nullptr;
    // The place is looked up afresh, as the list can change during the drag. Dragging B out of A,
    // B, C puts it back before whatever now follows A. If A has left the list, next stays null.
    if (!m_hadBefore) {
        const std::vector<CZebAnim*> objects = anims.Objects();
        next = objects.empty() ? nullptr : objects.front();
    } else if (anims.Contains(m_before)) {
        const std::vector<CZebAnim*> objects = anims.Objects();
        const auto at = std::find(objects.begin(), objects.end(), m_before);
        next = at + 1 != objects.end() ? *(at + 1) : nullptr;
    }
    anims.InsertBefore(next, std::move(m_object));
    return object;
}

void CDragMgr::DrawLayer(CStageDib& stage, const CRectList& dirty) {
    if (m_kind == 0 || m_object == nullptr) {
        return;
    }
    const POINT topLeft = PictureTopLeft();
    for (const RECT& r : dirty.Rects()) {
        // Only the dirty part is saved again: elsewhere the stage still shows the picture, and
        // copying that would spoil the layer. For the same reason the copy comes before the
        // drawing.
        const RECT part = IntersectRect(r, m_picture);
        if (part.isEmpty()) {
            continue;
        }
        m_layer->CopyRectFrom(stage, POINT{part.left, part.top},
                             POINT{part.left - topLeft.x, part.top - topLeft.y}, part.width(),
                             part.height());
        stage.DrawSpriteClipped(m_object->GetSprite(), &topLeft, &part, false);
    }
}

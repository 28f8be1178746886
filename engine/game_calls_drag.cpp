/*
 * Runs the drag of an animation by lending the engine to the drag manager. AnimDrag builds a host
 * on the stack and passes it to StartDrag, and the manager reaches spots, surfaces, mouse,
 * redrawing and message filtering through the DragHost calls. The host holds only a reference to
 * the engine and is gone when AnimDrag returns, so it must not be kept beyond the drag.
 */
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/spot_list.h"
#include "media/anim.h"
#include "media/compositor.h"
#include "media/drag_mgr.h"
#include "media/rect_list.h"
#include "media/stage_dib.h"
#include "platform/display_context.h"
#include "platform/display_window.h"
#include "platform/window.h"

#include <memory>
#include <vector>

namespace {

// The engine's side of a drag.
class EngineDragHost final : public DragHost {
public:
    explicit EngineDragHost(CZebEngine& engine) : m_engine(engine) {}

    // With no spot list or an unknown id the answer is false and rect keeps its old value.
    bool SpotRect(std::int32_t id, RECT* rect) override {
        const CSpot* spot = m_engine.Spots() ? m_engine.Spots()->Find(id) : nullptr;
        if (spot == nullptr) {
            return false;
        }
        *rect = spot->Rect();
        return true;
    }
    CStageDib& Stage() override { return *m_engine.StageSurface(); }
    platform::WindowHandle View() override { return m_engine.StageView(); }
    platform::WindowHandle Frame() override { return platform::GetParent(m_engine.StageView()); }
    POINT MousePosition() override {
        return platform::ScreenToClient(m_engine.StageView(), platform::GetCursorPos());
    }
    void RedrawOffscreen() override {
        // What was waiting to be shown stays waiting: the screen shows it at the next update,
        // not only once something else marks it again.
        CRectList* dirty = m_engine.DirtyList();
        // A copy, because the rectangles are needed after RedrawOffscreen, which may change the
        // list they came from.
        const std::vector<RECT> waiting =
            dirty ? std::vector<RECT>(dirty->Rects().begin(), dirty->Rects().end())
                  : std::vector<RECT>{};
        m_engine.RedrawOffscreen();
        for (const RECT& area : waiting) {
            m_engine.Invalidate(&area);
        }
    }
    void Update() override {
        // Once the engine has stopped pumping, the drag no longer asks it to update.
        if (m_engine.IsPumping()) {
            m_engine.Update(0);
        }
    }
    void UpdateScene() override {
        // The hold on redraws is lifted so the changes can reach the screen, then put back as it
        // was, whether it was on or off before.
        const bool busy = SetBusy(false);
        UpdateStage(0);
        SetBusy(busy);
    }
    bool SetBusy(bool busy) override { return m_engine.HoldRedraws(busy); }
    void ShowStageArea(const RECT& area) override {
        const platform::WindowHandle view = m_engine.StageView();
        std::unique_ptr<platform::DeviceContext> dc = view ? platform::GetDC(view) : nullptr;
        if (dc == nullptr) {
            return;
        }
        // Clipping to the stage keeps the copy inside the surface; an area wholly outside it
        // copies nothing.
        const RECT shown = IntersectRect(area, m_engine.StageRect());
        // Declared after dc, so it is destroyed first, while the device context still exists.
        const SelectedStagePalette palette(*dc, m_engine.StagePalette());
        if (!shown.isEmpty()) {
            m_engine.StageSurface()->BlitRectToDC(*dc, shown, shown, 0);
        }
    }
    void AddStatic(std::int32_t imageId, POINT at) override {
        m_engine.AddStatic(static_cast<std::int16_t>(imageId), static_cast<std::int16_t>(at.x),
                           static_cast<std::int16_t>(at.y), 1);
    }
    bool PreTranslateMessage(const platform::Message& message) override {
        return m_engine.FilterMessage(message);
    }

private:
    CZebEngine& m_engine;
};

} // namespace

std::int16_t AnimDrag(CZebAnim* anim, std::int16_t firstSpot, std::int16_t secondSpot,
                      std::int16_t limit, DragMoveCallback callback) {
    CZebEngine& engine = *theEngine;
    // The two spot ids are mapped as resource ids below; limit and callback go through unchanged.
    EngineDragHost host(engine);
    return static_cast<std::int16_t>(engine.DragManager()->StartDrag(
        host, anim, engine.MapResId(firstSpot), engine.MapResId(secondSpot), limit, callback));
}

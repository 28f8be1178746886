// The redraw: dirty rectangles of the stage composed from the background and the moving layers
// and shown in the view, at once or through a screen transition. The operations themselves are
// members of CZebEngine (Invalidate, Update, RedrawOffscreen, Redraw, Transition), defined in
// compositor.cpp.
#pragma once

#include "media/transition.h"
#include "platform/messages.h"

namespace platform {
class DeviceContext;
}
class CDibG;

// The view that shows the stage: Update and RedrawOffscreen draw into its client area. The
// view sets itself when it is made and clears it (null handle) when it goes; without a view
// they draw nothing (the dirty rectangles are still used up).
void SetStageView(platform::WindowHandle view);
platform::WindowHandle GetStageView();

// The clock transitions run on: the platform's millisecond clock by default, yielding 1 ms
// while a step is not due.
void SetTransitionClock(TransitionClock clock);

// A transition screen that draws the stage surface into a device context.
class DeviceTransitionScreen : public TransitionScreen {
public:
    DeviceTransitionScreen(platform::DeviceContext& dc, CDibG& stage) : m_dc(dc), m_stage(stage) {}
    void Show(const RECT& r) override;
    void ShowAt(const RECT& source, POINT destination) override;
    void Scroll(POINT from, POINT to, std::int32_t width, std::int32_t height) override;
    void ShowAll() override;

private:
    platform::DeviceContext& m_dc;
    CDibG& m_stage;
};

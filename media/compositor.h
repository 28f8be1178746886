// The redraw: dirty rectangles of the stage composed from the background and the moving layers
// and shown in the view, at once or through a screen transition. The operations themselves are
// members of CZebEngine (Invalidate, Update, RedrawOffscreen, Redraw, Transition), defined in
// compositor.cpp.
#pragma once

#include "media/transition.h"

#include <functional>
#include <memory>

namespace platform {
class DeviceContext;
}
class CDibG;

// Gives a device context of the view that shows the stage, or null when there is none. The
// view installs it; Update and RedrawOffscreen take their context from it.
using ViewContextProvider = std::function<std::unique_ptr<platform::DeviceContext>()>;
void SetViewContextProvider(ViewContextProvider provider);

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

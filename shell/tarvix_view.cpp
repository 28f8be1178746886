/*
 * Ties the engine to one child window: Create makes the window and passes it to the engine, and
 * Handle then turns window messages into guarded engine calls. The timer set on WM_CREATE drives
 * Idle until OnDestroy stops it. The window's handler keeps a pointer to the view, so the view has
 * to outlive its window.
 */
#include "shell/tarvix_view.h"

#include "media/transition.h"
#include "platform/display_window.h"
#include "platform/timers.h"

CTarvixView::CTarvixView(CZebEngine& engine) : m_engine(engine) {
    m_engine.SetSoundActive(true);
}

CTarvixView::~CTarvixView() {
    // The window may already be gone by now. If not, it is destroyed here, while the members its
    // handler uses still exist and before the sound is turned off.
    if (platform::IsWindow(m_window)) {
        platform::DestroyWindow(m_window);
    }
    m_engine.SetSoundActive(false);
}

void CTarvixView::GetViewSize(std::int32_t* width, std::int32_t* height) const {
    m_engine.GetScreenSize(width, height);
}

bool CTarvixView::Create(platform::WindowHandle parent, platform::Point at) {
    platform::WindowParams params;
    params.parent = parent;
    params.position = at;
    GetViewSize(&params.width, &params.height);
    params.visibility = platform::Visibility::Shown;
    params.proc = [this](const platform::Message& message) { return Handle(message); };
    m_window = platform::CreateWindow(params);
    if (!m_window) {
        // On failure the engine's stage view and the focus stay as they were.
        return false;
    }
    m_engine.SetStageView(m_window);
    platform::SetFocus(m_window);
    return true;
}

void CTarvixView::OnInitialUpdate() {
    GuardedEngineCall(m_engine, [&] { m_engine.Startup(); });
}

void CTarvixView::OnPaint() {
    platform::BeginPaint(m_window);
    std::unique_ptr<platform::DeviceContext> dc = platform::GetDC(m_window);
    // The device context stays owned by this method and is released on return, so the engine can
    // use it only during the call.
    GuardedEngineCall(m_engine, [&] { m_engine.Redraw(dc.get(), nullptr, 0, kTransitionNone); });
}

void CTarvixView::OnDestroy() {
    GuardedEngineCall(m_engine, [&] { m_engine.Shutdown(); });
    platform::KillTimer(m_window, kTimerId);
    // If another window has become the stage view meanwhile, it keeps that role; clearing without
    // this check would take the stage from it.
    if (m_engine.StageView() == m_window) {
        m_engine.SetStageView(platform::kNoWindow);
    }
}

std::int64_t CTarvixView::Handle(const platform::Message& message) {
    switch (message.message) {
    case platform::WM_CREATE:
        // The handle comes from the message because m_window is not set until CreateWindow has
        // returned.
        platform::SetTimer(message.window, kTimerId, kTimerMs);
        return 0;
    case platform::WM_PAINT:
        OnPaint();
        return 0;
    case platform::WM_TIMER:
        GuardedEngineCall(m_engine, [&] { m_engine.Idle(); });
        return platform::DefWindowProc(message);
    case platform::WM_KEYDOWN:
        GuardedEngineCall(m_engine, [&] {
            m_engine.OnKeyDown(static_cast<std::uint32_t>(message.wParam));
        });
        return 0;
    case platform::WM_LBUTTONDOWN:
    case platform::WM_LBUTTONDBLCLK: // a double click is one more click
        GuardedEngineCall(m_engine, [&] {
            m_engine.OnMouseDown(platform::Point{platform::PointParamX(message.lParam),
                                                 platform::PointParamY(message.lParam)});
        });
        return 0;
    case platform::WM_DESTROY:
        OnDestroy();
        return 0;
    case platform::WM_ERASEBKGND:
        // The stage covers the whole view.
        return 1;
    default:
        return platform::DefWindowProc(message);
    }
}

#include "shell/main_frame.h"

#include "engine/exceptions.h"
#include "media/display.h"
#include "platform/display.h"
#include "platform/display_window.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "shell/brel_app.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr const char* kMakerKey = "Software\\Vornel";
constexpr const char* kMakerIni = "VORNEL.INI";
constexpr const char* kProfilingMessage =
    "Vornel is profiling your display for optimum performance!";
// Longest value read for a display setting.
constexpr std::size_t kSettingLimit = 260;

bool IsOff(std::string_view value) {
    return value.size() == 3 && std::toupper(static_cast<unsigned char>(value[0])) == 'O' &&
           std::toupper(static_cast<unsigned char>(value[1])) == 'F' &&
           std::toupper(static_cast<unsigned char>(value[2])) == 'F';
}

// A display setting switched off in the registry, else in VORNEL.INI's section COMMON.
bool SwitchedOff(const char* name) {
    if (auto key = platform::RegistryKey::open(platform::RegRoot::LocalMachine, kMakerKey)) {
        if (auto value = key->queryString(name); value && IsOff(value->substr(0, kSettingLimit))) {
            return true;
        }
    }
    return IsOff(platform::profileString("COMMON", name, "ON", kMakerIni));
}

// Whether the arguments hold the flag (in either case), e.g. "/W".
bool ArgumentsHold(char flag) {
    const std::string line = platform::GetCommandLine();
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(flag)));
    for (std::size_t at = line.find('/'); at != std::string::npos; at = line.find('/', at + 1)) {
        if (at + 1 < line.size() && (line[at + 1] == flag || line[at + 1] == lower)) {
            return true;
        }
    }
    return false;
}

// Fills the rectangle of the window's client area black.
void FillBlack(platform::WindowHandle window, const platform::Rect& area) {
    auto dc = platform::GetDC(window);
    if (dc == nullptr || area.isEmpty()) {
        return;
    }
    platform::BitmapInfo info;
    info.header.width = 1;
    info.header.height = 1;
    const std::array<std::uint8_t, 4> black{};
    dc->StretchDIBits(area.left, area.top, area.width(), area.height(), 0, 0, 1, 1, black.data(),
                      info, platform::ColorUsage::RgbColors);
}

} // namespace

CMainFrame::CMainFrame(CZebEngine& engine) : m_engine(engine) {
    InitDisplayCaps(kProfilingMessage, !WinGAllowed(), 0);
}

CMainFrame::~CMainFrame() {
    // After a failure has ended the run loop the window is still open, and destroying it shuts
    // the engine down, which may fail again: that failure has been reported too, and must not
    // leave this destructor.
    try {
        if (platform::IsWindow(m_window)) {
            platform::DestroyWindow(m_window);
        }
    } catch (const CZebExceptionBase&) {
    }
    m_view.reset();
    UnloadWinG();
}

bool CMainFrame::WinGAllowed() {
    if (SwitchedOff("WING") || ArgumentsHold('W')) {
        return false;
    }
    const platform::SystemPalette& display = platform::TheSystemPalette();
    return display.GetDeviceCaps(platform::DeviceCap::BitsPixel) == 8 &&
           display.GetDeviceCaps(platform::DeviceCap::Planes) == 1;
}

CMainFrame::StageLayout CMainFrame::ChooseLayout() {
    return SwitchedOff("AUTORESIZE") || ArgumentsHold('R') ? StageLayout::OwnSize
                                                           : StageLayout::Scaled;
}

CMainFrame::Placement CMainFrame::Place(StageLayout layout, std::int32_t stageWidth,
                                        std::int32_t stageHeight, std::int32_t screenWidth,
                                        std::int32_t screenHeight) {
    if (layout == StageLayout::Scaled) {
        // The desktop scales the frame's client area to the screen.
        return Placement{{0, 0}, stageWidth, stageHeight};
    }
    const std::int32_t width = std::max(screenWidth, stageWidth);
    const std::int32_t height = std::max(screenHeight, stageHeight);
    return Placement{{(width - stageWidth) / 2, (height - stageHeight) / 2}, width, height};
}

bool CMainFrame::Create() {
    platform::WindowParams params;
    params.title = m_engine.GetTitle();
    params.fullScreen = true;
    params.visibility = platform::Visibility::Shown;
    params.reachable = platform::Reachable::ByTitle;
    params.proc = [this](const platform::Message& message) { return Handle(message); };
    m_window = platform::CreateWindow(params);
    if (!m_window) {
        return false;
    }
    m_view = std::make_unique<CTarvixView>(m_engine);
    if (!m_view->Create(m_window, {})) {
        return false;
    }
    ApplyLayout();
    m_view->OnInitialUpdate();
    return true;
}

void CMainFrame::ApplyLayout() {
    std::int32_t width = 0;
    std::int32_t height = 0;
    m_view->GetViewSize(&width, &height);
    const Placement place =
        Place(ChooseLayout(), width, height, platform::GetSystemMetrics(platform::SM_CXSCREEN),
              platform::GetSystemMetrics(platform::SM_CYSCREEN));
    platform::MoveWindow(m_window, {0, 0}, place.width, place.height);
    platform::MoveWindow(m_view->Window(), place.view, width, height);
    platform::InvalidateRect(m_window, nullptr, true);
}

bool CMainFrame::TranslateAccelerator(const platform::Message& message) {
    if (message.message != platform::WM_KEYDOWN ||
        (platform::GetKeyState(platform::VK_CONTROL) & 0x8000) == 0 || !m_window) {
        return false;
    }
    std::uint32_t command = 0;
    if (message.wParam == 'X') {
        command = kExitCommand;
    } else if (message.wParam == 'D') {
        command = kNothingCommand;
    } else {
        return false;
    }
    platform::SendMessage(m_window, platform::WM_COMMAND, command, 0);
    return true;
}

void CMainFrame::OnActivateApp(bool active) {
    if (active && m_engine.IsRunning()) {
        m_engine.Invalidate(nullptr);
    }
    m_engine.SetSoundActive(active);
    if (active && m_view) {
        ApplyLayout();
    }
}

void CMainFrame::OnPaint() {
    const platform::Rect area = platform::BeginPaint(m_window);
    FillBlack(m_window, area);
}

std::int64_t CMainFrame::Handle(const platform::Message& message) {
    switch (message.message) {
    case platform::WM_COMMAND:
        if ((message.wParam & 0xFFFF) == kExitCommand) {
            CBrelApp::OnExitCommand();
        }
        return 0;
    case platform::WM_ACTIVATEAPP:
        OnActivateApp(message.wParam != 0);
        return platform::DefWindowProc(message);
    case platform::WM_ERASEBKGND:
        FillBlack(m_window, platform::GetClientRect(m_window));
        return 1;
    case platform::WM_PAINT:
        OnPaint();
        return 0;
    case platform::WM_LBUTTONDOWN:
        // Outside the view: a press of the switch.
        GuardedEngineCall(m_engine, [&] { m_engine.OnSwitchPress(); });
        return 0;
    case platform::WM_DESTROY:
        platform::PostQuitMessage(0);
        return 0;
    default:
        return platform::DefWindowProc(message);
    }
}

/*
 * Owns the program's full-screen window, places the stage view in it and paints what surrounds the
 * stage. The constructor prepares the display, Create makes the window, then the view, lays both
 * out and lets the view start the engine, and Handle turns the window's messages into calls on the
 * engine and the application. Two display features can be switched off by registry, INI file or
 * argument: WinG, asked for once at construction, and the scaled layout, asked for at each
 * ApplyLayout. Destruction takes the window down first, while the view and this object can still
 * answer its messages.
 */
#include "shell/main_frame.h"

#include "engine/exceptions.h"
#include "media/display.h"
#include "platform/display.h"
#include "platform/display_window.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "shell/brel_app.h"
#include "shell/shell_pictures.h"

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

// Only the three letters themselves count, in either case; "0", "no" or "off" with a trailing
// space leave the setting on.
bool IsOff(std::string_view value) {
    return value.size() == 3 && std::toupper(static_cast<unsigned char>(value[0])) == 'O' &&
           std::toupper(static_cast<unsigned char>(value[1])) == 'F' &&
           std::toupper(static_cast<unsigned char>(value[2])) == 'F';
}

// A display setting switched off in the registry, else in VORNEL.INI's section COMMON.
bool SwitchedOff(const char* name) {
    // A registry value ends the search only when it says OFF. With ON there and OFF in the INI
    // file the setting is off; with neither present the default ON applies.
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
        // Looks at the one character after each slash, so "/w" and "/wide" both hold the flag W.
        // The flag must be passed in upper case, since only its lower-case form is derived.
        if (at + 1 < line.size() && (line[at + 1] == flag || line[at + 1] == lower)) {
            return true;
        }
    }
    return false;
}

// The frame's tile bitmap.
constexpr int kTileBitmap = 24578;
// Tiles are laid every 32 pixels, each copying at most that much of the bitmap.
constexpr std::int32_t kTileStep = 32;

// Fills the rectangle of the window's client area black.
void FillBlack(platform::WindowHandle window, const platform::Rect& area) {
    auto dc = platform::GetDC(window);
    if (dc == nullptr || area.isEmpty()) {
        return;
    }
    platform::BitmapInfo info;
    info.header.width = 1;
    info.header.height = 1;
    // One pixel of zero bytes, stretched over the whole area.
    const std::array<std::uint8_t, 4> black{};
    dc->StretchDIBits(area.left, area.top, area.width(), area.height(), 0, 0, 1, 1, black.data(),
                      info, platform::ColorUsage::RgbColors);
}

} // namespace

CMainFrame::CMainFrame(CZebEngine& engine) : m_engine(engine) {
    // Comes before there is a window. The second argument is true when WinG must not be used.
    InitDisplayCaps(kProfilingMessage, !WinGAllowed(), 0);
}

CMainFrame::~CMainFrame() {
    // After a failure has ended the run loop the window is still open, and destroying it shuts
    // the engine down, which may fail again: that failure has been reported too, and must not
    // leave this destructor.
    try {
        // After a normal close the window is already gone and there is nothing to destroy.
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
    // WinG is used only on a 256-colour display: 8 bits a pixel in a single plane.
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
    // The frame covers the screen and the stage sits in its middle: a 640 by 480 stage on a 1024
    // by 768 screen goes to (192, 144). On a screen smaller than the stage the frame takes the
    // stage's size and the offset is 0, never negative.
    const std::int32_t width = std::max(screenWidth, stageWidth);
    const std::int32_t height = std::max(screenHeight, stageHeight);
    return Placement{{(width - stageWidth) / 2, (height - stageHeight) / 2}, width, height};
}

std::optional<CMainFrame::Tile> CMainFrame::LoadTile() {
    const std::optional<ShellBitmap> bitmap = LoadShellBitmap(kTileBitmap);
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) {
        return std::nullopt;
    }
    // The fixed colours (the first and the last ten entries of the system palette) at the
    // front, black after them: the nearest is always one of the front ones.
    std::vector<int> fixedIndices;
    // Packs the fixed colours together while fixedIndices remembers where they came from. With 256
    // entries, candidates 0 to 9 are palette entries 0 to 9, and candidate 10 is entry 246.
    platform::PaletteEntries candidates{};
    for (int i = 0; i < platform::kPaletteSize; ++i) {
        if (i < platform::kStaticColoursPerEnd ||
            i >= platform::kPaletteSize - platform::kStaticColoursPerEnd) {
            candidates[fixedIndices.size()] = platform::SystemPalette::StaticColour(i);
            fixedIndices.push_back(i);
        }
    }
    Tile tile{bitmap->width, bitmap->height, {}};
    tile.indices.reserve(bitmap->colours.size());
    for (const std::uint32_t colour : bitmap->colours) {
        const int nearest = platform::NearestEntry(
            candidates, static_cast<std::uint8_t>(colour >> 16),
            static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour));
        // Turns the position among the candidates back into the system palette's index, which is
        // what DrawTiles hands to the display.
        tile.indices.push_back(
            static_cast<std::uint8_t>(fixedIndices[static_cast<std::size_t>(nearest)]));
    }
    return tile;
}

bool CMainFrame::Create() {
    platform::WindowParams params;
    params.title = m_engine.GetTitle();
    params.fullScreen = true;
    params.visibility = platform::Visibility::Shown;
    params.reachable = platform::Reachable::ByTitle;
    // The handler can be called from here on, before m_view is set, which is why OnActivateApp
    // tests it.
    params.proc = [this](const platform::Message& message) { return Handle(message); };
    m_window = platform::CreateWindow(params);
    if (!m_window) {
        return false;
    }
    m_view = std::make_unique<CTarvixView>(m_engine);
    if (!m_view->Create(m_window, {})) {
        return false;
    }
    // Needs both windows, and gives them their places before the view's first update starts its
    // work.
    ApplyLayout();
    m_view->OnInitialUpdate();
    // The tile is one of our pictures in the resource folder, which the engine's start-up finds;
    // nothing has been painted yet.
    m_tile = LoadTile();
    return true;
}

// Runs again at each activation, so a changed screen size or display setting takes effect when the
// user comes back to the program. The repaint at the end redraws the surround in its new place.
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
        // Ctrl+D sends a command that Handle ignores, but the answer is still true, so the key
        // goes no further.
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
    // Sound follows the activation both ways, while the redraw and the layout are done only on
    // coming back.
    m_engine.SetSoundActive(active);
    if (active && m_view) {
        ApplyLayout();
    }
}

void CMainFrame::OnPaint() {
    const platform::Rect area = platform::BeginPaint(m_window);
    // A screen no wider than 640 gets a black surround instead of tiles. Without a tile bitmap
    // nothing is drawn here, and the black from WM_ERASEBKGND stays.
    if (platform::GetSystemMetrics(platform::SM_CXSCREEN) <= 640) {
        FillBlack(m_window, {area.left, area.top, area.right + 2, area.bottom + 2});
    } else if (m_tile) {
        DrawTiles(area);
    }
}

void CMainFrame::DrawTiles(const platform::Rect& area) {
    auto dc = platform::GetDC(m_window);
    if (dc == nullptr) {
        return;
    }
    platform::BitmapInfo info;
    info.header.width = m_tile->width;
    info.header.height = -m_tile->height; // rows top first
    // Each colour index stands for itself, since the tile already holds system palette indices.
    for (int i = 0; i < platform::kPaletteSize; ++i) {
        info.indices[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    }
    // Rows of a DIB are padded, so the tile is copied row by row and the padding stays 0.
    const std::int32_t stride = platform::DibStride(m_tile->width);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) *
                                   static_cast<std::size_t>(m_tile->height));
    for (std::int32_t y = 0; y < m_tile->height; ++y) {
        std::copy_n(m_tile->indices.begin() + static_cast<std::ptrdiff_t>(y) * m_tile->width,
                    m_tile->width, bits.begin() + static_cast<std::ptrdiff_t>(y) * stride);
    }
    // Whole steps from the area's corners, rounded outwards (division truncating toward zero).
    const std::int32_t x0 = (area.left - (kTileStep - 1)) / kTileStep * kTileStep;
    // For an area from 40 to 100, x0 is 9 / 32 * 32 = 0 and x1 is 131 / 32 * 32 = 128, which gives
    // columns at 0, 32, 64 and 96. Tiles start at multiples of 32 in the window, not at the area's
    // corner, so a partly repainted surround joins up with the rest.
    const std::int32_t x1 = (area.right + (kTileStep - 1)) / kTileStep * kTileStep;
    const std::int32_t y0 = (area.top - (kTileStep - 1)) / kTileStep * kTileStep;
    const std::int32_t y1 = (area.bottom + (kTileStep - 1)) / kTileStep * kTileStep;
    for (std::int32_t x = x0; x < x1; x += kTileStep) {
        for (std::int32_t y = y0; y < y1; y += kTileStep) {
            const std::int32_t w = std::min(kTileStep, x1 - x);
            const std::int32_t h = std::min(kTileStep, y1 - y);
            dc->StretchDIBits(x, y, w, h, 0, 0, w, h, bits.data(), info,
                              platform::ColorUsage::PaletteIndices);
        }
    }
}

std::int64_t CMainFrame::Handle(const platform::Message& message) {
    switch (message.message) {
    case platform::WM_COMMAND:
        // The command number is in the low 16 bits; the rest of wParam is masked off.
        if ((message.wParam & 0xFFFF) == kExitCommand) {
            CBrelApp::OnExitCommand();
        }
        return 0;
    case platform::WM_ACTIVATEAPP:
        OnActivateApp(message.wParam != 0);
        return platform::DefWindowProc(message);
    case platform::WM_ERASEBKGND:
        FillBlack(m_window, platform::GetClientRect(m_window));
        // A nonzero answer says that the background has been erased.
        return 1;
    case platform::WM_PAINT:
        OnPaint();
        return 0;
    case platform::WM_LBUTTONDOWN:
        // Outside the view: a press of the switch.
        GuardedEngineCall(m_engine, [&] { m_engine.OnSwitchPress(); });
        return 0;
    case platform::WM_DESTROY:
        // Ends the run loop once the window is gone.
        platform::PostQuitMessage(0);
        return 0;
    default:
        return platform::DefWindowProc(message);
    }
}

// The main frame: the program's one top-level window, titled with the product title, covering
// the screen and holding the game view. It decides whether the display layer may use WinG,
// turns Ctrl+X into the exit command and clicks outside the view into switch presses.
//
// The screen is never switched to 640 x 480 on this host. Instead the frame shows the stage
// scaled to the screen keeping its proportions, black around it; with "AUTORESIZE" "OFF" (in
// the registry or VORNEL.INI) or "/R" among the arguments it keeps the stage at its own size,
// centred, with the frame's tile pattern (bitmap 24578) around it on a screen wider than 640
// pixels and black on a narrower one.
#pragma once

#include "platform/messages.h"
#include "platform/window.h"
#include "shell/tarvix_view.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMainFrame {
public:
    // Commands of the frame's accelerators.
    static constexpr std::uint32_t kExitCommand = 57665;    // Ctrl+X, Ctrl+Shift+X
    static constexpr std::uint32_t kNothingCommand = 53251; // Ctrl+D, Ctrl+Shift+D

    enum class StageLayout { Scaled, OwnSize };

    // Decides on WinG and sets up the display layer.
    explicit CMainFrame(CZebEngine& engine);
    // Destroys the window (and with it the view, which shuts the engine down).
    ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Makes the window and the game view, then sends the view its initial update (the engine's
    // start-up). False when a window cannot be made.
    bool Create();

    // The accelerators: Ctrl+X (with or without Shift) sends the exit command to the frame,
    // Ctrl+D does nothing. True when the message was an accelerator and is used up.
    bool TranslateAccelerator(const platform::Message& message);

    platform::WindowHandle Window() const { return m_window; }
    CTarvixView* View() const { return m_view.get(); }

    // Whether WinG may be used: not when "WING" is "OFF" (any case) in the registry key
    // HKLM\Software\Vornel or in section COMMON of VORNEL.INI, nor with "/W" among the
    // arguments, nor on a display other than 8 bits in 1 plane.
    static bool WinGAllowed();
    // The layout asked for: OwnSize when "AUTORESIZE" is "OFF" (registry, else VORNEL.INI) or
    // with "/R" among the arguments, else Scaled.
    static StageLayout ChooseLayout();
    // Where the view goes in the frame's client area for a layout, and the client size.
    struct Placement {
        platform::Point view;
        std::int32_t width{0};
        std::int32_t height{0};
    };
    static Placement Place(StageLayout layout, std::int32_t stageWidth, std::int32_t stageHeight,
                           std::int32_t screenWidth, std::int32_t screenHeight);

    // The frame's tile bitmap as system palette indices of the display's fixed colours (the
    // fades leave them alone), rows top first; the colours of bitmap 24578, each made the
    // nearest fixed colour.
    struct Tile {
        std::int32_t width{0};
        std::int32_t height{0};
        std::vector<std::uint8_t> indices;
    };
    static std::optional<Tile> LoadTile();

private:
    std::int64_t Handle(const platform::Message& message);
    void ApplyLayout();
    void OnActivateApp(bool active);
    void OnPaint();
    // Covers the area with tiles laid from the client area's origin, in whole tiles.
    void DrawTiles(const platform::Rect& area);

    CZebEngine& m_engine;
    // Loaded once the engine has started; none when the bitmap cannot be read.
    std::optional<Tile> m_tile;
    platform::WindowHandle m_window;
    std::unique_ptr<CTarvixView> m_view;
};

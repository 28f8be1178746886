// Device contexts on our windows' client areas.
//
// Each window that has been drawn on keeps its client area as 8-bit system palette indices.
// Whatever is drawn through a window's device context is shown at once through the system
// palette (the back end's present call), and when the system palette changes, by realising or
// animating, every window is shown again in the new colours without being redrawn.
#pragma once

#include "platform/display_context.h"
#include "platform/messages.h"
#include "platform/window.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// GetDC: a device context on the window's client area, sized to the client area now (get a
// new one after the window's size changed). Gives null for a window that does not exist.
std::unique_ptr<DeviceContext> GetDC(WindowHandle window);

// Shows the window's whole client area again through the system palette. False when the window
// has no client pixels (nothing was drawn on it) or does not exist.
bool PresentWindow(WindowHandle window);

// The window's client pixels (rows top first, width bytes each); empty when nothing was drawn.
struct ClientPixels {
    std::int32_t width{0};
    std::int32_t height{0};
    std::vector<std::uint8_t> pixels;
};
const ClientPixels* GetClientPixels(WindowHandle window);

// What top-level window `topLevel` shows over `area` (its client coordinates): its own client
// pixels with every shown child window's over them at the child's place, each cut to its
// parent's client area, the last made on top, as a window that clips its children shows.
// Writes that area, cut to `into`, of `into`, a canvas laid over the top-level's client area;
// where no window has drawn it writes 0.
void ComposeTopLevel(WindowHandle topLevel, const Rect& area, const IndexedCanvas& into);

} // namespace platform

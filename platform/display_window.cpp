/*
 * Keeps each window's client area as palette indices in a store held by the back end, and shows it
 * through the system palette. GetDC creates or resizes the stored pixels and returns a context
 * that draws into them; each draw then presents the changed area. A palette change presents the
 * stored windows again from the same indices, with no redraw. ComposeTopLevel presents nothing: it
 * copies the stored indices of a window and its visible descendants into the caller's canvas.
 */
#include "platform/display_window.h"

#include "platform/backend.h"
#include "platform/window.h"
#include "platform/window_table.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

std::map<std::uint32_t, ClientPixels>& Store() {
    return CurrentBackend().clientPixels();
}

std::array<Rgb, 256> SystemColours() {
    std::array<Rgb, 256> colours{};
    const PaletteEntries& entries = TheSystemPalette().Entries();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {entries[i].red, entries[i].green, entries[i].blue};
    }
    return colours;
}

void PresentArea(WindowHandle window, const ClientPixels& client, const DrawRect& area) {
    const std::array<Rgb, 256> colours = SystemColours();
    IndexedImage image;
    image.width = area.width;
    image.height = area.height;
    image.pitch = client.width;
    // The image points into the full client buffer, hence the pitch of a whole client row: with a
    // width of 100, an area at (5, 2) starts at byte 205. The palette pointer refers to a local
    // and ends with this function.
    image.pixels = client.pixels.data() + static_cast<std::size_t>(area.y) * client.width + area.x;
    image.palette = &colours;
    PresentIndexedPixels(window, image, {area.x, area.y});
}

void PresentEveryWindow() {
    if (!HasBackend()) {
        return;
    }
    auto& store = Store();
    for (auto it = store.begin(); it != store.end();) {
        const WindowHandle window{it->first};
        const ClientPixels& client = it->second;
        if (!IsWindow(window)) {
            // erase returns the next element, so the loop must not advance again on this path.
            it = store.erase(it); // the window is gone: forget its pixels
            continue;
        }
        if (client.width > 0 && client.height > 0) {
            PresentArea(window, client, {0, 0, client.width, client.height});
        }
        ++it;
    }
}

// The window's client pixels, resized to its client area (keeping what fits).
ClientPixels& ClientFor(WindowHandle window) {
    const Rect rect = GetClientRect(window);
    const std::int32_t width = std::max(rect.width(), 0);
    const std::int32_t height = std::max(rect.height(), 0);
    // A first use creates an empty 0 x 0 entry, which the size check below then fills out. New
    // pixels start as index 0: going from 4 x 3 to 6 x 2 keeps four pixels in each of two rows and
    // sets the last two of each to 0.
    ClientPixels& client = Store()[window.value];
    if (client.width != width || client.height != height) {
        ClientPixels resized{width, height,
                             std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                                       static_cast<std::size_t>(height))};
        for (std::int32_t y = 0; y < std::min(height, client.height); ++y) {
            std::copy_n(client.pixels.begin() + static_cast<std::ptrdiff_t>(y) * client.width,
                        std::min(width, client.width),
                        resized.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
        }
        client = std::move(resized);
    }
    return client;
}

} // namespace

std::unique_ptr<DeviceContext> GetDC(WindowHandle window) {
    if (!IsWindow(window)) {
        return nullptr;
    }
    TheSystemPalette().SetChangeListener(PresentEveryWindow);
    ClientPixels& client = ClientFor(window);
    // The canvas borrows the stored buffer, so the context may be drawn on only until the entry is
    // resized or erased.
    const IndexedCanvas canvas{client.pixels.data(), client.width, client.height, client.width};
    return std::make_unique<IndexedDC>(canvas, [window](const DrawRect& area) {
        // The entry is looked up again at each draw by the window's value, so an erased one is
        // skipped and nothing is presented.
        const auto found = Store().find(window.value);
        if (found != Store().end()) {
            PresentArea(window, found->second, area);
        }
    });
}

// Shows the pixels at their stored size; unlike GetDC it neither creates an entry nor fits it to
// the current client area.
bool PresentWindow(WindowHandle window) {
    const auto found = Store().find(window.value);
    if (found == Store().end() || !IsWindow(window) || found->second.width == 0 ||
        found->second.height == 0) {
        return false;
    }
    PresentArea(window, found->second, {0, 0, found->second.width, found->second.height});
    return true;
}

// Null until GetDC has made an entry. The pointer lasts until that entry is erased, but a resize
// replaces the pixels inside it.
const ClientPixels* GetClientPixels(WindowHandle window) {
    const auto found = Store().find(window.value);
    return found != Store().end() ? &found->second : nullptr;
}

namespace {

// Draws `window`'s client pixels and then its shown children's into `into`, inside `cut`
// (canvas coordinates); `origin` is where the window's client area lies on the canvas. What the
// client pixels lack (nothing drawn yet, or a size change not drawn on yet) is left as it was.
void ComposeWindow(WindowTable& windows, WindowHandle window, Point origin, Rect cut,
                   const IndexedCanvas& into) {
    const WindowRecord* record = windows.find(window);
    if (record == nullptr) {
        return;
    }
    // The narrowed cut is passed on to the children, so no descendant can draw outside its
    // ancestors.
    cut = IntersectRect(cut, Rect{origin.x, origin.y, origin.x + record->width,
                                  origin.y + record->height});
    if (cut.isEmpty()) {
        return;
    }
    if (const ClientPixels* client = GetClientPixels(window)) {
        const Rect drawn = IntersectRect(cut, Rect{origin.x, origin.y, origin.x + client->width,
                                                   origin.y + client->height});
        for (std::int32_t y = drawn.top; y < drawn.bottom; ++y) {
            const std::uint8_t* source =
                client->pixels.data() + static_cast<std::ptrdiff_t>(y - origin.y) * client->width +
                (drawn.left - origin.x);
            std::copy_n(source, drawn.width(),
                        into.pixels + static_cast<std::ptrdiff_t>(y) * into.stride + drawn.left);
        }
    }
    // Children come after the parent's own pixels and so cover them; a later child covers an
    // earlier one. A child at (5, 5) in a parent at (10, 20) lands at (15, 25).
    for (const WindowHandle child : windows.childrenOf(window)) {
        const WindowRecord* shown = windows.find(child);
        if (shown != nullptr && shown->visible) {
            ComposeWindow(windows, child,
                          {origin.x + shown->position.x, origin.y + shown->position.y}, cut, into);
        }
    }
}

} // namespace

void ComposeTopLevel(WindowHandle topLevel, const Rect& area, const IndexedCanvas& into) {
    const Rect cut = IntersectRect(area, Rect{0, 0, into.width, into.height});
    if (cut.isEmpty() || into.pixels == nullptr) {
        return;
    }
    // Only the cut area is cleared to index 0, which is what remains wherever no window has stored
    // pixels. The canvas outside it is untouched.
    for (std::int32_t y = cut.top; y < cut.bottom; ++y) {
        std::uint8_t* row = into.pixels + static_cast<std::ptrdiff_t>(y) * into.stride;
        std::fill(row + cut.left, row + cut.right, std::uint8_t{0});
    }
    ComposeWindow(CurrentBackend().windows(), topLevel, {0, 0}, cut, into);
}

} // namespace platform

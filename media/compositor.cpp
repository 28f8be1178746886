/*
 * Copies finished stage pixels to a device context. Rectangles are first cut to the stage, whose
 * own blit then draws them, while scrolling moves pixels the device already shows.
 */
#include "media/compositor.h"

#include "media/dib.h"
#include "media/palette.h"
#include "platform/display_context.h"

namespace {

RECT CutToStage(const RECT& r, const CDibG& stage) {
    return IntersectRect(r, RECT{0, 0, stage.Width(), stage.Height()});
}

} // namespace

SelectedStagePalette::SelectedStagePalette(platform::DeviceContext& dc, const CPaletteItem* palette)
    : m_dc(dc), m_selected(palette != nullptr && palette->GetPalId().IsCreated()) {
    if (m_selected) {
        m_previous = m_dc.SelectPalette(palette->GetPalId().Handle());
        m_dc.RealizePalette();
    }
}

SelectedStagePalette::~SelectedStagePalette() {
    // Follows the constructor's decision, so a palette is put back only where one was replaced.
    if (m_selected) {
        m_dc.SelectPalette(m_previous);
    }
}

void DeviceTransitionScreen::Show(const RECT& r) {
    const RECT cut = CutToStage(r, m_stage);
    if (!IsRectEmpty(cut)) {
        m_stage.BlitRectToDC(m_dc, cut, cut, 0);
    }
}

void DeviceTransitionScreen::ShowAt(const RECT& source, POINT destination) {
    const RECT cut = CutToStage(source, m_stage);
    if (IsRectEmpty(cut)) {
        return;
    }
    // Shifts the destination by what the cut took off the left and top: a source from x = -10
    // drawn at 100 is cut to 0 and lands at 110.
    const std::int32_t x = destination.x + (cut.left - source.left);
    const std::int32_t y = destination.y + (cut.top - source.top);
    m_stage.BlitRectToDC(m_dc, RECT{x, y, x + cut.right - cut.left, y + cut.bottom - cut.top}, cut,
                         0);
}

void DeviceTransitionScreen::Scroll(POINT from, POINT to, std::int32_t width, std::int32_t height) {
    // Reads the device's own pixels, not the stage, and cuts nothing.
    m_dc.CopyWithin(to.x, to.y, width, height, from.x, from.y);
}

void DeviceTransitionScreen::ShowAll() {
    m_stage.DrawAtPoint(m_dc, POINT{0, 0});
}

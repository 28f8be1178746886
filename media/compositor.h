// Showing the composed stage in a device context, for the redraw and its screen transitions.
// The redraw itself is the engine's (CZebEngine::Redraw and its callers).
#pragma once

#include "media/transition.h"

namespace platform {
class DeviceContext;
class LogicalPalette;
} // namespace platform
class CDibG;
class CPaletteItem;

// Keeps the stage palette selected and realised in a device context while the stage is shown
// through it, and puts back the palette selected before. Selects nothing for a null palette or
// one not created yet.
class SelectedStagePalette {
public:
    SelectedStagePalette(platform::DeviceContext& dc, const CPaletteItem* palette);
    ~SelectedStagePalette();
    SelectedStagePalette(const SelectedStagePalette&) = delete;
    SelectedStagePalette& operator=(const SelectedStagePalette&) = delete;

private:
    platform::DeviceContext& m_dc;
    bool m_selected;
    platform::LogicalPalette* m_previous{nullptr};
};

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

// Hot-spot panels: a picture on the stage with a table of rectangular regions that it hit-tests,
// gives press feedback for (the panel drawn pressed, clipped to the region), marks, and reports
// through OnRegionChosen, which the owners override.
#pragma once

#include "media/point16.h"

#include <cstdint>
#include <vector>

class CZebAnim;

// How a region answers a click.
enum RegionMode : std::int32_t {
    kRegionFlash = 0,        // flashes, then is chosen
    kRegionPressRelease = 1, // follows the mouse; the pressed picture goes when let go
    kRegionPressStay = 2,    // follows the mouse; the pressed picture stays
    kRegionChooseAtOnce = 3, // chosen without feedback
};

// One region; edges relative to the panel picture's top-left, right and bottom exclusive. In a
// table given to the panel, right and bottom hold the width and height and the rest is ignored.
struct HotRegion {
    std::int16_t id{0};
    std::int16_t left{0};
    std::int16_t top{0};
    std::int16_t right{0};
    std::int16_t bottom{0};
    std::int32_t clickMode{kRegionChooseAtOnce};
    std::int16_t enabled{1};
    std::int16_t marked{0};
    CZebAnim* marker{nullptr};
};

// HandleClick's result when no region was chosen.
inline constexpr std::int16_t kNoRegionChosen = -2;

class CHotspotPanel {
public:
    // Hidden, at (0, 0), press sounds off; each region chooses at once, enabled and unmarked.
    CHotspotPanel(const HotRegion* table, std::int32_t count, std::int16_t panelPicture,
                  std::int16_t pressPicture, std::int16_t pressOffsetX, std::int16_t pressOffsetY);
    CHotspotPanel(const CHotspotPanel&) = delete;
    CHotspotPanel& operator=(const CHotspotPanel&) = delete;
    virtual ~CHotspotPanel();

    // Shows the panel at game position (x, y) with its press animation showing nothing.
    virtual void Show(std::int16_t x, std::int16_t y);
    // Takes both animations and every mark away.
    virtual void Hide();
    // A click the engine reports on an animation showing image: 0 when it is not the panel's,
    // else 1 (a click on the pressed picture is swallowed). *result, when given, receives the
    // chosen region's id or kNoRegionChosen.
    virtual std::int16_t HandleClick(CZebAnim* anim, std::int16_t image, std::int16_t* result);
    virtual std::int16_t IsShown() const;
    // Shows the region pressed for ticks.
    virtual void FlashRegion(std::int16_t id, std::int16_t ticks);
    virtual void OnRegionChosen(std::int16_t id);
    virtual void EnableRegion(std::int16_t id, std::int16_t enabled);
    // Marks show the region pressed until unmarked; redraw shows the stage at once.
    virtual void MarkRegion(std::int16_t id, std::int16_t redraw);
    virtual void MarkAll(std::int16_t redraw);
    virtual void UnmarkRegion(std::int16_t id, std::int16_t redraw);
    virtual void UnmarkAll(std::int16_t redraw);
    // Plays the press sound on the channel all panels share.
    virtual void PlayPressSound(std::int16_t id);

    void SetAllRegionModes(std::int32_t mode);
    // Press sounds on, with this sound (loaded ahead).
    void SetPressSound(std::int16_t sound);

    const std::vector<HotRegion>& Regions() const { return m_regions; }
    CZebAnim* PanelAnim() const { return m_panelAnim; }
    CZebAnim* PressAnim() const { return m_pressAnim; }
    Point16 Position() const { return m_position; }

protected:
    // The first region with id, or null.
    HotRegion* FindRegion(std::int16_t id);
    // The region's rectangle in game coordinates.
    Rect16 RegionRect(const HotRegion& region) const;
    // Follows the mouse while the button is down; answers whether it was let go inside.
    bool TrackPress(const HotRegion& region);

    CZebAnim* m_panelAnim{nullptr};
    std::int16_t m_panelPicture;
    std::int16_t m_shown{0};
    Point16 m_position{0, 0};
    CZebAnim* m_pressAnim{nullptr};
    Point16 m_pressOffset;
    std::int16_t m_pressPicture;
    std::int16_t m_pressSound{0};
    std::int16_t m_pressSoundsOn{0};
    std::vector<HotRegion> m_regions;
};

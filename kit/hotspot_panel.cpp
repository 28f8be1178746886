/*
 * Puts a panel picture on the stage and turns clicks on it into region ids. HandleClick drives
 * this: it recognises the picture, finds the region under the click, gives the feedback its mode
 * asks for through FlashRegion or TrackPress, then calls OnRegionChosen. One press animation,
 * clipped to the region at hand, serves flashes and presses, while a marked region has an
 * animation of its own. Show has to come first, as it creates the press animation and sets the
 * position that region rectangles are offset by.
 */
#include "kit/hotspot_panel.h"

#include "engine/game_calls.h"
#include "media/ticks.h"
#include "platform/messages.h"

#include <algorithm>

namespace {

constexpr std::int16_t kFlashTicks = 6;
// Ticks a press lasts at least, and the pause when the mouse leaves a pressed region.
constexpr std::int32_t kMinimumPressTicks = 5;
constexpr std::uint32_t kLeavePauseTicks = 5;
// Mouse and key messages (FlushInput's mask).
constexpr std::uint32_t kInputMessages = 6;

// The channel of the last press sound of any panel; 0 lets the mixer choose.
std::int16_t& PressChannel() {
    static std::int16_t channel = 0;
    return channel;
}

bool SameImage(std::int16_t a, std::int16_t b) {
    // Only the remainder counts, so two positive ids that lie a multiple of kIdSplit apart are the
    // same picture.
    return a % kIdSplit == b % kIdSplit;
}

void ShowPressImage(CZebAnim* anim, std::int16_t image) {
    AnimQueueImage(anim, image);
    UpdateStage(0);
}

} // namespace

CHotspotPanel::CHotspotPanel(const HotRegion* table, std::int32_t count,
                             std::int16_t panelPicture, std::int16_t pressPicture,
                             std::int16_t pressOffsetX, std::int16_t pressOffsetY)
    : m_panelPicture(panelPicture), m_pressOffset(pressOffsetX, pressOffsetY),
      m_pressPicture(pressPicture) {
    // The table's right and bottom are a width and a height: left 10 with right 30 is stored as 10
    // and 40. Just the id and the edges are taken over, so modes have to be set afterwards. A null
    // table gives a panel without regions.
    for (std::int32_t i = 0; table != nullptr && i < count; ++i) {
        const HotRegion& given = table[i];
        HotRegion region;
        region.id = given.id;
        region.left = given.left;
        region.top = given.top;
        region.right = static_cast<std::int16_t>(given.left + given.right);
        region.bottom = static_cast<std::int16_t>(given.top + given.bottom);
        m_regions.push_back(region);
    }
}

CHotspotPanel::~CHotspotPanel() {
    // The base's own Hide: a subclass's is gone by now.
    CHotspotPanel::Hide();
}

void CHotspotPanel::Show(std::int16_t x, std::int16_t y) {
    // The former animations go first, so a second Show moves the panel instead of leaving the old
    // pictures up.
    AnimDispose(m_panelAnim);
    AnimDispose(m_pressAnim);
    m_position = Point16(x, y);
    m_panelAnim = AnimNew(x, y, m_panelPicture);
    const Point16 press = m_position + m_pressOffset;
    m_pressAnim = AnimNew(press.x, press.y, kNoImage);
    UpdateStage(0);
    m_shown = 1;
}

void CHotspotPanel::Hide() {
    AnimDispose(m_panelAnim);
    AnimDispose(m_pressAnim);
    m_panelAnim = nullptr;
    m_pressAnim = nullptr;
    m_shown = 0;
    // Reached from the destructor too, where the base's own is the one meant.
    UnmarkAll(1); // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
}

std::int16_t CHotspotPanel::IsShown() const {
    return m_shown;
}

HotRegion* CHotspotPanel::FindRegion(std::int16_t id) {
    for (HotRegion& region : m_regions) {
        if (region.id == id) {
            return &region;
        }
    }
    return nullptr;
}

Rect16 CHotspotPanel::RegionRect(const HotRegion& region) const {
    return Rect16(region.left, region.top, region.right, region.bottom) + m_position;
}

void CHotspotPanel::FlashRegion(std::int16_t id, std::int16_t ticks) {
    const HotRegion* region = FindRegion(id);
    if (region == nullptr) {
        return;
    }
    const Rect16 clip = RegionRect(*region);
    AnimSetClip(m_pressAnim, &clip);
    AnimShowImage(m_pressAnim, m_pressPicture);
    // A negative count would turn into a huge wait, -1 into 4294967295 ticks, so it is raised to
    // 0.
    WaitTicks(static_cast<std::uint32_t>(std::max<std::int16_t>(ticks, 0)));
    AnimShowImage(m_pressAnim, kNoImage);
}

// Does nothing here; without an override the choice is still reported through HandleClick's
// result.
void CHotspotPanel::OnRegionChosen(std::int16_t) {}

void CHotspotPanel::EnableRegion(std::int16_t id, std::int16_t enabled) {
    if (HotRegion* region = FindRegion(id)) {
        region->enabled = enabled;
    }
}

void CHotspotPanel::MarkRegion(std::int16_t id, std::int16_t redraw) {
    HotRegion* region = FindRegion(id);
    // A region already marked keeps its marker: a second one would overwrite the pointer, and
    // nothing could dispose of the first.
    if (region != nullptr && region->marked == 0) {
        const Point16 at = m_position + m_pressOffset;
        region->marker = AnimNew(at.x, at.y, m_pressPicture);
        const Rect16 clip = RegionRect(*region);
        AnimSetClip(region->marker, &clip);
        region->marked = 1;
    }
    if (redraw != 0) {
        UpdateStage(0);
    }
}

void CHotspotPanel::MarkAll(std::int16_t redraw) {
    for (const HotRegion& region : m_regions) {
        // Goes by id, so of regions that share an id just the first is marked. The redraw is held
        // back to the end, for one stage update instead of one per region.
        MarkRegion(region.id, 0);
    }
    if (redraw != 0) {
        UpdateStage(0);
    }
}

void CHotspotPanel::UnmarkRegion(std::int16_t id, std::int16_t redraw) {
    if (HotRegion* region = FindRegion(id)) {
        AnimDispose(region->marker);
        region->marker = nullptr;
        region->marked = 0;
    }
    if (redraw != 0) {
        UpdateStage(0);
    }
}

void CHotspotPanel::UnmarkAll(std::int16_t redraw) {
    for (const HotRegion& region : m_regions) {
        UnmarkRegion(region.id, 0); // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
    }
    if (redraw != 0) {
        UpdateStage(0);
    }
}

void CHotspotPanel::PlayPressSound(std::int16_t) {
    // The channel used last is offered again, and the one returned is kept for HandleClick to wait
    // on.
    PressChannel() = PlaySoundOnChannel(m_pressSound, PressChannel());
}

void CHotspotPanel::SetAllRegionModes(std::int32_t mode) {
    for (HotRegion& region : m_regions) {
        region.clickMode = mode;
    }
}

void CHotspotPanel::SetPressSound(std::int16_t sound) {
    m_pressSoundsOn = 1;
    m_pressSound = sound;
    PreloadSound(sound);
}

std::int16_t CHotspotPanel::HandleClick(CZebAnim*, std::int16_t image, std::int16_t* result) {
    if (result != nullptr) {
        *result = kNoRegionChosen;
    }
    if (SameImage(image, m_pressPicture)) {
        return 1;
    }
    if (!SameImage(image, m_panelPicture)) {
        return 0;
    }
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetLastClickPos(&x, &y);
    const Point16 click = Point16(x, y) - m_position;
    FlushInput(kInputMessages);
    HotRegion* found = nullptr;
    for (HotRegion& region : m_regions) {
        if (Rect16(region.left, region.top, region.right, region.bottom).Contains(click)) {
            found = &region;
            // The first match in table order wins, even a disabled one: the search stops and the
            // click is swallowed, so it also shields overlapping regions listed after it.
            break;
        }
    }
    if (found == nullptr || found->enabled == 0) {
        return 1;
    }
    // A copy, because the virtual calls below can change m_regions; the id and mode stay those of
    // the click.
    const HotRegion region = *found;
    if (m_pressSoundsOn != 0) {
        PlayPressSound(region.id);
    }
    bool chosen = false;
    switch (region.clickMode) {
    case kRegionFlash:
        FlashRegion(region.id, kFlashTicks);
        chosen = true;
        break;
    case kRegionChooseAtOnce:
        chosen = true;
        break;
    case kRegionPressRelease:
    case kRegionPressStay:
        chosen = TrackPress(region);
        break;
    default:
        break;
    }
    if (chosen) {
        // The panel must still exist when this returns, since its members are read below.
        OnRegionChosen(region.id);
        if (result != nullptr) {
            *result = region.id;
        }
    }
    if (m_pressSoundsOn != 0) {
        // Only the press sound's own channel: another may loop for ever.
        while (PressChannel() > 0 && IsSoundPlaying(PressChannel()) != 0) {
            WaitTicks(0);
        }
        WaitTicks(1);
    }
    return 1;
}

bool CHotspotPanel::TrackPress(const HotRegion& region) {
    const Rect16 rect = RegionRect(region);
    AnimSetClip(m_pressAnim, &rect);
    ShowPressImage(m_pressAnim, m_pressPicture);
    const std::uint32_t start = GetTicks();
    bool pressedShown = true;
    std::int16_t x = 0;
    std::int16_t y = 0;
    while (IsMouseDown() != 0) {
        // Polled without the idle pump; the platform still takes in the mouse.
        platform::TakeHostEvents();
        GetMousePos(&x, &y);
        const bool inside = rect.Contains(Point16(x, y));
        if (pressedShown && !inside) {
            WaitTicks(kLeavePauseTicks);
            ShowPressImage(m_pressAnim, kNoImage);
            pressedShown = false;
        } else if (!pressedShown && inside) {
            ShowPressImage(m_pressAnim, m_pressPicture);
            pressedShown = true;
        }
    }
    // A quick click is held until TicksSince passes 5, so that the pressed picture can be seen.
    while (TicksSince(start, GetTicks()) <= kMinimumPressTicks) {
        platform::TakeHostEvents();
    }
    // Where the pointer is now decides, not where it was at release: it may have moved during the
    // minimum press above.
    GetMousePos(&x, &y);
    if (!rect.Contains(Point16(x, y))) {
        if (pressedShown) {
            ShowPressImage(m_pressAnim, kNoImage);
        }
        return false;
    }
    // kRegionPressStay leaves the pressed picture up after the return. It is shown again here if
    // the pointer was outside when last polled but is inside now.
    if (region.clickMode == kRegionPressRelease) {
        ShowPressImage(m_pressAnim, kNoImage);
    } else if (!pressedShown) {
        ShowPressImage(m_pressAnim, m_pressPicture);
    }
    return true;
}

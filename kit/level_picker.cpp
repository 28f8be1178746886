/*
 * Runs a modal popup for choosing a segment of a ladder of levels. OpenLevelPicker reads the
 * ladder item, makes the one popup that gPopup points to and has it build its pictures; from then
 * on the callbacks given to the overlay pass clicks and keys to it. The slide, the thumb's drag
 * and the unfolded ladder picture all set the same chosen segment. OK or Cancel marks the popup
 * done, and the callback that delivered the click or key then deletes it and reports. Levels count
 * from 0 outside the popup and from 1 inside it.
 */
#include "kit/level_picker.h"

#include "engine/game_calls.h"
#include "engine/spot_calls.h"
#include "kit/anim_waits.h"
#include "kit/bevel_panel.h"
#include "kit/rect16_ops.h"
#include "platform/little_endian.h"
#include "resources/res_mgr.h"

#include <algorithm>
#include <limits>

namespace {

// The hot spot that bounds the thumb's drag.
constexpr std::int16_t kThumbSpot = 998;
// The drag's second spot: a multiple of 1000 names none. The thumb's drag has no mouse limit.
constexpr std::int16_t kNoSecondSpot = 0;
constexpr std::int16_t kNoDragLimit = 0x7FFF;
constexpr std::int32_t kEnterKey = 13;
constexpr std::int32_t kEscapeKey = 27;

// The open popup, deleted by DiscardPopup. It is cleared before the delete, so the callbacks find
// null once the popup is gone.
CLevelSliderPopup* gPopup = nullptr;

// Coordinate sums are worked out in 32 bits and cut back to 16 here; a value outside the 16-bit
// range wraps.
std::int16_t S16(std::int32_t v) {
    return static_cast<std::int16_t>(v);
}

// A word of the item; 0 past its end.
std::int16_t Word(std::span<const std::uint8_t> item, std::size_t offset) {
    return platform::LittleEndianReader(item).I16(offset);
}

// The colours given, or the bevel's defaults with a white fill.
BevelColours PopupColours(const BevelColours* given) {
    if (given != nullptr) {
        return *given;
    }
    BevelColours colours = DefaultBevelColours();
    colours.fill = 255;
    return colours;
}

// Scanning hands switch presses to the module's Notify while the popup holds the record: the
// popup keeps its own targets, so the module is told again once it is back.
void IgnoreNotify(std::int16_t) {}

// Takes the popup away and puts scanning back.
void DiscardPopup(CLevelSliderPopup* popup) {
    // The destructor calls Close again, which is harmless: with the panel gone it goes no further
    // than the overlay.
    popup->Close();
    if (gPopup == popup) {
        gPopup = nullptr;
    }
    delete popup;
    AllowScanning(1);
}

// The popup is gone: put scanning back and report.
void FinishPopup(CLevelSliderPopup* popup) {
    // The result is copied out first, because DiscardPopup deletes the popup that holds it.
    const bool ok = popup->OkTaken();
    const std::int16_t level = popup->ResultLevel();
    const LevelPickerResult onResult = popup->ResultCallback();
    DiscardPopup(popup);
    // Last, with the popup cleared: the callback may open another one.
    if (onResult != nullptr) {
        onResult(ok ? 1 : 0, S16(level - 1));
    }
}

} // namespace

// ---- The ladder item ----

std::optional<LadderLayout> LadderLayout::Read(std::span<const std::uint8_t> item) {
    constexpr std::size_t kHeader = 12;
    if (item.size() < kHeader) {
        return std::nullopt;
    }
    LadderLayout ladder;
    ladder.last = std::max<std::int16_t>(Word(item, 2), 1);
    // A last index of 3 needs 12 + 4 * 4 = 28 bytes. An index of 26 or more would run past the
    // arrays, which hold 26 segments.
    if (ladder.last >= kMaxSegments ||
        item.size() < kHeader + 4 * static_cast<std::size_t>(ladder.last + 1)) {
        return std::nullopt;
    }
    ladder.rowHeight = Word(item, 4);
    ladder.highlightX = Word(item, 6);
    ladder.highlightY = Word(item, 8);
    ladder.endZone = Word(item, 10);
    // Levels are reported in 16 bits: a ladder longer than that could not name its own levels.
    std::int32_t total = 0;
    for (std::int16_t i = 0; i <= ladder.last; ++i) {
        ladder.rows[i] = Word(item, kHeader + 4 * static_cast<std::size_t>(i));
        ladder.levels[i] = Word(item, kHeader + 4 * static_cast<std::size_t>(i) + 2);
        total += ladder.levels[i];
        // Build divides by a segment's level count, so a count of zero must not get through.
        // Checking the total on each round also keeps the sum small.
        if (ladder.levels[i] <= 0 || total > std::numeric_limits<std::int16_t>::max()) {
            return std::nullopt;
        }
    }
    return ladder;
}

// With levels 3, 4 and 5, segment 2 has 7 levels before it, so its first level is 8. Segment 0
// gives 0.
std::int32_t LadderLayout::LevelsBefore(std::int16_t segment) const {
    std::int32_t sum = 0;
    for (std::int16_t i = 0; i < segment && i <= last; ++i) {
        sum += levels[i];
    }
    return sum;
}

// ---- Opening and the callbacks ----

void OpenLevelPicker(ModuleProcs* record, LevelPickerResult onResult, std::int16_t ladderId,
                     std::int16_t level, std::int16_t basePicture, const BevelColours* colours) {
    // Hands the caller's own level back, still counted from 0, with ok 0.
    const auto refuse = [&] {
        if (onResult != nullptr) {
            onResult(0, level);
        }
    };
    if (gPopup != nullptr || CModuleOverlay::AnyOpen() || record == nullptr) {
        refuse();
        return;
    }
    std::uint32_t size = 0;
    std::uint8_t* item = LoadResItem(kResTypeIN, ladderId, &size);
    const std::optional<LadderLayout> ladder =
        item != nullptr ? LadderLayout::Read({item, size}) : std::nullopt;
    // Read has copied the words it needs into the layout, so the item can go whether or not the
    // layout was accepted.
    FreeResItem(item);
    std::int16_t slideWidth = 0;
    std::int16_t slideHeight = 0;
    SpriteGetSize(basePicture, &slideWidth, &slideHeight);
    // The slide's segments share what the end zone leaves of it.
    if (!ladder || slideWidth <= ladder->endZone) {
        // A slide exactly as wide as the end zone is refused too: it would give zero pixels per
        // segment, and SegmentAt divides by that.
        refuse();
        return;
    }
    // With scanning on, the popup offers its own targets instead of suspending it.
    if (IsScanning() == 0) {
        AllowScanning(0);
    }
    auto* popup = new CLevelSliderPopup(record, onResult, *ladder, basePicture, colours);
    // The constructor has already handed the callbacks to the overlay, and they find the popup
    // through gPopup, so it is set before Build makes anything that can be clicked.
    gPopup = popup;
    // Build counts levels from 1. When it fails, the popup is discarded before the refusal, so the
    // caller's callback runs with no popup open.
    if (!popup->Build(S16(level + 1))) {
        DiscardPopup(popup);
        refuse();
    }
}

// The popup is finished only after HandleClick has returned, since FinishPopup deletes it and none
// of its methods may still be running. The answer is kept in a local for the same reason.
std::int16_t LevelPickerOnClick(CZebAnim* anim, std::int16_t image) {
    (void)image;
    CLevelSliderPopup* popup = gPopup;
    if (popup == nullptr) {
        return 0;
    }
    const std::int16_t taken = popup->HandleClick(anim);
    if (popup->IsDone()) {
        FinishPopup(popup);
    }
    return taken != 0 ? 1 : 0;
}

// Answers 1 for each key while a popup is open, even for one that HandleKey ignores.
std::int16_t LevelPickerOnKey(std::int32_t key) {
    CLevelSliderPopup* popup = gPopup;
    if (popup == nullptr) {
        return 0;
    }
    popup->HandleKey(key);
    if (popup->IsDone()) {
        FinishPopup(popup);
    }
    return 1;
}

std::int16_t LevelPickerDragCallback(std::int16_t x, std::int16_t y) {
    (void)y;
    if (gPopup != nullptr) {
        gPopup->FollowDrag(x);
    }
    return 1;
}

// ---- The popup ----

CLevelSliderPopup::CLevelSliderPopup(ModuleProcs* record, LevelPickerResult onResult,
                                     const LadderLayout& ladder, std::int16_t basePicture,
                                     const BevelColours* colours)
    : m_onResult(onResult), m_ladder(ladder), m_base(basePicture),
      m_colours(PopupColours(colours)) {
    // Scanning as it stood at opening. AddScanTargets and Close both go by this copy, so they
    // agree even if scanning changes in between.
    m_scanning = IsScanning() != 0;
    CModuleOverlay::Callbacks callbacks;
    callbacks.animClick = LevelPickerOnClick;
    callbacks.key = LevelPickerOnKey;
    callbacks.replaceIdle = true;
    callbacks.idle = nullptr;
    callbacks.replaceNotify = m_scanning;
    callbacks.notify = IgnoreNotify;
    m_overlay.Open(record, callbacks, [this] {
        // Leaving the module with the popup open: it goes without a result, as the module that
        // asked for one is going.
        DiscardPopup(this);
    });
}

CLevelSliderPopup* CLevelSliderPopup::Current() {
    return gPopup;
}

CLevelSliderPopup::~CLevelSliderPopup() {
    Close();
}

Point16 CLevelSliderPopup::Size(std::int16_t k) const {
    Point16 size{0, 0};
    SpriteGetSize(Pic(k), &size.x, &size.y);
    return size;
}

// The pressed pictures have no animation of their own, being shown on their button's, so asking
// for one gives null.
CZebAnim* CLevelSliderPopup::Anim(Picture picture) const {
    switch (picture) {
    case kSlide:
        return m_slide;
    case kThumb:
        return m_thumb;
    case kTitle:
        return m_title;
    case kLeftLabel:
        return m_leftLabel;
    case kRightLabel:
        return m_rightLabel;
    case kLadder:
        return m_ladderAnim;
    case kLadderHighlight:
        return m_highlight;
    case kOk:
        return m_ok;
    case kCancel:
        return m_cancel;
    case kToggle:
        return m_toggle;
    default:
        return nullptr;
    }
}

// Finds the level's segment, measures the pictures, makes an unfolded and a folded panel picture,
// then places the parts from the top down: title, slide and thumb, labels, ladder. The buttons are
// made at 0, 0 and moved by PlaceButtons, because their place depends on which panel picture is
// showing.
bool CLevelSliderPopup::Build(std::int16_t level) {
    BeginWaitCursor();
    const std::int16_t given = std::max<std::int16_t>(level, 1);
    m_givenLevel = given;
    m_level = given;
    // The segment that holds the level.
    std::int32_t sum = m_ladder.levels[0];
    std::int16_t s = 0;
    // With levels 3, 4 and 5, level 6 gives the sums 3 and 7 and stops at segment 1. A level past
    // the total ends in the last segment.
    while (sum < given && s < m_ladder.last) {
        ++s;
        sum += m_ladder.levels[s];
    }
    m_segment = s;
    const std::int32_t before = m_ladder.LevelsBefore(s);
    if (s == m_ladder.last) {
        m_level = S16(before);
    }

    for (const Picture k : kLoadedPictures) {
        SpriteLoad(Pic(k));
    }
    const Point16 slide = Size(kSlide);
    const Point16 thumb = Size(kThumb);
    const Point16 title = Size(kTitle);
    const Point16 label = Size(kLeftLabel);
    const Point16 ladder = Size(kLadder);
    const Point16 ok = Size(kOk);
    // The 36 is the 18-pixel margin on both sides: a slide 300 wide and a ladder 250 wide give 310
    // + 36 = 346.
    const std::int16_t width = S16(std::max<std::int32_t>(slide.x + 10, ladder.x) + 36);
    const std::int16_t height = S16(title.y + label.y + ok.y + slide.y + ladder.y + 76);
    m_panelRect = Rect16(0, 0, width, height);
    CenterRectOnStage(&m_panelRect);
    m_panel = MakeBevelPanel(&m_panelRect, &m_colours);
    if (m_panel == nullptr) {
        EndWaitCursor();
        return false;
    }
    // The panel is made at full height, so its first picture is the unfolded one. Its number is
    // kept for Toggle before the folded picture replaces it on screen.
    m_unfoldedPicture = AnimGetImage(m_panel);
    const std::int16_t x0 = S16(m_panelRect.left + 18);
    const std::int16_t y0 = S16(m_panelRect.top + 18);
    Rect16 folded = m_panelRect;
    // The folded panel is shorter by the ladder's height and the 10 pixels above it: 18 + 48 = 66
    // pixels of spacing in place of 76.
    folded.bottom = S16(y0 + title.y + label.y + ok.y + slide.y + 48);
    m_foldedPicture = MakeBevelPicture(&folded, &m_colours);
    AnimShowImage(m_panel, m_foldedPicture);

    m_title = AnimNew(x0, y0, Pic(kTitle));
    m_toggle = AnimNew(S16(m_panelRect.right - Size(kToggle).x - 18), S16(y0 + 5), Pic(kToggle));
    const std::int16_t y1 = S16(y0 + title.y + 10);
    m_slide = AnimNew(x0, y1, Pic(kSlide));
    const std::int16_t thumbTop = S16(y1 + slide.y / 2 - thumb.y / 2);
    m_thumb = AnimNew(x0, thumbTop, Pic(kThumb));
    m_trackLeft = x0;
    m_trackRight = S16(x0 + slide.x - 1);
    // A slide 220 wide with an end zone of 20 and a last index of 4 gives 200 / 4 = 50 pixels to
    // each of segments 0..3. Read keeps the last index at 1 or more, so this never divides by
    // zero.
    m_pixelsPerSegment =
        static_cast<float>(slide.x - m_ladder.endZone) / static_cast<float>(m_ladder.last);
    // The bounds begin 3 pixels before the slide because PlaceThumb puts the thumb there for
    // segment 0.
    m_thumbBounds = Rect16(S16(x0 - 3), thumbTop, S16(x0 + slide.x - 1), S16(thumbTop + thumb.y));
    AddSpot(kThumbSpot, &m_thumbBounds);
    const std::int16_t y2 = S16(y1 + slide.y + 2);
    m_leftLabel = AnimNew(x0, y2, Pic(kLeftLabel));
    m_rightLabel = AnimNew(S16(x0 + slide.x - Size(kRightLabel).x), y2, Pic(kRightLabel));
    const std::int16_t y3 = S16(y2 + label.y + 10);
    // The ladder and its highlight start without a picture, as the popup opens folded; Toggle
    // gives them theirs.
    m_ladderAnim = AnimNew(x0, y3, kNoImage);
    const std::int16_t hx = S16(x0 + m_ladder.highlightX);
    const std::int16_t hy = S16(y3 + m_ladder.highlightY);
    m_highlight = AnimNew(hx, hy, kNoImage);
    const Point16 lit = Size(kLadderHighlight);
    m_ladderArea = Rect16(hx, hy, S16(hx + lit.x), S16(hy + lit.y));
    LayoutSegments();
    m_ok = AnimNew(0, 0, Pic(kOk));
    m_cancel = AnimNew(0, 0, Pic(kCancel));
    PlaceButtons();

    PlaceThumb();
    // Moves the thumb on from the segment's start by the levels already passed: with 50 pixels and
    // 5 levels, the segment's third level stands 50 / 5 * 2 = 20 pixels in. In the last segment
    // the thumb stays where PlaceThumb put it.
    if (s != m_ladder.last) {
        const float within = m_pixelsPerSegment / static_cast<float>(m_ladder.levels[s]) *
                             static_cast<float>(given - before - 1);
        AnimMoveBy(m_thumb, S16(static_cast<std::int32_t>(within)), 0);
    }
    WaitTicks(0);
    LimitClicksToPanel();
    AddScanTargets();
    EndWaitCursor();
    return true;
}

// Stacks the segments down the left half of the highlight area; the first that would pass the
// bottom starts the right half, and the rest follow it there. Three rows of 12 pixels make a
// rectangle 35 high, and the pixel left over separates it from the next. Needs m_ladderArea to be
// set.
void CLevelSliderPopup::LayoutSegments() {
    const Rect16& a = m_ladderArea;
    const std::int16_t mid = S16(a.left + (a.right - a.left) / 2);
    bool rightColumn = false;
    std::int16_t top = a.top;
    for (std::int16_t i = 0; i <= m_ladder.last; ++i) {
        const std::int16_t h = S16(m_ladder.rows[i] * m_ladder.rowHeight - 1);
        if (i > 0) {
            top = S16(m_segmentRects[i - 1].bottom + 1);
        }
        if (!rightColumn && top + h > a.bottom) {
            rightColumn = true;
            top = a.top;
        }
        m_segmentRects[i] = rightColumn ? Rect16(mid, top, a.right, S16(top + h))
                                        : Rect16(a.left, top, mid, S16(top + h));
    }
}

// With the track from 100 to 319 and 50 pixels per segment, segment 2 puts the thumb at 100 + 100
// - 3 = 197. The last segment centres it on the end zone: a thumb and an end zone both 20 wide
// give 319 - 10 - 10 = 299.
void CLevelSliderPopup::PlaceThumb() {
    std::int16_t x = 0;
    if (m_segment < m_ladder.last) {
        x = S16(static_cast<std::int32_t>(m_pixelsPerSegment * static_cast<float>(m_segment) +
                                          static_cast<float>(m_trackLeft)) -
                3);
    } else {
        x = S16(m_trackRight - Size(kThumb).x / 2 - m_ladder.endZone / 2);
    }
    AnimMoveTo(m_thumb, x, AnimGetY(m_thumb));
}

// Measures from the lower right corner of the panel picture in use, so the buttons move with the
// edge when the panel folds. Halving and doubling rounds an odd size down to even. With the right
// edge at 400 and buttons 60 wide, OK goes to 230 and Cancel to 320.
void CLevelSliderPopup::PlaceButtons() {
    std::int16_t panelWidth = 0;
    std::int16_t panelHeight = 0;
    SpriteGetSize(m_unfolded ? m_unfoldedPicture : m_foldedPicture, &panelWidth, &panelHeight);
    const Point16 ok = Size(kOk);
    const Point16 cancel = Size(kCancel);
    const std::int16_t right = S16(AnimGetX(m_panel) + panelWidth);
    const std::int16_t y =
        S16(AnimGetY(m_panel) + 2 * (panelHeight / 2) - 2 * (ok.y / 2) - 18);
    AnimMoveTo(m_ok, S16(right - 2 * (ok.x / 2) - 2 * (cancel.x / 2) - 50), y);
    AnimMoveTo(m_cancel, S16(right - 2 * (cancel.x / 2) - 20), y);
}

// A point left of the track counts as its start. With the track from 100 to 319, an end zone of 20
// and 50 pixels per segment, x = 230 gives 130 / 50, cut to segment 2. Points from 300 on are the
// last segment, so the division stays below it.
std::int16_t CLevelSliderPopup::SegmentAt(std::int16_t x) const {
    const std::int16_t at = std::max(x, m_trackLeft);
    if (at > m_trackRight - m_ladder.endZone) {
        return m_ladder.last;
    }
    return S16(static_cast<std::int32_t>(static_cast<float>(at - m_trackLeft) /
                                         m_pixelsPerSegment));
}

// The clip is what picks out a segment: only the part of the highlight picture inside it shows.
// While folded there is nothing to redraw, and Toggle sets the clip on unfolding.
void CLevelSliderPopup::FollowHighlight() {
    if (m_unfolded) {
        const Rect16 clip = m_segmentRects[m_segment];
        AnimSetClip(m_highlight, &clip);
        UpdateStage(-1);
    }
}

// Choosing the segment already chosen still counts as a change, so OK then reports that segment's
// first level.
void CLevelSliderPopup::ChooseSegment(std::int16_t segment) {
    m_segment = std::clamp<std::int16_t>(segment, 0, m_ladder.last);
    m_changed = true;
    PlaceThumb();
    FollowHighlight();
}

void CLevelSliderPopup::LimitClicksToPanel() {
    UpdateStage(-1);
    SetModalSprite(m_panel);
}

// Sets m_done for the callback that is still running, which does the deleting. OK without a change
// leaves m_okTaken false, so it reports the same as Cancel: ok 0 and the level given.
void CLevelSliderPopup::FinishButton(CZebAnim* button, std::int16_t upImage, bool ok) {
    AnimShowImage(button, upImage);
    AnimWaitDone(button);
    m_overlay.Close();
    m_done = true;
    if (ok && m_changed) {
        m_okTaken = true;
        // A segment is reported by its first level: with levels 3, 4 and 5, segment 2 gives 1 + 7
        // = 8.
        m_level = S16(1 + m_ladder.LevelsBefore(m_segment));
    }
}

void CLevelSliderPopup::Toggle() {
    TrackButtonPress(m_toggle, Pic(kTogglePressed), Pic(kToggle));
    AnimShowImage(m_toggle, Pic(kToggle));
    AnimWaitDone(m_toggle);
    // The flag changes before PlaceButtons is called, which picks the panel picture to measure by
    // it. Folding takes only the pictures from the ladder and highlight; their animations stay for
    // the next unfolding.
    m_unfolded = !m_unfolded;
    if (m_unfolded) {
        AnimShowImage(m_panel, m_unfoldedPicture);
        AnimShowImage(m_ladderAnim, Pic(kLadder));
        AnimShowImage(m_highlight, Pic(kLadderHighlight));
        const Rect16 clip = m_segmentRects[m_segment];
        AnimSetClip(m_highlight, &clip);
    } else {
        AnimShowImage(m_panel, m_foldedPicture);
        AnimShowImage(m_ladderAnim, kNoImage);
        AnimShowImage(m_highlight, kNoImage);
    }
    PlaceButtons();
    LimitClicksToPanel();
}

void CLevelSliderPopup::TrackLadder() {
    // Under switch scanning the button is not held: the selected point counts once.
    do {
        std::int16_t x = 0;
        std::int16_t y = 0;
        GetMousePos(&x, &y);
        for (std::int16_t i = 0; i <= m_ladder.last; ++i) {
            if (PointInRect16(x, y, &m_segmentRects[i]) != 0) {
                // The first point counts even on the segment already chosen, so that m_changed
                // gets set. After that only a move to another segment redraws.
                if (i != m_segment || !m_changed) {
                    m_segment = i;
                    m_changed = true;
                    const Rect16 clip = m_segmentRects[i];
                    AnimSetClip(m_highlight, &clip);
                    UpdateStage(-1);
                    PlaceThumb();
                }
                break;
            }
        }
        WaitTicks(0);
    } while (IsMouseDown() != 0);
}

std::int16_t CLevelSliderPopup::HandleClick(CZebAnim* anim) {
    if (anim == nullptr) {
        return 0;
    }
    if (anim == m_ok || anim == m_cancel) {
        const bool ok = anim == m_ok;
        // When the press is not completed the popup stays open and the click is not taken.
        if (TrackButtonPress(anim, Pic(ok ? kOkPressed : kCancelPressed),
                             Pic(ok ? kOk : kCancel)) == 0) {
            return 0;
        }
        FinishButton(anim, Pic(ok ? kOk : kCancel), ok);
        return 1;
    }
    if (anim == m_toggle) {
        Toggle();
        return 1;
    }
    if (anim == m_thumb) {
        DragThumb();
        return 1;
    }
    if (anim == m_slide) {
        WaitAnimUnlessClicked(m_thumb, 1);
        std::int16_t x = 0;
        std::int16_t y = 0;
        // The place of the click is used, as the mouse may have moved on since.
        GetLastClickPos(&x, &y);
        // A switch press holds no button to drag with: it chooses by position.
        if (IsScanning() == 0 && OnThumb(x, y)) {
            DragThumb();
        } else {
            ChooseSegment(SegmentAt(x));
        }
        return 1;
    }
    if (anim == m_ladderAnim || anim == m_highlight) {
        if (m_unfolded) {
            TrackLadder();
        }
        return 0;
    }
    return 0;
}

// Tests the thumb's whole rectangle, so a click reported for the slide can still start a drag.
bool CLevelSliderPopup::OnThumb(std::int16_t x, std::int16_t y) const {
    const Point16 size = Size(kThumb);
    const std::int16_t left = AnimGetX(m_thumb);
    const std::int16_t top = AnimGetY(m_thumb);
    return Rect16(left, top, S16(left + size.x), S16(top + size.y)).Contains(Point16(x, y));
}

void CLevelSliderPopup::DragThumb() {
    m_changed = true;
    std::int16_t y = 0;
    // m_pressX has to be set before AnimDrag runs, since FollowDrag measures each mouse point from
    // it.
    GetLastClickPos(&m_pressX, &y);
    // The drag puts the thumb back only when the mouse starts inside the thumb's bounds; from
    // anywhere else it would stamp the thumb into the background and delete it. A mouse that
    // has left them since the press drags nothing.
    std::int16_t mouseX = 0;
    std::int16_t mouseY = 0;
    GetMousePos(&mouseX, &mouseY);
    if (m_thumbBounds.Contains(Point16(mouseX, mouseY))) {
        m_dragging = true;
        AnimDrag(m_thumb, kThumbSpot, kNoSecondSpot, kNoDragLimit, LevelPickerDragCallback);
        m_dragging = false;
    }
    // The thumb snaps to the start of the segment chosen.
    PlaceThumb();
    FollowHighlight();
}

void CLevelSliderPopup::FollowDrag(std::int16_t x) {
    // The drag moves the thumb's picture only and leaves its position where the drag began: the
    // picture's middle is the thumb's middle moved as far as the mouse since the press.
    const std::int32_t middle = AnimGetX(m_thumb) + Size(kThumb).x / 2 + x - m_pressX - 1;
    m_segment =
        SegmentAt(S16(std::clamp<std::int32_t>(middle, std::numeric_limits<std::int16_t>::min(),
                                               std::numeric_limits<std::int16_t>::max())));
    FollowHighlight();
}

void CLevelSliderPopup::HandleKey(std::int32_t key) {
    // The popup cannot close under its own drag, which still holds the thumb.
    if (m_dragging || (key != kEnterKey && key != kEscapeKey)) {
        return;
    }
    const bool ok = key == kEnterKey;
    CZebAnim* button = ok ? m_ok : m_cancel;
    // The button is shown pressed and then up again, so a key looks like a click on it.
    AnimShowImage(button, Pic(ok ? kOkPressed : kCancelPressed));
    AnimWaitDone(button);
    FinishButton(button, Pic(ok ? kOk : kCancel), ok);
}

std::int16_t CLevelSliderPopup::ResultLevel() const {
    return m_okTaken ? m_level : m_givenLevel;
}

void CLevelSliderPopup::AddScanTargets() {
    if (!m_scanning) {
        return;
    }
    ScanClearTargets();
    // One target in the middle of each segment of the slide, then the buttons.
    const Point16 slide = Size(kSlide);
    // The end zone's middle, in whole pixels.
    const std::int32_t endZoneMiddle = slide.x - m_ladder.endZone / 2;
    for (std::int16_t i = 0; i <= m_ladder.last; ++i) {
        // Offsets count from the slide's middle. For a slide 220 wide at 50 pixels per segment,
        // segment 1 has its middle at 75 and gets 75 - 110 = -35; an end zone of 20 gets 210 - 110
        // = 100.
        const float middle = i < m_ladder.last
                                 ? m_pixelsPerSegment * (static_cast<float>(i) + 0.5f)
                                 : static_cast<float>(endZoneMiddle);
        ScanAddAnim(-1, m_slide, S16(static_cast<std::int32_t>(middle) - slide.x / 2), 0, 1, 1);
    }
    ScanAddAnim(-1, m_toggle, 0, 0, 1, 1);
    ScanAddAnim(-1, m_ok, 0, 0, 1, 1);
    ScanAddAnim(-1, m_cancel, 0, 0, 1, 1);
}

// May be called more than once: a null panel means the popup is already gone or was never built.
void CLevelSliderPopup::Close() {
    if (m_panel == nullptr) {
        m_overlay.Close();
        return;
    }
    BeginWaitCursor();
    if (m_scanning) {
        ScanClearTargets();
    }
    for (CZebAnim** anim : {&m_title, &m_slide, &m_thumb, &m_leftLabel, &m_rightLabel, &m_ok,
                            &m_cancel, &m_toggle, &m_ladderAnim, &m_highlight}) {
        AnimDispose(*anim);
        *anim = nullptr;
    }
    // Only the panel picture not in use is freed here; the panel still has the other when
    // CloseBevelPanel gets it.
    SpriteFree(m_unfolded ? m_foldedPicture : m_unfoldedPicture);
    CloseBevelPanel(m_panel);
    m_panel = nullptr;
    WaitTicks(0);
    // Freed only now, after the animations that showed them have been disposed of.
    for (const Picture k : kLoadedPictures) {
        SpriteFree(Pic(k));
    }
    RemoveSpot(kThumbSpot);
    // Comes before scanning is stopped, because until then the record holds IgnoreNotify and the
    // module would not be told. DiscardPopup allows scanning again afterwards.
    m_overlay.Close();
    if (m_scanning) {
        // Scanning was left on for the popup's targets: the module is told it stopped and
        // started again, so it offers its own targets once more.
        AllowScanning(0);
    }
    EndWaitCursor();
}

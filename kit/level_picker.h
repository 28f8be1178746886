// The level picker: a modal bevelled popup over the current module in which the child (or an
// adult) chooses a place on an activity's ladder of levels. A horizontal slide is divided into
// equal segments and an end zone that stands for the last segment; a thumb shows the segment
// chosen and can be dragged along the slide; a toggle unfolds a ladder picture with the chosen
// segment highlighted. The layout of the segments comes from a ladder item (IN#) and the pictures
// are numbered from one base picture P (see LadderLayout and CLevelSliderPopup).
//
// While the popup is open it takes over the module's click and key callbacks and stops its idle
// callback; switch scanning offers the popup's slide and buttons when it is on. When the popup
// closes it puts everything back and then reports the result.
#pragma once

#include "kit/bevel_panel.h"
#include "kit/module_overlay.h"
#include "media/point16.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

class CZebAnim;

// A ladder item read and checked: signed 16-bit little-endian words.
//   0 unused, 2 N (the last segment's index), 4 row height of the ladder picture, 6 and 8 the
//   highlight area's offset in the ladder picture, 10 E (the width of the slide's end zone,
//   which stands for segment N), then for each segment i = 0..N: 12 + 4i its rows in the
//   ladder picture, 14 + 4i its number of levels.
// Levels are numbered from 1: segment i holds the levels after those of segments 0..i-1.
struct LadderLayout {
    static constexpr int kMaxSegments = 26;

    // The layout, or nothing when the item is too short, names more than 26 segments or a
    // segment without levels, or holds more levels in all than a signed 16-bit level can name. A last index below 1 is taken as 1 (the slide has at least one
    // segment besides the end zone).
    static std::optional<LadderLayout> Read(std::span<const std::uint8_t> item);

    std::int16_t last{1}; // N
    std::int16_t rowHeight{0};
    std::int16_t highlightX{0};
    std::int16_t highlightY{0};
    std::int16_t endZone{0}; // E
    std::array<std::int16_t, kMaxSegments> rows{};
    std::array<std::int16_t, kMaxSegments> levels{};

    // The levels of segments 0..segment-1.
    std::int32_t LevelsBefore(std::int16_t segment) const;
};

// Called once the popup has closed: ok 1 when a new level was chosen and taken with OK, and
// the level (from 0): the chosen one, else the one given at opening.
using LevelPickerResult = void (*)(std::int16_t ok, std::int16_t level);

// Opens the level picker over the current module and returns at once; the result comes
// through the callback. level is the current level (from 0); basePicture is P; colours may be
// null for the bevel's defaults filled white (palette entry 255). When the popup cannot open (a missing or malformed ladder item,
// a slide no wider than its end zone, another popup or key panel open) the callback is called
// at once with (0, level).
void OpenLevelPicker(ModuleProcs* record, LevelPickerResult onResult, std::int16_t ladderId,
                     std::int16_t level, std::int16_t basePicture, const BevelColours* colours);

// The popup's click and key callbacks while it is open.
std::int16_t LevelPickerOnClick(CZebAnim* anim, std::int16_t image);
std::int16_t LevelPickerOnKey(std::int32_t key);
// Told each mouse point (game coordinates) while the thumb is dragged: the segment under the
// thumb's middle becomes the chosen one. Answers 1, so the scene is shown as it changes.
std::int16_t LevelPickerDragCallback(std::int16_t x, std::int16_t y);

class CLevelSliderPopup {
public:
    // Picture numbers relative to the base picture P.
    enum Picture : std::int16_t {
        kSlide = 0,
        kThumb = 1,
        kTitle = 2,
        kLeftLabel = 3,
        kRightLabel = 4,
        kLadder = 11,
        kLadderHighlight = 12,
        kOk = 13,
        kOkPressed = 14,
        kCancel = 15,
        kCancelPressed = 16,
        kToggle = 17,
        kTogglePressed = 18,
    };
    // The pictures the popup loads as it opens and frees as it closes. Only these: the numbers
    // between them are not the popup's, and may be pictures the module has made.
    static constexpr std::array<Picture, 7> kLoadedPictures{
        kSlide, kThumb, kTitle, kLeftLabel, kRightLabel, kLadder, kLadderHighlight};

    // Takes over the record's callbacks. Build then lays the popup out.
    CLevelSliderPopup(ModuleProcs* record, LevelPickerResult onResult, const LadderLayout& ladder,
                      std::int16_t basePicture, const BevelColours* colours);
    ~CLevelSliderPopup();
    CLevelSliderPopup(const CLevelSliderPopup&) = delete;
    CLevelSliderPopup& operator=(const CLevelSliderPopup&) = delete;

    // Lays the popup out for level (from 1) and shows it; false when its panel cannot be made.
    bool Build(std::int16_t level);
    // Takes the popup away.
    void Close();

    // A click on one of the popup's animations; answers 0 when it is not taken.
    std::int16_t HandleClick(CZebAnim* anim);
    // Enter acts as OK and Escape as Cancel; other keys do nothing, as does any key while the
    // thumb is dragged.
    void HandleKey(std::int32_t key);
    // A point of the thumb's drag: chooses the segment under the thumb's middle.
    void FollowDrag(std::int16_t x);
    // The level (from 1) to report: the chosen one when OK was taken after a change, else the
    // one given at opening.
    std::int16_t ResultLevel() const;

    bool IsDone() const { return m_done; }
    bool OkTaken() const { return m_okTaken; }
    bool IsUnfolded() const { return m_unfolded; }
    std::int16_t Segment() const { return m_segment; }
    LevelPickerResult ResultCallback() const { return m_onResult; }

    // The open popup, null when none.
    static CLevelSliderPopup* Current();

    // The segment under slide point x (game coordinates).
    std::int16_t SegmentAt(std::int16_t x) const;
    // The segment's rectangle in the ladder picture, game coordinates.
    const Rect16& SegmentRect(std::int16_t segment) const { return m_segmentRects[segment]; }
    CZebAnim* Anim(Picture picture) const;
    CZebAnim* PanelAnim() const { return m_panel; }

private:
    std::int16_t Pic(std::int16_t k) const { return static_cast<std::int16_t>(m_base + k); }
    Point16 Size(std::int16_t k) const;
    void LayoutSegments();
    void PlaceThumb();
    void PlaceButtons();
    void ChooseSegment(std::int16_t segment);
    void FollowHighlight();
    void FinishButton(CZebAnim* button, std::int16_t upImage, bool ok);
    void Toggle();
    void TrackLadder();
    void DragThumb();
    bool OnThumb(std::int16_t x, std::int16_t y) const;
    void AddScanTargets();
    void LimitClicksToPanel();

    CModuleOverlay m_overlay;
    LevelPickerResult m_onResult;
    LadderLayout m_ladder;
    std::int16_t m_base;
    BevelColours m_colours;
    bool m_scanning{false};

    CZebAnim* m_panel{nullptr};
    CZebAnim* m_title{nullptr};
    CZebAnim* m_slide{nullptr};
    CZebAnim* m_thumb{nullptr};
    CZebAnim* m_leftLabel{nullptr};
    CZebAnim* m_rightLabel{nullptr};
    CZebAnim* m_ok{nullptr};
    CZebAnim* m_cancel{nullptr};
    CZebAnim* m_toggle{nullptr};
    CZebAnim* m_ladderAnim{nullptr};
    CZebAnim* m_highlight{nullptr};
    Rect16 m_ladderArea{0, 0, 0, 0};
    Rect16 m_panelRect{0, 0, 0, 0};
    std::array<Rect16, LadderLayout::kMaxSegments> m_segmentRects{};
    std::int16_t m_segment{0};
    std::int16_t m_level{1};
    std::int16_t m_givenLevel{1};
    std::int16_t m_foldedPicture{0};
    std::int16_t m_unfoldedPicture{0};
    float m_pixelsPerSegment{1.0f};
    bool m_done{false};
    bool m_okTaken{false};
    bool m_unfolded{false};
    bool m_changed{false};
    std::int16_t m_trackLeft{0};
    std::int16_t m_trackRight{0};
    // Where the thumb may be dragged (hot spot 998), game coordinates, right and bottom
    // excluded.
    Rect16 m_thumbBounds{0, 0, 0, 0};
    // The press that started the thumb's drag; whether the drag runs now.
    std::int16_t m_pressX{0};
    bool m_dragging{false};
};

// CLineMarker: a sprite that stands at a value on the number line (the line's own segments,
// tiles and landing marks, the targets and their tag, the playing pieces). It keeps its value,
// row and anchor, never a stage position: whenever the line changes or scrolls it asks the line
// (g_numberLine) where its value lies and moves its sprite there.
#pragma once

#include "kit/fraction.h"
#include "kit/sprite_actor.h"

#include <cstdint>
#include <memory>

class CNumberLabel;

class CLineMarker : public CSpriteActor {
public:
    // A shown marker at value on row, showing picture in layer, its top-left anchor away from
    // the value's point (kCentreAnchor centres the picture there). It owns the picture when the
    // program made it; callers that share a picture call SetOwnsPicture(false).
    CLineMarker(const CFraction& value, std::int16_t row, std::int16_t picture, std::int16_t layer,
                Point16 anchor);
    ~CLineMarker() override;

    // Clears the label, then hides the sprite; Show shows it and refreshes the label.
    void Hide(std::int32_t mode) override;
    void Show(std::int32_t mode) override;
    // Stores the value and the row (kKeepRow keeps the row), then Reposition.
    virtual void SetValue(const CFraction& value, std::int16_t row);
    // Moves the sprite to where its value now lies, and its label with it.
    virtual void Reposition();

    // Shows picture with a new anchor, placed for the value.
    void SetImageAt(std::int16_t picture, Point16 anchor);
    CFraction GetValue() const { return m_value; }
    std::int16_t Row() const { return m_row; }
    Point16 Anchor() const { return m_anchor; }
    void SetOwnsPicture(bool owns) { m_ownsPictures = owns ? 1 : 0; }

    // Whether the shown sprite spans value's x on row 1 (left edge in, right edge out).
    std::int16_t CoversValue(const CFraction& value) const;
    // Whether the shown sprite meets the values low..high.
    std::int16_t OverlapsRange(const CFraction& low, const CFraction& high) const;
    // A number plate under the marker showing its value (nothing when it has one).
    void ShowLabel();
    void DeleteLabel();
    CNumberLabel* Label() const { return m_label.get(); }
    // Ordering of the target sets: by row, then by value.
    std::int16_t Precedes(const CLineMarker& other) const;
    std::int16_t SamePlace(const CLineMarker& other) const;

protected:
    // The sprite's top-left for picture at value on row: the value's point plus the anchor
    // (kCentreAnchor resolved against the picture and stored); kOffStagePoint far off.
    Point16 PlaceAt(std::int16_t picture, const CFraction& value, std::int16_t row, Point16 anchor);
    // Queues a move of the sprite to point unless it is there.
    void MoveSpriteTo(Point16 point);

    CFraction m_value;
    std::int16_t m_row{0};
    Point16 m_anchor{0, 0};
    std::unique_ptr<CNumberLabel> m_label;
};

// The anchor a picture gets for kCentreAnchor: minus half its size (truncating).
Point16 CentreAnchorOf(std::int16_t picture);
// Where a marker's sprite goes: value's point on row plus the anchor, kOffStagePoint far off.
Point16 MarkerPoint(const CFraction& value, std::int16_t row, Point16 anchor);

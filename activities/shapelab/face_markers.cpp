/*
 * Stamps frames, triangle outlines or overlays onto a fresh copy of a net or choice picture. The
 * four face-marking functions differ in their table of spots and in the frame they hand to
 * MarkFaces, which copies the source, stamps up to two faces and returns the copy's id. A spot
 * with a picture number of its own uses that picture; a spot with 0 uses the caller's frame.
 * OverlaySolidChoice needs no table, since its overlays are written from (0, 0).
 */
#include "activities/shapelab/face_markers.h"

#include "activities/shapelab/paint_pictures.h"
#include "engine/game_calls.h"
#include "kit/drawing.h"

#include <array>

namespace {

// Where a 75 x 75 frame goes on each face of a full-size cube net (the top-left of the face as
// our net draws it), and a 34 x 34 one on a choice picture.
constexpr std::array<FaceMarkSpot, 6> kCubeNetSpots{{
    {0, 97, 159}, {0, 97, 238}, {0, 97, 80}, {0, 18, 159}, {0, 176, 159}, {0, 255, 159}}};
// Neighbouring faces lie 37 pixels apart here and 79 on the full-size net, so each table fits one
// size of net and one frame size.
constexpr std::array<FaceMarkSpot, 6> kCubeChoiceSpots{{
    {0, 44, 69}, {0, 44, 106}, {0, 44, 32}, {0, 7, 69}, {0, 81, 69}, {0, 118, 69}}};
// The tetrahedron's middle face points down; the three around it point up.
constexpr std::array<FaceMarkSpot, 4> kTetraNetSpots{{
    {955, 100, 197}, {956, 25, 199}, {956, 177, 199}, {956, 101, 68}}};
constexpr std::array<FaceMarkSpot, 4> kTetraChoiceSpots{{
    {953, 43, 84}, {954, 7, 87}, {954, 83, 87}, {954, 44, 21}}};

constexpr std::int16_t kEarlyOverlays = 950;
constexpr std::int16_t kLateOverlays = 957;
constexpr std::int32_t kOverlayCount = 3;

// Writes the mark's non-zero pixels into the picture at (x, y); the kit's copy skips what lies
// outside the picture.
void Stamp(std::int16_t picture, std::int16_t mark, std::int16_t x, std::int16_t y) {
    Rect16 whole;
    GetPictureRect(&whole, mark);
    CopyPictureRect(mark, whole, picture, Point16(x, y), kCopyTransparent);
}

// N is the number of faces and so the range check: with a cube's six spots, face 5 is stamped
// while 6 or -1 is passed over. Naming one face twice writes the same pixels again and changes
// nothing.
template <std::size_t N>
std::int16_t MarkFaces(std::int16_t source, std::int16_t marker,
                       const std::array<FaceMarkSpot, N>& spots, std::int32_t faceA,
                       std::int32_t faceB) {
    const std::int16_t copy = NewStampPicture(source, 0);
    if (copy == 0) {
        return 0;
    }
    for (const std::int32_t face : {faceA, faceB}) {
        if (face < 0 || face >= static_cast<std::int32_t>(N)) {
            continue;
        }
        const FaceMarkSpot& spot = spots.at(static_cast<std::size_t>(face));
        Stamp(copy, spot.picture != 0 ? spot.picture : marker, spot.x, spot.y);
    }
    return copy;
}

} // namespace

std::span<const FaceMarkSpot> CubeNetMarkSpots() {
    return kCubeNetSpots;
}

std::span<const FaceMarkSpot> TetraNetMarkSpots() {
    return kTetraNetSpots;
}

std::span<const FaceMarkSpot> CubeChoiceMarkSpots() {
    return kCubeChoiceSpots;
}

std::span<const FaceMarkSpot> TetraChoiceMarkSpots() {
    return kTetraChoiceSpots;
}

std::int16_t MakeFaceMarker(std::int16_t size) {
    const std::int16_t marker = MakePicture(size, size);
    if (marker < 0) {
        return -1;
    }
    const std::int16_t border = kFaceMarkerBorder;
    // With size 34 and border 4 the strips run from 0 to 4 and from 30 to 34 each way. They
    // overlap in the corners, where the same colour is written twice.
    const std::array<Rect16, 4> edges{
        Rect16(0, 0, size, border), Rect16(0, static_cast<std::int16_t>(size - border), size, size),
        Rect16(0, 0, border, size), Rect16(static_cast<std::int16_t>(size - border), 0, size, size)};
    // The palette index is repeated in all four bytes of the fill word: 74 is 0x4A, giving
    // 0x4A4A4A4A.
    constexpr std::uint32_t kFill = 0x01010101U * kFaceMarkerColour;
    for (const Rect16& edge : edges) {
        Rect16 clipped = edge;
        FillPictureRect(marker, &clipped, kFill);
    }
    return marker;
}

std::int16_t MarkCubeNetFaces(std::int16_t net, std::int16_t marker, std::int32_t faceA,
                              std::int32_t faceB) {
    return MarkFaces(net, marker, kCubeNetSpots, faceA, faceB);
}

std::int16_t MarkTetraNetFaces(std::int16_t net, std::int32_t faceA, std::int32_t faceB) {
    return MarkFaces(net, 0, kTetraNetSpots, faceA, faceB);
}

std::int16_t MarkCubeChoiceFaces(std::int16_t choice, std::int32_t faceA, std::int32_t faceB) {
    const std::int16_t marker = MakeFaceMarker(kChoiceMarkerSize);
    const std::int16_t marked = MarkFaces(choice, marker, kCubeChoiceSpots, faceA, faceB);
    // The frame's pixels are already in the copy, so the frame can go; -1 means none was made.
    if (marker > 0) {
        SpriteFree(marker);
    }
    return marked;
}

std::int16_t MarkTetraChoiceFaces(std::int16_t choice, std::int32_t faceA, std::int32_t faceB) {
    return MarkFaces(choice, 0, kTetraChoiceSpots, faceA, faceB);
}

std::int16_t OverlaySolidChoice(std::int16_t choice, std::int32_t v, std::int32_t w,
                                OverlaySet set) {
    const std::int16_t copy = NewStampPicture(choice, 0);
    if (copy == 0) {
        return 0;
    }
    const std::int16_t first = set == OverlaySet::Late ? kLateOverlays : kEarlyOverlays;
    // v goes first, so w wins where both have pixels. For the late set and v = 2 the picture is
    // 957 + 2 = 959; a number outside 0 to 2 adds no overlay.
    for (const std::int32_t overlay : {v, w}) {
        if (overlay >= 0 && overlay < kOverlayCount) {
            Stamp(copy, static_cast<std::int16_t>(first + overlay), 0, 0);
        }
    }
    return copy;
}

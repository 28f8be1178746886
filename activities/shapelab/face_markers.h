// Marked copies of nets and choice pictures: the frames and overlays that show the child which
// faces to look at (a hint) or which faces of the net puzzle are wrong.
//
// Every marked picture is a new program-made copy of its source, the source left as it was. A
// mark is a picture whose non-zero pixels are written at an offset into the copy (x pixels into
// the row, y rows down from the top row); the parts of a mark that fall outside the copy are
// skipped, and a face outside the net's range (-1 among them) marks nothing.
#pragma once

#include <cstdint>
#include <span>

// The frame's palette index and width.
inline constexpr std::uint8_t kFaceMarkerColour = 74;
inline constexpr std::int32_t kFaceMarkerBorder = 4;
// The frame sizes for full-size nets and for the small pictures of a choice sheet.
inline constexpr std::int16_t kNetMarkerSize = 75;
inline constexpr std::int16_t kChoiceMarkerSize = 34;

// Where a mark goes on one face: its picture (0 for the caller's frame) and its top-left.
struct FaceMarkSpot {
    std::int16_t picture;
    std::int16_t x;
    std::int16_t y;
};
// The spots on faces 0 to 5 of the cube's full-size net and 0 to 3 of the tetrahedron's.
std::span<const FaceMarkSpot> CubeNetMarkSpots();
std::span<const FaceMarkSpot> TetraNetMarkSpots();
// The same on a choice picture's small net.
std::span<const FaceMarkSpot> CubeChoiceMarkSpots();
std::span<const FaceMarkSpot> TetraChoiceMarkSpots();

// An n x n picture, transparent inside a frame four pixels wide; its id, or -1 when it cannot be
// made.
std::int16_t MakeFaceMarker(std::int16_t size);

// A copy of a cube's net (a six-face net) with the marker stamped on faces A and B (0 to 5). Its
// id, or 0 when the net does not load.
std::int16_t MarkCubeNetFaces(std::int16_t net, std::int16_t marker, std::int32_t faceA,
                              std::int32_t faceB);
// A copy of a tetrahedron's net with the triangle outlines (pictures 955 for face 0, 956 for
// faces 1 to 3) on faces A and B.
std::int16_t MarkTetraNetFaces(std::int16_t net, std::int32_t faceA, std::int32_t faceB);
// The same on a choice picture (a small net): the cube's with a 34 x 34 frame made and freed
// here, the tetrahedron's with pictures 953 and 954.
std::int16_t MarkCubeChoiceFaces(std::int16_t choice, std::int32_t faceA, std::int32_t faceB);
std::int16_t MarkTetraChoiceFaces(std::int16_t choice, std::int32_t faceA, std::int32_t faceB);

// Which overlays a choice of a folded solid wears: the first sets' (950 to 952) or the later
// sets' (957 to 959).
enum class OverlaySet { Early, Late };
// A copy of the choice with overlays v and then w (0 to 2) written over it from its first pixel.
std::int16_t OverlaySolidChoice(std::int16_t choice, std::int32_t v, std::int32_t w,
                                OverlaySet set);

// The net puzzle's pictures as the build puts them in the lab's module file: the pieces can be
// told apart after every quarter turn, and the marks fall on the faces of the nets they mark.
#include "activities/shapelab/face_markers.h"
#include "shapelab/lab_module_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Pixels = std::vector<std::uint8_t>;

// A square picture's pixels without row padding.
Pixels Packed(const DecodedSpr& picture) {
    Pixels packed;
    for (int row = 0; row < picture.height; ++row) {
        const auto* start =
            picture.pixels.data() + static_cast<std::ptrdiff_t>(row) * SpriteStride(picture.width);
        packed.insert(packed.end(), start, start + picture.width);
    }
    return packed;
}

// The square turned a quarter clockwise.
Pixels Turned(const Pixels& square, int side) {
    Pixels turned(square.size());
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            turned[static_cast<std::size_t>(column * side + side - 1 - row)] =
                square[static_cast<std::size_t>(row * side + column)];
        }
    }
    return turned;
}

// A piece turned the wrong way is a wrong piece, so no piece may look like another piece or like
// itself after one, two or three quarter turns. Turning needs square pictures.
TEST(PuzzleArtTest, EveryPieceInEveryTurnLooksDifferent) {
    std::set<Pixels> seen;
    for (int id = 809; id <= 848; ++id) {
        SCOPED_TRACE("piece " + std::to_string(id));
        const auto piece = BuiltLabModule().Picture(id);
        ASSERT_TRUE(piece.has_value());
        ASSERT_EQ(piece->width, piece->height);
        Pixels view = Packed(*piece);
        for (int turn = 0; turn < 4; ++turn) {
            EXPECT_TRUE(seen.insert(view).second) << "turn " << turn;
            view = Turned(view, piece->width);
        }
    }
}

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// The box of each face of a region picture, in picture pixels (face f is 72 + f).
std::map<int, Box> FaceBoxes(const DecodedSpr& region) {
    std::map<int, Box> boxes;
    for (int row = 0; row < region.height; ++row) {
        for (int column = 0; column < region.width; ++column) {
            const int value = region.pixels[static_cast<std::size_t>(
                row * SpriteStride(region.width) + column)];
            if (value < 72) {
                continue;
            }
            Box& box = boxes[value - 72];
            box.left = std::min(box.left, column);
            box.top = std::min(box.top, row);
            box.right = std::max(box.right, column);
            box.bottom = std::max(box.bottom, row);
        }
    }
    return boxes;
}

// The marks the check stamps on the wrong faces of the cube's and the tetrahedron's nets must
// frame those faces: each mark's box within a few pixels of its face's box.
TEST(PuzzleArtTest, TheWrongFaceMarksFrameTheirFaces) {
    struct Mark {
        int region, face;
        FaceMarkSpot spot;
    };
    std::vector<Mark> marks;
    for (std::size_t f = 0; f < CubeNetMarkSpots().size(); ++f) {
        marks.push_back({971, static_cast<int>(f), CubeNetMarkSpots()[f]});
    }
    for (std::size_t f = 0; f < TetraNetMarkSpots().size(); ++f) {
        marks.push_back({989, static_cast<int>(f), TetraNetMarkSpots()[f]});
    }
    constexpr int kSlack = 3;
    for (const Mark& mark : marks) {
        // The cube's frame, or the tetrahedron's outline picture.
        int width = kNetMarkerSize;
        int height = kNetMarkerSize;
        if (mark.spot.picture != 0) {
            const auto outline = BuiltLabModule().Picture(mark.spot.picture);
            ASSERT_TRUE(outline.has_value());
            width = outline->width;
            height = outline->height;
        }
        const int x = mark.spot.x;
        const int y = mark.spot.y;
        SCOPED_TRACE("region " + std::to_string(mark.region) + " face " + std::to_string(mark.face));
        const auto region = BuiltLabModule().Picture(mark.region);
        ASSERT_TRUE(region.has_value());
        const Box face = FaceBoxes(*region).at(mark.face);
        EXPECT_LE(std::abs(x - face.left), kSlack);
        EXPECT_LE(std::abs(y - face.top), kSlack);
        EXPECT_LE(std::abs(x + width - 1 - face.right), kSlack);
        EXPECT_LE(std::abs(y + height - 1 - face.bottom), kSlack);
    }
}

} // namespace

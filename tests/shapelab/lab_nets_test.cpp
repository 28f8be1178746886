// The nets and region pictures the build puts in the lab's module file, checked against the
// solids' own tables: the faces are numbered without gaps, every texture point of every polygon
// lands on its own face, the net marker point lies in face 0, and the nets are unpainted (229)
// exactly on their faces.
#include "activities/shapelab/solid_builders.h"
#include "shapelab/lab_module_file.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr int kCanvasWidth = 349;
constexpr int kCanvasHeight = 395;
constexpr int kFirstFace = 72;
constexpr std::uint8_t kUnpainted = 229;

// A region picture read as the lab reads it, in net space (y up; the picture's top-left pixel
// is the net point (86, 424)).
class Region {
public:
    explicit Region(const DecodedSpr& picture) : m_picture(picture) {}

    std::uint8_t Pixel(int x, int y) const {
        return m_picture.pixels[static_cast<std::size_t>((424 - y) * SpriteStride(m_picture.width) +
                                                         x - 86)];
    }
    // The face at a net point, or -1: the picture's first column and last row never count.
    int At(int x, int y) const {
        const int column = x - 86;
        if (column <= 0 || column >= m_picture.width || 425 - y <= 0 ||
            425 - y >= m_picture.height) {
            return -1;
        }
        const int value = Pixel(x, y);
        return value >= kFirstFace ? value - kFirstFace : -1;
    }

private:
    const DecodedSpr& m_picture;
};

struct Box {
    int left = 1 << 20, bottom = 1 << 20, right = -(1 << 20), top = -(1 << 20);
};

// The face boxes over the pixels the lab scans (net x 86..433, y 31..424).
std::map<int, Box> FaceBoxes(const Region& region) {
    std::map<int, Box> boxes;
    for (int y = 31; y <= 424; ++y) {
        for (int x = 86; x <= 433; ++x) {
            const int face = region.At(x, y);
            if (face < 0) {
                continue;
            }
            Box& box = boxes[face];
            box.left = std::min(box.left, x);
            box.bottom = std::min(box.bottom, y);
            box.right = std::max(box.right, x + 1);
            box.top = std::max(box.top, y + 1);
        }
    }
    return boxes;
}

class LabNetsTest : public ::testing::TestWithParam<int> {};

TEST_P(LabNetsTest, RegionFitsTheSolidsTexturePoints) {
    const int type = GetParam();
    const SolidTypeInfo* info = SolidInfo(type);
    ASSERT_NE(info, nullptr);
    const auto picture = BuiltLabModule().Picture(info->netPicture + 1);
    ASSERT_TRUE(picture.has_value()) << "no region picture " << info->netPicture + 1;
    ASSERT_EQ(picture->width, kCanvasWidth);
    ASSERT_EQ(picture->height, kCanvasHeight);
    const Region region(*picture);

    FaceMeshes meshes;
    const int meshCount = BuildSolidMeshes(type, meshes);
    std::set<int> textures;
    for (int m = 0; m < meshCount; ++m) {
        for (const FacePolygon& polygon : meshes[static_cast<std::size_t>(m)].polygons) {
            textures.insert(polygon.texture);
        }
    }

    // Faces 0..n-1 and no others, every face pixel inside the part of the picture the lab scans.
    const std::map<int, Box> boxes = FaceBoxes(region);
    std::set<int> found;
    for (const auto& [face, box] : boxes) {
        found.insert(face);
    }
    EXPECT_EQ(found, textures);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(*found.rbegin(), static_cast<int>(found.size()) - 1) << "faces numbered with gaps";
    for (int r = 0; r < picture->height; ++r) {
        for (int c = 0; c < picture->width; ++c) {
            const bool scanned = c <= 347 && r <= 393;
            const std::uint8_t value = region.Pixel(86 + c, 424 - r);
            if (!scanned) {
                EXPECT_LT(value, kFirstFace) << "face pixel outside the scan at " << c << "," << r;
            }
            EXPECT_TRUE(value == 0 || (value >= kFirstFace && value < kFirstFace + 20))
                << "stray value " << int(value);
        }
    }

    // Every texture point lands on a pixel of its own face.
    for (int m = 0; m < meshCount; ++m) {
        const CFaceMesh& mesh = meshes[static_cast<std::size_t>(m)];
        for (const FacePolygon& polygon : mesh.polygons) {
            const Box& box = boxes.at(polygon.texture);
            for (const FaceCorner& corner : polygon.corners) {
                const FaceVertex& vertex = mesh.vertices[static_cast<std::size_t>(corner.vertex)];
                const int u = vertex.u >> 16;
                const int v = vertex.v >> 16;
                EXPECT_LT(u, box.right - box.left);
                EXPECT_LT(v, box.top - box.bottom);
                EXPECT_EQ(region.At(box.left + u, box.bottom + v), polygon.texture)
                    << "face " << polygon.texture << " texture point " << u << "," << v;
            }
        }
    }

    EXPECT_EQ(region.At(info->netMarkerPoint.x, info->netMarkerPoint.y), 0);
}

TEST_P(LabNetsTest, NetIsUnpaintedExactlyOnItsFaces) {
    const SolidTypeInfo* info = SolidInfo(GetParam());
    ASSERT_NE(info, nullptr);
    const auto net = BuiltLabModule().Picture(info->netPicture);
    const auto region = BuiltLabModule().Picture(info->netPicture + 1);
    ASSERT_TRUE(net.has_value() && region.has_value());
    ASSERT_EQ(net->width, region->width);
    ASSERT_EQ(net->height, region->height);
    int faces = 0;
    for (std::size_t i = 0; i < net->pixels.size(); ++i) {
        const bool face = region->pixels[i] >= kFirstFace;
        faces += face ? 1 : 0;
        ASSERT_EQ(net->pixels[i] == kUnpainted, face) << "pixel " << i;
    }
    EXPECT_GT(faces, 0);
}

INSTANTIATE_TEST_SUITE_P(EverySolid, LabNetsTest,
                         ::testing::Range(kFirstSolidType, kLastSolidType + 1));

} // namespace

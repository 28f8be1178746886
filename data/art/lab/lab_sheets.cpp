/*
 * Pastes stickers on the flat net of a solid, shrinks the net or folds it into a drawn solid, and
 * stores the results as grey PNGs of palette indices. A NetShape loads the art for one solid, and
 * a Decoration says which sticker lies on which face. NetShape::Decorated joins the two into a
 * picture, which then goes through MiniatureNet, or through NetTexels and Render to the
 * rasterizer. The region picture ties it together: FaceAt reads it to place stickers, to cut
 * textures and to count faces. The same rendering with face numbers as colours tells which faces a
 * view shows and where their outlines run.
 */
#include "data/art/lab/lab_sheets.h"

#include "activities/shapelab/solid_builders.h"
#include "activities/shapelab/solid_rasterizer.h"
#include "activities/shapelab/solid_renderer.h"
#include "media/sprite.h"
#include "tools/item_encoder.h"
#include "tools/sprite_items.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace labsheets {
namespace {

// The puzzle pieces: ten colours, four figures; piece n is colour n % 10 with figure n / 10.
constexpr int kPieceColours = 10;
constexpr int kPieceFigures = 4;
constexpr int kPieceCount = kPieceColours * kPieceFigures;
// Each sticker takes a colour of its own, so the face count plus this number must not exceed
// kPieceColours; a cube uses 6 + 3 = 9 of the 10.
constexpr int kSpareStickers = 3;

// Net pictures lie with their top-left pixel at net point (86, 424).
constexpr int kNetLeft = 86;
// Net space counts rows upwards while pictures count them downwards, so picture row y is net row
// kNetTop - y: row 10 is net row 414.
constexpr int kNetTop = 424;

// The palette entries the lab rewrites at run time; no sticker pixel is mapped to them.
constexpr int kFirstReserved = 135;
constexpr int kLastReserved = 230;

// In a face map every pixel of face f holds kFaceMapBase + f.
constexpr std::uint8_t kFaceMapBase = 100;
// Overlays outline a face this many pixels deep.
constexpr int kOutlineDepth = 4;
// A face counts as shown by a view when it covers this many pixels of the cell.
constexpr int kShownPixels = 200;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), {}};
}

IndexPicture ReadIndexPng(const std::filesystem::path& file) {
    const resbuild::IndexedPicture decoded = resbuild::DecodeIndexedPng(ReadBytes(file));
    if (!decoded.error.empty()) {
        throw std::runtime_error(file.string() + ": " + decoded.error);
    }
    IndexPicture picture(decoded.width, decoded.height);
    picture.pixels = decoded.indices;
    return picture;
}

// A GIMP palette as the resource builder's PAL item holds it: i16 count, then RGB triples.
std::vector<std::uint8_t> ReadPalette(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::vector<std::uint8_t> colours;
    std::string line;
    // Lines that do not start with three numbers, such as headers and comments, are skipped, and a
    // colour's name after its numbers is ignored.
    while (std::getline(in, line)) {
        std::istringstream words(line);
        int red = 0;
        int green = 0;
        int blue = 0;
        if (words >> red >> green >> blue) {
            colours.insert(colours.end(), {static_cast<std::uint8_t>(red),
                                           static_cast<std::uint8_t>(green),
                                           static_cast<std::uint8_t>(blue)});
        }
    }
    // The count is stored low byte first: 256 colours give the bytes 0 and 1.
    const auto count = static_cast<std::uint16_t>(colours.size() / 3);
    // The count goes in front of the colours; written this way rather than inserting into a
    // two-byte vector, which an optimising build warns about as out of bounds.
    colours.insert(colours.begin(), {static_cast<std::uint8_t>(count & 0xFF),
                                     static_cast<std::uint8_t>(count >> 8)});
    return colours;
}

// An SVG drawn by the resource builder's renderer and mapped to the palette as SPR items are.
IndexPicture ReadSvg(const std::filesystem::path& file, const std::vector<std::uint8_t>& palette) {
    resbuild::ItemSource source;
    source.tag = "SPR";
    source.file = file;
    const resbuild::RgbaPicture rgba = resbuild::ReadPicture(source);
    if (!rgba.error.empty()) {
        throw std::runtime_error(file.string() + ": " + rgba.error);
    }
    // Both ends of the range are reserved. It includes kUnpainted (229), so a sticker pixel cannot
    // be mistaken for unpainted background.
    resbuild::PaletteEntries reserved;
    for (int entry = kFirstReserved; entry <= kLastReserved; ++entry) {
        reserved.set(static_cast<std::size_t>(entry));
    }
    const std::vector<std::uint8_t> rows =
        resbuild::MapToPalette(rgba.width, rgba.height, rgba.pixels, palette, reserved);
    IndexPicture picture(rgba.width, rgba.height);
    // The mapped rows are read at the sprite stride, which may be wider than the picture.
    // IndexPicture has no padding, so the rows are copied one at a time and only their first width
    // bytes are kept.
    const std::int32_t stride = SpriteStride(rgba.width);
    for (int y = 0; y < rgba.height; ++y) {
        std::copy_n(rows.begin() + (static_cast<std::ptrdiff_t>(y) * stride), rgba.width,
                    picture.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * rgba.width));
    }
    return picture;
}

// Reversing the whole pixel array is a half turn, not a mirroring: pixel (x, y) moves to (width -
// 1 - x, height - 1 - y). In a 3 x 2 picture (0, 0) goes to (2, 1).
IndexPicture UpsideDown(const IndexPicture& picture) {
    IndexPicture turned = picture;
    std::reverse(turned.pixels.begin(), turned.pixels.end());
    return turned;
}

// The face of a region picture's pixel, or -1. As the lab reads region pictures, the first
// column and the last row belong to no face.
int FaceAt(const IndexPicture& region, int x, int y, int faceCount) {
    // Callers may pass any coordinates, since this test comes before the unchecked At. Decorated
    // relies on that when a sticker reaches past the picture.
    if (x < 1 || y < 0 || x >= region.width || y > region.height - 2) {
        return -1;
    }
    // Value 72 is face 0 and 77 is face 5; lower values turn negative and count as no face.
    const int face = region.At(x, y) - kFirstFaceValue;
    return face >= 0 && face < faceCount ? face : -1;
}

// The count comes from the highest face value, not from the number of different values, so a
// region picture must number its faces without gaps. The limit of 256 lets every byte value
// through, because the real count is not known yet.
int CountFaces(const IndexPicture& region) {
    int highest = -1;
    for (int y = 0; y < region.height; ++y) {
        for (int x = 0; x < region.width; ++x) {
            highest = std::max(highest, FaceAt(region, x, y, 256));
        }
    }
    return highest + 1;
}

// The face textures the lab cuts from a net (its face boxes in net space, rows counting up),
// or with `faceMap` every face texel kFaceMapBase + its face.
class NetTexels final : public FaceTexelSource {
public:
    // The first pass finds each face's bounding box and the second copies the face's pixels into a
    // texture of that size. The net must have the size of the region picture, because its pixels
    // are read at the region's coordinates without a bounds check. With faceMap the net is not
    // read at all.
    NetTexels(const IndexPicture& region, const IndexPicture& net, int faceCount, bool faceMap) {
        struct Box {
            // The box starts inside out, so the first pixel of a face sets all four sides.
            int left = 1 << 20, bottom = 1 << 20, right = -(1 << 20), top = -(1 << 20);
        };
        std::vector<Box> boxes(static_cast<std::size_t>(faceCount));
        for (int y = 0; y < region.height; ++y) {
            for (int x = 0; x < region.width; ++x) {
                const int face = FaceAt(region, x, y, faceCount);
                if (face < 0) {
                    continue;
                }
                Box& box = boxes[static_cast<std::size_t>(face)];
                // Right and top are exclusive. Pixel (14, 24) alone gives left 100, right 101,
                // bottom 400 and top 401, so a texture of 1 x 1.
                box.left = std::min(box.left, kNetLeft + x);
                box.right = std::max(box.right, kNetLeft + x + 1);
                box.bottom = std::min(box.bottom, kNetTop - y);
                box.top = std::max(box.top, kNetTop - y + 1);
            }
        }
        for (int face = 0; face < faceCount; ++face) {
            const Box& box = boxes[static_cast<std::size_t>(face)];
            Texture texture{box.right - box.left, box.top - box.bottom, {}};
            texture.texels.assign(static_cast<std::size_t>(texture.width) * texture.height, 0);
            for (int row = 0; row < texture.height; ++row) {
                for (int column = 0; column < texture.width; ++column) {
                    const int x = box.left + column - kNetLeft;
                    // Texture row 0 is the bottom of the box, so the picture is read from its
                    // lower rows upwards: with bottom 400, row 0 is picture row 24 and row 1 is
                    // picture row 23.
                    const int y = kNetTop - (box.bottom + row);
                    // Boxes of neighbouring faces can overlap, and a triangle does not fill its
                    // box. Texels that belong to another face or to none stay 0.
                    if (FaceAt(region, x, y, faceCount) == face) {
                        texture.texels[(static_cast<std::size_t>(row) * texture.width) + column] =
                            faceMap ? static_cast<std::uint8_t>(kFaceMapBase + face) : net.At(x, y);
                    }
                }
            }
            // Textures are added in face order, so the index given to FaceTexture is the face
            // number.
            m_textures.push_back(std::move(texture));
        }
    }

    int FaceTextureCount() const override { return static_cast<int>(m_textures.size()); }
    // The result points into m_textures, so it can be used only while this object lives. An index
    // out of range throws.
    FaceTexels FaceTexture(int index) const override {
        const Texture& texture = m_textures.at(static_cast<std::size_t>(index));
        return {texture.texels.data(), texture.width, texture.height};
    }
    std::uint8_t BackgroundColour() const override { return kUnpainted; }

private:
    struct Texture {
        int width;
        int height;
        std::vector<std::uint8_t> texels;
    };
    std::vector<Texture> m_textures;
};

// The solid drawn from the given textures into a picture of the given size (a choice cell
// unless told), `enlarge` times its size on the problem screen.
IndexPicture Render(int solidType, const FaceTexelSource& texels, const ViewTransform& view,
                    int width = kCellWidth, int height = kCellHeight, float enlarge = 1.0f) {
    // The meshes are built anew for each call, so the scaling below changes only this drawing.
    // Only the first meshCount entries belong to the solid.
    FaceMeshes meshes;
    const int meshCount = BuildSolidMeshes(solidType, meshes);
    for (int m = 0; m < meshCount; ++m) {
        for (FaceVertex& vertex : meshes.at(static_cast<std::size_t>(m)).vertices) {
            vertex.position = {vertex.position.x * enlarge, vertex.position.y * enlarge,
                               vertex.position.z * enlarge};
        }
    }
    // The rasterizer works on a copy, which leaves the caller's view as it was.
    ViewTransform turned = view;
    SolidRasterizer raster(turned);
    raster.SetSize(width, height);
    raster.SetLightDirection(LabLightDirection());
    raster.SetShadeRange(kProblemMinimumShade, kMaximumShade);
    raster.SetOutlineColour(kLabOutlineColour);
    raster.SetShading(SolidInfo(solidType)->smooth ? Shading::Smooth : Shading::Flat);
    raster.SetTextureSource(&texels);
    raster.Project();
    for (int m = 0; m < meshCount; ++m) {
        raster.AddMesh(meshes.at(static_cast<std::size_t>(m)));
    }
    IndexPicture picture(width, height);
    // The stride equals the width, as IndexPicture rows follow each other without padding.
    raster.Fill(picture.pixels.data(), width);
    return picture;
}

// Draws the solid with face numbers in place of colours, through the same Render call as
// FoldedSolid. Each pixel then tells which face is seen there, and hidden faces need no separate
// geometry test.
IndexPicture FaceMap(const NetShape& shape, const ViewTransform& view) {
    const NetTexels faces(shape.Region(), shape.Net(), shape.FaceCount(), true);
    return Render(shape.SolidType(), faces, view);
}

// Value 103 is face 3. Points outside the map give -1, so a face that reaches the border of the
// cell gets an outline there too. Other values from 100 up can give numbers that are no face, so
// callers compare the result with a particular face.
int FaceOfMap(const IndexPicture& map, int x, int y) {
    if (!map.Contains(x, y) || map.At(x, y) < kFaceMapBase) {
        return -1;
    }
    return map.At(x, y) - kFaceMapBase;
}

} // namespace

// The same seed gives the same stickers on every platform: the standard fixes the output of
// mt19937, and plain remainders are used because the results of the library's distributions and of
// std::shuffle may vary. The order and number of draws are part of the result, so an added or
// moved random() call changes every decorated picture.
Decoration BaseDecoration(unsigned seed, int faceCount) {
    std::mt19937 random(seed);
    std::array<int, kPieceColours> colours{};
    for (int c = 0; c < kPieceColours; ++c) {
        colours.at(static_cast<std::size_t>(c)) = c;
    }
    // A Fisher-Yates shuffle from the end. Entry i is swapped with one of the entries 0 to i,
    // itself included, so every colour stays in the list exactly once.
    for (int i = kPieceColours - 1; i > 0; --i) {
        std::swap(colours.at(static_cast<std::size_t>(i)),
                  colours.at(random() % static_cast<unsigned>(i + 1)));
    }
    Decoration decoration;
    for (int i = 0; i < faceCount + kSpareStickers; ++i) {
        const int figure = static_cast<int>(random() % kPieceFigures);
        // Colour 7 with figure 2 is piece 27. Faces take the first shuffled colours and spares the
        // next ones, so no two stickers share a colour and a spare always differs from the
        // stickers on the faces.
        const Sticker sticker{(figure * kPieceColours) + colours.at(static_cast<std::size_t>(i)), false};
        (i < faceCount ? decoration.faces : decoration.spares).push_back(sticker);
    }
    return decoration;
}

// Returns a changed copy. With no valid face the copy equals the right decoration, which the
// caller must check for. The variants repeat after three, so k = 3 gives the same change as k = 0.
Decoration ChangedDecoration(const Decoration& right, int a, int b, int k) {
    Decoration changed = right;
    const int count = static_cast<int>(right.faces.size());
    const auto valid = [count](int face) { return face >= 0 && face < count; };
    if (valid(a) && valid(b) && a != b) {
        auto& faceA = changed.faces.at(static_cast<std::size_t>(a));
        auto& faceB = changed.faces.at(static_cast<std::size_t>(b));
        // Way 0 swaps the two stickers, way 1 turns both upside down, and way 2 does both. A swap
        // always shows, because the two faces carry different pieces.
        const int way = k % 3;
        if (way != 1) {
            std::swap(faceA, faceB);
        }
        if (way != 0) {
            faceA.upsideDown = !faceA.upsideDown;
            faceB.upsideDown = !faceB.upsideDown;
        }
    } else if (valid(a) || valid(b)) {
        // Also reached when a and b name the same face. The spare is chosen by k, so the list of
        // spares must not be empty.
        const int face = valid(a) ? a : b;
        changed.faces.at(static_cast<std::size_t>(face)) =
            right.spares.at(static_cast<std::size_t>(k) % right.spares.size());
    }
    return changed;
}

NetShape::NetShape(int solidType, const std::filesystem::path& labArt,
                   const std::filesystem::path& palette)
    : m_type(solidType) {
    // A region picture is numbered one above its net: net 4 goes with region 5.
    const int net = SolidInfo(solidType)->netPicture;
    m_net = ReadIndexPng(labArt / ("net_" + std::to_string(net) + ".png"));
    m_region = ReadIndexPng(labArt / ("region_" + std::to_string(net + 1) + ".png"));
    const int faceCount = CountFaces(m_region);
    // For each face the sum of x, the sum of y and the number of pixels.
    std::vector<std::array<long, 3>> sums(static_cast<std::size_t>(faceCount), {0, 0, 0});
    for (int y = 0; y < m_region.height; ++y) {
        for (int x = 0; x < m_region.width; ++x) {
            const int face = FaceAt(m_region, x, y, faceCount);
            if (face >= 0) {
                auto& sum = sums.at(static_cast<std::size_t>(face));
                sum = {sum[0] + x, sum[1] + y, sum[2] + 1};
            }
        }
    }
    for (const auto& sum : sums) {
        // The mean is rounded down: columns 10 to 13 add up to 46, and 46 / 4 gives 11. Each face
        // needs at least one pixel, since its pixel count is the divisor.
        m_centres.emplace_back(static_cast<int>(sum[0] / sum[2]), static_cast<int>(sum[1] / sum[2]));
    }
    // Square faces take the large stickers; triangles the small ones, which fit whichever way up.
    const std::vector<std::uint8_t> colours = ReadPalette(palette);
    const std::string size = faceCount == 6 ? "square" : "triangle";
    // Every piece is drawn once here, in order, so that a Sticker's piece is its index in
    // m_stickers and Decorated only has to copy pixels.
    for (int piece = 0; piece < kPieceCount; ++piece) {
        m_stickers.push_back(
            ReadSvg(labArt / ("decor_" + size + "_" + std::to_string(piece) + ".svg"), colours));
    }
}

// Works on a copy of the plain net, so one NetShape can serve any number of decorations. The
// decoration needs a sticker for each face; a missing one throws.
IndexPicture NetShape::Decorated(const Decoration& decoration) const {
    IndexPicture net = m_net;
    for (int face = 0; face < FaceCount(); ++face) {
        const Sticker& sticker = decoration.faces.at(static_cast<std::size_t>(face));
        const IndexPicture& upright = m_stickers.at(static_cast<std::size_t>(sticker.piece));
        const IndexPicture picture = sticker.upsideDown ? UpsideDown(upright) : upright;
        const auto [cx, cy] = m_centres.at(static_cast<std::size_t>(face));
        // With the centre at 60 and a sticker 41 pixels wide, left is 40 and the sticker covers
        // columns 40 to 80.
        const int left = cx - (picture.width / 2);
        const int top = cy - (picture.height / 2);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const std::uint8_t pixel = picture.At(x, y);
                // Clear sticker pixels let the net show through. The face test cuts off what would
                // spill onto a neighbouring face, and it also keeps the write below inside the
                // picture.
                if (pixel != 0 && FaceAt(m_region, left + x, top + y, FaceCount()) == face) {
                    net.At(left + x, top + y) = pixel;
                }
            }
        }
    }
    return net;
}

// Works backwards from each cell pixel to the net, so the shrunken picture has no holes. For the
// cube one cell pixel spans 79 / 37, about 2.14 net pixels: cell (7, 32) reads from net (18, 80)
// and cell (44, 32) from (97, 80), one face of 79 pixels further on.
IndexPicture MiniatureNet(const IndexPicture& net, int solidType) {
    // A net point of the full-size net and where it lands on the cell, and the scale: the cube's
    // faces land on the 37-pixel grid of the choice hint's frames, the tetrahedron's on its
    // outlines' places.
    struct Anchor {
        double netX, netY, cellX, cellY, scale;
    };
    const Anchor anchor = solidType == 1 ? Anchor{18, 80, 7, 32, 37.0 / 79.0}
                                         : Anchor{25, 68, 7, 21, 0.5};
    IndexPicture cell(kCellWidth, kCellHeight);
    const double step = 1.0 / anchor.scale;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            // With these anchors the positions never fall below zero: cell (0, 0) of the cube
            // starts at about (3.05, 11.68). The casts to int below therefore round down.
            const double fromX = anchor.netX + ((x - anchor.cellX) * step);
            const double fromY = anchor.netY + ((y - anchor.cellY) * step);
            // The pixel under the cell pixel's middle; where that is clear, any pixel the cell
            // pixel covers, so thin fold lines stay.
            const int middleX = static_cast<int>(fromX + (step / 2));
            const int middleY = static_cast<int>(fromY + (step / 2));
            std::uint8_t pixel = net.Contains(middleX, middleY) ? net.At(middleX, middleY) : 0;
            // Adding 0.999 rounds the step up, giving a search of 3 x 3 pixels for the cube and 2
            // x 2 for the tetrahedron. It goes row by row from the top left and stops at the first
            // pixel that is not clear.
            for (int dy = 0; pixel == 0 && dy < static_cast<int>(step + 0.999); ++dy) {
                for (int dx = 0; pixel == 0 && dx < static_cast<int>(step + 0.999); ++dx) {
                    const int sx = static_cast<int>(fromX) + dx;
                    const int sy = static_cast<int>(fromY) + dy;
                    pixel = net.Contains(sx, sy) ? net.At(sx, sy) : 0;
                }
            }
            cell.At(x, y) = pixel;
        }
    }
    return cell;
}

ViewTransform FoldedViewTransform(int solidType, FoldedView view) {
    ViewTransform transform;
    SetStartRotation(solidType, transform);
    if (view == FoldedView::Late) {
        transform.TurnAboutRow(0, 180.0f);
    }
    return transform;
}

// The textures are cut from the given net by the shape's region picture, so the net has to come
// from the same shape, as Decorated returns it.
IndexPicture FoldedSolid(const NetShape& shape, const IndexPicture& net, const ViewTransform& view) {
    const NetTexels texels(shape.Region(), net, shape.FaceCount(), false);
    return Render(shape.SolidType(), texels, view);
}

// The position in the result is the number an overlay or a folded hint uses for the face, so the
// order matters as much as the contents. Faces with middles at (80, 40), (110, 100) and (50, 100)
// come out as the first, then the third, then the second.
std::vector<int> VisibleFaces(const NetShape& shape, const ViewTransform& view) {
    const IndexPicture map = FaceMap(shape, view);
    struct Shown {
        int face;
        double x;
        double y;
    };
    std::vector<Shown> shown;
    for (int face = 0; face < shape.FaceCount(); ++face) {
        long count = 0;
        long sumX = 0;
        long sumY = 0;
        for (int y = 0; y < map.height; ++y) {
            for (int x = 0; x < map.width; ++x) {
                if (FaceOfMap(map, x, y) == face) {
                    ++count;
                    sumX += x;
                    sumY += y;
                }
            }
        }
        // The threshold leaves out faces seen only as a sliver, and it also keeps the divisions
        // below from dividing by zero.
        if (count >= kShownPixels) {
            shown.push_back({face, static_cast<double>(sumX) / count, static_cast<double>(sumY) / count});
        }
    }
    // The top face first, then the others from left to right.
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.y < b.y; });
    // Only the faces after the topmost are sorted again, by x. An empty list has no position
    // begin() + 1, hence the test.
    if (!shown.empty()) {
        std::sort(shown.begin() + 1, shown.end(), [](const Shown& a, const Shown& b) { return a.x < b.x; });
    }
    std::vector<int> faces;
    for (const Shown& s : shown) {
        faces.push_back(s.face);
    }
    return faces;
}

IndexPicture FaceOutline(const NetShape& shape, const ViewTransform& view, int face) {
    const IndexPicture map = FaceMap(shape, view);
    // One pixel larger than the cell each way; the last column and the last row stay clear,
    // because the map covers only 160 x 168.
    IndexPicture outline(kCellWidth + 1, kCellHeight + 1);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            if (FaceOfMap(map, x, y) != face) {
                continue;
            }
            bool edge = false;
            for (int dy = -kOutlineDepth + 1; !edge && dy < kOutlineDepth; ++dy) {
                for (int dx = -kOutlineDepth + 1; !edge && dx < kOutlineDepth; ++dx) {
                    // The search ends at the first pixel nearby that shows another face, the
                    // background or lies outside the cell.
                    edge = FaceOfMap(map, x + dx, y + dy) != face;
                }
            }
            if (edge) {
                outline.At(x, y) = kHintColour;
            }
        }
    }
    return outline;
}

// Rows count from 1 and columns from 0. The pitch is one less than the cell width, so neighbours
// share a pixel column: cell 1 starts at 159, on the last column of cell 0, and a clear pixel
// there leaves what was drawn before. Column 3 starts at 477 and ends exactly at the sheet width
// of 637.
void PutCell(IndexPicture& sheet, int row, int column, const IndexPicture& cell) {
    Paste(sheet, column * kCellPitch, (row - 1) * kCellHeight, cell);
}

IndexPicture ToyBlock(const NetShape& cube, const IndexPicture& net, const IndexPicture& backdrop) {
    constexpr float kEnlarge = 1.35f;
    // The block stands a little above the middle, on the backdrop's shadow.
    constexpr int kLift = 12;
    const NetTexels texels(cube.Region(), net, cube.FaceCount(), false);
    // Drawn 208 rows high instead of 220 and pasted at the top, which puts the middle of the
    // drawing at row 104 rather than 110.
    const IndexPicture block = Render(cube.SolidType(), texels, FoldedViewTransform(cube.SolidType(), FoldedView::Early),
                                      kObjectWidth, kObjectHeight - kLift, kEnlarge);
    IndexPicture picture(kObjectWidth, kObjectHeight);
    // The backdrop has to go first: the block covers it, and the block's clear pixels leave it
    // visible.
    Paste(picture, 0, 0, backdrop);
    Paste(picture, 0, 0, block);
    return picture;
}

IndexPicture ReadSvgPicture(const std::filesystem::path& file, const std::filesystem::path& palette) {
    return ReadSvg(file, ReadPalette(palette));
}

// Clear pixels never erase what lies beneath, and pixels that fall outside the target are dropped,
// so the offsets may be negative or too large.
void Paste(IndexPicture& onto, int left, int top, const IndexPicture& picture) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) != 0 && onto.Contains(left + x, top + y)) {
                onto.At(left + x, top + y) = picture.At(x, y);
            }
        }
    }
}

void WriteIndexPng(const std::filesystem::path& file, const IndexPicture& picture) {
    // The simplified libpng interface expects a zeroed structure with the version set before any
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    // One byte per pixel and no palette, so each index is stored as its own grey value. The row
    // stride of 0 in the calls below tells libpng that the rows are packed.
    image.format = PNG_FORMAT_GRAY;
    png_alloc_size_t size = 0;
    // Without a buffer this call only works out the size needed; the second call then encodes into
    // a buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0, nullptr)) {
        throw std::runtime_error("cannot encode " + file.string());
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), 0, nullptr)) {
        throw std::runtime_error("cannot encode " + file.string());
    }
    // The second call sets size to the bytes really written, and the comparison with the file on
    // disk needs exactly those.
    bytes.resize(size);
    std::error_code ignored;
    // An unchanged file keeps its modification time, so build steps that go by file times do not
    // run again. If the existence check fails, the file counts as absent and is written.
    if (std::filesystem::exists(file, ignored) && ReadBytes(file) == bytes) {
        return;
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream keeps its failure state, so this one test covers both a file that could not be
    // opened and a failed write.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace labsheets

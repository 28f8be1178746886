// The pictures of the lab's problems that show decorated solids, made from the lab's own nets,
// builders and renderer (brel-labsheets runs this at every build):
// - decorated nets: a solid's plain net with one sticker on each face;
// - choice sheets: rows of four 160 x 168 cells, a miniature net in each (kind 5) or the solid
//   folded from a net and drawn by the lab's renderer (kind 6), column 0 the right one;
// - the overlays that outline each of the three faces a folded solid shows;
// - the object sheets: everyday objects (drawn as SVG by art/shapelab/objects.py), and toy
//   blocks with stickers drawn by the lab's renderer, so they match their problems' nets.
//
// A wrong candidate or choice is the right net changed on the faces its hint marks: two faces
// swap their stickers, or both stickers turn upside down, or both; a single marked face gets a
// sticker the right net does not have. So every wrong picture differs from the right one, and
// only where the hint points.
#pragma once

#include "activities/shapelab/vec_math.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace labsheets {

// A picture of palette indices, rows top-down without padding; 0 is transparent.
struct IndexPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    IndexPicture() = default;
    IndexPicture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
    std::uint8_t At(int x, int y) const { return pixels[(static_cast<std::size_t>(y) * width) + x]; }
    std::uint8_t& At(int x, int y) { return pixels[(static_cast<std::size_t>(y) * width) + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool operator==(const IndexPicture&) const = default;
};

// The lab's palette indices these pictures use.
inline constexpr std::uint8_t kUnpainted = 229;
inline constexpr std::uint8_t kHintColour = 74;
inline constexpr std::uint8_t kFirstFaceValue = 72;

// One face's sticker: puzzle piece `piece` (0..39), upside down or not.
struct Sticker {
    int piece = 0;
    bool upsideDown = false;
    bool operator==(const Sticker&) const = default;
};

// The stickers of a solid's faces, and spare ones that are on none of them.
struct Decoration {
    std::vector<Sticker> faces;
    std::vector<Sticker> spares;
};

// Six (cube) or four (tetrahedron) stickers of different colours, chosen by `seed`.
Decoration BaseDecoration(unsigned seed, int faceCount);

// The right decoration changed on faces a and b (-1 for none): the k-th change of the same faces
// in one problem differs from the ones before it.
Decoration ChangedDecoration(const Decoration& right, int a, int b, int k);

// A solid type's plain net, its region picture and the stickers drawn for its faces.
class NetShape {
public:
    // Reads the type's net and region pictures (net_N.png, region_N+1.png in `labArt`) and the
    // sticker pictures, mapped to `palette` (a GIMP palette) with `reserved` entries left out.
    NetShape(int solidType, const std::filesystem::path& labArt, const std::filesystem::path& palette);

    int SolidType() const { return m_type; }
    int FaceCount() const { return static_cast<int>(m_centres.size()); }
    const IndexPicture& Net() const { return m_net; }
    const IndexPicture& Region() const { return m_region; }

    // The plain net with the decoration's stickers, each centred on its face and kept inside it.
    IndexPicture Decorated(const Decoration& decoration) const;

private:
    int m_type;
    IndexPicture m_net;
    IndexPicture m_region;
    std::vector<IndexPicture> m_stickers;
    // Each face's pixel centre on the net picture.
    std::vector<std::pair<int, int>> m_centres;
};

// Choice cells.
inline constexpr int kCellWidth = 160;
inline constexpr int kCellHeight = 168;
inline constexpr int kCellPitch = 159;
inline constexpr int kSheetWidth = (3 * kCellPitch) + kCellWidth;
inline constexpr int kSheetHeight = 2 * kCellHeight;

// The net drawn small for a kind-5 choice, its faces where the choice hint's marks go.
IndexPicture MiniatureNet(const IndexPicture& net, int solidType);

// The views of a folded solid on kind-6 choices: the solid's start view, and from the later sets
// on the view from the other side, which shows the three faces the first one hides.
enum class FoldedView { Early, Late };
ViewTransform FoldedViewTransform(int solidType, FoldedView view);

// The solid folded from a decorated net, drawn by the lab's renderer in the problem screen's
// shading ramp, centred on a choice cell.
IndexPicture FoldedSolid(const NetShape& shape, const IndexPicture& net, const ViewTransform& view);

// The faces a folded view shows, as overlays number them: 0 the top one, 1 the left, 2 the right.
std::vector<int> VisibleFaces(const NetShape& shape, const ViewTransform& view);
// An overlay: the outline, in the hint colour, of face `face` as the folded view shows it.
IndexPicture FaceOutline(const NetShape& shape, const ViewTransform& view, int face);

// Puts a cell on a choice sheet at (row 1 or 2, column 0..3).
void PutCell(IndexPicture& sheet, int row, int column, const IndexPicture& cell);

// Object cells: three to a row, two rows.
inline constexpr int kObjectWidth = 202;
inline constexpr int kObjectHeight = 220;
inline constexpr int kObjectSheetWidth = 3 * kObjectWidth;
inline constexpr int kObjectSheetHeight = 2 * kObjectHeight;

// A toy block with stickers: the cube folded from a decorated net, drawn large by the lab's
// renderer in the cube's start view (as the 3-D view shows it first), over the backdrop.
IndexPicture ToyBlock(const NetShape& cube, const IndexPicture& net, const IndexPicture& backdrop);

// An SVG drawn and mapped to the palette as the resource builder maps pictures.
IndexPicture ReadSvgPicture(const std::filesystem::path& file, const std::filesystem::path& palette);

// Copies the picture's non-zero pixels onto another, its top-left at (left, top).
void Paste(IndexPicture& onto, int left, int top, const IndexPicture& picture);

// Writes an 8-bit grey PNG whose values are the indices; leaves an identical file untouched.
void WriteIndexPng(const std::filesystem::path& file, const IndexPicture& picture);

} // namespace labsheets

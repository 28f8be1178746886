/*
 * Keeps which tray piece lies on which face of an unfolded solid, converts between stage and net
 * coordinates, and paints the right answer into the face textures. The placement is an array the
 * caller owns; a second array inside the class holds the state one step back. Clearing and undoing
 * refuse until a snapshot has been taken. The free functions work from their arguments alone,
 * except the painter, which reads the region buffer and writes to the shared g_faceTextures.
 */
#include "activities/shapelab/net_puzzle.h"

#include "activities/shapelab/net_space.h"
#include "activities/shapelab/paint_pictures.h"
#include "activities/shapelab/region_buffer.h"
#include "engine/game_calls.h"

namespace {

// The tray's first piece and the step between pieces.
constexpr std::int16_t kTrayLeft = 287;
constexpr std::int16_t kTrayTop = 11;
constexpr std::int16_t kTrayStep = 42;
constexpr std::int16_t kTrayPieceSide = 39;

// The puzzle's empty net lies so that stage x = net x + 195; a dropped piece is looked up with
// stage y = 485 - net y and placed with 486 - net y.
constexpr std::int32_t kNetOffsetX = 195;
constexpr std::int32_t kDropFlip = 485;
constexpr std::int32_t kPlaceFlip = 486;

// Clips 35 (one face wrong), then 37 to 41 (two to six).
constexpr std::array<std::int16_t, kPuzzleFaceCount> kWrongCountClips{35, 37, 38, 39, 40, 41};

bool IsFace(std::int32_t face) {
    return face >= 0 && face < static_cast<std::int32_t>(kPuzzleFaceCount);
}

} // namespace

CNetPuzzle::CNetPuzzle(FacePieces& placed) : m_placed(placed) {
    // This writes through the reference, so the caller's array itself is emptied, and that array
    // must outlive the puzzle.
    m_placed.fill(-1);
}

void CNetPuzzle::TakeSnapshot() {
    m_undoPlaced = m_placed;
    m_undoAvailable = true;
}

bool CNetPuzzle::Put(std::int32_t face, std::int32_t piece) {
    if (!IsFace(face) || piece < 0 || piece >= static_cast<std::int32_t>(kPuzzleTraySize)) {
        return false;
    }
    const auto f = static_cast<std::size_t>(face);
    // Only this face's undo slot is renewed; the others stay as they were. m_undoAvailable is not
    // set here, so without an earlier snapshot Undo still refuses.
    m_undoPlaced.at(f) = m_placed.at(f);
    m_placed.at(f) = static_cast<std::int16_t>(piece);
    return true;
}

bool CNetPuzzle::Clear() {
    if (!m_undoAvailable) {
        return false;
    }
    // The copy has to precede the fill, or undo would bring back six empty faces.
    m_undoPlaced = m_placed;
    m_placed.fill(-1);
    return true;
}

bool CNetPuzzle::Undo() {
    if (!m_undoAvailable) {
        return false;
    }
    // The contents change places, so the caller's array takes the undo values. With piece 3 on
    // face 0 and an empty undo copy, one call empties the face and the next puts piece 3 back.
    std::swap(m_placed, m_undoPlaced);
    return true;
}

std::int16_t FlipUndoButton(std::int16_t shown) {
    return shown == kUndoButton || shown == kUndoButtonPressed ? kRedoButton : kUndoButton;
}

Rect16 TrayPieceRect(std::int32_t i) {
    // Position 0 spans x 287 to 326 and position 7 spans 581 to 620.
    const auto left = static_cast<std::int16_t>(kTrayLeft + kTrayStep * i);
    return {left, kTrayTop, static_cast<std::int16_t>(left + kTrayPieceSide),
            static_cast<std::int16_t>(kTrayTop + kTrayPieceSide)};
}

std::int32_t TrayPieceAt(Point16 point) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kPuzzleTraySize); ++i) {
        const Rect16 r = TrayPieceRect(i);
        // The edges themselves do not count: position 0 answers for x 288 to 325 and position 1
        // from 330, so a press at 327 finds nothing.
        if (point.x > r.left && point.x < r.right && point.y > r.top && point.y < r.bottom) {
            return i;
        }
    }
    return -1;
}

Point16 DropProbe(Point16 topLeft, std::int32_t halfHeight) {
    // Twice the half height reaches the picture's lower edge, and y is flipped because net y runs
    // upwards. A top-left of (300, 200) with half height 19 gives (105, 247).
    return {static_cast<std::int16_t>(topLeft.x - kNetOffsetX),
            static_cast<std::int16_t>(kDropFlip - topLeft.y - 2 * halfHeight)};
}

Point16 PieceOnFace(const FaceBox& box, std::int32_t width, std::int32_t height) {
    // For a box from 100 to 140 across and 200 to 240 up, a 39 x 39 piece goes to x = 120 + 195 -
    // 19 = 296 and y = 486 - 220 - 19 = 247.
    return {static_cast<std::int16_t>((box.left + box.right) / 2 + kNetOffsetX - width / 2),
            static_cast<std::int16_t>(kPlaceFlip - (box.bottom + box.top) / 2 - height / 2)};
}

std::vector<std::int32_t> WrongFaces(const FacePieces& placed, const FacePieces& expected) {
    std::vector<std::int32_t> wrong;
    for (std::size_t f = 0; f < kPuzzleFaceCount; ++f) {
        // An empty face (-1) is wrong when a piece is expected, but right when -1 is expected too.
        if (placed.at(f) != expected.at(f)) {
            wrong.push_back(static_cast<std::int32_t>(f));
        }
    }
    return wrong;
}

std::vector<std::pair<std::int32_t, std::int32_t>> MarkPairs(
    const std::vector<std::int32_t>& wrongFaces) {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (std::size_t i = 0; i < wrongFaces.size(); i += 2) {
        // Faces 0, 2 and 5 become (0, 2) and (5, -1).
        const std::int32_t second = i + 1 < wrongFaces.size() ? wrongFaces[i + 1] : -1;
        pairs.emplace_back(wrongFaces[i], second);
    }
    return pairs;
}

std::optional<std::int16_t> WrongCountClip(std::int32_t wrong) {
    // The count less one is the index, so 0 and 7 both fall outside the table.
    if (!IsFace(wrong - 1)) {
        return std::nullopt;
    }
    return kWrongCountClips.at(static_cast<std::size_t>(wrong - 1));
}

std::optional<std::size_t> ExpectedTrayPosition(const FacePieces& expected, std::size_t face) {
    if (face >= kPuzzleFaceCount) {
        return std::nullopt;
    }
    const std::int16_t position = expected.at(face);
    if (position < 0 || position >= static_cast<std::int16_t>(kPuzzleTraySize)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(position);
}

void PaintExpectedPieces(const TrayPieces& pieces, const TrayPieces& turns,
                         const FacePieces& expected) {
    for (std::size_t f = 0; f < g_faceTextures.size(); ++f) {
        const std::optional<std::size_t> position = ExpectedTrayPosition(expected, f);
        if (!position) {
            continue;
        }
        const std::int16_t number = pieces.at(*position);
        if (number < 0 || number >= kPuzzlePieceCount) {
            continue;
        }
        const std::int16_t picture = NewStampPicture(
            static_cast<std::int16_t>(kFirstPuzzlePiece + number), turns.at(*position));
        if (picture <= 0) {
            continue;
        }
        std::int16_t width = 0;
        std::int16_t height = 0;
        SpriteGetSize(picture, &width, &height);
        const std::uint8_t* bits = SpriteGetBits(picture);
        const std::int16_t stride = SpriteGetStride(picture);
        CFaceTexture& face = g_faceTextures[f];
        const FaceBox& box = face.Box();
        const std::int32_t x0 = (box.left + box.right) / 2 - width / 2;
        const std::int32_t y0 = (box.bottom + box.top) / 2 - height / 2;
        const auto faceNumber = static_cast<std::int32_t>(f);
        // The picture's rows run top-down; net y runs upwards, so its last row lands lowest.
        for (std::int32_t i = 0; bits != nullptr && i < height; ++i) {
            const std::uint8_t* row = bits + static_cast<std::ptrdiff_t>(height - 1 - i) * stride;
            for (std::int32_t j = 0; j < width; ++j) {
                const std::int32_t x = x0 + j;
                const std::int32_t y = y0 + i;
                // The region test keeps a piece's corners from spilling onto a neighbouring face
                // that its square overlaps.
                if (row[j] == 0 || RegionAt(x, y) != faceNumber) {
                    continue;
                }
                const std::int32_t texRow = y - box.bottom;
                const std::int32_t texColumn = x - box.left;
                if (face.Contains(texRow, texColumn)) {
                    face.Row(texRow)[texColumn] = row[j];
                    face.MarkChanged();
                }
            }
        }
        SpriteReleaseBits(picture);
        SpriteFree(picture);
    }
}

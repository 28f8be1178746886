/*
 * Joins the puzzle's placement to what is seen on the stage: pictures for the tray, an object for
 * the carried piece and one for each filled face. A drag runs from PickUp through Carry to Drop,
 * which looks up the face in the region buffer and hands the piece to the puzzle. After a change
 * the face's object is rebuilt from the placement, so the placement stays the one source of truth.
 * The tray, carried and placed objects share the tray pictures, which the board owns.
 */
#include "activities/shapelab/net_puzzle_board.h"

#include "activities/shapelab/face_markers.h"
#include "activities/shapelab/lab_solid.h"
#include "activities/shapelab/net_space.h"
#include "activities/shapelab/paint_pictures.h"
#include "activities/shapelab/region_buffer.h"
#include "engine/game_calls.h"

#include <algorithm>

namespace {

constexpr std::int16_t kCubeType = 1;
constexpr std::int16_t kTetrahedronType = 4;

Point16 TopLeftOf(CZebAnim* anim) {
    return {AnimGetX(anim), AnimGetY(anim)};
}

} // namespace

CNetPuzzleBoard::CNetPuzzleBoard(const TrayPieces& pieces, const TrayPieces& turns,
                                 FacePieces& placed)
    : m_puzzle(placed) {
    for (std::size_t i = 0; i < kPuzzleTraySize; ++i) {
        const std::int16_t number = pieces.at(i);
        if (number < 0 || number >= kPuzzlePieceCount) {
            // A skipped piece leaves picture 0 and a null object at its own index, so the later
            // pieces keep their tray positions.
            continue;
        }
        const std::int16_t picture = NewStampPicture(
            static_cast<std::int16_t>(kFirstPuzzlePiece + number), std::max<std::int16_t>(turns.at(i), 0));
        if (picture <= 0) {
            continue;
        }
        m_piecePictures.at(i) = picture;
        const Rect16 rect = TrayPieceRect(static_cast<std::int32_t>(i));
        m_trayAnims.at(i) = AnimNew(rect.left, rect.top, picture);
    }
}

CNetPuzzleBoard::~CNetPuzzleBoard() {
    // Objects go before the pictures they show; the carried and placed ones use the tray pictures
    // freed in the last loop.
    if (m_dragAnim != nullptr) {
        AnimDispose(m_dragAnim);
    }
    for (CZebAnim*& anim : m_placedAnims) {
        if (anim != nullptr) {
            AnimDispose(anim);
        }
    }
    for (std::size_t i = 0; i < kPuzzleTraySize; ++i) {
        if (m_trayAnims.at(i) != nullptr) {
            AnimDispose(m_trayAnims.at(i));
        }
        if (m_piecePictures.at(i) > 0) {
            SpriteFree(m_piecePictures.at(i));
        }
    }
}

bool CNetPuzzleBoard::PickUp(Point16 point) {
    if (Carrying()) {
        return false;
    }
    // The snapshot precedes the tray lookup, so a press between two pieces also replaces the undo
    // copy.
    m_puzzle.TakeSnapshot();
    const std::int32_t i = TrayPieceAt(point);
    if (i < 0 || m_piecePictures.at(static_cast<std::size_t>(i)) <= 0) {
        return false;
    }
    const std::int16_t picture = m_piecePictures.at(static_cast<std::size_t>(i));
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(picture, &width, &height);
    // The halves are kept for Carry and Drop. A 39 pixel side gives 19, so a press at x 400 puts
    // the left edge at 381.
    m_halfWidth = width >> 1;
    m_halfHeight = height >> 1;
    m_dragPiece = i;
    m_dragAnim = AnimNew(static_cast<std::int16_t>(point.x - m_halfWidth),
                         static_cast<std::int16_t>(point.y - m_halfHeight), picture);
    AnimToFront(m_dragAnim);
    PlaySoundId(kPickUpSound);
    return true;
}

void CNetPuzzleBoard::Carry(Point16 mouse) {
    if (!Carrying()) {
        return;
    }
    AnimStop(m_dragAnim);
    AnimMoveTo(m_dragAnim, static_cast<std::int16_t>(mouse.x - m_halfWidth),
               static_cast<std::int16_t>(mouse.y - m_halfHeight));
}

void CNetPuzzleBoard::Drop() {
    if (!Carrying()) {
        return;
    }
    PlaySoundId(kDropSound);
    // The position comes from the object, not from the mouse, so the last Carry decides where the
    // piece lands.
    const Point16 probe = DropProbe(TopLeftOf(m_dragAnim), m_halfHeight);
    const std::int32_t face = RegionAt(probe.x, probe.y);
    // Put runs only for a face that has a texture, since ShowFace needs that texture's box to
    // centre the piece.
    if (face >= 0 && face < static_cast<std::int32_t>(g_faceTextures.size()) &&
        m_puzzle.Put(face, m_dragPiece)) {
        ShowFace(static_cast<std::size_t>(face));
    }
    AnimDispose(m_dragAnim);
    // Carrying() tests this pointer, so clearing it ends the drag and allows the next PickUp.
    m_dragAnim = nullptr;
    m_dragPiece = -1;
}

bool CNetPuzzleBoard::Clear() {
    if (!m_puzzle.Clear()) {
        return false;
    }
    for (std::size_t face = 0; face < kPuzzleFaceCount; ++face) {
        ShowFace(face);
    }
    return true;
}

bool CNetPuzzleBoard::Undo() {
    if (!m_puzzle.Undo()) {
        return false;
    }
    for (std::size_t face = 0; face < kPuzzleFaceCount; ++face) {
        ShowFace(face);
    }
    return true;
}

void CNetPuzzleBoard::BringPlacedToFront() {
    for (CZebAnim* anim : m_placedAnims) {
        if (anim != nullptr) {
            AnimToFront(anim);
        }
    }
}

void CNetPuzzleBoard::ShowFace(std::size_t face) {
    // A reference to the slot, so the resets and the new object below are stored in the array.
    CZebAnim*& anim = m_placedAnims.at(face);
    // The old object goes first, because the early returns below must leave an emptied face with a
    // null slot.
    if (anim != nullptr) {
        AnimDispose(anim);
        anim = nullptr;
    }
    const std::int16_t piece = m_puzzle.Placed().at(face);
    if (piece < 0 || face >= g_faceTextures.size()) {
        return;
    }
    const std::int16_t picture = m_piecePictures.at(static_cast<std::size_t>(piece));
    if (picture <= 0) {
        return;
    }
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(picture, &width, &height);
    const Point16 at = PieceOnFace(g_faceTextures[face].Box(), width, height);
    anim = AnimNew(at.x, at.y, picture);
}

std::int16_t MarkedPuzzleNet(std::int16_t solidType, const std::vector<std::int32_t>& wrongFaces) {
    const bool cube = solidType == kCubeType;
    std::int16_t net = NetPictureForType(cube ? kCubeType : kTetrahedronType);
    if (net <= 0) {
        return 0;
    }
    const std::int16_t marker = cube ? MakeFaceMarker(kNetMarkerSize) : 0;
    for (const auto& [a, b] : MarkPairs(wrongFaces)) {
        const std::int16_t marked =
            cube ? MarkCubeNetFaces(net, marker, a, b) : MarkTetraNetFaces(net, a, b);
        // Each pass returns a new picture and the previous one is freed here, so only the last
        // survives for the caller to own. Wrong faces 0, 3 and 4 take two passes, (0, 3) and (4,
        // -1); an empty list returns the plain net.
        SpriteFree(net);
        net = marked;
        if (net <= 0) {
            break;
        }
    }
    if (marker > 0) {
        SpriteFree(marker);
    }
    return net;
}

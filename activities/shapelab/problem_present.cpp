/*
 * Puts one problem on the screen: it moves the panels and boards its kind needs, builds the solid,
 * nets, object picture or choices, and later marks hints, removes choices and checks the net
 * puzzle. CLabProblem::Present clears the stage and hands over to LabSetUpProblem, which arranges
 * furniture, has the answer chosen and only then makes what depends on it. The anims and pictures
 * of a problem live in g_problemObjects and are released by LabFreeProblemScreen, while the
 * furniture in g_lab stays between problems until LabDisposeFurniture. The renderer is rebuilt for
 * each problem that shows a solid, and the rotation arrows hold a plain pointer to it that must be
 * kept in step.
 */
#include "activities/shapelab/problem_present.h"

#include "activities/shapelab/face_markers.h"
#include "activities/shapelab/lab_guide.h"
#include "activities/shapelab/lab_pictures.h"
#include "activities/shapelab/lab_problem.h"
#include "activities/shapelab/lab_solid.h"
#include "activities/shapelab/level_ladder.h"
#include "activities/shapelab/net_space.h"
#include "activities/shapelab/net_space_textures.h"
#include "activities/shapelab/paint_screen.h"
#include "activities/shapelab/paint_state.h"
#include "activities/shapelab/problem_screen.h"
#include "activities/shapelab/rotation_controls.h"
#include "activities/shapelab/slot_panel.h"
#include "engine/game_calls.h"

#include <cmath>
#include <initializer_list>
#include <memory>

// Holds the anims and pictures of the problem on screen. A picture id above 0 has to be released
// through FreePicture; 0 and -1 both mean there is none.
LabProblemObjects g_problemObjects;

namespace {

// Stands in where a picture could not be made, so that an anim still exists, and is the last image
// of a closing piece before its anim is disposed.
constexpr std::int16_t kNoPicture = 2;
constexpr std::int16_t kFurnitureHold = 4;

// Sounds of the furniture.
constexpr std::int16_t kSoundBoard = 539;
constexpr std::int16_t kSoundLowerPanel = 548;
constexpr std::int16_t kSoundLeftPanel = 549;

// The answer panel: closed, half open, open.
constexpr std::int16_t kAnswerPanelHalf = 267;
constexpr std::int16_t kAnswerPanelOpen = 268;
// The left panel's three frames, each at its own height.
constexpr std::int16_t kLeftPanelLow = 263;
constexpr std::int16_t kLeftPanelMiddle = 264;
constexpr std::int16_t kLeftPanelHigh = 265;

constexpr std::int16_t kUndoPieces = 70;

// The clips of a hint and of the net puzzle's check.
constexpr std::int16_t kLookAtTheseFaces = 43;
constexpr std::int16_t kOneFaceWrong = 44;

// The problem screen's solid: its viewports, the colour of unpainted faces and its shading.
constexpr std::uint8_t kProblemBackgroundColour = 229;
// Kinds 1, 5 and 7 draw their solid in the left view, kinds 2 and 4 in the right one, because the
// net or object picture of those two stands on the left.
const Rect16 kLeftView{80, 22, 280, 222};
const Rect16 kRightView{342, 96, 542, 296};
// Nets beside a solid are shown at this size.
constexpr std::int16_t kNetWidth = 230;
constexpr std::int16_t kNetHeight = 260;

// The answer regions of kinds 5 and 6 and where their choices, buttons and press frames go.
constexpr std::array<LabRect, 4> kAnswerRegions{{
    {284, 36, 440, 204},
    {458, 36, 614, 204},
    {284, 221, 440, 389},
    {458, 221, 614, 389},
}};
struct StagePoint {
    std::int16_t x;
    std::int16_t y;
};
// One index ties together a region, a choice and a button: index 0 has the region starting at
// (284, 36), its choice at (291, 47) just inside and its button at (351, 11) above. The buttons of
// the lower two stand beneath their regions, at y 402. Keep the three tables in the same order.
constexpr std::array<StagePoint, 4> kChoiceSpots{{{291, 47}, {465, 47}, {291, 232}, {465, 232}}};
constexpr std::array<StagePoint, 4> kAnswerButtonSpots{{{351, 11}, {522, 11}, {351, 402}, {522, 402}}};

constexpr std::int16_t kCubeType = 1;
constexpr std::int16_t kTetrahedronType = 4;
// From the nineteenth set on, kind-6 hints use the later overlays.
constexpr std::int16_t kFirstLateOverlaySet = 18;

// The face textures of the problem screen's solid, unpainted pixels in its background colour.
NetSpaceTextures theTextures(g_paint.background);
// Made with the first solid, then reused from problem to problem with a new layout and renderer;
// null before that and after LabDisposeFurniture.
std::unique_ptr<RotationArrows> theArrows;

// Setting the id to -1 makes a second call on the same variable do nothing, so clean-up paths may
// overlap.
void FreePicture(std::int16_t& picture) {
    if (picture > 0) {
        SpriteFree(picture);
    }
    picture = -1;
}

// The anim goes first, so that it is not left showing a picture that has already been freed.
void DisposeWithPicture(CZebAnim*& anim, std::int16_t& picture) {
    DisposeAnim(anim);
    FreePicture(picture);
}

void Preload(std::initializer_list<std::int16_t> pictures) {
    for (const std::int16_t picture : pictures) {
        SpriteLoad(picture);
    }
}

// Queues the frames on the anim, holding 4 ticks between them (and after the last with
// `holdAfterLast`).
void QueueFrames(CZebAnim* anim, std::initializer_list<std::int16_t> frames, bool holdAfterLast) {
    // Counts the frames still to come. Two frames give image, pause, image; with holdAfterLast a
    // second pause follows.
    std::size_t left = frames.size();
    for (const std::int16_t frame : frames) {
        AnimQueueImage(anim, frame);
        --left;
        if (left > 0 || holdAfterLast) {
            AnimPause(anim, kFurnitureHold);
        }
    }
}

// A piece of furniture that slides open through its frames when absent.
void OpenPiece(CZebAnim*& anim, StagePoint at, std::int16_t first, std::int16_t last,
               std::int16_t sound, bool toFront) {
    // A pointer that is not null means the piece is already open, so asking again costs no
    // animation and no sound.
    if (anim != nullptr) {
        return;
    }
    for (std::int16_t frame = first; frame <= last; ++frame) {
        SpriteLoad(frame);
    }
    anim = AnimNew(at.x, at.y, first);
    if (toFront) {
        AnimToFront(anim);
    }
    // The anim was created showing the first frame, so queuing starts at the second. For the top
    // board, 308 to 312, that is four more frames with 4 ticks before each.
    for (std::int16_t frame = static_cast<std::int16_t>(first + 1); frame <= last; ++frame) {
        AnimPause(anim, kFurnitureHold);
        AnimQueueImage(anim, frame);
    }
    PlaySoundId(sound);
    AnimWaitDone(anim);
}

// The same piece sliding shut from the frame before its last down to its first, then gone.
void ClosePiece(CZebAnim*& anim, std::int16_t first, std::int16_t last, std::int16_t sound) {
    if (anim == nullptr) {
        return;
    }
    for (std::int16_t frame = first; frame < last; ++frame) {
        SpriteLoad(frame);
    }
    // The last frame is already on screen, so it is skipped: closing 308 to 312 queues 311, 310,
    // 309 and 308, then the empty picture. The wait below lets these play before the anim is
    // disposed.
    for (std::int16_t frame = static_cast<std::int16_t>(last - 1); frame >= first; --frame) {
        AnimQueueImage(anim, frame);
        AnimPause(anim, kFurnitureHold);
    }
    AnimQueueImage(anim, kNoPicture);
    PlaySoundId(sound);
    AnimWaitDone(anim);
    DisposeAnim(anim);
}

// A net picture at the size shown beside a solid (the source freed); -1 for none. Picture 0 is
// the painting screen's room, never a net.
std::int16_t SizedNet(std::int16_t net) {
    return net > 0 ? ResizePicture(net, kNetWidth, kNetHeight) : std::int16_t{-1};
}

// A net picture of a candidate at the size shown beside a solid: its decorated net, or the
// plain net of its type.
std::int16_t CandidateNet(const CLabProblem& problem, std::size_t candidate) {
    // A picture of 0 means the candidate has no decorated net, so the plain one is made from its
    // solid type.
    const std::int16_t picture = problem.picture.at(candidate);
    return SizedNet(picture != 0 ? picture : NetPictureForType(problem.solidType.at(candidate)));
}

// Takes over the picture: it is kept in netPicture and freed when the next net replaces it or the
// screen is cleared. An id of 0 or less still gives an anim, showing the empty picture.
void ShowNetPicture(std::int16_t picture, StagePoint at) {
    DisposeWithPicture(g_problemObjects.netAnim, g_problemObjects.netPicture);
    g_problemObjects.netPicture = picture;
    g_problemObjects.netAnim = AnimNew(at.x, at.y, picture > 0 ? picture : kNoPicture);
}

void ShowObjectPicture(std::int16_t key) {
    DisposeWithPicture(g_problemObjects.objectAnim, g_problemObjects.objectPicture);
    g_problemObjects.objectPicture = ObjectPictureForKey(key);
    g_problemObjects.objectAnim =
        AnimNew(80, 50, g_problemObjects.objectPicture > 0 ? g_problemObjects.objectPicture : kNoPicture);
}

// Fills the four slots without releasing what they held, so they must be empty on entry;
// LabSetUpProblem sees to that by clearing the screen first.
void ShowChoices(const CLabProblem& problem) {
    for (std::size_t i = 0; i < kChoiceSpots.size(); ++i) {
        const std::int16_t picture =
            CutChoicePicture(problem.choiceSheet, problem.choiceRow, problem.choiceColumn.at(i));
        g_problemObjects.choicePictures.at(i) = picture;
        g_problemObjects.choiceAnims.at(i) =
            AnimNew(kChoiceSpots.at(i).x, kChoiceSpots.at(i).y, picture > 0 ? picture : kNoPicture);
    }
}

// Sets the answer regions together with their buttons, and both are taken away together later.
// Button pictures are two ids apart, so the four use the first id plus 0, 2, 4 and 6.
void MakeAnswerButtons() {
    for (std::size_t i = 0; i < kAnswerButtonSpots.size(); ++i) {
        g_lab.answerRegions.at(i) = kAnswerRegions.at(i);
        g_problemObjects.answerButtons.at(i) =
            AnimNew(kAnswerButtonSpots.at(i).x, kAnswerButtonSpots.at(i).y,
                    static_cast<std::int16_t>(kFirstAnswerButton + 2 * i));
    }
    g_problemObjects.hintButton = AnimNew(431, 202, kChoiceHintButton);
}

// The furniture each kind needs, in the order the pieces move.
void ArrangeFurniture(std::int16_t kind) {
    // The open and close calls skip a piece that is already as wanted, so going from kind 1 to
    // kind 2 only closes the left and lower panels. Each moving piece waits for its own animation,
    // so the pieces move one after another in the order written here.
    switch (kind) {
    case 1:
    case 2:
        LabOpenAnswerPanel();
        LabClosePieceTray();
        LabCloseChoiceFrame();
        LabCloseTopBoard();
        if (kind == 1) {
            LabOpenLeftPanel();
            LabOpenLowerPanel();
        } else {
            LabCloseLeftPanel();
            LabCloseLowerPanel();
        }
        break;
    case 3:
    case 4:
        LabOpenAnswerPanel();
        LabClosePieceTray();
        LabCloseLeftPanel();
        LabCloseChoiceFrame();
        if (kind == 3) {
            LabOpenLowerPanel();
        } else {
            LabCloseLowerPanel();
        }
        LabOpenTopBoard();
        break;
    case 5:
    case 6:
        LabCloseAnswerPanel();
        LabClosePieceTray();
        LabCloseTopBoard();
        if (kind == 5) {
            LabOpenLeftPanel();
        } else {
            LabCloseLeftPanel();
        }
        LabOpenLowerPanel();
        LabOpenChoiceFrame();
        break;
    // Kind 7, the net puzzle, lands here. Its three buttons are made anew each time, so the
    // previous ones must have been disposed by LabFreeProblemScreen.
    default:
        LabCloseAnswerPanel();
        LabCloseChoiceFrame();
        LabCloseTopBoard();
        LabOpenLeftPanel();
        LabOpenLowerPanel();
        LabOpenPieceTray();
        g_problemObjects.clearButton = AnimNew(280, 448, kClearPiecesButton);
        g_problemObjects.undoButton = AnimNew(577, 447, kUndoPieces);
        g_problemObjects.checkButton = AnimNew(424, 449, kCheckPiecesButton);
        break;
    }
}

// A new renderer for the problem's solid, lit as the problem screen lights it.
void MakeRenderer(std::int16_t kind) {
    // The arrows outlive a single problem; only their layout changes with the kind.
    if (theArrows == nullptr) {
        theArrows = std::make_unique<RotationArrows>(g_viewTransform, EngineRotationArrowsHost());
    }
    theArrows->Layout(kind);
    AnimToFront(g_guide.anim);
    g_paint.background = kProblemBackgroundColour;
    delete g_solidRenderer;
    g_solidRenderer = new CSolidRenderer(g_viewTransform);
    g_solidRenderer->SetDirty();
    g_solidRenderer->SetShading(Shading::Smooth);
    g_solidRenderer->UseLabLighting(kProblemMinimumShade, kMaximumShade);
    g_solidRenderer->SetTextureSource(&theTextures);
    SetSolidFaceTextures(&theTextures);
    // The arrows keep a plain pointer, so they must be given the new renderer after the old one is
    // deleted.
    theArrows->SetRenderer(g_solidRenderer);
}

// Kind 7 once its solid is built: the net marker, the tray, the solid wearing the right pieces
// and the empty net the pieces go on.
void SetUpNetPuzzle(CLabProblem& problem) {
    g_lab.markerMode = 1;
    const bool cube = problem.solidType[0] == kCubeType;
    // The marker's place depends on the solid's net: (383, 214) for the cube, (422, 269) for other
    // solids.
    g_lab.viewAnim = AnimNew(cube ? 383 : 422, cube ? 214 : 269, kNetMarkerSteady);
    g_problemObjects.board = std::make_unique<CNetPuzzleBoard>(problem.piece, problem.pieceTurns, problem.placed);
    PaintExpectedPieces(problem.piece, problem.pieceTurns, problem.expected);
    ShowThumbnailByType(problem.solidType[0]);
    AnimShowImage(g_problemObjects.undoButton, kUndoPieces);
}

// The candidate whose solid the 3-D view shows: the answer's for kinds 2 and 4, else the first.
std::size_t ShownCandidate(const CLabProblem& problem) {
    // Kinds 2 and 4 put the answer in the 3-D view, whereas kind 1 shows candidate 0 there and the
    // answer as the net. For kinds 2 and 4 the result is only meaningful after ChooseAnswer has
    // set the answer.
    return problem.kind == 2 || problem.kind == 4 ? static_cast<std::size_t>(problem.answer) : 0;
}

bool ValidFace(std::int32_t face) {
    return face >= 0 && static_cast<std::size_t>(face) < g_faceTextures.size();
}

// The marks of a marked hint on the pictures beside the solid.
void MarkHintPictures(const CLabProblem& problem) {
    if (problem.OffersChoices()) {
        // A choice whose anim is null is reported as not shown, so the marks are worked out from
        // the choices still on screen.
        std::array<bool, 4> shown{};
        for (std::size_t i = 0; i < shown.size(); ++i) {
            shown.at(i) = g_problemObjects.choiceAnims.at(i) != nullptr;
        }
        const CLevelLadder* ladder = LabLadder();
        // The index counts from 0, so 18 is the nineteenth set. Without a ladder the early
        // overlays are used.
        const OverlaySet overlays = ladder != nullptr && ladder->CurrentIndex() >= kFirstLateOverlaySet
                                        ? OverlaySet::Late
                                        : OverlaySet::Early;
        for (const ChoiceMark& mark : ChoiceHintMarks(problem, shown)) {
            const auto at = static_cast<std::size_t>(mark.position);
            const std::int16_t choice = g_problemObjects.choicePictures.at(at);
            // Stays 0 for a kind-5 solid that is neither cube nor tetrahedron, which leaves its
            // choice picture as it was.
            std::int16_t marked = 0;
            if (problem.kind == 6) {
                marked = OverlaySolidChoice(choice, mark.faceA, mark.faceB, overlays);
            } else if (problem.solidType[0] == kCubeType) {
                marked = MarkCubeChoiceFaces(choice, mark.faceA, mark.faceB);
            } else if (problem.solidType[0] == kTetrahedronType) {
                marked = MarkTetraChoiceFaces(choice, mark.faceA, mark.faceB);
            }
            if (marked > 0) {
                AnimSwapImage(g_problemObjects.choiceAnims.at(at), marked);
                // The slot must hold the marked picture's id, because LabRemoveChoice and
                // LabFreeProblemScreen free whatever is recorded here.
                g_problemObjects.choicePictures.at(at) = marked;
            }
        }
        return;
    }
    if (problem.kind != 1 && problem.kind != 2) {
        return;
    }
    // Picks the candidate whose net is on screen, matching LabSetUpProblem: candidate 0 for kind
    // 2, the answer for kind 1.
    const std::size_t a = problem.kind == 2 ? 0 : static_cast<std::size_t>(problem.answer);
    const std::int16_t type = problem.solidType.at(a);
    if (type != kCubeType && type != kTetrahedronType) {
        return;
    }
    // Holds an id only when a plain net is made here. For a decorated net it stays 0, so the
    // FreePicture call below does not touch the problem's own picture.
    std::int16_t plain = problem.picture.at(a) == 0 ? NetPictureForType(type) : std::int16_t{0};
    const std::int16_t net = plain > 0 ? plain : problem.picture.at(a);
    std::int16_t marker = type == kCubeType ? MakeFaceMarker(kNetMarkerSize) : std::int16_t{0};
    const std::int16_t marked = type == kCubeType
                                    ? MarkCubeNetFaces(net, marker, problem.hintFaceA.at(a), problem.hintFaceB.at(a))
                                    : MarkTetraNetFaces(net, problem.hintFaceA.at(a), problem.hintFaceB.at(a));
    FreePicture(plain);
    FreePicture(marker);
    const std::int16_t sized = marked > 0 ? ResizePicture(marked, kNetWidth, kNetHeight) : std::int16_t{0};
    if (sized > 0 && g_problemObjects.netAnim != nullptr) {
        // The old net is freed only after the anim has finished changing to the new one, since
        // until then it may still be drawn.
        AnimShowImage(g_problemObjects.netAnim, sized);
        AnimWaitDone(g_problemObjects.netAnim);
        FreePicture(g_problemObjects.netPicture);
        g_problemObjects.netPicture = sized;
    } else if (sized > 0) {
        // With no net anim to show it, nothing would keep track of the resized picture, so it is
        // freed at once.
        SpriteFree(sized);
    }
}

// The marks of a marked hint on the solid's faces.
void MarkHintSolid(const CLabProblem& problem) {
    // Kinds 3 and 6 have no solid to mark.
    if (problem.kind == 3 || problem.kind == 6 || g_solidRenderer == nullptr) {
        return;
    }
    const std::size_t shown = ShownCandidate(problem);
    const std::int32_t faceA = problem.hintFaceA.at(shown);
    const std::int32_t faceB = problem.hintFaceB.at(shown);
    const std::int16_t type = problem.solidType.at(shown);
    if (type == kCubeType) {
        // A cube's faces are marked directly in their textures, and a face number outside the
        // texture list is skipped. A tetrahedron takes the other way: its whole net is marked and
        // all the face textures are cut from it again.
        for (const std::int32_t face : {faceA, faceB}) {
            if (ValidFace(face)) {
                MarkFace(g_faceTextures.at(static_cast<std::size_t>(face)), 1);
            }
        }
    } else if (type == kTetrahedronType) {
        std::int16_t plain = problem.picture.at(shown) == 0 ? NetPictureForType(type) : std::int16_t{0};
        const std::int16_t net = plain > 0 ? plain : problem.picture.at(shown);
        std::int16_t marked = MarkTetraNetFaces(net, faceA, faceB);
        if (marked > 0) {
            CutFaceTextures(marked);
        }
        FreePicture(marked);
        FreePicture(plain);
    }
    // The textures changed behind the renderer's back, so it has to be told before ShowHint draws
    // the solid again.
    g_solidRenderer->SetDirty();
}

} // namespace

// Null until a problem with a solid has been set up, and again after LabDisposeFurniture, so
// callers must check.
RotationArrows* LabProblemArrows() {
    return theArrows.get();
}

void CLabProblem::Present() {
    BeginWaitCursor();
    LabFreeProblemScreen();
    PurgeSprites();
    // Brings the cleared stage to the screen before the guide speaks and the furniture starts
    // moving.
    UpdateStage(0);
    GuidePlay(kScriptSettingUp);
    LabSetUpProblem(*this);
    EndWaitCursor();
    GuideExplainKind();
}

void LabSetUpProblem(CLabProblem& problem) {
    LabFreeProblemScreen();
    g_lab.misses = 0;
    g_paint.paletteSet = problem.paletteSet;
    SetPaletteSet();
    const std::int16_t kind = problem.kind;
    g_lab.kind = kind;

    ArrangeFurniture(kind);
    // Must come before anything that reads problem.answer: the candidate in the 3-D view, the net
    // of kinds 1 and 3, and the hint marks.
    problem.ChooseAnswer();
    if (problem.AsksYesNo()) {
        g_problemObjects.hintButton = AnimNew(419, 14, kHintButton);
    } else if (problem.OffersChoices()) {
        MakeAnswerButtons();
    }
    g_lab.markerMode = 0;
    PurgeSprites();
    // Plain nets are made by the problem screen's textures, their faces in its background colour,
    // also for the kinds without a solid.
    SetSolidFaceTextures(&theTextures);
    g_paint.background = kProblemBackgroundColour;

    const auto answer = static_cast<std::size_t>(problem.answer);
    // Kinds 3 and 6 work with flat pictures only. For the others MakeRenderer has to run first,
    // because it sets up the textures and renderer that the solid is then built and drawn with.
    if (kind != 3 && kind != 6) {
        MakeRenderer(kind);
        const std::size_t shown = ShownCandidate(problem);
        BuildSolidByType(problem.solidType.at(shown), problem.picture.at(shown), 1);
        g_solidRenderer->SetViewport(kind == 2 || kind == 4 ? kRightView : kLeftView);
        if (kind == 1) {
            ShowNetPicture(CandidateNet(problem, answer), {330, 78});
        } else if (kind == 2) {
            ShowNetPicture(CandidateNet(problem, 0), {65, 30});
        } else if (kind == 4) {
            ShowObjectPicture(problem.objectKey);
        } else if (kind == 5) {
            ShowChoices(problem);
        } else {
            SetUpNetPuzzle(problem);
        }
    } else if (kind == 3) {
        ShowObjectPicture(problem.objectKey);
        ShowNetPicture(SizedNet(NetPictureForType(problem.solidType.at(answer))), {330, 78});
    } else {
        ShowNetPicture(SizedNet(problem.picture[0]), {65, 30});
        ShowChoices(problem);
    }

    // The anims made above are newer than the guide's last move to the front, so the guide is
    // raised again to stay on top.
    AnimToFront(g_guide.anim);
    LabDrawSolid(true);
    UpdateStage(0);
}

void CLabProblem::ShowHint() {
    PurgeSprites();
    // A hint type that is neither spoken nor marked only sends the guide to rest.
    if (hintType == kSpokenHint) {
        GuideSay(hintClip);
    } else if (hintType == kMarkedHint) {
        BeginWaitCursor();
        MarkHintPictures(*this);
        MarkHintSolid(*this);
        LabDrawSolid(true);
        LabSettle();
        EndWaitCursor();
        GuideSay(kLookAtTheseFaces);
    }
    GuideRest(true);
    PurgeSprites();
}

void LabFreeProblemScreen() {
    FreeFaceTextures();
    FreeSolid();
    if (theArrows != nullptr) {
        theArrows->Free();
        // The arrows survive this call, so they must let go of the renderer before it is deleted
        // below.
        theArrows->SetRenderer(nullptr);
    }
    delete g_solidRenderer;
    g_solidRenderer = nullptr;
    LabProblemObjects& objects = g_problemObjects;
    // Each slot loses its choice, button and region together. Slots already emptied by
    // LabRemoveChoice are passed over again here.
    for (std::size_t i = 0; i < objects.choiceAnims.size(); ++i) {
        DisposeWithPicture(objects.choiceAnims.at(i), objects.choicePictures.at(i));
        DisposeAnim(objects.answerButtons.at(i));
        g_lab.answerRegions.at(i) = LabRect{};
    }
    DisposeWithPicture(objects.objectAnim, objects.objectPicture);
    DisposeWithPicture(objects.netAnim, objects.netPicture);
    DisposeAnim(objects.hintButton);
    DisposeAnim(objects.clearButton);
    DisposeAnim(objects.undoButton);
    DisposeAnim(objects.checkButton);
    objects.board.reset();
    DisposeAnim(g_lab.viewAnim);
    g_lab.markerMode = 0;
}

void LabOpenAnswerPanel() {
    // Needs the closed panel's anim to exist already; this function animates it but does not
    // create it.
    if (!g_lab.answerPanelOpen && g_lab.answerPanel != nullptr) {
        Preload({kAnswerPanelHalf, kAnswerPanelOpen, kYesButton, kNoButton});
        AnimQueueImage(g_lab.answerPanel, kAnswerPanelHalf);
        AnimPause(g_lab.answerPanel, kFurnitureHold);
        // Waits for the half-open frame, so that the flag is set and the two buttons are made only
        // once the panel is on its way to fully open.
        AnimWaitDone(g_lab.answerPanel);
        g_guide.yesNoJustOpened = 1;
        AnimQueueImage(g_lab.answerPanel, kAnswerPanelOpen);
        AnimPause(g_lab.answerPanel, kFurnitureHold);
        g_lab.yesButton = AnimNew(157, 348, kYesButton);
        g_lab.noButton = AnimNew(157, 371, kNoButton);
        AnimWaitDone(g_lab.answerPanel);
        g_lab.answerPanelOpen = true;
    }
    AnimToFront(g_guide.anim);
}

void LabCloseAnswerPanel() {
    if (!g_lab.answerPanelOpen || g_lab.answerPanel == nullptr) {
        return;
    }
    Preload({kAnswerPanelHalf, kAnswerPanelClosed});
    // The buttons go before the panel starts to close, so they do not hang in the air over the
    // shrinking frames.
    DisposeAnim(g_lab.yesButton);
    DisposeAnim(g_lab.noButton);
    QueueFrames(g_lab.answerPanel, {kAnswerPanelHalf, kAnswerPanelClosed}, true);
    AnimWaitDone(g_lab.answerPanel);
    g_lab.answerPanelOpen = false;
}

void LabOpenLeftPanel() {
    if (g_lab.leftPanel != nullptr) {
        return;
    }
    Preload({kLeftPanelLow, kLeftPanelMiddle, kLeftPanelHigh});
    g_lab.leftPanel = AnimNew(90, 247, kLeftPanelLow);
    // The new panel would otherwise cover these. They are raised in this order, which leaves the
    // buttons above the answer panel and the guide above everything raised here.
    for (CZebAnim* front : {g_lab.answerPanel, g_lab.yesButton, g_lab.noButton, g_guide.anim}) {
        AnimToFront(front);
    }
    AnimPause(g_lab.leftPanel, kFurnitureHold);
    // The panel rises by moving its top from 247 to 222 and then 196 while x stays at 90;
    // LabCloseLeftPanel takes the same steps back.
    AnimShowImageAt(g_lab.leftPanel, kLeftPanelMiddle, 90, 222);
    AnimPause(g_lab.leftPanel, kFurnitureHold);
    AnimShowImageAt(g_lab.leftPanel, kLeftPanelHigh, 90, 196);
    PlaySoundId(kSoundLeftPanel);
    AnimWaitDone(g_lab.leftPanel);
}

void LabCloseLeftPanel() {
    if (g_lab.leftPanel == nullptr) {
        return;
    }
    Preload({kLeftPanelLow, kLeftPanelMiddle});
    AnimShowImageAt(g_lab.leftPanel, kLeftPanelMiddle, 90, 222);
    AnimPause(g_lab.leftPanel, kFurnitureHold);
    AnimShowImageAt(g_lab.leftPanel, kLeftPanelLow, 90, 247);
    AnimPause(g_lab.leftPanel, kFurnitureHold);
    AnimQueueImage(g_lab.leftPanel, kNoPicture);
    PlaySoundId(kSoundLeftPanel);
    AnimWaitDone(g_lab.leftPanel);
    DisposeAnim(g_lab.leftPanel);
}

void LabOpenLowerPanel() {
    OpenPiece(g_lab.lowerPanel, {328, 361}, 258, kLowerPanelOpen, kSoundLowerPanel, false);
}

void LabCloseLowerPanel() {
    ClosePiece(g_lab.lowerPanel, 258, kLowerPanelOpen, kSoundLowerPanel);
}

void LabOpenTopBoard() {
    OpenPiece(g_lab.topBoard, {80, 13}, 308, 312, kSoundBoard, true);
}

void LabCloseTopBoard() {
    if (g_lab.topBoard != nullptr) {
        // The object picture lies on the board, so it is removed before the board slides away.
        // Without a board it is left alone.
        DisposeWithPicture(g_problemObjects.objectAnim, g_problemObjects.objectPicture);
    }
    ClosePiece(g_lab.topBoard, 308, 312, kSoundBoard);
}

void LabOpenChoiceFrame() {
    OpenPiece(g_lab.choiceFrame, {283, 0}, 285, 289, kSoundBoard, false);
}

void LabCloseChoiceFrame() {
    ClosePiece(g_lab.choiceFrame, 285, 289, kSoundBoard);
}

void LabOpenPieceTray() {
    OpenPiece(g_lab.pieceTray, {267, 0}, 302, 307, kSoundBoard, false);
}

void LabClosePieceTray() {
    ClosePiece(g_lab.pieceTray, 302, 307, kSoundBoard);
}

void LabDisposeFurniture() {
    for (CZebAnim** anim : {&g_lab.answerPanel, &g_lab.yesButton, &g_lab.noButton, &g_lab.lowerPanel,
                            &g_lab.leftPanel, &g_lab.topBoard, &g_lab.choiceFrame, &g_lab.pieceTray}) {
        DisposeAnim(*anim);
    }
    // The flag describes the panel just disposed. Left true, it would make LabOpenAnswerPanel skip
    // a panel created later.
    g_lab.answerPanelOpen = false;
    theArrows.reset();
}

void LabRemoveChoice(std::int32_t n) {
    // Choices are numbered 0 to 3, and any other number is ignored.
    if (n < 0 || n > 3) {
        return;
    }
    const auto i = static_cast<std::size_t>(n);
    DisposeAnim(g_problemObjects.answerButtons.at(i));
    // An empty region goes with the removed button, while the other choices keep their indices.
    g_lab.answerRegions.at(i) = LabRect{};
    DisposeWithPicture(g_problemObjects.choiceAnims.at(i), g_problemObjects.choicePictures.at(i));
}

void LabCheckPieces() {
    PurgeSprites();
    CLevelLadder* ladder = LabLadder();
    // The marking below runs only when there is a ladder and Step returns false.
    if (ladder == nullptr || ladder->Step(0)) {
        return;
    }
    CLabProblem& problem = ladder->CurrentProblem();
    const std::vector<std::int32_t> wrong = WrongFaces(problem.placed, problem.expected);
    GuideSay(g_lab.misses == 1 ? kOneFaceWrong : kLookAtTheseFaces);
    BeginWaitCursor();
    const std::int16_t marked = MarkedPuzzleNet(problem.solidType[0], wrong);
    if (marked > 0) {
        ShowThumbnailPicture(marked);
        CutFaceTextures(marked);
    }
    // Comes after CutFaceTextures, so that the right pieces are painted over the newly cut faces
    // and not wiped out by them.
    PaintExpectedPieces(problem.piece, problem.pieceTurns, problem.expected);
    if (g_problemObjects.board != nullptr) {
        g_problemObjects.board->BringPlacedToFront();
    }
    // Raised after the placed pieces, or they would cover the marker.
    AnimToFront(g_lab.viewAnim);
    if (g_solidRenderer != nullptr) {
        g_solidRenderer->SetDirty();
    }
    LabDrawSolid(true);
    UpdateStage(0);
    LabSettle();
    EndWaitCursor();
    // WrongCountClip may return nothing for a count, and then no number is spoken.
    if (const auto clip = WrongCountClip(static_cast<std::int32_t>(wrong.size()))) {
        GuideSay(*clip);
    }
    GuideRest(true);
}

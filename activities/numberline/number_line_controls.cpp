/*
 * Runs the answer panel under the number line: it sets the panel up for a problem, animates its
 * flaps, covers and signs, and routes keys and clicks to the entry fields, the card strip or the
 * current problem mode. SetupForProblem is the main path: it shuts what the last mode left open,
 * swaps pictures and places while they are hidden, then opens what the new mode uses. Row places
 * and pictures are worked out afresh from the row kinds in g_entryPanel, so a call gives different
 * results before and after the mode's Setup. The open or closed flags and m_lastMode carry the
 * state from one problem to the next. Animations are queued on the actors and then waited for, so
 * these methods return only when the movement has ended.
 */
#include "activities/numberline/number_line_controls.h"

#include "activities/numberline/module_state.h"
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/number_line_activity.h"
#include "activities/numberline/problem_mode.h"
#include "engine/game_calls.h"
#include "kit/drawing.h"
#include "kit/voice_player.h"
#include "media/anim.h"
#include "media/image_numbers.h"
#include "platform/window.h"

#include <initializer_list>

CNumberLineControls* g_controls = nullptr;

namespace {

// Row backgrounds (6), row signs (7) and row covers (8) sit on rising layers, so that a closed
// cover hides the sign and background of its row.
constexpr std::int16_t kButtonLayer = 9;
constexpr std::int16_t kSignLayer = 5;
constexpr std::int16_t kRowSignLayer = 7;
constexpr std::int16_t kCoverLayer = 8;
constexpr std::int16_t kRowBackLayer = 6;
constexpr std::int16_t kOwnsPictures = 1;
constexpr std::int16_t kFollowMouse = 1;

// Clips of the panel.
constexpr std::int16_t kGoClip = 20;
constexpr std::int16_t kOperatorClip = 22;
constexpr std::int16_t kRowFlapsOpenClip = 26;
constexpr std::int16_t kRowFlapsCloseClip = 27;
constexpr std::int16_t kFlapsOpenClip = 28;
constexpr std::int16_t kFlapsCloseClip = 29;
constexpr std::int16_t kOperatorCoverClip = 30;
constexpr std::int16_t kShutterClip = 33;

// Ticks each frame is held.
constexpr std::int16_t kRowFlapTicks = 5;
constexpr std::int16_t kFlapTicks = 5;
constexpr std::int16_t kShutterTicks = 8;
constexpr std::int16_t kRowCoverTicks = 3;
constexpr std::int16_t kOperatorCoverTicks = 10;
constexpr std::int16_t kKindSignTicks = 5;

// Mode indexes.
constexpr std::int16_t kGoTo = 0;
constexpr std::int16_t kAdd = 1;
constexpr std::int16_t kSubtract = 2;
constexpr std::int16_t kHops = 3;
constexpr std::int16_t kRound = 4;

// Modes 0 and 4 have no operator and no third row: setup leaves the sign and result flaps shut,
// row 2 gets no cover or sign, and both modes share one set of kind signs.
bool GoesTo(std::int16_t mode) {
    return mode == kGoTo || mode == kRound;
}

// The empty picture. It ends the opening sequences, and for the operator cover and the shutter it
// is also the state itself: GetImage() == kNone is how the code knows they are open.
constexpr std::int16_t kNone = kNoImage;
constexpr std::int16_t kStay = PanelFrame::kStay;

// The operator sign and its flap, the result flap.
constexpr std::int16_t kPlusSign = 106;
constexpr std::int16_t kMinusSign = 109;
constexpr std::int16_t kTimesSign = 113;
constexpr std::int16_t kFlapClosed = 110;
// Opening takes 4 frames of 5 ticks, 20 in all, and ends with no picture so that the sign or
// result behind shows; closing takes 15 and stays on 110, the closed picture.
constexpr PanelFrame kFlapOpening[] = {{110}, {111}, {112}, {kNone}};
constexpr PanelFrame kFlapClosing[] = {{112}, {111}, {110}};

// The operator cover over the plus and minus buttons.
constexpr std::int16_t kOperatorCoverClosed = 114;
// The last frame must stay kOperatorCoverClosed and the last opening frame kNone, because
// SetupForProblem tests the picture to decide whether the cover has to move.
constexpr PanelFrame kOperatorCoverClosing[] = {{116}, {115}, {114}};
constexpr PanelFrame kOperatorCoverOpening[] = {{115}, {116}, {kNone}};

// The shutter over the second player's portrait.
constexpr std::int16_t kShutterClosed = 134;
// Starts at 135 since 134, the closed picture, is already showing; closing must end on 134, which
// CloseShutter compares with.
constexpr PanelFrame kShutterOpening[] = {{135}, {136}, {137}, {kNone}};
constexpr PanelFrame kShutterClosing[] = {{137}, {136}, {135}, {134}};

// The row flaps over the entry fields: those of whole-number rows and those of the others.
constexpr std::int16_t kWholeRowFlap = 141;
constexpr std::int16_t kPartsRowFlap = 138;
constexpr PanelFrame kWholeRowFlapOpening[] = {{141}, {142}, {143}, {kNone}};
constexpr PanelFrame kPartsRowFlapOpening[] = {{138}, {139}, {140}, {kNone}};
constexpr PanelFrame kWholeRowFlapClosing[] = {{143}, {142}, {141}};
constexpr PanelFrame kPartsRowFlapClosing[] = {{140}, {139}, {138}};

// The row covers: their pictures by row for whole numbers and for the others, and the frames
// every cover closes and opens with.
constexpr std::int16_t kWholeCovers[3] = {72, 74, 76};
constexpr std::int16_t kPartsCovers[3] = {73, 75, 77};
constexpr PanelFrame kCoverClosing[] = {{67}, {68}, {69}, {70}, {71}};
constexpr PanelFrame kCoverOpening[] = {{71}, {70}, {69}, {68}, {67}, {kNone}};

// The answer-kind signs: the pointer slides out to the left, the tab turns in place.
constexpr std::int16_t kPointerIn = 51;
constexpr std::int16_t kPointerOut = 53;
constexpr std::int16_t kPointerOutX = 70;
constexpr std::int16_t kPointerInX = 116;
constexpr std::int16_t kSignY = 344;
// These frames carry a position as well as a picture: the pointer goes from x 116 over 96 to 70 in
// 15 ticks. The tab's frames below have none, so it stays where it is.
constexpr PanelFrame kPointerSlidingOut[] = {{51, 116, kSignY}, {52, 96, kSignY}, {53, 70, kSignY}};
constexpr PanelFrame kPointerSlidingIn[] = {{53, 70, kSignY}, {52, 96, kSignY}, {51, 116, kSignY}};
constexpr std::int16_t kTabIn = 56;
constexpr std::int16_t kTabOut = 58;
constexpr PanelFrame kTabTurningOut[] = {{56}, {57}, {58}};
constexpr PanelFrame kTabTurningIn[] = {{58}, {57}, {56}};

// Final pictures of the kind signs by kind: pointer (none when kNone) and tab.
struct KindSigns {
    std::int16_t pointer;
    std::int16_t tab;
};
// Indexed by KindIndex. A whole-number answer has no pointer; for example kind 2 while adding
// gives pointer 54 and tab 63.
constexpr KindSigns kGoToKindSigns[3] = {{kNone, 62}, {55, 60}, {54, 59}};
constexpr KindSigns kSumKindSigns[3] = {{kNone, 61}, {55, 64}, {54, 63}};
constexpr KindSigns kHopsKindSigns[3] = {{kNone, 61}, {kNone, 64}, {kNone, 63}};

// The signs beside the rows by mode: going to a number, adding or subtracting, hops.
constexpr std::int16_t kGoToRowSigns[3] = {100, 101, kNone};
constexpr std::int16_t kSumRowSigns[3] = {100, 101, 102};
constexpr std::int16_t kHopsRowSigns[3] = {101, 103, 102};

// The backgrounds of rows 0 and 1: the hop count's row in hops, else the middle row.
constexpr std::int16_t kHopsBack[2] = {145, 144};
constexpr std::int16_t kMiddleBack[2] = {147, 146};

std::size_t Index(std::int16_t i) {
    return static_cast<std::size_t>(i);
}

// Without an entry panel a row counts as whole, so places and pictures can still be worked out.
bool IsWholeRow(std::int16_t row) {
    return g_entryPanel == nullptr || g_entryPanel->GetRowKind(row) == kWholeRow;
}

// A kind of answer as a table index: whole, decimal, fraction.
std::size_t KindIndex(std::int16_t kind) {
    return kind == 1 || kind == 2 ? Index(kind) : 0;
}

// Does not wait for the clip, so a movement can go on under the sound; without a voice player the
// panel is just silent.
void PlayClip(std::int16_t clip) {
    if (g_voice != nullptr) {
        g_voice->Play(clip, CVoicePlayer::kNoWait);
    }
}

// Queues one actor's frames and waits for them, so two calls in a row play one after the other. To
// move several actors at once, queue each with QueueFrames and call FinishFrames once.
void PlayFrames(CSpriteActor& actor, std::span<const PanelFrame> frames, std::int16_t ticks) {
    QueueFrames(actor, frames, ticks);
    FinishFrames({&actor});
}

void MoveTo(CSpriteActor& actor, Point16 point) {
    actor.SendAnimOp(kOpMoveTo, PackHalves(point.x, point.y));
}

} // namespace

// Only x is tested for kStay; a frame that gives x must give y too. The position is sent before
// the picture, so a new picture does not first appear at the old place, and each frame, the last
// one included, is held for the given ticks.
void QueueFrames(CSpriteActor& actor, std::span<const PanelFrame> frames, std::int16_t ticks) {
    for (const PanelFrame& frame : frames) {
        if (frame.x != kStay) {
            actor.SendAnimOp(kOpMoveTo, PackHalves(frame.x, frame.y));
        }
        actor.SetImage(frame.picture);
        actor.QueueWait(ticks, 0);
    }
}

// Goes through all the actors before waiting for the first, so that frames queued on several of
// them run side by side. An actor with nothing queued may be in the list, and callers rely on that
// when only some flaps turn.
void FinishFrames(std::initializer_list<CSpriteActor*> actors) {
    for (CSpriteActor* actor : actors) {
        actor->SendAnimOp(kOpNothing, 0);
    }
    for (CSpriteActor* actor : actors) {
        actor->WaitAnimDone();
    }
}

// Starts with everything shut: the operator cover, the shutter and the sign flap show their closed
// pictures, while the row signs, covers and backgrounds stay empty until SetupForProblem fills
// them. The row flaps' common starting place is not their working one; that depends on the row
// kinds and comes from RowFlapPlace.
CNumberLineControls::CNumberLineControls()
    : m_btnGo({548, 445}, kButtonLayer, kFollowMouse, 42, 43, kNone),
      m_kindPointer({kPointerInX, kSignY}, kSignLayer, 50, kOwnsPictures),
      m_kindTab({244, kSignY}, kSignLayer, 61, kOwnsPictures),
      m_btnPlus({217, 446}, kButtonLayer, kFollowMouse, 104, 105, kNone),
      m_btnMinus({247, 446}, kButtonLayer, kFollowMouse, 107, 108, kNone),
      m_operatorSign({224, 387}, kButtonLayer, kPlusSign, kOwnsPictures),
      m_signFlap({224, 387}, kButtonLayer, kFlapClosed, kOwnsPictures),
      m_resultFlap({359, 387}, kButtonLayer, kNone, kOwnsPictures),
      m_rowSigns{std::make_unique<CSpriteActor>(Point16(130, 355), kRowSignLayer, kNone, 1),
                 std::make_unique<CSpriteActor>(Point16(247, 355), kRowSignLayer, kNone, 1),
                 std::make_unique<CSpriteActor>(Point16(247, 355), kRowSignLayer, kNone, 1)},
      m_rowCovers{std::make_unique<CSpriteActor>(Point16(131, 355), kCoverLayer, kNone, 0),
                  std::make_unique<CSpriteActor>(Point16(247, 355), kCoverLayer, kNone, 0),
                  std::make_unique<CSpriteActor>(Point16(387, 355), kCoverLayer, kNone, 0)},
      m_rowBacks{std::make_unique<CSpriteActor>(Point16(131, 355), kRowBackLayer, kNone, 0),
                 std::make_unique<CSpriteActor>(Point16(247, 355), kRowBackLayer, kNone, 0)},
      m_operatorCover({212, 442}, kButtonLayer, kOperatorCoverClosed, kOwnsPictures),
      m_strip({285, 443}, {536, 468}),
      m_playerTags{CSpriteActor({0, 10}, kButtonLayer, 98, kOwnsPictures),
                   CSpriteActor({537, 10}, kButtonLayer, 99, kOwnsPictures)},
      m_shutter({549, 25}, kButtonLayer, kShutterClosed, kOwnsPictures),
      m_lineCapLeft({0, 166}, kSignLayer, 17, kOwnsPictures),
      m_lineCapRight({582, 166}, kSignLayer, 18, kOwnsPictures),
      m_backdrop({0, 0}, kSignLayer, 19, kOwnsPictures),
      m_rowFlaps{CSpriteActor({75, 330}, kCoverLayer, kWholeRowFlap, kOwnsPictures),
                 CSpriteActor({75, 330}, kCoverLayer, kWholeRowFlap, kOwnsPictures),
                 CSpriteActor({75, 330}, kCoverLayer, kWholeRowFlap, kOwnsPictures)} {
    HideChoices();
    for (CSpriteActor& tag : m_playerTags) {
        tag.Hide(kShowAtOnce);
    }
}

CNumberLineControls::~CNumberLineControls() = default;

// ---- Where things stand ----

Point16 CNumberLineControls::CoverPlace(std::int16_t row) const {
    switch (row) {
    case 0:
        return IsWholeRow(0) ? Point16(131, 355) : Point16(85, 355);
    case 1:
        return {247, 355};
    default:
        return IsWholeRow(2) ? Point16(387, 355) : Point16(437, 355);
    }
}

// For example row 1 gives 74 when it holds whole numbers and 75 otherwise.
std::int16_t CNumberLineControls::CoverPicture(std::int16_t row) const {
    return IsWholeRow(row) ? kWholeCovers[Index(row)] : kPartsCovers[Index(row)];
}

// Row 2's flap asks the kind of row 1, as ClosedRowFlap does: if row 1 is not whole, the flap
// stands at 459 instead of 409. Row 0 goes by its own kind, 138 or 88.
Point16 CNumberLineControls::RowFlapPlace(std::int16_t row) const {
    switch (row) {
    case 0:
        return IsWholeRow(0) ? Point16(138, 381) : Point16(88, 381);
    case 1:
        return {274, 381};
    default:
        return IsWholeRow(1) ? Point16(409, 381) : Point16(459, 381);
    }
}

// The result flap stands beyond row 1, so it shifts by the same 50 pixels as row 2's flap when row
// 1 is not whole.
Point16 CNumberLineControls::ResultFlapPlace() const {
    return IsWholeRow(1) ? Point16(359, 387) : Point16(409, 387);
}

// Besides being the picture to show, the result tells TurnRowFlaps which set of frames to play, so
// the two cannot disagree.
std::int16_t CNumberLineControls::ClosedRowFlap(std::int16_t row) const {
    // Rows 1 and 2 hold the same kind of number; row 1 says which.
    return IsWholeRow(row == 0 ? 0 : 1) ? kWholeRowFlap : kPartsRowFlap;
}

void CNumberLineControls::MoveRowFlaps() {
    for (std::int16_t row = 0; row < 3; ++row) {
        MoveTo(m_rowFlaps[Index(row)], RowFlapPlace(row));
    }
}

// ---- Setting up for a problem ----

void CNumberLineControls::SetupForProblem(std::int16_t modeIndex, std::int16_t kind,
                                          std::int16_t decimals) {
    // The cover is open only if the last problem was adding or subtracting. It shuts first, so the
    // plus and minus buttons change or vanish behind it.
    if (m_operatorCover.GetImage() == kNone) {
        PlayFrames(m_operatorCover, kOperatorCoverClosing, kOperatorCoverTicks);
        PlayClip(kOperatorCoverClip);
    }
    // Closing a flap that is already shut does nothing, so this only names those the last mode may
    // have opened. After going to a number, row 2 and the result were not in use.
    if (GoesTo(m_lastMode)) {
        CloseFlaps(kSignFlap);
        CloseRowFlaps(kUpperRowFlaps);
    } else {
        CloseFlaps(kBothFlaps);
        CloseRowFlaps(kAllRowFlaps);
    }
    // The fields are emptied only now, when the flaps have finished closing.
    g_entryPanel->ClearAll();
    for (std::int16_t row = 0; row < CNumberEntryPanel::kRows; ++row) {
        g_entryPanel->CloseRow(row);
    }
    // The covers close over the last mode's rows; they are taken away and put back at the new
    // rows' places before they open.
    CoverRows(m_lastMode);
    // Only the pictures go; m_flapClosed and m_rowFlapClosed still say closed. The closed pictures
    // set again after the mode's Setup make that true on screen, so the opening calls further down
    // find flaps they can turn.
    m_resultFlap.SetImage(kNone);
    for (CSpriteActor& flap : m_rowFlaps) {
        flap.SetImage(kNone);
    }
    // Has to be the last mode, not the new one: going from hops to going to a number, the new mode
    // hides row 2 and would leave its old cover standing.
    ClearRowCovers(m_lastMode);
    HideRowSigns();
    HideRowBacks();

    // The slide and turn come first, then the lasting pictures for the mode and kind. The other
    // way round, the animation would overwrite them.
    AnimateKindSigns(modeIndex, kind);
    SetKindSigns(modeIndex, kind);
    SetOperatorButtons(modeIndex);
    if (g_currentMode != nullptr) {
        g_currentMode->Setup(modeIndex, kind, decimals);
    }

    // From here on places and pictures follow the new row kinds, so none of this may move above
    // the mode's Setup.
    for (std::int16_t row = 0; row < 3; ++row) {
        MoveTo(m_rowFlaps[Index(row)], RowFlapPlace(row));
        m_rowFlaps[Index(row)].SetImage(ClosedRowFlap(row));
    }
    m_signFlap.SetImage(kFlapClosed);
    MoveTo(m_resultFlap, ResultFlapPlace());
    m_resultFlap.SetImage(kFlapClosed);
    SetRowSigns(modeIndex, kind);
    SetRowBacks(modeIndex);
    PlaceRowCovers(modeIndex);
    // Brings the whole shut layout to the screen in its new places before anything starts to open.
    FlushStageUpdate(0);

    // Row 2's flap stays shut; setup opens only the flaps of rows 0 and 1.
    OpenRowFlaps(kUpperRowFlaps);
    if (!GoesTo(modeIndex)) {
        OpenFlaps(kBothFlaps);
    }
    UncoverRows(modeIndex);
    if ((modeIndex == kAdd || modeIndex == kSubtract) && m_operatorCover.GetImage() != kNone) {
        PlayFrames(m_operatorCover, kOperatorCoverOpening, kOperatorCoverTicks);
        PlayClip(kOperatorCoverClip);
    }
    // Kept for the next call, whose closing stage needs to know which flaps and covers this mode
    // used. It must not change earlier, as the closing stage above still reads the old value.
    m_lastMode = modeIndex;
}

// Puts up the lasting signs. The pointer is moved to its outer place only when it has a picture;
// in hops and for whole numbers it disappears.
void CNumberLineControls::SetKindSigns(std::int16_t modeIndex, std::int16_t kind) {
    const KindSigns* table = modeIndex == kHops  ? kHopsKindSigns
                             : GoesTo(modeIndex) ? kGoToKindSigns
                                                 : kSumKindSigns;
    const KindSigns& signs = table[KindIndex(kind)];
    if (signs.pointer != kNone) {
        MoveTo(m_kindPointer, {kPointerOutX, kSignY});
    }
    m_kindPointer.SetImage(signs.pointer);
    m_kindTab.SetImage(signs.tab);
}

// m_kindPointerOut and m_kindTabOut hold the kind last shown, where anything but 0 means out. A
// sign moves only when it changes between in and out: from whole to fraction both slide, from
// decimal (1) to fraction (2) neither does, and SetKindSigns just changes the pictures.
void CNumberLineControls::AnimateKindSigns(std::int16_t modeIndex, std::int16_t kind) {
    const auto isOut = [](std::int16_t state) { return state != 0; };
    // SetKindSigns left the lasting pictures up, so the signs go back to the end frame of their
    // animation before they move from it.
    m_kindPointer.SetImage(isOut(m_kindPointerOut) ? kPointerOut : kPointerIn);
    m_kindTab.SetImage(isOut(m_kindTabOut) ? kTabOut : kTabIn);
    const bool pointerMoves = isOut(m_kindPointerOut) != isOut(kind);
    const bool tabMoves = isOut(m_kindTabOut) != isOut(kind);
    const auto pointerFrames = [&](bool out) -> std::span<const PanelFrame> {
        return out ? std::span<const PanelFrame>(kPointerSlidingOut) : kPointerSlidingIn;
    };
    const auto tabFrames = [&](bool out) -> std::span<const PanelFrame> {
        return out ? std::span<const PanelFrame>(kTabTurningOut) : kTabTurningIn;
    };
    if (modeIndex == kHops) {
        // Hops have no pointer: it goes in, and the tab follows the kind.
        if (isOut(m_kindPointerOut)) {
            PlayFrames(m_kindPointer, kPointerSlidingIn, kKindSignTicks);
        }
        if (tabMoves) {
            PlayFrames(m_kindTab, tabFrames(isOut(kind)), kKindSignTicks);
        }
        m_kindTabOut = kind;
        m_kindPointerOut = 0;
        return;
    }
    // With both signs in the same state they move together. After hops they can differ, for
    // example pointer 0 and tab 2; then the branch below moves only the one that has to, here the
    // pointer if the new kind is a decimal.
    if (m_kindPointerOut == m_kindTabOut && m_kindPointerOut != kind) {
        if (pointerMoves) {
            QueueFrames(m_kindPointer, pointerFrames(isOut(kind)), kKindSignTicks);
            QueueFrames(m_kindTab, tabFrames(isOut(kind)), kKindSignTicks);
            FinishFrames({&m_kindPointer, &m_kindTab});
        }
    } else {
        if (pointerMoves) {
            PlayFrames(m_kindPointer, pointerFrames(isOut(kind)), kKindSignTicks);
        }
        if (tabMoves) {
            PlayFrames(m_kindTab, tabFrames(isOut(kind)), kKindSignTicks);
        }
    }
    m_kindPointerOut = kind;
    m_kindTabOut = kind;
}

void CNumberLineControls::SetOperatorButtons(std::int16_t modeIndex) {
    switch (modeIndex) {
    case kAdd:
        m_operatorSign.SetImage(kPlusSign);
        break;
    case kSubtract:
        m_operatorSign.SetImage(kMinusSign);
        break;
    case kHops:
        m_operatorSign.SetImage(kTimesSign);
        break;
    default:
        m_operatorSign.SetImage(kNone);
        break;
    }
    // The button of the running mode stays down and the other comes up, so that the pair shows the
    // choice. Other modes have no choice and hide both.
    if (modeIndex == kAdd || modeIndex == kSubtract) {
        CSpriteButton& chosen = modeIndex == kAdd ? m_btnPlus : m_btnMinus;
        CSpriteButton& other = modeIndex == kAdd ? m_btnMinus : m_btnPlus;
        chosen.Show(kShowAtOnce);
        other.Show(kShowAtOnce);
        chosen.SetPressed(0);
        other.Release(0);
    } else {
        m_btnPlus.Hide(kShowAtOnce);
        m_btnMinus.Hide(kShowAtOnce);
    }
}

// Needs the new row kinds, since both the box to centre on and its size come from the row's cover.
void CNumberLineControls::SetRowSigns(std::int16_t modeIndex, std::int16_t /*kind*/) {
    const std::int16_t* signs = modeIndex == kHops  ? kHopsRowSigns
                                : GoesTo(modeIndex) ? kGoToRowSigns
                                                    : kSumRowSigns;
    for (std::int16_t row = 0; row < 3; ++row) {
        const std::int16_t sign = signs[Index(row)];
        CSpriteActor& actor = *m_rowSigns[Index(row)];
        // A row without a sign is not measured or moved, only emptied. For a sign 40 wide on a
        // cover 100 wide at x 247, x becomes 247 + (100 - 40) / 2 = 277.
        if (sign != kNone) {
            // Centred on the box of the row's cover.
            std::int16_t coverWidth = 0;
            std::int16_t coverHeight = 0;
            MeasurePicture(CoverPicture(row), &coverWidth, &coverHeight);
            std::int16_t width = 0;
            std::int16_t height = 0;
            MeasurePicture(sign, &width, &height);
            const Point16 cover = CoverPlace(row);
            MoveTo(actor, {static_cast<std::int16_t>(cover.x + (coverWidth - width) / 2),
                           static_cast<std::int16_t>(cover.y + (coverHeight - height) / 2)});
        }
        actor.SetImage(sign);
    }
}

void CNumberLineControls::HideRowSigns() {
    for (auto& sign : m_rowSigns) {
        sign->SetImage(kNone);
    }
}

// Only one of the two backgrounds shows at a time: row 0's in hops, row 1's otherwise. The other
// is emptied explicitly, so a change of mode leaves nothing behind.
void CNumberLineControls::SetRowBacks(std::int16_t modeIndex) {
    if (modeIndex == kHops) {
        m_rowBacks[0]->SetImage(kHopsBack[IsWholeRow(0) ? 0 : 1]);
        m_rowBacks[1]->SetImage(kNone);
    } else {
        m_rowBacks[0]->SetImage(kNone);
        m_rowBacks[1]->SetImage(kMiddleBack[IsWholeRow(1) ? 0 : 1]);
    }
}

void CNumberLineControls::HideRowBacks() {
    for (auto& back : m_rowBacks) {
        back->SetImage(kNone);
    }
}

// Rewrites the shared map, marking row 2 hidden in modes without a third row. The four methods
// below call it first with their own mode, so they do not depend on which mode was mapped before.
void CNumberLineControls::MapRowCovers(std::int16_t modeIndex) {
    m_rowCoverMap = {0, 1, GoesTo(modeIndex) ? kHiddenRow : std::int16_t{2}};
}

// Puts the closed covers up without animation; UncoverRows then opens them from there. A hidden
// row's cover is moved but gets no picture.
void CNumberLineControls::PlaceRowCovers(std::int16_t modeIndex) {
    MapRowCovers(modeIndex);
    for (std::int16_t row = 0; row < 3; ++row) {
        MoveTo(*m_rowCovers[Index(row)], CoverPlace(row));
        if (m_rowCoverMap[Index(row)] != kHiddenRow) {
            m_rowCovers[Index(row)]->SetImage(CoverPicture(row));
        }
    }
}

void CNumberLineControls::ClearRowCovers(std::int16_t modeIndex) {
    MapRowCovers(modeIndex);
    for (std::int16_t row = 0; row < 3; ++row) {
        if (m_rowCoverMap[Index(row)] != kHiddenRow) {
            m_rowCovers[Index(row)]->SetImage(kNone);
        }
    }
}

// All rows are queued before the single wait, so the covers close together: 5 frames of 3 ticks,
// then the lasting picture for the row's kind. That picture comes from the present row kinds, so
// call this before they change.
void CNumberLineControls::CoverRows(std::int16_t modeIndex) {
    MapRowCovers(modeIndex);
    for (std::int16_t row = 0; row < 3; ++row) {
        CSpriteActor& cover = *m_rowCovers[Index(row)];
        MoveTo(cover, CoverPlace(row));
        if (m_rowCoverMap[Index(row)] != kHiddenRow) {
            QueueFrames(cover, kCoverClosing, kRowCoverTicks);
            cover.SetImage(CoverPicture(row));
        }
    }
    FinishFrames({m_rowCovers[0].get(), m_rowCovers[1].get(), m_rowCovers[2].get()});
}

// The reverse of CoverRows. The frames end with no picture, which uncovers the row's sign and
// fields.
void CNumberLineControls::UncoverRows(std::int16_t modeIndex) {
    MapRowCovers(modeIndex);
    for (std::int16_t row = 0; row < 3; ++row) {
        CSpriteActor& cover = *m_rowCovers[Index(row)];
        MoveTo(cover, CoverPlace(row));
        if (m_rowCoverMap[Index(row)] != kHiddenRow) {
            QueueFrames(cover, kCoverOpening, kRowCoverTicks);
        }
    }
    FinishFrames({m_rowCovers[0].get(), m_rowCovers[1].get(), m_rowCovers[2].get()});
}

// ---- Flaps ----

void CNumberLineControls::OpenFlaps(std::int16_t which) {
    TurnFlaps(which, true);
}

void CNumberLineControls::CloseFlaps(std::int16_t which) {
    TurnFlaps(which, false);
}

// Turns the named flaps that are not yet in the wanted state, both at once if both qualify. The
// result flap is put in its place first, since that depends on row 1's kind.
void CNumberLineControls::TurnFlaps(std::int16_t which, bool open) {
    MoveTo(m_resultFlap, ResultFlapPlace());
    bool moved = false;
    const std::array<CSpriteActor*, 2> flaps{&m_signFlap, &m_resultFlap};
    for (std::size_t flap = 0; flap < 2; ++flap) {
        const bool named = which == kBothFlaps || which == (flap == 0 ? kSignFlap : kResultFlap);
        // True for a closed flap when opening and an open one when closing. Without this test a
        // second call would replay the animation and the clip.
        if (named && (m_flapClosed[flap] != 0) == open) {
            QueueFrames(*flaps[flap],
                        open ? std::span<const PanelFrame>(kFlapOpening) : kFlapClosing,
                        kFlapTicks);
            m_flapClosed[flap] = open ? 0 : 1;
            moved = true;
        }
    }
    // The clip starts before the wait, so it sounds with the movement and not after it. When
    // nothing turned there is neither sound nor wait.
    if (moved) {
        PlayClip(open ? kFlapsOpenClip : kFlapsCloseClip);
        FinishFrames({&m_signFlap, &m_resultFlap});
    }
}

void CNumberLineControls::OpenRowFlaps(std::int16_t which) {
    TurnRowFlaps(which, true);
}

void CNumberLineControls::CloseRowFlaps(std::int16_t which) {
    TurnRowFlaps(which, false);
}

// Works like TurnFlaps for the three row flaps, with kUpperRowFlaps meaning rows 0 and 1. The
// frames are picked by the present row kinds, so flaps must be closed before the kinds change, or
// they would close with the wrong pictures.
void CNumberLineControls::TurnRowFlaps(std::int16_t which, bool open) {
    MoveRowFlaps();
    bool moved = false;
    for (std::int16_t row = 0; row < 3; ++row) {
        const bool named = which == kAllRowFlaps || (which == kUpperRowFlaps && row < 2) ||
                           (which == kResultRowFlap && row == 2);
        if (named && (m_rowFlapClosed[Index(row)] != 0) == open) {
            const bool whole = ClosedRowFlap(row) == kWholeRowFlap;
            const std::span<const PanelFrame> frames =
                open ? (whole ? std::span<const PanelFrame>(kWholeRowFlapOpening)
                              : kPartsRowFlapOpening)
                     : (whole ? std::span<const PanelFrame>(kWholeRowFlapClosing)
                              : kPartsRowFlapClosing);
            QueueFrames(m_rowFlaps[Index(row)], frames, kRowFlapTicks);
            m_rowFlapClosed[Index(row)] = open ? 0 : 1;
            moved = true;
        }
    }
    if (moved) {
        PlayClip(open ? kRowFlapsOpenClip : kRowFlapsCloseClip);
        FinishFrames({&m_rowFlaps[0], &m_rowFlaps[1], &m_rowFlaps[2]});
    }
}

// ---- Players ----

void CNumberLineControls::SetPlayer(std::int16_t player) {
    if (CurrentGameMode() == kTwoPlayers) {
        ShowPlayerTag(player);
    } else {
        for (CSpriteActor& tag : m_playerTags) {
            tag.Hide(kShowAtOnce);
        }
    }
}

// Any player other than 0 counts as the second, so the index stays inside the two tags.
void CNumberLineControls::ShowPlayerTag(std::int16_t player) {
    const std::size_t shown = player == 0 ? 0 : 1;
    m_playerTags[shown].Show(kShowAtOnce);
    m_playerTags[1 - shown].Hide(kShowAtOnce);
}

void CNumberLineControls::OpenShutter() {
    if (m_shutter.GetImage() == kNone) {
        return;
    }
    PlayFrames(m_shutter, kShutterOpening, kShutterTicks);
    PlayClip(kShutterClip);
}

// The second player's tag is hidden even if the shutter is already shut, so it cannot stay on
// without its player.
void CNumberLineControls::CloseShutter() {
    m_playerTags[1].Hide(kShowAtOnce);
    if (m_shutter.GetImage() == kShutterClosed) {
        return;
    }
    PlayFrames(m_shutter, kShutterClosing, kShutterTicks);
    PlayClip(kShutterClip);
}

// ---- Keys and clicks ----

void CNumberLineControls::Submit() {
    if (g_currentMode != nullptr) {
        g_currentMode->Submit();
    }
}

// Takes characters, not key codes: '.' and '-' are turned into the key codes the entry panel is
// given for them. Tab goes to the panel, Return hands in the answer, and whatever is not named
// here goes to the strip.
void CNumberLineControls::OnKey(std::int16_t character) {
    switch (character) {
    case platform::VK_TAB:
        g_entryPanel->OnKey(character);
        break;
    case '.':
        g_entryPanel->OnKey(static_cast<std::int16_t>(platform::VK_DECIMAL));
        break;
    case '-':
        // The whole part may be negative; the strip has no card for the sign.
        g_entryPanel->OnKey(static_cast<std::int16_t>(platform::VK_OEM_MINUS));
        break;
    case platform::VK_RETURN:
        PlayClip(kGoClip);
        m_btnGo.Flash();
        Submit();
        break;
    case platform::VK_LEFT:
    case platform::VK_RIGHT:
        // When the mode does not allow free typing the arrows are dropped; they do not fall
        // through to the strip.
        if (g_currentMode == nullptr || g_currentMode->FreeTyping()) {
            g_entryPanel->OnKey(character);
        }
        break;
    default:
        m_strip.OnKey(character);
        break;
    }
}

// Changes between adding and subtracting within a problem. The sign is swapped while its flap is
// shut, and since CloseFlaps waits for the flap, the change is not seen. The activity's mode
// follows only after the flap has opened again.
void CNumberLineControls::SwitchOperator(std::int16_t modeIndex) {
    PlayClip(kOperatorClip);
    (modeIndex == kAdd ? m_btnMinus : m_btnPlus).Release(1);
    CloseFlaps(kSignFlap);
    m_operatorSign.SetImage(modeIndex == kAdd ? kPlusSign : kMinusSign);
    OpenFlaps(kSignFlap);
    if (g_activity != nullptr) {
        g_activity->SetMode(modeIndex);
    }
    StopAllSounds();
}

// Answers 1 when the click belonged to the panel, also when the button was not pressed to effect,
// so the caller does not offer it elsewhere. The strip is asked first.
std::int16_t CNumberLineControls::OnClick(CZebAnim* anim) {
    if (m_strip.OnClick(anim) != 0) {
        return 1;
    }
    if (anim == m_btnGo.Anim()) {
        // Flushing after Submit, not before it, also drops the clicks and keys that came in while
        // the answer was being dealt with.
        if (m_btnGo.Press() != 0) {
            PlayClip(kGoClip);
            m_btnGo.Release(0);
            Submit();
            FlushInput(0xFFFF);
            StopAllSounds();
        }
        return 1;
    }
    if (anim == m_btnPlus.Anim() || anim == m_btnMinus.Anim()) {
        const bool plus = anim == m_btnPlus.Anim();
        // Press() answering 0 means there is nothing to switch; the click still counts as taken.
        if ((plus ? m_btnPlus : m_btnMinus).Press() != 0) {
            SwitchOperator(plus ? kAdd : kSubtract);
        }
        return 1;
    }
    return 0;
}

// The order of these calls is the order of the targets: operator first, then the strip's cards,
// and the go button last, once an answer can be complete.
void CNumberLineControls::RegisterScanTargets() {
    const Point16 centre{0, 0};
    m_btnPlus.AddScanSpot(centre, 1);
    m_btnMinus.AddScanSpot(centre, 1);
    m_strip.RegisterSpots();
    m_btnGo.AddScanSpot(centre, 1);
}

// Hands the strip the values on offer with the focused row's present value and the part being
// edited: 0 by default, 1 in the digits field, 2 in the denominator. With no row focused the value
// is 0 with no decimals. For example, with the focus on row 1's denominator the strip gets row 1's
// value, part 2 and row 1's decimals.
void CNumberLineControls::ShowChoices(const CGrowArray<CFraction>& values) {
    const std::int16_t row = g_entryPanel->FocusedRow();
    const CFraction chosen = row >= 0 ? g_entryPanel->ReadValue(row) : CFraction(0);
    std::int16_t part = 0;
    switch (g_entryPanel->FocusedField()) {
    case kDenominatorField:
        part = 2;
        break;
    case kDigitsField:
        part = 1;
        break;
    default:
        break;
    }
    m_strip.SetValues(values, chosen, part,
                      row >= 0 ? g_entryPanel->Decimals(row) : std::int16_t{0});
}

void CNumberLineControls::HideChoices() {
    // Without a list the strip is the keypad again, so typed digits still reach the fields.
    m_strip.SetDigitMode();
}

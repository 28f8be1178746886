/*
 * Runs the number line activity: builds the line, targets, pieces and controls, sets problems on
 * them, routes input and passes turns until a game ends. ShowProblem sets up a game from a problem
 * record and StartRound sets up free play from a layout; both work through line, targets, pieces,
 * mode and controls in that order. A finished move enters at AfterMove, which passes the turn or
 * opens the score panel, whose closing leads through AfterGame to the next problem. Setup must run
 * first, because the other methods use the globals it creates. An open popup takes input ahead of
 * everything else.
 */
#include "activities/numberline/number_line_activity.h"

#include "activities/numberline/line_items.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/number_line_controls.h"
#include "activities/numberline/piece.h"
#include "activities/numberline/piece_host.h"
#include "activities/numberline/problem_mode.h"
#include "activities/numberline/round_scoreboard.h"
#include "activities/numberline/target_pool.h"
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "kit/level_picker.h"
#include "kit/translate_key.h"
#include "kit/voice_player.h"

// The panels and the level picker call back through static functions, which have no object of
// their own and reach the running activity through this pointer. The picker callbacks use it
// without a test, so it must be set while a panel can still answer.
CNumberLineActivity* g_activity = nullptr;

namespace {

constexpr std::int16_t kButtonLayer = 9;
// Clips the controller plays.
constexpr std::int16_t kHeldArrowClip = 17;
constexpr std::int16_t kGoodbyeClip = 86;
constexpr std::int16_t kChooseClip = 24;
constexpr std::int16_t kChooseLevelClip = 18;
constexpr std::int16_t kGameButtonClip = 25;
constexpr std::int16_t kPlayersClip = 19;
constexpr std::int16_t kTurnClip = 21;
// The current piece's reactions to a scroll refused at the line's lower and upper ends.
constexpr std::int16_t kBelowTheLine = 10;
constexpr std::int16_t kAboveTheLine = 11;
// Piece 0's goodbye when the child leaves.
constexpr std::int16_t kLeaving = 5;
// The pieces' words as a game goes on: the next player's turn, the game over, a new game of
// two players.
constexpr std::int16_t kYourTurn = 7;
constexpr std::int16_t kGameOver = 9;
constexpr std::int16_t kNewGame = 6;
constexpr std::int16_t kSecondPlayerHello = 12;
// The pause before the turn passes, the landing still in view.
constexpr std::int16_t kTurnPassTicks = 45;
// The ladder moves on after a game that left at most this many targets.
constexpr std::int32_t kFewTargetsLeft = 2;

// The arrows of each hint: where they blink and which picture.
struct HintArrow {
    std::int16_t hint;
    std::int16_t x;
    std::int16_t y;
    std::int16_t picture;
};
// One hint may own several arrows, as hint 7 does at both ends of the line, or none, as hints 2
// and 3. ShowHintArrows therefore walks the whole table and does not stop at the first match.
constexpr HintArrow kHintArrows[] = {
    {0, 270, 436, 21}, {1, 539, 437, 22}, {4, 76, 436, 25},  {5, 355, 0, 26},
    {6, 0, 329, 27},   {7, 7, 165, 23},   {7, 594, 165, 24},
};
constexpr std::int16_t kHintBlinkTicks = 20;
// The layer of an actor shown over everything.
constexpr std::int16_t kTopOfStage = -1;
// The hints the opening explanation points out, in order.
constexpr std::int16_t kOpeningHints[] = {5};

// The value lists free play offers (FRC items): denominators on a line of fractions, and the
// hop lengths of each line scale.
constexpr std::int16_t kDenominatorList = 2000;
// Indexed by the layout's scale index, so the order must stay span 1, 10, 100, 1000. Id 2002 is
// skipped here because it is the second list that a line of span 10 gets.
constexpr std::int16_t kHopsOfScale[4] = {2001, 2003, 2004, 2005};
// A line of span 10 also offers the hops' parts after the point.
constexpr std::int16_t kHopPartsOfSpan10 = 2002;
// The problem table: the records of every level and step of the ladder.
constexpr std::int16_t kProblemTableId = 2001;

// The game's title in free play and the one-player game, and in the two-player game.
constexpr std::int16_t kOnePlayerTitle = 122;
constexpr std::int16_t kTwoPlayersTitle = 123;
// The choose button's pictures: the ladder's levels in a one-player game, else the choices.
constexpr std::int16_t kChooseLevel = 34;
constexpr std::int16_t kChooseLevelPressed = 35;
constexpr std::int16_t kChooseChoice = 36;
constexpr std::int16_t kChooseChoicePressed = 37;
// The level picker: its ladder item, its first picture and its panel's colours.
constexpr std::int16_t kLevelPickerLadder = 30;
constexpr std::int16_t kLevelPickerPicture = 910;
constexpr BevelColours kLevelPickerColours{27, 94, 52, 25, 52};
// The turn button's pictures of player 0 (normal, pressed); player 1's follow them.
constexpr std::int16_t kTurnPictures = 124;
// Button press styles: at once, or following the mouse until it is let go.
constexpr std::int16_t kAtOnce = 0;
constexpr std::int16_t kFollowMouse = 1;
constexpr std::int16_t kCoverLayer = 8;
constexpr std::int16_t kOwnsPictures = 1;
// The ladder button is shown only when the game block's ladder access (the low half of the
// u32 at byte 8) lets the child change levels.
constexpr std::int16_t kLadderAccessAt = 8;

// The score covers' frames, cover 0 over the first player's score and cover 1 over the
// second's: opening slides a cover away, closing brings it back.
constexpr std::int16_t kCoverShut[2] = {93, 97};
// The first frame is one step away from the shut picture, and the closing kNoImage leaves nothing
// over the score. Cover 0 goes from 93 through 92, 91 and 90 to no picture.
constexpr PanelFrame kCoverOpening[2][4] = {
    {{92, 99, 5}, {91, 99, 5}, {90, 139, 5}, {kNoImage}},
    {{96, 392, 5}, {95, 392, 5}, {94, 394, 5}, {kNoImage}},
};
// The opening frames in reverse, ending on the picture in kCoverShut, so a closed cover looks the
// same as one that was never moved. Cover 1 runs 94, 95, 96, 97.
constexpr PanelFrame kCoverClosing[2][4] = {
    {{90, 139, 5}, {91, 99, 5}, {92, 99, 5}, {93, 99, 5}},
    {{94, 394, 5}, {95, 392, 5}, {96, 392, 5}, {97, 392, 5}},
};

// Says no when there is no block or it is too short to hold the field: with the field at byte 8,
// at least 10 bytes are needed. The two bytes are only tested for being nonzero together, so their
// order does not matter.
bool ChildMayChangeLevels() {
    std::int16_t length = 0;
    const std::uint8_t* block = GetGameBlockPtr(&length);
    return block != nullptr && length >= kLadderAccessAt + 2 &&
           (block[kLadderAccessAt] | block[kLadderAccessAt + 1]) != 0;
}

// Loads an FRC list into a mode's value-list slot.
void OfferList(CProblemMode& mode, std::int16_t slot, std::int16_t id) {
    CGrowArray<CFraction> values(5);
    LoadFractionList(id, values);
    mode.SetList(slot, values);
}

} // namespace

// Called once per pass while a scroll arrow is held. Each time the interval runs out, the step
// grows by 4 pixels and the next interval is a quarter shorter: 100 ticks become 75. The step is
// tested before it is raised, so it can end up to 3 pixels above kLargestStep.
void CScrollAcceleration::Tick(std::uint32_t now) {
    // The times are unsigned: if the clock stood before m_last, the subtraction below would wrap
    // to a huge value and speed the scroll up at once. Moving m_last back to now makes the
    // difference 0 and starts the wait again.
    if (now <= m_last) {
        m_last = now;
    }
    if (now - m_last >= m_interval) {
        if (m_step < kLargestStep) {
            m_step = static_cast<std::int16_t>(m_step + 4);
        }
        m_interval = m_interval * 3 / 4;
        m_last = now;
    }
}

// Voice clips and idle work start switched off, because the pieces and the line do not exist until
// Setup has run. Redraw switches both on.
CNumberLineActivity::CNumberLineActivity()
    : m_btnOnePlayer({258, 7}, kButtonLayer, kFollowMouse, 46, 47, kNoImage),
      m_btnTwoPlayers({360, 6}, kButtonLayer, kFollowMouse, 48, 49, kNoImage),
      m_title({286, 11}, kButtonLayer, kNoImage, kOwnsPictures),
      m_ladder(Random),
      m_btnScrollLeft({15, 171}, kButtonLayer, kAtOnce, 30, 31, kNoImage),
      m_btnScrollRight({600, 171}, kButtonLayer, kAtOnce, 32, 33, kNoImage),
      m_btnBack({12, 434}, kButtonLayer, kFollowMouse, 11, 12, kNoImage),
      m_btnChoose({5, 338}, kButtonLayer, kFollowMouse, kChooseChoice, kChooseChoicePressed,
                  kNoImage),
      m_btnFreePlay({8, 379}, kButtonLayer, kFollowMouse, 38, 39, kNoImage),
      m_btnGame({8, 402}, kButtonLayer, kFollowMouse, 40, 41, kNoImage),
      m_btnTurn({84, 442}, kButtonLayer, kFollowMouse, kTurnPictures, kTurnPictures + 1,
                kNoImage),
      m_covers{CSpriteActor({99, 5}, kCoverLayer, kCoverShut[0], 0),
               CSpriteActor({392, 5}, kCoverLayer, kCoverShut[1], 0)} {
    DisableVoiceClips();
    DisableIdle();
}

// g_currentMode points into an object this activity owns, so it is cleared here before the members
// go. The popup and the hint arrows are dropped first, while the rest of the activity still
// stands.
CNumberLineActivity::~CNumberLineActivity() {
    m_popup.reset();
    FreeHintArrows();
    g_currentMode = nullptr;
    SetCurrentModeIndex(kGoToMode);
}

std::int16_t CNumberLineActivity::ModeIndex() const {
    return CurrentModeIndex();
}

// An index outside m_modes or an empty slot is ignored, and the mode in force stays. The index is
// kept beside the pointer because slots 1 and 2 share one object, so the pointer alone cannot tell
// which of the two is being played.
void CNumberLineActivity::SetMode(std::int16_t modeIndex) {
    if (modeIndex < 0 || modeIndex >= static_cast<std::int16_t>(m_modes.size()) ||
        m_modes[static_cast<std::size_t>(modeIndex)] == nullptr) {
        return;
    }
    SetCurrentModeIndex(modeIndex);
    g_currentMode = m_modes[static_cast<std::size_t>(modeIndex)];
}

void CNumberLineActivity::LoadProblemKeys() {
    if (m_problemKeysLoaded) {
        return;
    }
    // Set before the table is read, so a table that fails to load is not tried again on every
    // visit to the ladder. The ladder then gets an empty list of records.
    m_problemKeysLoaded = true;
    using numberline::kProblemTable;
    std::vector<ProblemKey> records;
    if (const std::optional<restable::Table> table =
            numberline::LoadLineTable(kProblemTable, kProblemTableId)) {
        static constexpr restable::FieldRef kLevel = restable::FieldOf(kProblemTable, "level");
        static constexpr restable::FieldRef kStep = restable::FieldOf(kProblemTable, "step");
        static constexpr restable::FieldRef kId = restable::FieldOf(kProblemTable, "problem");
        for (std::size_t k = 0; k < table->Count(); ++k) {
            records.push_back({static_cast<std::int16_t>(table->Get(k, kLevel)),
                               static_cast<std::int16_t>(table->Get(k, kStep)),
                               static_cast<std::int16_t>(table->Get(k, kId))});
        }
    }
    m_ladder.LoadProblemKeys(records);
}

// The problem records go into the ladder before the stored place does, since the place is checked
// against what the ladder holds. The test after SetLevel compares the ladder's level with the
// stored one to see whether it was taken.
void CNumberLineActivity::LoadLevelFromBlock() {
    LoadProblemKeys();
    ::LoadUserGame();
    std::int16_t length = 0;
    const std::uint8_t* block = GetGameBlockPtr(&length);
    const StoredLevel stored = ReadStoredLevel(block, length);
    m_ladder.SetLevel(stored.level, stored.step);
    // A first visit, or a stored place the ladder does not hold, keeps the place it starts at.
    if (stored.level == 0 || m_ladder.Level() != stored.level) {
        SaveLevel();
    }
}

void CNumberLineActivity::SaveLevel() {
    // The block first: its length is known only once it has been asked for.
    std::int16_t length = 0;
    std::uint8_t* block = GetGameBlockPtr(&length);
    // The user's game is written out only if the level went into the block; a block that cannot
    // take it leaves the saved game alone.
    if (WriteStoredLevel(block, length, m_ladder.Level(), m_ladder.Step())) {
        ::SaveUserGame();
    }
}

// Sets the buttons, title and pieces for a game mode, but no problem: the caller follows with
// ShowProblem or a round's setup. A pressed button here means the choice in force, and it stays
// down until another mode releases it. The one-player button is therefore also down in free play,
// where the two-player button is hidden.
void CNumberLineActivity::SetGameMode(std::int32_t gameMode) {
    SetCurrentGameMode(gameMode);
    const bool game = gameMode != kFreePlay;
    const bool twoPlayers = gameMode == kTwoPlayers;
    if (g_pieces[1] != nullptr) {
        g_pieces[1]->SetInPlay(twoPlayers);
    }
    if (twoPlayers) {
        m_btnOnePlayer.Release(0);
        m_btnTwoPlayers.SetPressed(0);
    } else {
        m_btnOnePlayer.SetPressed(0);
        m_btnTwoPlayers.Release(0);
    }
    if (game) {
        m_btnTwoPlayers.Show(kShowAtOnce);
        m_btnFreePlay.Release(0);
        m_btnGame.SetPressed(0);
    } else {
        m_btnTwoPlayers.Hide(kShowAtOnce);
        m_btnFreePlay.SetPressed(0);
        m_btnGame.Release(0);
    }
    m_title.SetImage(twoPlayers ? kTwoPlayersTitle : kOnePlayerTitle);
    const bool ladder = gameMode == kOnePlayer;
    m_btnChoose.SetStateImage(kButtonNormal, ladder ? kChooseLevel : kChooseChoice);
    m_btnChoose.SetStateImage(kButtonPressed, ladder ? kChooseLevelPressed : kChooseChoicePressed);
    if (!ladder || ChildMayChangeLevels()) {
        m_btnChoose.Show(kShowAtOnce);
    } else {
        m_btnChoose.Hide(kShowAtOnce);
    }
    // Both scores are covered while the mode changes, whatever the new mode is. ShowProblem and
    // StartRound call SetCovers again with the real mode once the scoreboard has been reset, so
    // old scores are not uncovered.
    SetCovers(kFreePlay);
}

void CNumberLineActivity::StartFreePlay() {
    SetGameMode(kFreePlay);
}

void CNumberLineActivity::StartOnePlayer() {
    SetGameMode(kOnePlayer);
    LoadLevelFromBlock();
}

void CNumberLineActivity::StartTwoPlayers() {
    SetGameMode(kTwoPlayers);
}

// Free play closes both covers (1, 1), one player opens only the first (0, 1) and two players open
// both (0, 0).
void CNumberLineActivity::SetCovers(std::int32_t gameMode) {
    const std::array<std::int32_t, 2> closed{gameMode == kFreePlay ? 1 : 0,
                                             gameMode == kTwoPlayers ? 0 : 1};
    // Covers that both move are queued together, so they slide at the same time.
    for (std::size_t i = 0; i < m_covers.size(); ++i) {
        // Only a cover whose state changes gets frames, so asking for the same mode twice slides
        // nothing. m_coverClosed must be updated after this loop, as it holds the state being
        // compared with.
        if (closed[i] != m_coverClosed[i]) {
            QueueFrames(m_covers[i], closed[i] != 0 ? kCoverClosing[i] : kCoverOpening[i],
                        kCoverFrameTicks);
        }
    }
    m_coverClosed = closed;
    FinishFrames({&m_covers[0], &m_covers[1]});
    FlushStageUpdate(0);
}

// Each player has a pair of pictures, normal then pressed: player 0 uses 124 and 125, player 1
// uses 126 and 127.
void CNumberLineActivity::ShowTurnOf(std::int16_t player) {
    const auto normal = static_cast<std::int16_t>(kTurnPictures + 2 * player);
    m_btnTurn.SetStateImage(kButtonNormal, normal);
    m_btnTurn.SetStateImage(kButtonPressed, static_cast<std::int16_t>(normal + 1));
}

// Puts problem id on the line, or the ladder's next one when id is -1. The answer is false when
// there is no such problem or the line refuses its layout; the line, targets, pieces and
// m_problemId are then as they were. A problem shown starts with player 0 to move and a fresh
// scoreboard.
bool CNumberLineActivity::ShowProblem(std::int16_t id, std::int16_t layoutId) {
    if (id == -1) {
        id = m_ladder.NextProblemKey();
    }
    using numberline::kProblem;
    // The ladder may itself answer with a negative id, which is not looked up and counts as no
    // problem.
    const std::optional<restable::Table> problem =
        id >= 0 ? numberline::LoadLineTable(kProblem, id) : std::nullopt;
    if (!problem) {
        return false;
    }
    using restable::FieldOf;
    const auto head = [&problem](restable::FieldRef field) {
        return static_cast<std::int16_t>(problem->Head(field));
    };
    const LineLayout layout{head(FieldOf(kProblem, "scale")), head(FieldOf(kProblem, "minor")), head(FieldOf(kProblem, "per-major")), head(FieldOf(kProblem, "per-label"))};
    if (!g_numberLine->SetLayout(&layout, head(FieldOf(kProblem, "style")), head(FieldOf(kProblem, "decimals")))) {
        return false;
    }
    m_problemId = id;
    CFraction start(head(FieldOf(kProblem, "start-numerator")), head(FieldOf(kProblem, "start-denominator")));
    const CFraction scale(g_numberLine->GetScale());
    CFraction minusScale = scale;
    // Negate changes the fraction in place, so the copy is turned and scale keeps its sign for the
    // comparison and the product below.
    minusScale.Negate();
    // A start at the scale either way starts at a random multiple of it.
    if (start == scale || start == minusScale) {
        // The sign survives the product: on a line of span 10, a start of -10 becomes -40 when
        // Random gives 3. The 1 added keeps a draw of 0 from moving the start to 0.
        start = start * CFraction(Random(9) + 1);
    }
    // Framing works with the new layout's scale, so it follows SetLayout, and Update then rebuilds
    // ticks and labels for the framed view. Targets and pieces come after, since they ask the line
    // where their values lie.
    g_numberLine->FrameFrom(start, 1);
    g_numberLine->Update();
    g_targetPool->SetupTargets(head(FieldOf(kProblem, "targets")), start, head(FieldOf(kProblem, "points")), layoutId);
    StartPiecesOnProblem(start);
    m_player = 0;
    g_controls->SetPlayer(0);
    ShowTurnOf(0);

    const std::int16_t answerKind = head(FieldOf(kProblem, "answer-kind"));
    SetMode(head(FieldOf(kProblem, "mode")));
    g_currentMode->Reset();
    g_currentMode->ClearLists();
    CGrowArray<CFraction> values(5);
    // Lists from the previous problem have been cleared above, so a record without fractions
    // leaves the mode with no list instead of an old one. The answer kind doubles as the slot the
    // list goes into.
    if (AppendFractions(*problem, values) && values.GetCount() > 0) {
        g_currentMode->SetList(answerKind, values);
    }
    FlushStageUpdate(0);
    g_controls->SetupForProblem(CurrentModeIndex(), answerKind, head(FieldOf(kProblem, "answer-decimals")));
    g_scoreboard->Reset();
    SetCovers(CurrentGameMode());
    return true;
}

// Creates the shared objects, then the modes, and ends by showing the first problem of the stored
// level. The line must exist before any problem is shown, and StartOnePlayer must come before
// ShowProblem, because it fills the ladder that ShowProblem(-1, -1) asks.
void CNumberLineActivity::Setup() {
    g_voice = new CVoicePlayer();
    g_entryPanel = new CNumberEntryPanel();
    g_controls = new CNumberLineControls();
    g_numberLine = new CNumberLine();
    g_targetPool = new CTargetPool();
    g_scoreboard = new CRoundScoreboard();
    CreatePieces();
    m_goTo = std::make_unique<CProblemModeA>();
    m_addOrSubtract = std::make_unique<CProblemModeB>();
    m_hops = std::make_unique<CProblemModeC>();
    m_round = std::make_unique<CProblemModeD>();
    // The position in this list is the mode index that problem records and the choice panel use,
    // so the order is fixed. The pointers only borrow; the unique_ptr members own the modes.
    m_modes = {m_goTo.get(), m_addOrSubtract.get(), m_addOrSubtract.get(), m_hops.get(),
               m_round.get()};
    // A field chosen by a switch press on its spot reaches no key or click callback, so the
    // strip's new cards become scanning targets here.
    g_entryPanel->SetFocusListener([] {
        // The mode updates its offer first, so that the cards it brings up are there when the scan
        // targets are collected.
        if (g_currentMode != nullptr) {
            g_currentMode->UpdateChoiceOffer();
        }
        if (g_activity != nullptr) {
            g_activity->RegisterScanTargets();
        }
    });
    StartOnePlayer();
    ShowProblem(-1, -1);
}

// Clips are switched back on before the explanation, which needs the guide's voice.
void CNumberLineActivity::Redraw() {
    EnableVoiceClips();
    EnableIdle();
    PlayOpeningExplanation();
}

// Sets up free play on the given layout: the line starts framed at 0 with no targets, and the mode
// gets the value lists that suit the line. If the line refuses the layout, the activity is already
// in free play but keeps the old line, pieces and mode.
void CNumberLineActivity::StartRound(const LineLayout* layout, std::int16_t modeIndex,
                                     std::int16_t style) {
    g_controls->CloseShutter();
    StartFreePlay();
    if (!g_numberLine->SetLayout(layout, style, 1)) {
        return;
    }
    g_numberLine->FrameFrom(CFraction(0), 1);
    g_numberLine->Update();
    g_targetPool->ClearTargets();
    m_player = 0;
    StartPiecesRound();
    g_controls->SetPlayer(0);
    ShowTurnOf(0);
    SetMode(modeIndex);
    g_currentMode->Reset();
    g_currentMode->ClearLists();
    // Fractions offer denominators in whatever mode is played. Otherwise only the hops mode gets
    // lists, with the number style serving as the slot; span 10 gets two, whole hops and their
    // parts after the point.
    if (style == kFractions) {
        OfferList(*g_currentMode, kDenominatorChoices, kDenominatorList);
    } else if (CurrentModeIndex() == kHopsMode) {
        const std::int16_t scale = layout->scaleIndex;
        if (scale == 1) {
            OfferList(*g_currentMode, kWholeChoices, kHopsOfScale[1]);
            OfferList(*g_currentMode, style, kHopPartsOfSpan10);
        } else if (scale >= 0 && scale < 4) {
            OfferList(*g_currentMode, style, kHopsOfScale[scale]);
        }
    }
    FlushStageUpdate(0);
    // A shorter span needs finer answers: two decimals on a span of 1, one on a span of 10, none
    // on 100 or 1000.
    const std::int16_t decimals = layout->scaleIndex == 0 ? 2 : layout->scaleIndex == 1 ? 1 : 0;
    g_controls->SetupForProblem(modeIndex, style, decimals);
    g_scoreboard->Reset();
    SetCovers(CurrentGameMode());
}

// A key that TranslateKey answers with 0 has no character and is passed on by its virtual key
// code, so the receivers see both kinds in one number.
void CNumberLineActivity::OnKey(std::int16_t virtualKey) {
    std::int16_t character = TranslateKey(virtualKey, 0, 0);
    if (character == 0) {
        character = virtualKey;
    }
    if (m_popup != nullptr) {
        m_popup->OnKey(character);
        return;
    }
    g_controls->OnKey(character);
}

// Answers 1 when the click is used up. A press that Press answers with 0 does nothing but still
// counts as used, so it does not fall through to the controls or pieces below.
std::int16_t CNumberLineActivity::OnClick(CZebAnim* anim, std::int16_t /*image*/) {
    if (m_popup != nullptr) {
        return m_popup->OnClick(anim);
    }
    if (anim == m_btnBack.Anim()) {
        if (m_btnBack.Press() != 0) {
            RequestLeave();
        }
        return 1;
    }
    if (anim == m_btnChoose.Anim()) {
        if (m_btnChoose.Press() != 0) {
            OnChooseButton();
        }
        return 1;
    }
    if (anim == m_btnOnePlayer.Anim()) {
        if (m_btnOnePlayer.Press() != 0) {
            g_voice->Play(kPlayersClip, CVoicePlayer::kNoWait);
            g_controls->CloseShutter();
            StartGame();
        }
        return 1;
    }
    if (anim == m_btnTwoPlayers.Anim()) {
        if (m_btnTwoPlayers.Press() != 0) {
            g_voice->Play(kPlayersClip, CVoicePlayer::kNoWait);
            // The button stays down while the panel is open. OnTwinChoicePicked releases it if the
            // child backs out of a one-player game; accepting leaves it down as the mode in force.
            OpenTwinChoice();
        }
        return 1;
    }
    if (anim == m_btnFreePlay.Anim()) {
        if (m_btnFreePlay.Press() != 0) {
            g_voice->Play(kGameButtonClip, CVoicePlayer::kNoWait);
            StartRound(&kFreePlayLayout, kGoToMode, kWholeNumbers);
            PlayFreePlayExplanation();
            RefreshPieces();
        }
        return 1;
    }
    if (anim == m_btnGame.Anim()) {
        if (m_btnGame.Press() != 0) {
            g_voice->Play(kGameButtonClip, CVoicePlayer::kNoWait);
            StartGame();
        }
        return 1;
    }
    if (anim == m_btnTurn.Anim()) {
        if (m_btnTurn.Press() != 0) {
            g_voice->Play(kTurnClip, CVoicePlayer::kNoWait);
            // This button does something once and does not stand for a state, so it is let go at
            // once, unlike the mode buttons.
            m_btnTurn.Release(0);
            if (g_currentPiece != nullptr) {
                g_currentPiece->ShowSelf();
            }
            FlushInput(0xFFFF);
        }
        return 1;
    }
    // The order matters: the scroll arrows are tried first, then the controls, and the second is
    // not asked once the first has taken the click. The pieces get what is left.
    if (OnScrollButton(anim) != 0 || g_controls->OnClick(anim) != 0) {
        return 1;
    }
    return PiecesClick(anim);
}

// In free play and the one-player game the button stays down until the panel or the picker
// answers, and that callback releases it. With two players it is released here, as
// OnTwinChoicePicked does not touch it.
void CNumberLineActivity::OnChooseButton() {
    const std::int32_t gameMode = CurrentGameMode();
    g_voice->Play(gameMode == kOnePlayer ? kChooseLevelClip : kChooseClip, CVoicePlayer::kNoWait);
    if (gameMode == kFreePlay) {
        SetPopup(OpenChoicePanel(ModeIndex(), &CNumberLineActivity::OnChoicePicked));
        if (g_pieces[0] != nullptr) {
            g_pieces[0]->SayChoicePrompt();
        }
    } else if (gameMode == kTwoPlayers) {
        OpenTwinChoice();
        m_btnChoose.Release(0);
    } else {
        // The level picker takes the module's clicks and keys until it closes; then
        // OnLevelPicked has the answer.
        DisableIdle();
        // The picker counts levels from 0 and the ladder from 1: level 3 is handed over as 2, and
        // OnLevelPicked adds the 1 back.
        OpenLevelPicker(theEngine->CurrentModuleProcs(), &CNumberLineActivity::OnLevelPicked,
                        kLevelPickerLadder, static_cast<std::int16_t>(m_ladder.Level() - 1),
                        kLevelPickerPicture, &kLevelPickerColours);
    }
}

void CNumberLineActivity::OpenTwinChoice() {
    SetPopup(OpenTwinChoicePanel(&CNumberLineActivity::OnTwinChoicePicked));
    if (g_pieces[0] != nullptr) {
        g_pieces[0]->SayModeIntro(static_cast<std::int16_t>(kTwoPlayers), ModeIndex());
    }
}

void CNumberLineActivity::OnTwinChoicePicked(std::int16_t ok, const TwinChoiceValues* values) {
    CNumberLineActivity& self = *g_activity;
    self.ClosePopup();
    if (ok != 0) {
        // The chosen type and kind must reach the ladder before ShowProblem asks it for the next
        // problem.
        self.m_ladder.SelectProblems(values->type, values->kind);
        self.StartTwoPlayers();
        self.ShowProblem(-1, -1);
        g_controls->OpenShutter();
        self.GreetTwoPlayers();
    } else if (CurrentGameMode() == kOnePlayer) {
        self.m_btnTwoPlayers.Release(0);
    }
    self.RefreshPieces();
}

// The second piece speaks first, then the first one, which also introduces the problem. A nonzero
// answer means the talk was cut short; the test is written so that a cut hello keeps the first
// piece from starting at all.
void CNumberLineActivity::GreetTwoPlayers() {
    CPlayerPiece* second = g_pieces[1];
    CPlayerPiece* first = g_pieces[0];
    if (second == nullptr || first == nullptr) {
        return;
    }
    const std::int16_t cut = second->PieceFeedback(kSecondPlayerHello);
    second->RefreshShadow();
    second->Pause(15);
    if (cut != 0 || first->PieceFeedback(kNewGame) != 0) {
        return;
    }
    first->Pause(15);
    first->SayProblemIntro(ModeIndex());
}

void CNumberLineActivity::OnLevelPicked(std::int16_t ok, std::int16_t levelMinusOne) {
    CNumberLineActivity& self = *g_activity;
    if (ok != 0) {
        // A picked level starts at its step 0, whatever step the child had reached.
        self.m_ladder.SetLevel(static_cast<std::int16_t>(levelMinusOne + 1), 0);
        self.ShowProblem(-1, -1);
        self.SaveLevel();
        if (g_pieces[0] != nullptr) {
            g_pieces[0]->SayProblemIntro(self.ModeIndex());
            g_pieces[0]->RefreshShadow();
        }
    }
    // Reached on a choice and on a cancel alike: the button, the scan targets and idle work have
    // to come back either way, since OnChooseButton stopped idle work before opening the picker.
    self.m_btnChoose.Release(0);
    self.RegisterScanTargets();
    self.EnableIdle();
}

// Goes back to the level and step stored for the user, so coming from free play or a two-player
// game resumes the child's own ladder.
void CNumberLineActivity::StartGame() {
    StartOnePlayer();
    ShowProblem(-1, -1);
    if (g_pieces[0] != nullptr) {
        g_pieces[0]->SayModeIntro(static_cast<std::int16_t>(CurrentGameMode()), ModeIndex());
    }
    RefreshPieces();
}

// Scrolls for as long as the mouse is held and returns only when it is let go or the line's end is
// reached. Idle work is off meanwhile, so it cannot run between the steps. Answers 0 if anim is
// neither arrow.
std::int16_t CNumberLineActivity::OnScrollButton(CZebAnim* anim) {
    const bool left = anim == m_btnScrollLeft.Anim();
    if (!left && anim != m_btnScrollRight.Anim()) {
        return 0;
    }
    CSpriteButton& arrow = left ? m_btnScrollLeft : m_btnScrollRight;
    DisableIdle();
    arrow.SetPressed(1);
    CScrollAcceleration speed(GetTicks());
    while (IsMouseDown() != 0) {
        if (ScrollLine(left ? 0 : 1, speed.Step(), 1) == 0) {
            break;
        }
        // The clip is started again only after it has run out, so it repeats under a long hold
        // without piling up on itself.
        if (IsSoundPlaying(-1) == 0) {
            g_voice->Play(kHeldArrowClip, 2);
        }
        speed.Tick(GetTicks());
    }
    arrow.Release(1);
    StopAllSounds();
    // Clicks made during the hold are dropped; otherwise they would be handled as new presses
    // afterwards.
    FlushInput(0xFFFF);
    EnableIdle();
    return 1;
}

// Direction 0 goes toward smaller values. The line takes a step whole or not at all, so a large
// step can be refused while a few pixels are still left before the limit. With flush 0 the stage
// is not redrawn, and the caller must flush.
std::int16_t CNumberLineActivity::ScrollLine(std::int16_t direction, std::int16_t pixels,
                                             std::int16_t flush) {
    if (g_numberLine->Scroll(direction, pixels) == 0) {
        // The line's end: the current piece says it can go no further that way.
        if (g_currentPiece != nullptr) {
            g_currentPiece->PieceFeedback(direction == 0 ? kBelowTheLine : kAboveTheLine);
        }
        return 0;
    }
    // The pieces keep values, not places, so each scroll has to put them where their values now
    // lie.
    RepositionPieces();
    if (flush != 0) {
        FlushStageUpdate(0);
    }
    return 1;
}

void CNumberLineActivity::OnChoicePicked(std::int16_t ok, const ChoiceValues* values) {
    CNumberLineActivity& self = *g_activity;
    self.ClosePopup();
    if (ok != 0) {
        // A line of fractions is cut finer: a tick at every eighth, a label at every whole.
        const LineLayout layout = values->style == kFractions
                                      ? LineLayout{values->scaleIndex, 32, 4, 4}
                                      : LineLayout{values->scaleIndex, 20, 2, 2};
        self.StartRound(&layout, values->mode, values->style);
        if (g_pieces[0] != nullptr) {
            g_pieces[0]->SayProblemIntro(self.ModeIndex());
        }
    }
    // Done after StartRound and the intro, so the button stays down until the new round is ready,
    // and also when the panel was cancelled.
    self.m_btnChoose.Release(0);
}

void CNumberLineActivity::OnIdle() {
    if (m_idleEnabled == 0) {
        return;
    }
    if (m_popup != nullptr) {
        m_popup->OnIdle();
        return;
    }
    g_entryPanel->Idle();
    PiecesIdle();
    TrackSpriteHover();
}

void CNumberLineActivity::RefreshPieces() {
    for (CPlayerPiece* piece : g_pieces) {
        if (piece != nullptr) {
            piece->Refresh();
        }
    }
}

void CNumberLineActivity::BeforeExit() {
    if (g_pieces[0] != nullptr) {
        g_pieces[0]->PieceFeedback(kLeaving);
    }
    g_voice->Play(kGoodbyeClip, 1);
    m_btnBack.Release(1);
}

// Rebuilds the list of places a switch user can step through. It must be called again whenever
// buttons, cards or popups change, as the old list is cleared first. An open popup offers its own
// spots alone.
void CNumberLineActivity::RegisterScanTargets() {
    ScanClearTargets();
    if (m_popup != nullptr) {
        m_popup->RegisterSpots();
        return;
    }
    // A pressed or hidden button is no target, nor is any portrait but the current piece's.
    const Point16 centre{0, 0};
    m_btnOnePlayer.AddScanSpot(centre, 1);
    m_btnTwoPlayers.AddScanSpot(centre, 1);
    for (CPlayerPiece* piece : g_pieces) {
        if (piece != nullptr) {
            piece->AddScanSpot(centre, 1);
        }
    }
    m_btnScrollLeft.AddScanSpot(centre, 1);
    m_btnScrollRight.AddScanSpot(centre, 1);
    if (CurrentGameMode() != kOnePlayer) {
        m_btnChoose.AddScanSpot(centre, 1);
    }
    m_btnFreePlay.AddScanSpot(centre, 1);
    m_btnGame.AddScanSpot(centre, 1);
    g_entryPanel->AddScanTargets();
    m_btnBack.AddScanSpot(centre, 1);
    m_btnTurn.AddScanSpot(centre, 1);
    g_controls->RegisterScanTargets();
}

// Each part of the talk answers nonzero when it is cut short, and the rest is then skipped. Queued
// input is dropped before the first words.
void CNumberLineActivity::PlayOpeningExplanation() {
    CPlayerPiece* guide = g_pieces[0];
    FlushInput(0xFFFF);
    if (guide == nullptr) {
        return;
    }
    guide->Pause(30);
    if (guide->SayIntro(0) != 0) {
        return;
    }
    for (const std::int16_t hint : kOpeningHints) {
        ShowHintArrows(hint);
        const std::int16_t cut = guide->SayHint(hint);
        // The arrows go before the answer is tested, so a cut explanation does not leave them
        // blinking on the stage.
        FreeHintArrows();
        if (cut != 0) {
            return;
        }
    }
    guide->Pause(30);
    const std::int16_t cut = guide->SayIntro(1);
    guide->Pause(10);
    if (cut != 0 ||
        guide->SayModeIntro(static_cast<std::int16_t>(CurrentGameMode()), ModeIndex()) != 0) {
        return;
    }
    guide->Pause(10);
}

void CNumberLineActivity::PlayFreePlayExplanation() {
    CPlayerPiece* guide = g_pieces[0];
    FlushInput(0xFFFF);
    if (guide == nullptr ||
        guide->SayModeIntro(static_cast<std::int16_t>(CurrentGameMode()), ModeIndex()) != 0) {
        return;
    }
    ShowHintArrows(6);
    const std::int16_t cut = guide->SayHint(6);
    FreeHintArrows();
    if (cut != 0) {
        return;
    }
    guide->Pause(15);
    guide->SayProblemIntro(ModeIndex());
}

void CNumberLineActivity::ShowHintArrows(std::int16_t hint) {
    for (const HintArrow& arrow : kHintArrows) {
        if (arrow.hint == hint) {
            m_hintArrows.push_back(std::make_unique<CBlinkSprite>(
                Point16(arrow.x, arrow.y), kTopOfStage, arrow.picture, kHintBlinkTicks, 0));
        }
    }
    FlushStageUpdate(0);
}

void CNumberLineActivity::FreeHintArrows() {
    if (m_hintArrows.empty()) {
        return;
    }
    m_hintArrows.clear();
    FlushStageUpdate(0);
}

// Called when a piece has landed. Passes the turn if the game goes on; otherwise a piece tells the
// result and the score panel opens, and OnScorePanelClosed carries on from there.
void CNumberLineActivity::AfterMove(CProblemMode& mode) {
    for (CPlayerPiece* piece : g_pieces) {
        // A waiting piece that can be seen takes the present view as its own, so RestoreView in
        // NextTurn has no older view to jump back to. One that is off the strip keeps the view it
        // had. This must happen before NextTurn changes g_currentPiece.
        if (piece != nullptr && piece != g_currentPiece &&
            g_numberLine->IsOnStrip(piece->GetValue()) != 0) {
            piece->RememberView();
        }
    }
    if (IsNumberLineGameOver() == 0) {
        WaitTicks(kTurnPassTicks);
        NextTurn();
        mode.Refresh();
        // NextTurn may have moved the view, so the line, targets and pieces are placed again
        // before the next player is told to go.
        RedrawNumberLine();
        if (CurrentGameMode() == kTwoPlayers && g_currentPiece != nullptr) {
            g_currentPiece->PieceFeedback(kYourTurn);
        }
        RefreshPieces();
        return;
    }
    CPlayerPiece* teller = g_pieces[CurrentGameMode() == kTwoPlayers ? 1 : 0];
    if (teller != nullptr) {
        teller->PieceFeedback(kGameOver);
    }
    SetPopup(g_scoreboard->OpenScorePanel(&CNumberLineActivity::OnScorePanelClosed));
}

// Does nothing outside the two-player game, where m_player swings between 0 and 1. The piece is
// made current and raised before its view is restored.
void CNumberLineActivity::NextTurn() {
    if (CurrentGameMode() != kTwoPlayers) {
        return;
    }
    m_player = static_cast<std::int16_t>((m_player + 1) % 2);
    g_currentPiece = g_pieces[m_player];
    if (g_currentPiece != nullptr) {
        g_currentPiece->Refresh();
        g_currentPiece->RaiseInLayer();
    }
    g_controls->SetPlayer(m_player);
    if (g_currentPiece != nullptr) {
        g_currentPiece->RestoreView();
    }
    ShowTurnOf(m_player);
}

void CNumberLineActivity::OnScorePanelClosed(std::int16_t /*ok*/) {
    // An answer that arrives with no panel open is ignored; without this test, a second one would
    // start another problem.
    if (g_activity == nullptr || g_activity->Popup() == nullptr) {
        return;
    }
    g_activity->ClosePopup();
    g_activity->AfterGame();
}

// The ladder is asked to move on only if the game left two targets or fewer; with three left it
// stays where it is. It advances in either kind of game, but only the one-player place is saved as
// the child's level.
void CNumberLineActivity::AfterGame() {
    const std::int32_t gameMode = CurrentGameMode();
    if (g_targetPool->TargetCount() <= kFewTargetsLeft && m_ladder.AdvanceLadder(gameMode) &&
        gameMode == kOnePlayer) {
        SaveLevel();
    }
    ShowProblem(-1, -1);
    if (gameMode == kTwoPlayers && g_pieces[0] != nullptr) {
        g_pieces[0]->PieceFeedback(kNewGame);
    }
    if (g_pieces[0] != nullptr) {
        g_pieces[0]->SayProblemIntro(ModeIndex());
    }
    RefreshPieces();
}

// Free play has no end. A game ends when the last target is gone or, with targets left, when the
// scoreboard says the rounds are used up. A pool or scoreboard not yet created does not end it.
std::int16_t IsNumberLineGameOver() {
    if (CurrentGameMode() == kFreePlay) {
        return 0;
    }
    if (g_targetPool != nullptr && g_targetPool->TargetCount() == 0) {
        return 1;
    }
    return g_scoreboard != nullptr ? g_scoreboard->AllRoundsUsed() : std::int16_t{0};
}

// The line is brought up to date first, because targets and pieces ask it for their positions. The
// single flush at the end shows all of them moved together.
void RedrawNumberLine() {
    g_numberLine->Update();
    if (g_targetPool != nullptr) {
        g_targetPool->RepositionAll();
    }
    RepositionPieces();
    FlushStageUpdate(0);
}

/*
 * Joins the pieces and the activity in both directions. Pieces reach the activity through one
 * ActivityPieceHost, which passes their requests on to the global activity, scoreboard, entry
 * panel and controls; where one of these is null, the answer is zero or false, or nothing is done.
 * Answers reach the pieces through g_pieceMoves, whose functions act on g_currentPiece or, for the
 * mode, on both pieces. CreatePieces fills that table and DeletePieces empties it, so the other
 * calls belong between the two.
 */
#include "activities/numberline/piece_host.h"

#include "activities/numberline/module_state.h"
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/number_line_activity.h"
#include "activities/numberline/number_line_controls.h"
#include "activities/numberline/piece.h"
#include "activities/numberline/problem_mode.h"
#include "activities/numberline/round_scoreboard.h"

namespace {

constexpr std::int16_t kFrogPicture = 604;
constexpr std::int16_t kOtterPicture = 354;
constexpr std::int16_t kLandingRow = 2;
constexpr std::int16_t kFreePlayStock = 25;

// What the pieces ask of the activity. The round's scoreboard counts turns and scores only in
// a game: in free play no turn is counted and no round ends.
class ActivityPieceHost : public PieceHost {
public:
    // A refused scroll is reported by the controller's ScrollLine.
    bool ScrollLine(bool forward, std::int16_t pixels) override {
        // After a refusal the pieces are left where they are; after a scroll both are asked to
        // follow, and one in the middle of a move ignores it.
        if (g_activity == nullptr || g_activity->ScrollLine(forward ? 1 : 0, pixels, 1) == 0) {
            return false;
        }
        RepositionPieces();
        return true;
    }
    void RedrawLine() override {
        RedrawNumberLine();
        RepositionPieces();
    }
    std::int16_t ModeIndex() const override {
        return g_activity != nullptr ? g_activity->ModeIndex() : std::int16_t{0};
    }
    bool IsRoundOver() const override {
        return g_scoreboard != nullptr && g_scoreboard->AllRoundsUsed() != 0;
    }
    std::int16_t TurnsUsed(std::int16_t player) const override {
        return g_scoreboard != nullptr ? static_cast<std::int16_t>(g_scoreboard->RoundsUsed(player))
                                       : std::int16_t{0};
    }
    void UseTurn(std::int16_t player) override {
        if (g_scoreboard != nullptr) {
            g_scoreboard->UseRound(player);
        }
    }
    void AddScore(std::int16_t player, std::int16_t points) override {
        if (g_scoreboard != nullptr) {
            g_scoreboard->AddScore(player, points);
        }
    }
    bool EntryHasText() const override {
        return g_entryPanel != nullptr && g_entryPanel->HasAnyText() != 0;
    }
    // Panel and controls are tested separately, so either one works without the other.
    void ShowLanding(const CFraction& value) override {
        if (g_entryPanel != nullptr) {
            g_entryPanel->WriteValue(kLandingRow, value, 1);
        }
        if (g_controls != nullptr) {
            g_controls->OpenRowFlaps(CNumberLineControls::kResultRowFlap);
        }
    }
    void ShowOtherPiece(const CPlayerPiece& moving, bool shown) override {
        for (CPlayerPiece* piece : g_pieces) {
            // A piece out of play is passed over, so showing the line again after a leap does not
            // bring it onto the stage.
            if (piece != nullptr && piece != &moving && piece->InPlay()) {
                if (shown) {
                    piece->Show(0);
                } else {
                    piece->Hide(0);
                }
            }
        }
    }
};

// Both pieces hold a reference to this one object. It keeps no state of its own, and as a static
// it is there for as long as they are.
ActivityPieceHost g_pieceHost;

void HopCurrentPiece(const CFraction& answer, std::int16_t showInEntry, const CFraction& step,
                     std::int32_t count) {
    if (g_currentPiece != nullptr) {
        // HopTo takes the count as a fraction by pointer. This one lives only until the call
        // returns, so the pointer must not be kept.
        const CFraction hops(count);
        g_currentPiece->HopTo(answer, showInEntry != 0, &step, &hops);
    }
}

void CurrentPieceFeedback(std::int16_t kind) {
    if (g_currentPiece != nullptr) {
        g_currentPiece->PieceFeedback(kind);
    }
}

// 0 stands for no current piece as well as for a piece on 0; the caller cannot tell them apart.
CFraction CurrentPieceValue() {
    return g_currentPiece != nullptr ? g_currentPiece->GetValue() : CFraction(0);
}

void CurrentPieceRoundingHint(std::int16_t kind) {
    if (g_currentPiece != nullptr) {
        g_currentPiece->SayRoundingFeedback(kind);
    }
}

// The piece out of play is switched too, so both are in the same mode when it joins.
void SetPiecesArcMode(bool on) {
    for (CPlayerPiece* piece : g_pieces) {
        if (piece != nullptr) {
            piece->SetArcMode(on);
        }
    }
}

} // namespace

// Overwrites both slots without deleting what they held, so they must be empty. Pieces are made in
// play, which is why piece 1 is taken out explicitly. The moves are connected last, when there is
// a current piece standing on the line.
void CreatePieces() {
    g_pieces[0] = new CPlayerPiece(0, kFrogPicture, g_pieceHost);
    g_pieces[1] = new CPlayerPiece(1, kOtterPicture, g_pieceHost);
    g_pieces[1]->SetInPlay(false);
    g_pieces[0]->SetInPlay(true);
    g_currentPiece = g_pieces[0];
    g_currentPiece->Place(CFraction(0));
    g_pieceMoves.hopTo = HopCurrentPiece;
    g_pieceMoves.feedback = CurrentPieceFeedback;
    g_pieceMoves.currentValue = CurrentPieceValue;
    g_pieceMoves.setArcMode = SetPiecesArcMode;
    g_pieceMoves.roundingHint = CurrentPieceRoundingHint;
}

void StartPiecesRound() {
    g_currentPiece = g_pieces[0];
    if (g_currentPiece == nullptr) {
        return;
    }
    g_currentPiece->RaiseInLayer();
    // Cleared before dealing, so what was left from the last round is not carried on top of the
    // new stock. Piece 1 is not touched here.
    g_currentPiece->ClearTargets();
    g_currentPiece->TakeHiddenTargets(kFreePlayStock);
    g_currentPiece->Place(CFraction(0));
}

void StartPiecesOnProblem(const CFraction& start) {
    for (CPlayerPiece* piece : g_pieces) {
        if (piece != nullptr) {
            piece->Place(start);
            piece->ClearTargets();
        }
    }
    g_currentPiece = g_pieces[0];
    // Place raises each piece that is in play, so after the loop piece 1 may lie on top; piece 0
    // is raised once more because it plays first.
    if (g_currentPiece != nullptr) {
        g_currentPiece->RaiseInLayer();
    }
}

// The moves are disconnected and the current piece forgotten before anything is deleted, so
// neither can lead to a piece that is gone. The slots end null, which makes a second call
// harmless.
void DeletePieces() {
    g_pieceMoves = PieceMoves{};
    DeleteArcTrail();
    g_currentPiece = nullptr;
    for (CPlayerPiece*& piece : g_pieces) {
        delete piece;
        piece = nullptr;
    }
}

void RepositionPieces() {
    for (CPlayerPiece* piece : g_pieces) {
        if (piece != nullptr) {
            piece->Reposition();
        }
    }
}

// Can be entered again while a piece waits in its own fidget; each piece guards itself against
// that.
void PiecesIdle() {
    for (CPlayerPiece* piece : g_pieces) {
        if (piece != nullptr) {
            piece->OnIdle();
        }
    }
}

// Stops at the first piece that takes the click; 0 leaves it free for other uses.
std::int16_t PiecesClick(CZebAnim* anim) {
    for (CPlayerPiece* piece : g_pieces) {
        if (piece != nullptr && piece->OnClick(anim) != 0) {
            return 1;
        }
    }
    return 0;
}

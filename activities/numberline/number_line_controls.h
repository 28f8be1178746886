// CNumberLineControls: the lower control panel around the entry panel. It holds the go button
// that submits an answer, the plus and minus buttons of adding, the signs that tell what kind of
// number is asked, the covers, flaps and signs over the three entry rows that open and close as
// the problem mode changes, the tags that show whose turn it is, the shutter over the second
// player's portrait, and the number strip that offers digits or choice lists. It takes the keys
// and clicks the controller hands it.
#pragma once

#include "activities/numberline/number_strip.h"
#include "kit/fraction.h"
#include "kit/grow_array.h"
#include "kit/sprite_actor.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

class CZebAnim;

// One step of a panel animation: a picture shown at a stage point (x = kStay: where the actor
// stands), then held for the animation's ticks.
struct PanelFrame {
    static constexpr std::int16_t kStay = -1000;
    std::int16_t picture;
    std::int16_t x{kStay};
    std::int16_t y{kStay};
};

// Queues the frames on the actor, each held ticks; nothing waits.
void QueueFrames(CSpriteActor& actor, std::span<const PanelFrame> frames, std::int16_t ticks);
// Ends the queued frames of each actor and waits until all of them have played.
void FinishFrames(std::initializer_list<CSpriteActor*> actors);

class CNumberLineControls {
public:
    // Which flaps OpenFlaps and CloseFlaps move.
    static constexpr std::int16_t kSignFlap = 0;
    static constexpr std::int16_t kResultFlap = 2;
    static constexpr std::int16_t kBothFlaps = 3;
    // Which row flaps OpenRowFlaps and CloseRowFlaps move.
    static constexpr std::int16_t kResultRowFlap = 0;
    static constexpr std::int16_t kUpperRowFlaps = 1;
    static constexpr std::int16_t kAllRowFlaps = 2;
    // The cover slot of a row that has none.
    static constexpr std::int16_t kHiddenRow = -1;

    CNumberLineControls();
    ~CNumberLineControls();
    CNumberLineControls(const CNumberLineControls&) = delete;
    CNumberLineControls& operator=(const CNumberLineControls&) = delete;

    // Prepares the panel for a problem of a mode and answer kind: the rows of the last mode
    // close, the mode sets its rows up, and the rows, signs and flaps of the new mode open.
    void SetupForProblem(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals);
    // A typed character: Tab and the point go to the entry panel, Enter submits, the arrow keys
    // move the caret while the child types freely, a minus goes to the whole part, anything else
    // to the strip.
    void OnKey(std::int16_t character);
    // The strip, then the go, plus and minus buttons; 1 when one of them took the click.
    std::int16_t OnClick(CZebAnim* anim);
    void RegisterScanTargets();

    // In a two-player game the tag of player; otherwise no tag.
    void SetPlayer(std::int16_t player);
    // The tag of player shown, the other one hidden.
    void ShowPlayerTag(std::int16_t player);
    // The shutter over the second player's portrait opens or closes, with its sound.
    void OpenShutter();
    void CloseShutter();

    // The strip offers the list for the entry panel's focused field, or its digits again.
    void ShowChoices(const CGrowArray<CFraction>& values);
    void HideChoices();

    // The final pictures of the two answer-kind signs for a mode and kind.
    void SetKindSigns(std::int16_t modeIndex, std::int16_t kind);
    // Slides the pointer and turns the tab where their in-or-out state changes.
    void AnimateKindSigns(std::int16_t modeIndex, std::int16_t kind);
    // The operator sign of the mode, and the plus and minus buttons while adding or subtracting.
    void SetOperatorButtons(std::int16_t modeIndex);
    void SetRowSigns(std::int16_t modeIndex, std::int16_t kind);
    void HideRowSigns();
    void SetRowBacks(std::int16_t modeIndex);
    void HideRowBacks();
    void MapRowCovers(std::int16_t modeIndex);
    void PlaceRowCovers(std::int16_t modeIndex);
    void ClearRowCovers(std::int16_t modeIndex);
    void CoverRows(std::int16_t modeIndex);
    void UncoverRows(std::int16_t modeIndex);
    void OpenFlaps(std::int16_t which);
    void CloseFlaps(std::int16_t which);
    void OpenRowFlaps(std::int16_t which);
    void CloseRowFlaps(std::int16_t which);

    CNumberStrip& Strip() { return m_strip; }
    CSpriteButton& GoButton() { return m_btnGo; }
    CSpriteButton& PlusButton() { return m_btnPlus; }
    CSpriteButton& MinusButton() { return m_btnMinus; }
    const CSpriteActor& KindPointer() const { return m_kindPointer; }
    const CSpriteActor& KindTab() const { return m_kindTab; }
    const CSpriteActor& OperatorSign() const { return m_operatorSign; }
    const CSpriteActor& OperatorCover() const { return m_operatorCover; }
    const CSpriteActor& SignFlap() const { return m_signFlap; }
    const CSpriteActor& ResultFlap() const { return m_resultFlap; }
    const CSpriteActor& RowSign(std::size_t row) const { return *m_rowSigns.at(row); }
    const CSpriteActor& RowCover(std::size_t row) const { return *m_rowCovers.at(row); }
    const CSpriteActor& RowBack(std::size_t row) const { return *m_rowBacks.at(row); }
    const CSpriteActor& RowFlap(std::size_t row) const { return m_rowFlaps.at(row); }
    const CSpriteActor& PlayerTag(std::size_t player) const { return m_playerTags.at(player); }
    const CSpriteActor& Shutter() const { return m_shutter; }
    std::int16_t RowCoverSlot(std::size_t row) const { return m_rowCoverMap.at(row); }
    bool FlapClosed(std::size_t flap) const { return m_flapClosed.at(flap) != 0; }
    bool RowFlapClosed(std::size_t row) const { return m_rowFlapClosed.at(row) != 0; }

private:
    void Submit();
    // Plus or minus pressed: the operator behind its flap changes, the rows keep their values.
    void SwitchOperator(std::int16_t modeIndex);
    // Where a row's cover stands and which picture it shows, by the row's kind now.
    Point16 CoverPlace(std::int16_t row) const;
    std::int16_t CoverPicture(std::int16_t row) const;
    Point16 RowFlapPlace(std::int16_t row) const;
    Point16 ResultFlapPlace() const;
    // The closed picture of a row's flap by the kinds of the rows.
    std::int16_t ClosedRowFlap(std::int16_t row) const;
    void MoveRowFlaps();
    // Opens or closes the flaps named by which that are not so already.
    void TurnFlaps(std::int16_t which, bool open);
    void TurnRowFlaps(std::int16_t which, bool open);

    CSpriteButton m_btnGo;
    CSpriteActor m_kindPointer;
    std::int16_t m_kindPointerOut{0};
    CSpriteActor m_kindTab;
    std::int16_t m_kindTabOut{0};
    CSpriteButton m_btnPlus;
    CSpriteButton m_btnMinus;
    CSpriteActor m_operatorSign;
    CSpriteActor m_signFlap;
    CSpriteActor m_resultFlap;
    std::array<std::unique_ptr<CSpriteActor>, 3> m_rowSigns;
    std::array<std::unique_ptr<CSpriteActor>, 3> m_rowCovers;
    std::array<std::unique_ptr<CSpriteActor>, 2> m_rowBacks;
    CSpriteActor m_operatorCover;
    std::array<std::int16_t, 3> m_rowCoverMap{0, 1, kHiddenRow};
    CNumberStrip m_strip;
    std::array<CSpriteActor, 2> m_playerTags;
    CSpriteActor m_shutter;
    CSpriteActor m_lineCapLeft;
    CSpriteActor m_lineCapRight;
    CSpriteActor m_backdrop;
    // The sign flap and the result flap, then each row's flap: 1 while closed.
    std::array<std::int32_t, 2> m_flapClosed{1, 1};
    std::array<std::int32_t, 3> m_rowFlapClosed{1, 1, 1};
    std::array<CSpriteActor, 3> m_rowFlaps;
    std::int16_t m_lastMode{0};
};

extern CNumberLineControls* g_controls;

// Modal panels over the dimmed stage through which the number line asks its settings and shows
// its scores: the choice panel (what to do on the line, and which line), the twin choice panel
// (the two-player game's kind of problem) and the score panel. While a panel is open the adult
// and quit shortcuts are off and clicks outside it only beep; the controller hands it keys,
// clicks, switch-scanning registration and idle ticks before anything else, and deletes it when
// its callback has reported OK or Cancel.
#pragma once

#include "kit/sprite_actor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTextLabel;
class CZebAnim;

// What the choice panel reports: the mode index (0 go to a number, 1 add, 3 hops), and the line
// as its scale index and number style.
struct ChoiceValues {
    std::int16_t mode;
    std::int16_t scaleIndex;
    std::int16_t style;
};

// Called once with OK (1) or Cancel (0) and the values chosen. The values live on the caller's
// stack for the call, so the callback may delete the panel before it reads them.
using ChoiceCallback = void (*)(std::int16_t ok, const ChoiceValues* values);

// What the twin choice panel reports for a two-player game: the problem type (0 go to a
// number, 1 add or subtract, 3 hops, 5 all of them mixed) and the kind of number (0 whole,
// 1 decimals, 2 fractions).
struct TwinChoiceValues {
    std::int16_t type;
    std::int16_t kind;
};
using TwinChoiceCallback = void (*)(std::int16_t ok, const TwinChoiceValues* values);

// A player's result at the end of a game: the money won, the targets collected, the rounds
// used and the money per round.
struct ScoreRecord {
    std::int16_t amount;
    std::int16_t targets;
    std::int16_t rounds;
    double average;
};
// Called once when the score panel's OK ends it.
using PanelClosedCallback = void (*)(std::int16_t ok);

// A button of a panel: its point relative to the panel's origin, and its pictures.
struct PanelButton {
    std::int16_t x;
    std::int16_t y;
    std::int16_t normal;
    std::int16_t pressed;
};

class COverlayPanel {
public:
    virtual ~COverlayPanel();
    COverlayPanel(const COverlayPanel&) = delete;
    COverlayPanel& operator=(const COverlayPanel&) = delete;

    // A typed character: Enter is OK.
    virtual void OnKey(std::int16_t key) = 0;
    // The panel's buttons become the only switch-scanning targets, in reading order.
    virtual void RegisterSpots() = 0;
    // 1 when anim is one of the panel's buttons.
    virtual std::int16_t OnClick(CZebAnim* anim) = 0;
    virtual void OnIdle() {}

    // The panel's picture on the stage.
    void GetStageRect(Rect16* rect) const { m_background.GetStageRect(rect); }

protected:
    // Dims the stage, shows picture at origin and limits clicks to it.
    COverlayPanel(std::int16_t picture, Point16 origin);
    // A button of the panel at a point relative to its origin, on top of everything.
    std::unique_ptr<CSpriteButton> MakeButton(const PanelButton& button) const;
    // The click sound of a button taken.
    static void PlayClick();
    // Enter is OK: the click sound, OK flashing, then Finish(1).
    void AnswerEnter(std::int16_t key, CSpriteButton& ok);
    // A click on OK or on Cancel (null when there is none) presses it, sounds and calls Finish;
    // whether anim was one of them.
    bool AnswerOkOrCancel(CZebAnim* anim, CSpriteButton& ok, CSpriteButton* cancel);
    // Reports the end to the panel's callback; touches nothing of the panel afterwards, since
    // the callback may delete it.
    virtual void Finish(std::int16_t ok) = 0;

    Point16 m_origin;

private:
    CSpriteActor m_background;
    std::int16_t m_quitKeyWasEnabled;
    std::int16_t m_adultKeyWasEnabled;
};

// Three buttons for what to do on the line and five for which line; OK and Cancel.
class CChoicePanel : public COverlayPanel {
public:
    static constexpr std::int16_t kPicture = 890;
    // The buttons of the three group and their mode indexes.
    static constexpr std::int16_t kGoToMode = 0;
    static constexpr std::int16_t kAddMode = 1;
    static constexpr std::int16_t kHopsMode = 3;

    // Starts with the button of mode (2 counts as 1) and the button of the line's scale index
    // and style pressed; none of the five when no button shows that line.
    CChoicePanel(Point16 origin, std::int16_t mode, std::int16_t scaleIndex, std::int16_t style,
                 ChoiceCallback callback);
    ~CChoicePanel() override;

    void OnKey(std::int16_t key) override;
    void RegisterSpots() override;
    std::int16_t OnClick(CZebAnim* anim) override;

    const ChoiceValues& Values() const { return m_values; }
    CSpriteButton& ModeButton(std::size_t i) { return *m_modeButtons.at(i); }
    CSpriteButton& LineButton(std::size_t i) { return *m_lineButtons.at(i); }
    CSpriteButton& OkButton() { return *m_ok; }
    CSpriteButton& CancelButton() { return *m_cancel; }

private:
    void Finish(std::int16_t ok) override;

    ChoiceValues m_values;
    ChoiceCallback m_callback;
    std::unique_ptr<CSpriteButton> m_ok;
    std::unique_ptr<CSpriteButton> m_cancel;
    std::array<std::unique_ptr<CSpriteButton>, 3> m_modeButtons;
    std::array<std::unique_ptr<CSpriteButton>, 5> m_lineButtons;
};

// Three buttons for the type of problem, three for the kind of number, and a special button
// for every type mixed; OK and Cancel.
class CTwinChoicePanel : public COverlayPanel {
public:
    static constexpr std::int16_t kPicture = 874;
    static constexpr std::int16_t kMixed = 5;

    // Starts with the first type and the first kind chosen.
    CTwinChoicePanel(Point16 origin, TwinChoiceCallback callback);
    ~CTwinChoicePanel() override;

    void OnKey(std::int16_t key) override;
    void RegisterSpots() override;
    std::int16_t OnClick(CZebAnim* anim) override;

    const TwinChoiceValues& Values() const { return m_values; }
    CSpriteButton& TypeButton(std::size_t i) { return *m_typeButtons.at(i); }
    CSpriteButton& KindButton(std::size_t i) { return *m_kindButtons.at(i); }
    CSpriteButton& MixedButton() { return *m_mixed; }
    CSpriteButton& OkButton() { return *m_ok; }
    CSpriteButton& CancelButton() { return *m_cancel; }

private:
    void Finish(std::int16_t ok) override;

    TwinChoiceValues m_values{0, 0};
    TwinChoiceCallback m_callback;
    std::unique_ptr<CSpriteButton> m_ok;
    std::unique_ptr<CSpriteButton> m_cancel;
    std::unique_ptr<CSpriteButton> m_mixed;
    std::array<std::unique_ptr<CSpriteButton>, 3> m_typeButtons;
    std::array<std::unique_ptr<CSpriteButton>, 3> m_kindButtons;
};

// The results of a game: one player's record, or two players' side by side with their totals;
// OK ends it.
class CScorePanel : public COverlayPanel {
public:
    static constexpr std::int16_t kPicture = 876;
    // The string list of the row names (items 2 on) and the totals' heading (item 1).
    static constexpr std::int16_t kTexts = 800;

    // modeIndex chooses the players' pictures (hops show them leaping); second is null for a
    // one-player game.
    CScorePanel(Point16 origin, const ScoreRecord& first, const ScoreRecord* second,
                std::int16_t modeIndex, PanelClosedCallback callback);
    ~CScorePanel() override;

    void OnKey(std::int16_t key) override;
    void RegisterSpots() override;
    std::int16_t OnClick(CZebAnim* anim) override;

    // A record's four lines: targets, money, rounds, money per round.
    static std::string RecordText(const ScoreRecord& record);
    // The totals of two records; money per round over both players' rounds.
    static ScoreRecord Total(const ScoreRecord& first, const ScoreRecord& second);

    CSpriteButton& OkButton() { return *m_ok; }
    const CTextLabel& Labels() const { return *m_labels; }
    const CTextLabel& ValuesText(std::size_t i) const { return *m_values.at(i); }
    std::size_t ValuesCount() const { return m_values.size(); }
    const CSpriteActor& Picture(std::size_t i) const { return *m_pictures.at(i); }
    const CTextLabel* Heading() const { return m_heading.get(); }

private:
    void Finish(std::int16_t ok) override;
    // A values text filling column (0..2) of the values area.
    std::unique_ptr<CTextLabel> ValuesColumn(std::int16_t column, const ScoreRecord& record);
    // A player's picture with its right edge on column's right edge, centred on the pictures'
    // line.
    std::unique_ptr<CSpriteActor> PlayerPicture(std::int16_t column, std::int16_t picture);

    PanelClosedCallback m_callback;
    std::unique_ptr<CTextLabel> m_labels;
    std::vector<std::unique_ptr<CTextLabel>> m_values;
    std::unique_ptr<CTextLabel> m_heading;
    std::vector<std::unique_ptr<CSpriteActor>> m_pictures;
    std::unique_ptr<CSpriteButton> m_ok;
};

// The choice panel for mode, centred on the stage, with the current line of g_numberLine chosen.
std::unique_ptr<COverlayPanel> OpenChoicePanel(std::int16_t mode, ChoiceCallback callback);
// The twin choice panel centred on the stage.
std::unique_ptr<COverlayPanel> OpenTwinChoicePanel(TwinChoiceCallback callback);
// The score panel of one player, or of two, centred on the stage.
std::unique_ptr<COverlayPanel> OpenScorePanel(const ScoreRecord& record,
                                              PanelClosedCallback callback);
std::unique_ptr<COverlayPanel> OpenTwoPlayerScorePanel(const ScoreRecord& record,
                                                       const ScoreRecord& secondRecord,
                                                       PanelClosedCallback callback);

// The figures who share a quantity out in a division: a crowd of up to 24 figures at the bottom
// right of the stage, one per unit of the divisor. Every pull of the counter machine's lever
// hands each of them ten items or one; each shows what it holds by a number on a label beside
// it or, for small shares, by a little stack of item pictures. They walk in, receive, cheer
// when the problem is solved, fidget while the child thinks and walk off at the change-over.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CBitmapFont;
class CStyledString;
class CTensOnesCounter;
class CTextBox;
class CZebAnim;

namespace figures {

// The first picture of each figure kind; a kind's scripts and other pictures are numbered from
// it. Stacking figures hold a few items; number figures show a label.
inline constexpr std::array<std::int16_t, 4> kStackKinds{500, 533, 556, 580};
inline constexpr std::array<std::int16_t, 4> kNumberKinds{604, 637, 660, 684};

// Script offsets from a figure's kind.
inline constexpr std::int16_t kFidgetOne = 1;
inline constexpr std::int16_t kFidgetTwo = 2;
inline constexpr std::int16_t kReceiveScript = 3;
inline constexpr std::int16_t kStackReceiveScript = 4;
inline constexpr std::int16_t kCheerScript = 5;
inline constexpr std::int16_t kWalkInScript = 6;
inline constexpr std::int16_t kLabelWalkInScript = 7;
inline constexpr std::int16_t kWalkOutScript = 8;
inline constexpr std::int16_t kPreloadList = 9;

// Module scripts of the label and the stack.
inline constexpr std::int16_t kLabelReceiveScript = 250;
inline constexpr std::int16_t kStackCheerScript = 238;
// The crowd's entrance and exit for more than eight figures (two extra anims each).
inline constexpr std::array<std::int16_t, 2> kCrowdEnterScripts{240, 239};
inline constexpr std::array<std::int16_t, 2> kCrowdEnteredScripts{242, 241};
inline constexpr std::array<std::int16_t, 2> kCrowdLeaveScripts{244, 243};
inline constexpr std::array<std::int16_t, 2> kCrowdLeftScripts{246, 245};

// The label font's glyph sheet and spacing.
inline constexpr std::int16_t kLabelFontPicture = 92;
inline constexpr std::int16_t kLabelFontSpacing = 14;

// Sounds of a hand-out landing.
inline constexpr std::int16_t kStackReceiveSound = 535;
inline constexpr std::int16_t kNumberReceiveSound = 534;

// Where the crowd stands: the band x 265 to 635, up to three rows of eight.
inline constexpr std::int16_t kCrowdLeft = 265;
inline constexpr std::int16_t kCrowdWidth = 370;
inline constexpr std::int16_t kPerRow = 8;
inline constexpr std::int16_t kMostRows = 3;
inline constexpr std::int16_t kMostFigures = kPerRow * kMostRows;
// How far right of its place a figure waits off stage.
inline constexpr std::int16_t kAwayOffset = 375;

// Whether a crowd of d figures sharing n items holds stacks rather than number labels.
bool UsesStacks(std::int32_t d, std::int32_t n);

// Where every figure of a crowd stands.
struct CrowdLayout {
    std::int16_t count{0};
    std::int16_t rows{0};
    std::int16_t fullRows{0};
    std::int16_t lastRowCount{0};
    // The y of each row, front row first (unused entries 0).
    std::array<std::int16_t, 4> rowY{};
    // Each figure's place, back row first, left to right within a row.
    std::vector<std::int16_t> x;
    std::vector<std::int16_t> y;
};

// Lays d figures (at most kMostFigures are placed; none for d <= 0) of width figureWidth out in
// the crowd's band; stacked crowds stand in one row at y 380.
CrowdLayout LayOutCrowd(std::int32_t d, bool stacked, std::int16_t figureWidth);

// Where the ten items of a stack go in its picture, in the order they are filled (bottom row of
// four first, the single item at the top last).
std::array<std::array<std::int16_t, 2>, 10> StackPlaces();

} // namespace figures

// One figure of the crowd. The base walks, stands and counts; its kinds show the count.
class CCounterToken {
public:
    // Makes the figure off stage to the right of (x, y), showing picture kind, and waits until
    // it is shown.
    CCounterToken(std::int16_t kind, std::int16_t x, std::int16_t y);
    CCounterToken(const CCounterToken&) = delete;
    CCounterToken& operator=(const CCounterToken&) = delete;
    virtual ~CCounterToken();

    virtual void WalkIn();
    virtual void PlaceHome();
    virtual void WalkOut();
    virtual void PlaceAway();
    virtual void Receive();
    virtual void Cheer();
    virtual void AddCount(std::int16_t k);
    virtual void SubCount(std::int16_t k);
    virtual void SetCount(std::int16_t k);
    virtual std::int16_t GetX() const;
    virtual std::int16_t GetY() const;
    virtual std::int16_t GetKind() const;
    // Where items handed to the figure land.
    virtual std::int16_t DropX() const;
    virtual std::int16_t DropY() const;

    CZebAnim* Anim() const { return m_anim; }
    std::int16_t AwayX() const { return m_awayX; }
    std::int16_t Count() const { return m_count; }
    bool Seated() const { return m_seated != 0; }

protected:
    CZebAnim* m_anim{nullptr};
    std::int16_t m_homeX{0};
    std::int16_t m_homeY{0};
    std::int16_t m_awayX{0};
    std::int16_t m_kind{0};
    std::int16_t m_count{0};
    std::int16_t m_seated{0};
};

// A figure that shows its count as a number on a label beside it, and sits down when it cheers.
class CNumberToken : public CCounterToken {
public:
    CNumberToken(std::int16_t kind, std::int16_t x, std::int16_t y, CBitmapFont& font);
    ~CNumberToken() override;

    void WalkIn() override;
    void PlaceHome() override;
    void WalkOut() override;
    void PlaceAway() override;
    void Receive() override;
    void Cheer() override;
    void AddCount(std::int16_t k) override;
    void SubCount(std::int16_t k) override;
    void SetCount(std::int16_t k) override;
    std::int16_t DropX() const override;

    CTextBox* Label() const { return m_label.get(); }
    std::int16_t FirstKind() const { return m_firstKind; }

private:
    void UpdateLabel();

    CBitmapFont* m_font;
    std::unique_ptr<CTextBox> m_label;
    std::unique_ptr<CStyledString> m_labelText;
    std::int16_t m_firstKind;
};

// A figure that holds a small share as a stack of up to ten item pictures above its hands.
class CStackToken : public CCounterToken {
public:
    CStackToken(std::int16_t kind, std::int16_t x, std::int16_t y, std::int16_t itemPicture);
    ~CStackToken() override;

    void PlaceHome() override;
    void PlaceAway() override;
    void Receive() override;
    void Cheer() override;
    void AddCount(std::int16_t k) override;
    void SubCount(std::int16_t k) override;
    void SetCount(std::int16_t k) override;
    std::int16_t DropX() const override;
    std::int16_t DropY() const override;

    CZebAnim* StackAnim() const { return m_stackAnim; }
    std::int16_t StackPicture() const { return m_stackPicture; }

private:
    // Draws the stack for the current count into a new picture and frees the old one.
    void RedrawStack();
    void FreeStackPicture();

    CZebAnim* m_stackAnim{nullptr};
    std::int16_t m_stackPicture{-1};
    std::int16_t m_stackX{0};
    std::int16_t m_stackY{0};
    std::int16_t m_itemPicture{0};
    std::int16_t m_itemWidth{0};
    std::int16_t m_itemHeight{0};
};

// The crowd: stages the figures of one division problem together.
class CTokenGroup {
public:
    // d figures sharing n items of itemPicture; more than 24 figures are not placed.
    CTokenGroup(std::int16_t d, std::int32_t n, std::int16_t itemPicture);
    CTokenGroup(const CTokenGroup&) = delete;
    CTokenGroup& operator=(const CTokenGroup&) = delete;
    virtual ~CTokenGroup();

    // Each waits until its animations are done; a click cuts it short.
    void Enter();
    void Leave();
    void Cheer();
    void PlayIdle();
    // Hands every figure amount items from the machine's outlet.
    void Give(std::int16_t amount, CTensOnesCounter& machine);

    std::int16_t Count() const { return m_count; }
    std::int16_t Rows() const { return m_rows; }
    std::int16_t FullRows() const { return m_fullRows; }
    std::int16_t LastRowCount() const { return m_lastRowCount; }
    std::int16_t RowY(std::int16_t row) const;
    bool Stacked() const { return m_stacked != 0; }
    std::int16_t ItemPicture() const { return m_itemPicture; }
    const std::vector<std::unique_ptr<CCounterToken>>& Members() const { return m_members; }

private:
    std::int16_t m_count{0};
    std::int16_t m_rows{0};
    std::int16_t m_fullRows{0};
    std::int16_t m_lastRowCount{0};
    std::array<std::int16_t, 4> m_rowY{};
    std::vector<std::unique_ptr<CCounterToken>> m_members;
    std::unique_ptr<CBitmapFont> m_font;
    std::int16_t m_itemPicture{0};
    std::int16_t m_stacked{0};
};

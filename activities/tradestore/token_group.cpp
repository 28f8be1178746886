/*
 * Shows the crowd that items are shared out to, each figure carrying its share as a number label
 * or as a small pile. CTokenGroup picks the form from the divisor and the quantity, lays the crowd
 * out and drives its members through the CCounterToken interface. Each group action starts scripts
 * on the figures and then waits in WaitOrCut, where a click ends the show and puts every figure
 * straight at its home or away place. Counts and the seated mark change as soon as an action
 * starts, not when its animation ends, so placing a figure afterwards gives the right picture
 * whether or not the show was cut.
 */
#include "activities/tradestore/token_group.h"

#include "engine/game_calls.h"
#include "kit/anim_waits.h"
#include "kit/bitmap_font.h"
#include "kit/byte_string.h"
#include "kit/random.h"
#include "kit/text_box.h"
#include "media/anim.h"
#include "media/image_numbers.h"

#include <algorithm>
#include <cstdio>

namespace {

// Narrows without clamping: a value outside 16 bits wraps.
std::int16_t I16(std::int32_t v) {
    return static_cast<std::int16_t>(v);
}

// The label: a small box right of the figure's hands, its number centred.
constexpr std::int16_t kLabelDx = 15;
constexpr std::int16_t kLabelDy = 7;
constexpr std::int16_t kLabelWidth = 18;
constexpr std::int16_t kLabelHeight = 10;
constexpr std::uint8_t kLabelFlags = text_align::kCentre | text_align::kMiddle;
constexpr std::int16_t kLabelCheerHold = 6;

// A stack stands above the figure's hands.
constexpr std::int16_t kStackDx = 10;
constexpr std::int16_t kStackDy = 25;
constexpr std::int16_t kStackMargin = 30;
// The same ten as the 4 + 3 + 2 + 1 places of figures::StackPlaces; DropX and DropY index that
// array under this limit, so the two must change together.
constexpr std::int16_t kStackPlaces = 10;

// Rows: a stacked crowd stands in one row; number crowds in up to three.
constexpr std::int16_t kStackRowY = 380;
constexpr std::int16_t kOneRowY = 385;
constexpr std::array<std::int16_t, 2> kTwoRowsY{397, 350};
constexpr std::array<std::int16_t, 3> kThreeRowsY{406, 372, 338};

// A number figure sits down when it cheers: its seated picture and how far it moves down.
struct SeatedForm {
    std::int16_t kind;
    std::int16_t seated;
    std::int16_t drop;
};
constexpr std::array<SeatedForm, 4> kSeatedForms{{
    {604, 107, 28},
    {637, 653, 23},
    {660, 678, 26},
    {684, 701, 26},
}};

// Skips every animation to its end, silences the sounds and stands every figure at home.
void CutShort(const std::vector<std::unique_ptr<CCounterToken>>& members, bool home) {
    // Running scripts are ended before the figures are placed, so that none moves a figure again
    // afterwards.
    AnimSkipToEnd(kAllAnims);
    AnimStop(kAllAnims);
    StopAllSounds();
    for (const auto& member : members) {
        if (home) {
            member->PlaceHome();
        } else {
            member->PlaceAway();
        }
    }
}

// Waits for every animation; a click (removed from the queue when removeClick) cuts it short.
// Answers whether it was cut short.
bool WaitOrCut(const std::vector<std::unique_ptr<CCounterToken>>& members, bool home,
               bool removeClick) {
    // Zero means that no click came. No figure is placed in that case; each stays where its script
    // left it unless the caller places it.
    if (WaitAnimUnlessClicked(kAllAnims, 1) == 0) {
        return false;
    }
    // A click left in the queue is still seen by a later PeekMouseClick, so one click during Give
    // also skips the show of the next Give if nothing takes it in between.
    if (removeClick) {
        PeekMouseClick(1);
    }
    CutShort(members, home);
    return true;
}

} // namespace

namespace figures {

// The range test on d comes first and so guards the division. The quotient rounds down: 5 figures
// sharing 54 get 10 each and stack, while 55 gives 11 and calls for numbers.
bool UsesStacks(std::int32_t d, std::int32_t n) {
    return d >= 1 && d <= 5 && n / d <= kStackPlaces;
}

CrowdLayout LayOutCrowd(std::int32_t d, bool stacked, std::int16_t figureWidth) {
    CrowdLayout layout;
    layout.count = I16(std::clamp<std::int32_t>(d, 0, kMostFigures));
    layout.fullRows = I16(layout.count / kPerRow);
    // With eight to a row, 20 figures make two full rows and a last row of 4, three rows in all. A
    // remainder of 0 adds no row, so the loop below never meets an empty one.
    layout.lastRowCount = I16(layout.count % kPerRow);
    layout.rows = I16(layout.fullRows + (layout.lastRowCount != 0 ? 1 : 0));
    if (stacked) {
        layout.rowY[0] = kStackRowY;
    } else if (layout.rows == 1) {
        layout.rowY[0] = kOneRowY;
    } else if (layout.rows == 2) {
        std::copy(kTwoRowsY.begin(), kTwoRowsY.end(), layout.rowY.begin());
    } else if (layout.rows == 3) {
        std::copy(kThreeRowsY.begin(), kThreeRowsY.end(), layout.rowY.begin());
    }
    const std::int32_t w = std::max<std::int32_t>(figureWidth, 0);
    // The highest row goes in first, and it is the one that may be partly filled. Row 0, the front
    // row, therefore ends the list, and PlayIdle relies on this order to find the rows again.
    for (std::int32_t row = layout.rows - 1; row >= 0; --row) {
        const std::int32_t k =
            row < layout.fullRows ? kPerRow : static_cast<std::int32_t>(layout.lastRowCount);
        // A row of k figures has k + 1 equal gaps, counting both ends. In a band 600 wide, 5
        // figures of width 60 leave 300 for 6 gaps, so the gap is 50 and the step 110.
        const std::int32_t gap = (kCrowdWidth - k * w) / (k + 1);
        std::int32_t x = kCrowdLeft;
        std::int32_t step = 0;
        if (gap >= 1) {
            x += gap;
            step = w + gap;
        } else if (k > 1) {
            // Too wide to stand apart: they overlap, the last one still inside the band.
            step = (kCrowdWidth - w) / (k - 1);
        }
        for (std::int32_t i = 0; i < k; ++i) {
            layout.x.push_back(I16(x + i * step));
            layout.y.push_back(layout.rowY[static_cast<std::size_t>(row)]);
        }
    }
    return layout;
}

std::array<std::array<std::int16_t, 2>, 10> StackPlaces() {
    std::array<std::array<std::int16_t, 2>, 10> places{};
    std::size_t order = 0;
    // Builds a triangle from the bottom up: four places at y 30 with x 0, 10, 20 and 30, then
    // three at y 20 starting at x 5, two at y 10, and the tenth at 15, 0. The order is the order
    // in which a pile grows.
    for (std::int16_t row = 3; row >= 0; --row) {
        for (std::int16_t k = 0; k <= row; ++k) {
            places[order++] = {I16(15 - 5 * row + 10 * k), I16(10 * row)};
        }
    }
    return places;
}

} // namespace figures

// ---- The figure ----

CCounterToken::CCounterToken(std::int16_t kind, std::int16_t x, std::int16_t y)
    : m_homeX(x), m_homeY(y), m_awayX(I16(x + figures::kAwayOffset)), m_kind(kind) {
    // A new figure stands at its away place, level with its home, until it walks in or is placed.
    m_anim = AnimNew(m_awayX, y, kind);
    AnimWaitDone(m_anim);
}

CCounterToken::~CCounterToken() {
    AnimDispose(m_anim);
}

// The kind number serves both as the figure's picture and as the base its script numbers are
// counted from, so a change of m_kind switches both together.
void CCounterToken::WalkIn() {
    AnimLoadScript(m_anim, I16(m_kind + figures::kWalkInScript));
}

void CCounterToken::PlaceHome() {
    AnimStop(m_anim);
    AnimShowImageAt(m_anim, m_kind, m_homeX, m_homeY);
}

void CCounterToken::WalkOut() {
    AnimLoadScript(m_anim, I16(m_kind + figures::kWalkOutScript));
}

void CCounterToken::PlaceAway() {
    AnimStop(m_anim);
    AnimShowImageAt(m_anim, m_kind, m_awayX, m_homeY);
}

// The plain figure has no reaction of its own to receiving or cheering; the number and stack
// figures each supply theirs.
void CCounterToken::Receive() {}

void CCounterToken::Cheer() {}

void CCounterToken::AddCount(std::int16_t k) {
    m_count = I16(m_count + k);
}

void CCounterToken::SubCount(std::int16_t k) {
    m_count = I16(m_count - k);
}

void CCounterToken::SetCount(std::int16_t k) {
    m_count = k;
}

std::int16_t CCounterToken::GetX() const {
    return m_homeX;
}

std::int16_t CCounterToken::GetY() const {
    return m_homeY;
}

std::int16_t CCounterToken::GetKind() const {
    return m_kind;
}

std::int16_t CCounterToken::DropX() const {
    return m_homeX;
}

std::int16_t CCounterToken::DropY() const {
    return m_homeY;
}

// ---- The number figure ----

CNumberToken::CNumberToken(std::int16_t kind, std::int16_t x, std::int16_t y, CBitmapFont& font)
    : CCounterToken(kind, x, y), m_font(&font), m_label(std::make_unique<CTextBox>()),
      m_labelText(std::make_unique<CStyledString>("0")), m_firstKind(kind) {
    const Rect16 box{0, 0, kLabelWidth, kLabelHeight};
    // The box works from this very text object, so UpdateLabel must write into it and refresh the
    // box, not put a new object in its place.
    m_label->Init(m_labelText.get(), m_font,
                  {I16(m_awayX + kLabelDx), I16(m_homeY + kLabelDy)}, &box, kLabelFlags, 0);
    UpdateLabel();
    WaitAllAnims();
}

CNumberToken::~CNumberToken() {
    m_label->Free();
}

void CNumberToken::UpdateLabel() {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%d", static_cast<int>(m_count));
    *m_labelText = text.data();
    m_label->Refresh();
}

void CNumberToken::WalkIn() {
    CCounterToken::WalkIn();
    AnimLoadScript(m_label->Anim(), I16(m_kind + figures::kLabelWalkInScript));
}

void CNumberToken::PlaceHome() {
    CCounterToken::PlaceHome();
    // Cheer sends the label to the away place, and a seated figure's label has to stay there;
    // using the home x would bring it back when the group places everyone after the cheer.
    const std::int16_t x = Seated() ? m_awayX : m_homeX;
    AnimStop(m_label->Anim());
    m_label->MoveTo({I16(x + kLabelDx), I16(m_homeY + kLabelDy)});
}

void CNumberToken::WalkOut() {
    // Cheer may have replaced m_kind with the seated picture's number, and the walk-out script is
    // counted from the standing kind, hence m_firstKind.
    AnimLoadScript(m_anim, I16(m_firstKind + figures::kWalkOutScript));
}

void CNumberToken::PlaceAway() {
    CCounterToken::PlaceAway();
    AnimStop(m_label->Anim());
    m_label->MoveTo({I16(m_awayX + kLabelDx), I16(m_homeY + kLabelDy)});
}

void CNumberToken::Receive() {
    AnimLoadScript(m_anim, I16(m_kind + figures::kReceiveScript));
    AnimLoadScript(m_label->Anim(), figures::kLabelReceiveScript);
}

void CNumberToken::Cheer() {
    // One cheer per figure: after the first, m_kind may name the seated picture, and a cheer
    // script counted from it would be a different one.
    if (Seated()) {
        return;
    }
    AnimLoadScript(m_anim, I16(m_kind + figures::kCheerScript));
    CZebAnim* label = m_label->Anim();
    // The label waits for signal 1 before it jumps away, so it stays beside the figure for the
    // first part of the cheer. Its height is taken from m_homeY before the drop below.
    AnimQueueOp(label, kOpWaitSignal, 1);
    AnimQueueOp(label, kOpMoveTo, PackHalves(m_awayX + kLabelDx, m_homeY + kLabelDy));
    AnimPause(label, kLabelCheerHold);
    // Set directly and not through SetCount, so the label is not redrawn and keeps showing the
    // share while the cheer plays.
    m_count = 0;
    m_seated = 1;
    // Done after the cheer script is loaded, because that script belongs to the standing kind.
    // From here PlaceHome shows the seated form: kind 604 at y 385 becomes 107 at y 413. A kind
    // missing from the table keeps its picture and height but still counts as seated.
    for (const SeatedForm& form : kSeatedForms) {
        if (form.kind == m_kind) {
            m_kind = form.seated;
            m_homeY = I16(m_homeY + form.drop);
            break;
        }
    }
}

void CNumberToken::AddCount(std::int16_t k) {
    CCounterToken::AddCount(k);
    UpdateLabel();
}

void CNumberToken::SubCount(std::int16_t k) {
    CCounterToken::SubCount(k);
    UpdateLabel();
}

void CNumberToken::SetCount(std::int16_t k) {
    CCounterToken::SetCount(k);
    UpdateLabel();
}

std::int16_t CNumberToken::DropX() const {
    // Aims at the middle of the figure, where the base class gives its home x.
    return I16(m_homeX + SpriteHalfWidth(m_kind));
}

// ---- The stack figure ----

CStackToken::CStackToken(std::int16_t kind, std::int16_t x, std::int16_t y,
                         std::int16_t itemPicture)
    : CCounterToken(kind, x, y), m_itemPicture(itemPicture) {
    SpriteGetSize(itemPicture, &m_itemWidth, &m_itemHeight);
    m_stackX = I16(m_homeX + kStackDx);
    // Needs the item's height from the call above: with a home y of 380 and an item 20 high, the
    // pile's top edge is at 380 - 20 - 25 = 335.
    m_stackY = I16(m_homeY - m_itemHeight - kStackDy);
    m_stackAnim = AnimNew(m_stackX, m_stackY, kNoImage);
}

CStackToken::~CStackToken() {
    // The anim goes before the picture it shows.
    AnimDispose(m_stackAnim);
    FreeStackPicture();
}

void CStackToken::FreeStackPicture() {
    // A negative number means that no picture is owned, so a repeated call does nothing.
    if (m_stackPicture >= 0) {
        SpriteFree(m_stackPicture);
        m_stackPicture = -1;
    }
}

// Builds a fresh picture of the whole pile for the present count. The margin of 30 equals the
// largest x and y offset in StackPlaces, so all ten items fit inside it.
void CStackToken::RedrawStack() {
    const std::int16_t picture =
        SpriteNew(I16(m_itemWidth + kStackMargin), I16(m_itemHeight + kStackMargin), 1);
    if (picture >= 0) {
        const auto places = figures::StackPlaces();
        // A count above ten draws ten items, and a count of zero or less draws none.
        for (std::int16_t order = 0; order < std::min(m_count, kStackPlaces); ++order) {
            const auto& place = places[static_cast<std::size_t>(order)];
            SpritePaste(picture, m_itemPicture, place[0], place[1]);
        }
    }
    // The anim is switched to the new picture before the old one is freed, so it never shows a
    // freed picture. If no picture could be made, it shows nothing and the negative number is kept
    // as the mark for none.
    AnimStop(m_stackAnim);
    AnimShowImage(m_stackAnim, picture >= 0 ? picture : kNoImage);
    FreeStackPicture();
    m_stackPicture = picture;
}

void CStackToken::PlaceHome() {
    CCounterToken::PlaceHome();
    // The pile comes down here, after the cheer, because Cheer leaves its picture up for the
    // script that is still showing it.
    if (Seated()) {
        AnimStop(m_stackAnim);
        AnimShowImage(m_stackAnim, kNoImage);
        FreeStackPicture();
    }
}

void CStackToken::PlaceAway() {
    // Putting a stack figure away also empties it, and the redraw at 0 clears the pile from view.
    // A number figure keeps its count when put away.
    SetCount(0);
    CCounterToken::PlaceAway();
}

void CStackToken::Receive() {
    AnimLoadScript(m_anim, I16(m_kind + figures::kReceiveScript));
    AnimLoadScript(m_stackAnim, I16(m_kind + figures::kStackReceiveScript));
}

void CStackToken::Cheer() {
    // A figure with nothing in its hands does not cheer, though it is marked seated all the same.
    // The count is 0 after the first cheer, so a second one plays nothing.
    if (m_count != 0) {
        AnimLoadScript(m_anim, I16(m_kind + figures::kCheerScript));
        AnimLoadScript(m_stackAnim, figures::kStackCheerScript);
    }
    m_count = 0;
    m_seated = 1;
}

void CStackToken::AddCount(std::int16_t k) {
    CCounterToken::AddCount(k);
    RedrawStack();
}

void CStackToken::SubCount(std::int16_t k) {
    CCounterToken::SubCount(k);
    RedrawStack();
}

void CStackToken::SetCount(std::int16_t k) {
    CCounterToken::SetCount(k);
    RedrawStack();
}

// Gives the x of the next free place: m_count items fill places 0 to m_count - 1. With 4 items
// held, place 4 lies 5 right of and 20 below the pile's corner. A full pile or a negative count
// gives -1.
std::int16_t CStackToken::DropX() const {
    if (m_count < 0 || m_count >= kStackPlaces) {
        return -1;
    }
    return I16(figures::StackPlaces()[static_cast<std::size_t>(m_count)][0] + m_stackX);
}

std::int16_t CStackToken::DropY() const {
    if (m_count < 0 || m_count >= kStackPlaces) {
        return -1;
    }
    return I16(figures::StackPlaces()[static_cast<std::size_t>(m_count)][1] + m_stackY);
}

// ---- The crowd ----

CTokenGroup::CTokenGroup(std::int16_t d, std::int32_t n, std::int16_t itemPicture)
    : m_font(std::make_unique<CBitmapFont>(figures::kLabelFontPicture,
                                           figures::kLabelFontSpacing, 1)),
      m_itemPicture(itemPicture), m_stacked(figures::UsesStacks(d, n) ? 1 : 0) {
    const auto& kinds = Stacked() ? figures::kStackKinds : figures::kNumberKinds;
    std::int16_t width = 0;
    std::int16_t height = 0;
    // The first kind's width stands for all of them, so the spacing does not depend on the kinds
    // drawn at random below.
    SpriteGetSize(kinds[0], &width, &height);
    const figures::CrowdLayout layout = figures::LayOutCrowd(d, Stacked(), width);
    m_count = layout.count;
    m_rows = layout.rows;
    m_fullRows = layout.fullRows;
    m_lastRowCount = layout.lastRowCount;
    m_rowY = layout.rowY;
    for (std::size_t i = 0; i < layout.x.size(); ++i) {
        const std::int16_t kind = kinds[static_cast<std::size_t>(RandomRange(0, 3))];
        if (Stacked()) {
            m_members.push_back(
                std::make_unique<CStackToken>(kind, layout.x[i], layout.y[i], itemPicture));
        } else {
            m_members.push_back(
                std::make_unique<CNumberToken>(kind, layout.x[i], layout.y[i], *m_font));
        }
    }
}

CTokenGroup::~CTokenGroup() {
    // Number figures hold a pointer to the font, so they have to go before it does.
    m_members.clear();
    m_font.reset();
}

std::int16_t CTokenGroup::RowY(std::int16_t row) const {
    return row >= 0 && row < static_cast<std::int16_t>(m_rowY.size())
               ? m_rowY[static_cast<std::size_t>(row)]
               : 0;
}

namespace {

// The two anims that bring a large crowd on or off together: they play first, then every
// figure is placed and they play their second part.
void PlayCrowdScripts(const std::array<std::int16_t, 2>& first,
                      const std::array<std::int16_t, 2>& second,
                      const std::vector<std::unique_ptr<CCounterToken>>& members, bool home) {
    std::array<CZebAnim*, 2> extras{AnimNew(0, 0, kNoImage), AnimNew(0, 0, kNoImage)};
    for (std::size_t i = 0; i < extras.size(); ++i) {
        AnimLoadScript(extras[i], first[i]);
    }
    bool cut = WaitOrCut(members, home, true);
    // After a cut the figures are already placed, so the second part is skipped. The two extra
    // anims are disposed of on either path.
    if (!cut) {
        for (const auto& member : members) {
            if (home) {
                member->PlaceHome();
            } else {
                member->PlaceAway();
            }
        }
        for (std::size_t i = 0; i < extras.size(); ++i) {
            AnimLoadScript(extras[i], second[i]);
        }
        WaitOrCut(members, home, true);
    }
    for (CZebAnim* extra : extras) {
        AnimDispose(extra);
    }
}

} // namespace

void CTokenGroup::Enter() {
    // A crowd of more than one row moves as a whole with the two shared anims; a single row walks
    // figure by figure.
    if (m_count > figures::kPerRow) {
        PlayCrowdScripts(figures::kCrowdEnterScripts, figures::kCrowdEnteredScripts, m_members,
                         true);
        return;
    }
    for (const auto& member : m_members) {
        member->WalkIn();
    }
    WaitOrCut(m_members, true, true);
}

void CTokenGroup::Leave() {
    if (m_count > figures::kPerRow) {
        PlayCrowdScripts(figures::kCrowdLeaveScripts, figures::kCrowdLeftScripts, m_members,
                         false);
        return;
    }
    for (const auto& member : m_members) {
        member->WalkOut();
    }
    WaitOrCut(m_members, false, true);
}

void CTokenGroup::Cheer() {
    for (const auto& member : m_members) {
        member->Cheer();
    }
    // Drops clicks made before this point, which would otherwise cut the cheer as soon as the wait
    // begins.
    FlushInput(0xFFFFFFFFU);
    WaitOrCut(m_members, true, true);
    // Needed without a click too: PlaceHome settles the number figures in their seated form and
    // takes the piles down.
    for (const auto& member : m_members) {
        member->PlaceHome();
    }
}

void CTokenGroup::PlayIdle() {
    if (m_members.empty()) {
        return;
    }
    const auto count = static_cast<std::int16_t>(m_members.size());
    if (RandomRange(1, 2) == 1) {
        // With three rows only the front row (the last eight) fidgets alone.
        const std::int16_t first = m_rows == 3 ? I16(count - figures::kPerRow) : 0;
        CCounterToken& pick = *m_members[static_cast<std::size_t>(RandomRange(first, I16(count - 1)))];
        AnimLoadScript(pick.Anim(), I16(pick.GetKind() + figures::kFidgetOne));
    } else {
        // One of every row; members are stored back row first.
        std::vector<std::int16_t> picks;
        std::int16_t start = 0;
        // The start index walks through the rows as LayOutCrowd stored them: 20 figures at eight
        // to a row give picks from 0..3, 4..11 and 12..19.
        for (std::int16_t row = I16(m_rows - 1); row >= 0; --row) {
            const std::int16_t inRow = row < m_fullRows ? figures::kPerRow : m_lastRowCount;
            picks.push_back(RandomRange(start, I16(start + inRow - 1)));
            start = I16(start + inRow);
        }
        constexpr std::int16_t kTallKind = 660;
        // With three rows, a pick of this kind in either of the first two stored rows changes the
        // plan: the front row's pick is dropped and the tall one gives way to the first figure of
        // another kind among the first kPerRow members. If there is none, the -1 stays and is
        // passed over below.
        if (m_rows == 3) {
            for (std::size_t row = 0; row < 2; ++row) {
                if (m_members[static_cast<std::size_t>(picks[row])]->GetKind() != kTallKind) {
                    continue;
                }
                picks.pop_back();
                picks[row] = -1;
                for (std::int16_t i = 0; i < figures::kPerRow; ++i) {
                    if (m_members[static_cast<std::size_t>(i)]->GetKind() != kTallKind) {
                        picks[row] = i;
                        break;
                    }
                }
                break;
            }
        }
        for (const std::int16_t pick : picks) {
            if (pick >= 0) {
                CCounterToken& member = *m_members[static_cast<std::size_t>(pick)];
                AnimLoadScript(member.Anim(), I16(member.GetKind() + figures::kFidgetTwo));
            }
        }
    }
    // The click is left in the queue, so it cuts the fidgeting short and still reaches whatever
    // reads input next.
    WaitOrCut(m_members, true, false);
}

void CTokenGroup::Give(std::int16_t amount, CTensOnesCounter& /*machine*/) {
    for (const auto& member : m_members) {
        PreloadList(I16(member->GetKind() + figures::kPreloadList));
    }
    // Counts change before the click is looked at, so a waiting click skips only the sound and the
    // movement, never the items themselves.
    for (const auto& member : m_members) {
        member->AddCount(amount);
    }
    if (PeekMouseClick(0) != 0) {
        return;
    }
    // Queued on the first figure alone, so the sound is not repeated for each member.
    AnimQueueSound(m_members.empty() ? nullptr : m_members.front()->Anim(),
                   Stacked() ? figures::kStackReceiveSound : figures::kNumberReceiveSound);
    for (const auto& member : m_members) {
        member->Receive();
    }
    WaitOrCut(m_members, true, false);
}

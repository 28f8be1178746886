/*
 * Runs the end of a sale: the customer's payment is shown, the drawer slides open, and pieces of
 * money move between two stacks per denomination until the count is judged. ChangeCount holds the
 * numbers and answers with a list of TrayWords, which CChangeTray::Play carries out in order
 * through the checkout counter or the tray's own voice. Start speaks, opens the drawer and makes
 * the tray active; OnClick and Idle then do nothing until that has happened, and Close or Clear
 * ends it. The anims in m_stacks and the numbers in m_count describe the same stacks, so both have
 * to change together. Spoken phrases and animations block while they run, and a mouse press can
 * cut many of them short.
 */
#include "activities/tradestore/change_tray.h"

#include "activities/tradestore/money_format.h"
#include "activities/tradestore/price_shelf.h"
#include "activities/tradestore/store_counter.h"
#include "activities/tradestore/store_tables.h"
#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "kit/anim_waits.h"
#include "kit/hotspot_order.h"
#include "kit/text_label.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The result is used directly as an array index or added to a first phrase id, so it has to lie in
// 0..n-1: with kFirstThanks 119 and n = 3 it picks one of 119, 120 and 121.
std::int16_t RandomOf(std::size_t n) {
    return Random(static_cast<std::int16_t>(n));
}

std::int16_t I16(std::int32_t value) {
    return static_cast<std::int16_t>(value);
}

// Signed, to match g_storeLastActivity and the times ReminderClock compares.
std::int32_t Now() {
    return static_cast<std::int32_t>(GetTicks());
}

// Given to anims that must exist but have nothing to show yet, such as the drawer and the hand
// before their scripts run, and to the register and back button when they are put away.
constexpr std::int16_t kNoPicture = 2;
// The register's amount: its box and text flags.
const Rect16 kAmountBox(192, 411, 259, 423);
constexpr std::uint8_t kAmountFlags = 68;
// The strip that slides down over the drawer's front as it opens (and back up as it shuts).
const Point16 kSlideOpensAt(273, 442);
// Two steps of kSlideStep below the opening place (442 + 2 * 10 = 462), so the closing strip
// starts where the opening one stopped.
const Point16 kSlideClosesAt(273, 462);
constexpr std::int16_t kSlideStep = 10;
constexpr std::int16_t kSlideTicks = 6;
constexpr std::int16_t kLandingTicks = 3;
// A phrase cut short keeps the tray's next phrases silent while they come this soon after it.
constexpr std::uint32_t kInterruptedTicks = 30;

// The drawer's money as the module's file holds it, read and checked; nothing when missing.
std::optional<restable::Table> LoadMoney() {
    std::uint32_t size = 0;
    std::uint8_t* item =
        LoadResItem(restable::TypeValue(store::kMoney), store::kMoneyId % 1000, &size);
    if (item == nullptr) {
        return std::nullopt;
    }
    restable::TableRead read =
        restable::Table::Read(store::kMoney, std::span<const std::uint8_t>(item, size));
    // The raw item is released as soon as the read is over, whether it succeeded or not, so
    // nothing after this may use `item`.
    FreeResItem(item);
    return std::move(read.table);
}

// Runs the pump while a sound plays; a mouse press waiting meanwhile is taken and stops every
// sound. True when a press cut the sounds short.
bool WaitForSilence() {
    // The loop also ends when the engine stops running, so a quit during a long phrase does not
    // hang here; that case returns false, like a sound that ended by itself.
    while (IsSoundPlaying(-1) != 0 && IsEngineRunning() != 0) {
        if (PeekMouseClick(1) != 0) {
            StopAllSounds();
            return true;
        }
        WaitTicks(0);
    }
    return false;
}

// Flies the anim to a point in straight steps, as the goods fly (price_shelf.h), without sound.
void FlyTo(CZebAnim* anim, Point16 target) {
    std::int16_t x = 0;
    std::int16_t y = 0;
    AnimGetPos(anim, &x, &y);
    const std::int32_t dx = target.x - x;
    const std::int32_t dy = target.y - y;
    const std::int32_t steps = FlightSteps(dx, dy);
    // The division comes before the multiplication, so each step has the same whole length and the
    // remainder is left over. With dx = 100 and 8 steps, a step is 12 and the seventh ends at 84;
    // the move after the loop covers the rest and lands exactly on the target. A flight of one
    // step skips the loop.
    for (std::int32_t k = 1; k < steps; ++k) {
        AnimStop(anim);
        AnimMoveTo(anim, I16(x + dx / steps * k), I16(y + dy / steps * k));
        WaitTicks(1);
    }
    AnimStop(anim);
    AnimMoveTo(anim, target.x, target.y);
    WaitTicks(1);
}

} // namespace

namespace store {

// Draws a new wait on each call but leaves m_given alone, so activity postpones the next reminder
// without granting more of them. A restart at tick 1000 with a draw of 250 makes the reminder due
// at 1000 + 900 + 250 = 2150.
void ReminderClock::Restart(std::int32_t now) {
    m_dueAt = now + kShortestWait + Random(static_cast<std::int16_t>(kShortestWait));
    m_running = true;
}

// A clock that was not restarted yet has no valid due time, hence the m_running test. Answering
// true has a side effect, so ask once per look and act on the answer.
bool ReminderClock::Due(std::int32_t now) {
    if (!m_running || m_given >= kMostReminders || now < m_dueAt) {
        return false;
    }
    ++m_given;
    Restart(now);
    return true;
}

// Only fills `said`, in the order in which Play will carry it out; nothing is heard or shown here.
// The sale's numbers are stored first because Due() and the later ShowPayment step read them.
void ChangeCount::Start(std::int16_t saleKind, std::int32_t payment, std::int32_t total,
                        bool exact, std::vector<store::TrayWords>& said) {
    using store::Amount;
    using store::OwnPhrase;
    using store::Phrase;
    m_saleKind = saleKind;
    m_payment = payment;
    m_total = total;
    m_exact = exact;
    if (exact) {
        said.push_back(Phrase(store::kPhrasePaidExactly));
        said.push_back(store::ShowPayment(true));
        said.push_back(Phrase(static_cast<std::int16_t>(store::kFirstThanks + RandomOf(3))));
        return;
    }
    if (saleKind == store::kChangeMakingSale) {
        // Three ways of asking for an amount: before and after it, or before it alone.
        constexpr std::int16_t kBefore[] = {75, 76, 79};
        // A 0 means that no phrase follows the amount. Way 0 gives 75, the amount, 77; way 2 gives
        // 79 and the amount alone.
        constexpr std::int16_t kAfter[] = {77, 78, 0};
        const auto way = static_cast<std::size_t>(RandomOf(3));
        said.push_back(Phrase(kBefore[way]));
        said.push_back(Amount(payment));
        if (kAfter[way] != 0) {
            said.push_back(Phrase(kAfter[way]));
        }
        said.push_back(store::ShowPayment(true));
        return;
    }
    said.push_back(Phrase(store::kPhraseHereIsYourChange));
    said.push_back(store::ShowPayment(false));
    // For a payment of 500 and goods of 465 this is 35.
    said.push_back(Amount(Due()));
    // Exact payments and change-making sales return before this point, so the instructions wait
    // for the first sale that wants change, and the flag is cleared only there.
    if (m_firstTray) {
        said.push_back(OwnPhrase(store::kOwnPhraseCountOut));
        said.push_back(OwnPhrase(store::kOwnPhrasePressDone));
        m_firstTray = false;
    }
}

// A reminder leaves out the amounts and gives just the instruction: press done if something lies
// on the counter, count out if nothing does.
void ChangeCount::Hint(bool reminder, std::vector<store::TrayWords>& said) const {
    const std::int32_t given = Given();
    if (given > 0) {
        if (!reminder) {
            said.insert(said.end(), {store::Phrase(store::kPhraseYouGaveMe), store::Amount(given)});
        }
        said.push_back(store::OwnPhrase(store::kOwnPhrasePressDone));
        return;
    }
    if (!reminder) {
        said.insert(said.end(), {store::Phrase(store::kPhraseNothingGiven), store::Amount(Due())});
    }
    said.push_back(store::OwnPhrase(store::kOwnPhraseCountOut));
}

// Zero denominations is enough to empty both sides: the loops here and in CChangeTray run up to
// m_count, and MovePiece and Pieces refuse any d beyond it.
void ChangeCount::Empty() {
    m_count = 0;
}

void ChangeCount::Open(const restable::Table& money) {
    // Both limits protect fixed arrays: rows beyond the eighth are ignored, and a piece count of 7
    // or -1 in the table would become kPiecesPerStack or 0. CChangeTray indexes its places by
    // these counts without checking again.
    m_count = std::min<std::size_t>(money.Count(), kMostDenominations);
    for (std::size_t d = 0; d < m_count; ++d) {
        m_value[d] = money.Get(d, store::kMoneyValue);
        m_inDrawer[d] = static_cast<std::int16_t>(
            std::clamp<std::int32_t>(money.Get(d, store::kPieces), 0, store::kPiecesPerStack));
        m_given[d] = 0;
    }
}

// Pieces are only carried across, so the two sides of a denomination together keep the number the
// drawer opened with. Neither side can therefore outgrow kPiecesPerStack.
bool ChangeCount::MovePiece(std::size_t d, store::TraySide from) {
    if (d >= m_count) {
        return false;
    }
    std::int16_t& source = from == store::TraySide::Drawer ? m_inDrawer[d] : m_given[d];
    std::int16_t& target = from == store::TraySide::Drawer ? m_given[d] : m_inDrawer[d];
    if (source == 0) {
        return false;
    }
    --source;
    ++target;
    return true;
}

std::int16_t ChangeCount::Pieces(std::size_t d, store::TraySide side) const {
    if (d >= m_count) {
        return 0;
    }
    return side == store::TraySide::Drawer ? m_inDrawer[d] : m_given[d];
}

// Computed afresh from the stacks, so there is no running total to keep in step: two pieces of 25
// and one of 10 give 60.
std::int32_t ChangeCount::Given() const {
    std::int32_t given = 0;
    for (std::size_t d = 0; d < m_count; ++d) {
        given += m_value[d] * m_given[d];
    }
    return given;
}

// The reply grows with the wrong tries. With 35 due and 25 given, the first wrong try gets a
// too-little phrase and an encouragement; a later one gets the too-little phrase, then the 25
// given and the 35 due are spelled out. Nothing given at all names the amount due at once, and
// counts as a wrong try too.
bool ChangeCount::Check(std::vector<store::TrayWords>& said) {
    using store::Amount;
    using store::Phrase;
    const std::int32_t given = Given();
    const std::int32_t due = Due();
    if (given == due) {
        said.push_back(Phrase(static_cast<std::int16_t>(store::kFirstThanks + RandomOf(3))));
        return true;
    }
    if (given == 0) {
        said.push_back(Phrase(store::kPhraseNothingGiven));
        said.push_back(Amount(due));
    } else {
        const bool tooMuch = given > due;
        const std::span<const std::int16_t> phrases =
            tooMuch ? std::span<const std::int16_t>(store::kTooMuchPhrases)
                    : std::span<const std::int16_t>(store::kTooLittlePhrases);
        said.push_back(Phrase(phrases[static_cast<std::size_t>(RandomOf(phrases.size()))]));
        if (m_wrongTries > 0) {
            said.insert(said.end(),
                        {Phrase(store::kPhraseYouGaveMe), Amount(given),
                         Phrase(tooMuch ? store::kPhraseTooMuchDue : store::kPhraseNothingGiven),
                         Amount(due)});
        } else {
            said.push_back(
                Phrase(static_cast<std::int16_t>(store::kFirstEncouragement + RandomOf(5))));
        }
    }
    // Capped so that the 16-bit counter cannot run over; the code here tests only whether it is
    // above 0.
    m_wrongTries = std::min<std::int16_t>(static_cast<std::int16_t>(m_wrongTries + 1),
                                          store::kMostWrongTries);
    return false;
}

store::TrayResult ChangeCount::ResultOfRightCount() const {
    return m_wrongTries > 0 ? store::TrayResult::DoneAfterWrongTries : store::TrayResult::Done;
}

} // namespace store

// ---- The checkout counter ----

namespace store {

void StoreCounterForTray::SayPhrase(std::int16_t id) {
    m_counter.SayPhrase(id);
}

void StoreCounterForTray::SayAmount(std::int32_t cents) {
    m_counter.SayAmount(cents);
}

bool StoreCounterForTray::IsOwnSprite(CZebAnim* anim) const {
    return m_counter.IsOwnSprite(anim) != 0;
}

CZebAnim* StoreCounterForTray::Face() const {
    return m_counter.Face();
}

// The counter speaks in integers, where nonzero means a press cut the animation short; these
// wrappers turn that into bool, and `atOnce` into 1 or 0.
bool StoreCounterForTray::PlayCounterScript(std::int16_t script) {
    return m_counter.PlayCounterScript(script) != 0;
}

bool StoreCounterForTray::PlayHandOver(CZebAnim* hand, bool atOnce) {
    return m_counter.PlayHandOver(hand, atOnce ? 1 : 0) != 0;
}

bool StoreCounterForTray::PlayHandBack(CZebAnim* hand, bool atOnce) {
    return m_counter.PlayHandBack(hand, atOnce ? 1 : 0) != 0;
}

} // namespace store

// ---- CChangeTray ----

using store::TraySide;

// The counter and the order list are borrowed. Both must outlive the tray, since its destructor
// still takes sprites out of the list.
CChangeTray::CChangeTray(bool firstTray, store::TrayCounter& counter, CHotSpotOrder& order)
    : m_count(firstTray), m_counter(counter), m_order(order) {}

// m_counter is bound to the object m_ownCounter holds, which works because m_ownCounter is
// declared before m_counter and so is initialised first. Swapping the two declarations in the
// class would bind the reference through an empty pointer.
CChangeTray::CChangeTray(bool firstTray, CStoreCounter& counter, CHotSpotOrder& order)
    : m_count(firstTray), m_ownCounter(std::make_unique<store::StoreCounterForTray>(counter)),
      m_counter(*m_ownCounter), m_order(order) {}

CChangeTray::~CChangeTray() {
    Clear();
}

CZebAnim* CChangeTray::Piece(std::size_t d, TraySide side, std::size_t i) const {
    if (d >= kMostDenominations || i >= kPlaces) {
        return nullptr;
    }
    return m_stacks[d][side == TraySide::Drawer ? 0 : 1].piece[i];
}

CChangeTray::Stack& CChangeTray::StackOf(std::size_t d, TraySide side) {
    return m_stacks[d][side == TraySide::Drawer ? 0 : 1];
}

void CChangeTray::Start(std::int16_t saleKind, std::int32_t payment, std::int32_t total,
                        bool exact) {
    // A fresh clock gives each opening its own three reminders; Restart alone would not reset
    // their number.
    m_reminders = {};
    m_phraseInterrupted = false;
    m_phraseStamp = 0;
    std::vector<store::TrayWords> said;
    m_count.Start(saleKind, payment, total, exact, said);
    Play(said);
    if (exact) {
        return;
    }
    Open();
    // Set only once the drawer stands open, so OnClick and Idle refuse to work on a half-built
    // tray.
    m_active = true;
    NoteActivity();
}

// Each step finishes its call before the next begins, so the order of the list is the order on the
// stage. The ids were widened from 16 bits when the steps were made, so narrowing them again loses
// nothing; amounts stay at 32 bits.
void CChangeTray::Play(const std::vector<store::TrayWords>& said) {
    for (const store::TrayWords& words : said) {
        switch (words.kind) {
        case store::TrayWords::Kind::Phrase:
            m_counter.SayPhrase(I16(words.value));
            break;
        case store::TrayWords::Kind::Amount:
            m_counter.SayAmount(words.value);
            break;
        case store::TrayWords::Kind::OwnPhrase:
            SayOwnPhrase(I16(words.value));
            break;
        case store::TrayWords::Kind::ShowPayment:
            ShowPayment(words.value != 0);
            break;
        }
    }
}

void CChangeTray::ShowPayment(bool asked) {
    m_counter.PlayCounterScript(asked ? store::kPaymentAskedScript
                                      : store::kPaymentForChangeScript);
    PlaySoundId(store::kPaymentSound);
    WaitForSilence();
    // The display first, so the amount's text box stands in front of it.
    if (m_registerAnim == nullptr) {
        m_registerAnim =
            AnimNew(store::kRegisterAt.x, store::kRegisterAt.y, store::kRegisterPicture);
        AnimSetClickable(m_registerAnim, 0);
    } else {
        // Close only blanks the display, so a later sale finds the anim still there and gives it
        // its picture back.
        AnimShowImage(m_registerAnim, store::kRegisterPicture);
    }
    if (!m_amountLabel) {
        m_amountLabel = std::make_unique<CTextLabel>(store::kAmountFont, &kAmountBox, kAmountFlags);
    }
    m_amountLabel->SetText(MoneyText(m_count.Payment()).c_str());
    m_amountLabel->Refresh();
    WaitTicks(0);
}

void CChangeTray::Open() {
    const bool hasBack = m_count.HasBackButton();
    m_drawerAnim = AnimNew(store::kDrawerAt.x, store::kDrawerAt.y, kNoPicture);
    AnimSetClickable(m_drawerAnim, 0);
    m_handAnim = AnimNew(store::kHandAt.x, store::kHandAt.y, kNoPicture);
    AnimSetClickable(m_handAnim, 0);
    AnimLoadScript(m_drawerAnim, store::kDrawerOpensScript);
    PlaySoundId(store::kDrawerSound);
    const bool pressed = WaitAnimUnlessClicked(m_drawerAnim, 1) != 0;
    if (hasBack) {
        m_backButton =
            AnimNew(store::kBackButtonAt.x, store::kBackButtonAt.y, kNoPicture);
    }
    if (pressed) {
        // The child wants on: the drawer stands open at once, and the press is spent.
        PeekMouseClick(1);
        StopAllSounds();
        AnimStop(m_drawerAnim);
        AnimShowImageAt(m_drawerAnim, store::kOpenDrawerPicture, store::kOpenDrawerAt.x,
                        store::kOpenDrawerAt.y);
        AnimWaitDone(m_drawerAnim);
        AnimShowImage(m_backButton, store::kBackButtonPicture);
    } else if (hasBack) {
        // The delay is a setting shared by the anims, so the old value is kept and put back once
        // the strip is gone.
        const std::int16_t oldDelay = SetAnimDelay(kSlideTicks);
        CZebAnim* slide =
            AnimNew(kSlideOpensAt.x, kSlideOpensAt.y, store::kDrawerSlidePictures[0]);
        // The button appears while the strip stands at its upper place; the strip then moves down
        // by 10 twice, from 442 to 462. CloseDrawer runs the same steps backwards.
        AnimShowImage(m_backButton, store::kBackButtonPicture);
        AnimPause(slide, kSlideTicks);
        AnimShowImageMoveBy(slide, store::kDrawerSlidePictures[1], 0, kSlideStep);
        AnimShowImageMoveBy(slide, store::kDrawerSlidePictures[2], 0, kSlideStep);
        AnimWaitDone(slide);
        AnimDispose(slide);
        SetAnimDelay(oldDelay);
    }
    if (hasBack) {
        m_order.AddSprite(m_backButton, store::kTrayScanGroup, kNoClickPoint);
        m_backShown = true;
    }
    // A press during the opening carries over, so the hand-over is done at once as well.
    m_counter.PlayHandOver(m_handAnim, pressed);
    m_doneButton = AnimNew(store::kDoneButtonAt.x, store::kDoneButtonAt.y,
                           store::kDoneButtonPicture);
    m_order.AddSprite(m_doneButton, store::kTrayScanGroup, kNoClickPoint);

    const std::optional<restable::Table> money = LoadMoney();
    if (money) {
        m_count.Open(*money);
    } else {
        m_count.Empty();
    }
    for (std::size_t d = 0; d < m_count.Denominations(); ++d) {
        Stack& drawer = StackOf(d, TraySide::Drawer);
        Stack& given = StackOf(d, TraySide::Given);
        const auto field = [&money, d](restable::FieldRef ref, std::size_t element = 0) {
            // Dereferencing `money` is valid because this runs only inside the loop, and a missing
            // table has left the count with no denominations.
            return I16(money->Get(d, ref, element));
        };
        const bool big = field(store::kBigSound) != 0;
        const bool bounce = field(store::kBounce) != 0;
        const Point16 moveA(field(store::kMoveA, 0), field(store::kMoveA, 1));
        const Point16 moveB(field(store::kMoveB, 0), field(store::kMoveB, 1));
        drawer = Stack{};
        given = Stack{};
        drawer.bigSound = given.bigSound = big;
        drawer.bounce = given.bounce = bounce;
        // In the drawer a piece lands on its first frame with moveA, on the given side on its
        // second frame with moveB first.
        drawer.moveA = moveA;
        drawer.moveB = moveB;
        given.moveA = moveB;
        given.moveB = moveA;
        const Point16 drawerStart(field(store::kDrawerPlace, 0), field(store::kDrawerPlace, 1));
        const Point16 drawerStep(field(store::kDrawerStep, 0), field(store::kDrawerStep, 1));
        const Point16 givenStart(field(store::kGivenPlace, 0), field(store::kGivenPlace, 1));
        const Point16 givenStep(field(store::kGivenStep, 0), field(store::kGivenStep, 1));
        for (std::size_t i = 0; i < kPlaces; ++i) {
            const auto k = static_cast<std::int16_t>(i);
            // Place i lies i steps from the start: from x = 300 with a step of 4, place 3 is at
            // 312.
            drawer.place[i] = Point16(I16(drawerStart.x + k * drawerStep.x),
                                      I16(drawerStart.y + k * drawerStep.y));
            given.place[i] = Point16(I16(givenStart.x + k * givenStep.x),
                                     I16(givenStart.y + k * givenStep.y));
        }
        // Taken before any move, while the drawer holds all pieces of the denomination; the
        // mirrored index below depends on that.
        const auto count = static_cast<std::size_t>(m_count.Pieces(d, TraySide::Drawer));
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t look = Random(2) == 0 ? 0 : 1;
            const restable::FieldRef frames = look == 0 ? store::kLook0Frames : store::kLook1Frames;
            drawer.image[i] = field(store::kDrawerImages, look);
            drawer.frameA[i] = field(frames, 0);
            drawer.frameB[i] = field(frames, 1);
            // The piece keeps its look on the counter, where it lands at the mirrored place.
            const std::size_t j = count - 1 - i;
            // Pictures belong to places, not to anims, so each look must be stored where its piece
            // will land. Since the top moves first, the drawer's last piece becomes the counter's
            // first: of 5 pieces, i = 4 lands at j = 0 and i = 3 at j = 1. Moving back reverses
            // this, so the look still fits.
            given.image[j] = field(store::kGivenImages, look);
            given.frameA[j] = field(frames, 1);
            given.frameB[j] = field(frames, 0);
            drawer.piece[i] = AnimNew(drawer.place[i].x, drawer.place[i].y, drawer.image[i]);
        }
    }
    ShowTopPieces(true);
    if (CZebAnim* face = m_counter.Face(); face != nullptr) {
        m_order.AddSprite(face, store::kTrayScanGroup, kNoClickPoint);
        // Remembered so that LeaveOrder removes this very sprite, whatever Face() gives by then.
        m_faceInOrder = face;
    }
}

// The tops are worked out from the current counts, so call it with false before a count or stack
// changes and with true afterwards. Otherwise a former top would stay in the list.
void CChangeTray::ShowTopPieces(bool inOrder) {
    for (std::size_t d = 0; d < m_count.Denominations(); ++d) {
        for (const TraySide side : {TraySide::Drawer, TraySide::Given}) {
            const std::int16_t pieces = m_count.Pieces(d, side);
            if (pieces <= 0) {
                continue;
            }
            CZebAnim* top = StackOf(d, side).piece[static_cast<std::size_t>(pieces - 1)];
            // Once DisposePieces has run the places are null although the counts still stand; this
            // lets LeaveOrder run again in Clear after a Close.
            if (top == nullptr) {
                continue;
            }
            if (inOrder) {
                m_order.AddSprite(top, store::kTrayScanGroup, kNoClickPoint);
            } else {
                m_order.RemoveSprite(top, store::kTrayScanGroup, kNoClickPoint);
            }
        }
    }
}

bool CChangeTray::OnClick(CZebAnim* anim, std::int16_t /*image*/, store::TrayResult& result) {
    result = store::TrayResult::NotDone;
    if (!m_active || anim == nullptr) {
        return false;
    }
    // Read before anything else, since the hints and phrases below take time and the button may be
    // let go meanwhile.
    const bool mouseHeld = IsMouseDown() != 0;
    bool taken = true;
    if (m_counter.IsOwnSprite(anim)) {
        // Asking for a hint lifts the silence after a cut phrase, so the tray's own phrase in the
        // hint is heard even right after a press.
        m_phraseInterrupted = false;
        Hint(false);
    } else if (anim == m_doneButton) {
        if (!PressButton(anim, store::kDoneButtonPicture, store::kOwnPhraseDone, mouseHeld)) {
            return true;
        }
        // A wrong count leaves the result at NotDone, and the tray stays active for another try.
        // The drawer is not closed here; the caller acts on the result.
        if (Check()) {
            result = m_count.ResultOfRightCount();
        }
    } else if (anim == m_backButton && m_backShown) {
        if (!PressButton(anim, store::kBackButtonPicture, store::kOwnPhraseBack, mouseHeld)) {
            return true;
        }
        result = store::TrayResult::Back;
    } else {
        taken = MovePiece(anim);
    }
    if (taken) {
        NoteActivity();
    }
    return taken;
}

bool CChangeTray::PressButton(CZebAnim* button, std::int16_t picture, std::int16_t phrase,
                              bool mouseHeld) {
    // The pressed picture follows the normal one: 18 and 19 for done, 23 and 24 for back. A new
    // button needs its pictures numbered in the same way.
    const auto pressed = static_cast<std::int16_t>(picture + 1);
    if (mouseHeld) {
        if (TrackButtonPress(button, pressed, picture) == 0) {
            return false;
        }
    } else {
        ShowImageWait(button, pressed);
    }
    SayOwnPhrase(phrase);
    WaitForSilence();
    ShowImageWait(button, picture);
    return true;
}

bool CChangeTray::MovePiece(CZebAnim* anim) {
    // Empty places hold null, so a null anim would match the first stack with a free place in the
    // search below.
    if (anim == nullptr) {
        return false;
    }
    for (std::size_t d = 0; d < m_count.Denominations(); ++d) {
        for (const TraySide side : {TraySide::Drawer, TraySide::Given}) {
            Stack& from = StackOf(d, side);
            if (std::find(from.piece.begin(), from.piece.end(), anim) == from.piece.end()) {
                continue;
            }
            const TraySide other = side == TraySide::Drawer ? TraySide::Given : TraySide::Drawer;
            Stack& to = StackOf(d, other);
            // Any piece of the stack may be clicked, but the top one moves. Finding the anim
            // proves the stack is not empty, so `top` cannot wrap below 0. Both indices must be
            // read before the count changes: with 5 in the drawer and 2 on the counter, piece 4
            // goes to place 2.
            const auto top = static_cast<std::size_t>(m_count.Pieces(d, side) - 1);
            const auto landing = static_cast<std::size_t>(m_count.Pieces(d, other));
            CZebAnim* moving = from.piece[top];
            ShowTopPieces(false);
            // From here until it lands, the anim is held only by `moving`, while the count already
            // has it on the other side. The tops rejoin the order list only after it is stored at
            // its new place.
            from.piece[top] = nullptr;
            m_count.MovePiece(d, side);
            PlaySoundId(from.bigSound ? store::kPieceTakenSound + 1 : store::kPieceTakenSound);
            AnimToFront(moving);
            FollowMouse(moving);
            FlyTo(moving, to.place[landing]);
            PlaySoundId(to.bigSound ? store::kPieceLandsSound + 1 : store::kPieceLandsSound);
            if (to.bounce) {
                const std::int16_t oldDelay = SetAnimDelay(kLandingTicks);
                AnimShowImageMoveBy(moving, to.frameA[landing], to.moveA.x, to.moveA.y);
                AnimShowImageMoveBy(moving, to.frameB[landing], to.moveB.x, to.moveB.y);
                SetAnimDelay(oldDelay);
            }
            // Sets the final picture at the exact place, whatever the two bounce moves added up
            // to.
            AnimShowImageAt(moving, to.image[landing], to.place[landing].x, to.place[landing].y);
            AnimWaitDone(moving);
            to.piece[landing] = moving;
            WaitForSilence();
            ShowTopPieces(true);
            return true;
        }
    }
    return false;
}

void CChangeTray::FollowMouse(CZebAnim* anim) {
    // A switch press has no mouse to follow.
    if (IsScanning() != 0) {
        return;
    }
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(AnimGetImage(anim), &width, &height);
    std::int16_t x = 0;
    std::int16_t y = 0;
    AnimGetPos(anim, &x, &y);
    std::int16_t mouseX = 0;
    std::int16_t mouseY = 0;
    GetMousePos(&mouseX, &mouseY);
    // The piece keeps the offset at which it was taken.
    const std::int32_t offsetX = x - mouseX;
    const std::int32_t offsetY = y - mouseY;
    while (GetMousePos(&mouseX, &mouseY) != 0 && IsEngineRunning() != 0) {
        AnimStop(anim);
        AnimMoveTo(anim,
                   I16(std::clamp<std::int32_t>(mouseX + offsetX, 0,
                                                std::max(0, store::kStageWidth - width))),
                   I16(std::clamp<std::int32_t>(mouseY + offsetY, 0,
                                                std::max(0, store::kStageHeight - height))));
        WaitTicks(1);
    }
}

bool CChangeTray::Check() {
    std::vector<store::TrayWords> said;
    const bool right = m_count.Check(said);
    Play(said);
    return right;
}

void CChangeTray::Hint(bool reminder) {
    std::vector<store::TrayWords> said;
    m_count.Hint(reminder, said);
    Play(said);
}

// The shared time and the tray's own copy are set together, so a difference between them in Idle
// means that someone else was active.
void CChangeTray::NoteActivity() {
    g_storeLastActivity = Now();
    m_seenActivity = g_storeLastActivity;
    m_reminders.Restart(g_storeLastActivity);
}

void CChangeTray::Idle() {
    if (!m_active) {
        return;
    }
    // Time spent listening is not silence: while a sound plays, the wait is pushed back on each
    // look.
    if (IsSoundPlaying(-1) != 0) {
        NoteActivity();
        return;
    }
    // The customer or the bear spoke since the last look: the silence starts there.
    if (g_storeLastActivity != m_seenActivity) {
        m_seenActivity = g_storeLastActivity;
        m_reminders.Restart(g_storeLastActivity);
    }
    if (m_reminders.Due(Now())) {
        Hint(true);
        // Due has already started a new silence, but the reminder took time to say; this starts
        // the silence again from its end.
        NoteActivity();
    }
}

void CChangeTray::SayOwnPhrase(std::int16_t id) {
    const std::uint32_t now = GetTicks();
    // A phrase kept silent renews the stamp below, so the quiet lasts until 30 ticks pass without
    // a request. After a cut at tick 1000, a phrase at 1020 is silent, one at 1045 too, and one at
    // 1080 plays, being later than 1045 + 30.
    if (now > m_phraseStamp + kInterruptedTicks) {
        m_phraseInterrupted = false;
    }
    if (m_phraseInterrupted) {
        m_phraseStamp = now;
        return;
    }
    m_phraseChannel = PlaySoundId(id);
    if (WaitForSilence()) {
        m_phraseInterrupted = true;
        m_phraseStamp = GetTicks();
    }
    NoteActivity();
}

void CChangeTray::Close() {
    m_active = false;
    if (m_amountLabel) {
        m_amountLabel->SetText("");
        m_amountLabel->Refresh();
    }
    // Blanked rather than disposed, because ShowPayment uses the display and its label again for
    // the next sale.
    AnimShowImage(m_registerAnim, kNoPicture);
    WaitTicks(0);
    CloseDrawer();
}

// Sprites leave the order list before they are disposed, so the list does not keep pointers to
// dead anims. The back button is left to HideBackButton, as it stays visible until the strip has
// slid up.
void CChangeTray::LeaveOrder() {
    if (m_faceInOrder != nullptr) {
        m_order.RemoveSprite(m_faceInOrder, store::kTrayScanGroup, kNoClickPoint);
        m_faceInOrder = nullptr;
    }
    if (m_doneButton != nullptr) {
        m_order.RemoveSprite(m_doneButton, store::kTrayScanGroup, kNoClickPoint);
        AnimDispose(m_doneButton);
        m_doneButton = nullptr;
    }
    ShowTopPieces(false);
    DisposePieces();
}

void CChangeTray::DisposePieces() {
    for (auto& sides : m_stacks) {
        for (Stack& stack : sides) {
            for (CZebAnim*& piece : stack.piece) {
                AnimDispose(piece);
                piece = nullptr;
            }
        }
    }
}

void CChangeTray::HideBackButton() {
    if (m_backButton == nullptr) {
        return;
    }
    AnimShowImage(m_backButton, kNoPicture);
    if (m_backShown) {
        m_order.RemoveSprite(m_backButton, store::kTrayScanGroup, kNoClickPoint);
        m_backShown = false;
    }
}

// Does no more than LeaveOrder when no drawer is open, as after an exact payment.
void CChangeTray::CloseDrawer() {
    LeaveOrder();
    if (m_drawerAnim == nullptr) {
        return;
    }
    AnimLoadScript(m_drawerAnim, store::kDrawerClosesScript);
    const bool pressed = WaitAnimUnlessClicked(m_drawerAnim, 1) != 0;
    if (pressed) {
        PeekMouseClick(1);
        AnimStop(m_drawerAnim);
        HideBackButton();
    } else if (m_backButton != nullptr) {
        const std::int16_t oldDelay = SetAnimDelay(kSlideTicks);
        CZebAnim* slide =
            AnimNew(kSlideClosesAt.x, kSlideClosesAt.y, store::kDrawerSlidePictures[2]);
        AnimShowImageMoveBy(slide, store::kDrawerSlidePictures[1], 0, -kSlideStep);
        AnimShowImageMoveBy(slide, store::kDrawerSlidePictures[0], 0, -kSlideStep);
        AnimWaitDone(slide);
        // Hidden only now, with the strip back at its upper place (462 - 2 * 10 = 442). The strip
        // then waits a little longer before it goes.
        HideBackButton();
        AnimWaitDone(m_backButton);
        AnimPause(slide, kSlideTicks);
        AnimWaitDone(slide);
        AnimDispose(slide);
        SetAnimDelay(oldDelay);
    }
    m_counter.PlayHandBack(m_handAnim, pressed);
    AnimDispose(m_drawerAnim);
    m_drawerAnim = nullptr;
    AnimDispose(m_handAnim);
    m_handAnim = nullptr;
    AnimDispose(m_backButton);
    m_backButton = nullptr;
}

// Plays and waits for nothing, which is why the destructor can use it. Pointers are set to null as
// they go, so running it after Close, or twice, does not dispose an anim again.
void CChangeTray::Clear() {
    m_active = false;
    LeaveOrder();
    AnimDispose(m_drawerAnim);
    m_drawerAnim = nullptr;
    AnimDispose(m_handAnim);
    m_handAnim = nullptr;
    m_amountLabel.reset();
    AnimDispose(m_registerAnim);
    m_registerAnim = nullptr;
    // Must come before the dispose below, since it takes the button out of the order list.
    HideBackButton();
    AnimDispose(m_backButton);
    m_backButton = nullptr;
}

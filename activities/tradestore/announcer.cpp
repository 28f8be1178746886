/*
 * Speaks a store announcer's phrases while an animated figure plays. Announce remembers the sale
 * and department, starts the figure and says its phrases one after another through SayPhrase,
 * which blocks until the sound ends or a press cuts it off. Farewell plays the closing animation
 * and then a parting phrase, and Pause hides the figure or starts it again from the remembered
 * values.
 */
#include "activities/tradestore/announcer.h"

#include "activities/tradestore/store_counter.h"
#include "engine/game_calls.h"
#include "media/image_numbers.h"

#include <array>

namespace store {
namespace {

constexpr std::int16_t kFigureX = 465;
constexpr std::int16_t kFigureY = 8;
// A phrase cut short keeps the next ones silent while they come this soon after it.
constexpr std::int32_t kSilenceTicks = 30;

constexpr std::array<DepartmentPhrases, 7> kDepartments{{
    {1, 760, 21, 4, 44},
    {5, 753, 36, 4, 47},
    {10, 728, 6, 3, 41},
    {16, 742, 31, 3, 46},
    {19, 745, 16, 4, 43},
    {24, 767, 26, 4, 45},
    {27, 771, 11, 4, 42},
}};

// A press waiting, taken out of the queue.
bool PressTaken() {
    return PeekMouseClick(1) != 0;
}

} // namespace

const DepartmentPhrases* FindDepartmentPhrases(std::int16_t department) {
    // Null means that the department has no phrases of its own; both callers test for it. A found
    // pointer refers to the constant table and never goes stale.
    for (const DepartmentPhrases& phrases : kDepartments) {
        if (phrases.department == department) {
            return &phrases;
        }
    }
    return nullptr;
}

} // namespace store

CAnnouncer::CAnnouncer() : m_anim(AnimNew(store::kFigureX, store::kFigureY, kNoImage)) {
    AnimSetClickable(m_anim, 0);
    for (std::int16_t phrase = store::kFirstClosingPhrase; phrase <= store::kLastClosingPhrase;
         ++phrase) {
        m_phraseBag.Add(phrase);
    }
}

CAnnouncer::~CAnnouncer() {
    AnimDispose(m_anim);
}

void CAnnouncer::Announce(std::int16_t saleKind, std::int16_t department) {
    // Stored ahead of the early return because Resume decides by these two values whether the
    // figure comes back.
    m_saleKind = saleKind;
    m_department = department;
    if (saleKind == 1) {
        return;
    }
    if (department != 0) {
        AnimLoadScript(m_anim, department);
    }
    if (department == 0) {
        SayPhrase(static_cast<std::int16_t>(store::kFirstPlainAnnouncement +
                                            Random(store::kPlainAnnouncements)));
        return;
    }
    // A department missing from the table skips these four phrases but still gets a closing one.
    if (const store::DepartmentPhrases* phrases = store::FindDepartmentPhrases(department)) {
        const auto second = static_cast<std::int16_t>(1 + Random(5));
        const auto third = static_cast<std::int16_t>(phrases->firstPart + Random(phrases->partCount));
        SayPhrase(phrases->intro);
        SayPhrase(store::kPhraseWelcomeTo);
        SayPhrase(second);
        SayPhrase(third);
    }
    std::int32_t closing = m_phraseBag.Draw();
    if (m_firstAnnouncement != 0) {
        // The bag holds 56, so it comes within two cycles.
        for (std::uint32_t draws = 0; closing != store::kFirstClosingPhrase &&
                                      draws < 2 * m_phraseBag.GetCount();
             ++draws) {
            closing = m_phraseBag.Draw();
        }
        m_firstAnnouncement = 0;
    }
    SayPhrase(static_cast<std::int16_t>(closing));
}

void CAnnouncer::Farewell(std::int16_t department, std::int16_t closingAnim) {
    AnimStop(m_anim);
    if (department == 0 || closingAnim == 0) {
        return;
    }
    PreloadList(closingAnim);
    AnimLoadScript(m_anim, closingAnim);
    while (AnimIsDone(m_anim) == 0 && IsEngineRunning() != 0) {
        // A press here ends the whole farewell, parting phrase included.
        if (store::PressTaken()) {
            AnimStop(m_anim);
            StopAllSounds();
            return;
        }
        WaitTicks(0);
    }
    // Lets the sound run out after the animation. Presses are not taken here; one made now stays
    // queued for the loop in SayPhrase.
    while (IsSoundPlaying(-1) != 0 && IsEngineRunning() != 0) {
        WaitTicks(0);
    }
    if (const store::DepartmentPhrases* phrases = store::FindDepartmentPhrases(department)) {
        SayPhrase(phrases->farewell);
    }
}

void CAnnouncer::Pause(std::int16_t hide) {
    if (hide != 0) {
        Hide();
    } else {
        Resume();
    }
}

void CAnnouncer::Hide() {
    AnimStop(m_anim);
    AnimShowImage(m_anim, kNoImage);
    AnimWaitDone(m_anim);
}

void CAnnouncer::Resume() {
    // Brings back the figure alone; the phrases are not said again.
    if (m_saleKind != 1 && m_department != 0) {
        AnimLoadScript(m_anim, m_department);
    }
}

void CAnnouncer::SayPhrase(std::int16_t id) {
    const auto now = static_cast<std::int32_t>(GetTicks());
    if (now - m_phraseStamp > store::kSilenceTicks) {
        m_phraseInterrupted = 0;
    }
    // Each silenced phrase renews the stamp, so one press quiets the rest of a run. Cut at tick
    // 1000, phrases at 1010 and 1035 stay silent, the second because it is 25 after the first; one
    // at 1066 comes 31 later and is heard.
    if (m_phraseInterrupted != 0) {
        m_phraseStamp = now;
        return;
    }
    m_phraseChannel = PlaySoundOnChannel(id, m_phraseChannel);
    while (IsSoundPlaying(-1) != 0 && IsEngineRunning() != 0) {
        if (store::PressTaken()) {
            StopAllSounds();
            m_phraseInterrupted = 1;
            m_phraseStamp = static_cast<std::int32_t>(GetTicks());
            break;
        }
        WaitTicks(0);
    }
    g_storeLastActivity = static_cast<std::int32_t>(GetTicks());
}

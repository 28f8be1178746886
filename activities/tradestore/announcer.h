// CAnnouncer: the bear shopkeeper at the top of the store, who introduces the department of each
// customer and says goodbye when a sale ends.
#pragma once

#include "kit/shuffle_bag.h"

#include <cstdint>

class CZebAnim;

namespace store {

// The closing phrases of an announcement (56 closes the first of a visit).
inline constexpr std::int16_t kFirstClosingPhrase = 56;
inline constexpr std::int16_t kLastClosingPhrase = 70;
// Department 0 is announced by one of 234..238.
inline constexpr std::int16_t kFirstPlainAnnouncement = 234;
inline constexpr std::int16_t kPlainAnnouncements = 5;
inline constexpr std::int16_t kPhraseWelcomeTo = 729;

// What the announcer says for a department: its introduction, the third part drawn from
// `partCount` phrases from `firstPart`, and its farewell.
struct DepartmentPhrases {
    std::int16_t department;
    std::int16_t intro;
    std::int16_t firstPart;
    std::int16_t partCount;
    std::int16_t farewell;
};
// The phrases of a department; null for one the store does not have.
const DepartmentPhrases* FindDepartmentPhrases(std::int16_t department);

} // namespace store

class CAnnouncer {
public:
    // The figure at (465, 8), hidden and not clickable.
    CAnnouncer();
    ~CAnnouncer();
    CAnnouncer(const CAnnouncer&) = delete;
    CAnnouncer& operator=(const CAnnouncer&) = delete;

    // Introduces the department of a sale (nothing for a change-making sale, kind 1).
    void Announce(std::int16_t saleKind, std::int16_t department);
    // The closing animation and the department's farewell (nothing when either is 0; a press
    // during the animation cuts both short).
    void Farewell(std::int16_t department, std::int16_t closingAnim);
    // 1 hides the figure, 0 brings it back.
    void Pause(std::int16_t hide);
    void Hide();
    void Resume();
    // Plays a phrase unless one cut short by a click less than 30 ticks ago keeps it silent; a
    // press while it plays cuts it short.
    void SayPhrase(std::int16_t id);

    CZebAnim* Anim() const { return m_anim; }
    std::int16_t Department() const { return m_department; }

private:
    std::int32_t m_phraseStamp{0};
    std::int16_t m_phraseInterrupted{0};
    std::int16_t m_phraseChannel{0};
    CZebAnim* m_anim{nullptr};
    std::int16_t m_department{0};
    std::int16_t m_saleKind{0};
    std::int16_t m_firstAnnouncement{1};
    CShuffleBag m_phraseBag;
};

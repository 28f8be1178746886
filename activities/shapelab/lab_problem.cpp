/*
 * Draws the place of the right answer, judges what the child gives and works out which choices a
 * hint marks. ChooseAnswer runs before IsRight and ChoiceHintMarks, which read the answer and the
 * column order it leaves in the problem. The net puzzle is judged by comparing placed with
 * expected pieces instead.
 */
#include "activities/shapelab/lab_problem.h"

#include "engine/game_calls.h"

#include <cstddef>
#include <cstdint>
#include <vector>

void CLabProblem::ChooseAnswer() {
    if (AsksYesNo()) {
        answer = Random(3);
    } else if (OffersChoices()) {
        // With first = 3 the columns come out as 3, 0, 1, 2, so column 0 stands at position 1 and
        // answer becomes 1.
        const std::int16_t first = Random(4);
        for (std::size_t position = 0; position < choiceColumn.size(); ++position) {
            choiceColumn[position] = static_cast<std::int16_t>((first + position) % 4);
            if (choiceColumn[position] == 0) {
                answer = static_cast<std::int16_t>(position);
            }
        }
    } else {
        answer = 0;
    }
}

bool CLabProblem::IsRight(std::int16_t childAnswer) const {
    if (AsksYesNo()) {
        // Answers 1 and 2 both show a wrong candidate, so NO is right for either.
        return answer == 0 ? childAnswer == kYesAnswer : childAnswer == kNoAnswer;
    }
    if (OffersChoices()) {
        return childAnswer - 1 == answer;
    }
    return WrongFaceCount() == 0;
}

std::int16_t CLabProblem::WrongFaceCount() const {
    std::int16_t wrong = 0;
    for (std::size_t face = 0; face < placed.size(); ++face) {
        if (placed[face] != expected[face]) {
            ++wrong;
        }
    }
    return wrong;
}

std::vector<ChoiceMark> ChoiceHintMarks(const CLabProblem& problem, const std::array<bool, 4>& shown) {
    std::vector<ChoiceMark> marks;
    if (!problem.OffersChoices()) {
        return marks;
    }
    for (std::size_t position = 0; position < shown.size(); ++position) {
        if (!shown.at(position)) {
            continue;
        }
        // A column of -1 turns into a huge unsigned number here, so the one bound check below also
        // skips negatives.
        const auto column = static_cast<std::size_t>(problem.choiceColumn.at(position));
        if (column >= problem.hintFaceA.size()) {
            continue;
        }
        marks.push_back({static_cast<std::int16_t>(position), problem.hintFaceA.at(column),
                         problem.hintFaceB.at(column)});
    }
    return marks;
}

std::int16_t ChoiceOverlayBase(std::int16_t setIndex) {
    constexpr std::int16_t kFirstLateSet = 18;
    return setIndex >= kFirstLateSet ? std::int16_t{957} : std::int16_t{950};
}

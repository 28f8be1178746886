#include "activities/shapelab/lab_problem.h"

#include "engine/game_calls.h"

#include <cstddef>
#include <cstdint>

void CLabProblem::ChooseAnswer() {
    if (AsksYesNo()) {
        answer = Random(3);
    } else if (OffersChoices()) {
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

#include "activities/tradestore/place_value_scene.h"

#include "activities/tradestore/problem_generator.h"
#include "kit/random.h"

#include <algorithm>
#include <cassert>

namespace {

bool IsMultiplication(const CTradeProblem* problem) {
    return problem != nullptr && (problem->type == 1 || problem->type == 2);
}

} // namespace

std::int16_t PickUnusedIndex(std::span<std::uint8_t> flags, std::int16_t& last) {
    assert(!flags.empty());
    const auto length = static_cast<std::int16_t>(flags.size());
    if (std::ranges::all_of(flags, [](std::uint8_t f) { return f != 0; })) {
        std::ranges::fill(flags, std::uint8_t{0});
        if (last >= 0 && last < length) {
            flags[static_cast<std::size_t>(last)] = 1;
        }
    }
    auto pick = RandomRange(0, static_cast<std::int16_t>(length - 1));
    if (flags[static_cast<std::size_t>(pick)] != 0) {
        const auto clear = [&](std::int16_t from) {
            for (std::int16_t k = from; k < length; ++k) {
                if (flags[static_cast<std::size_t>(k)] == 0) {
                    return k;
                }
            }
            return std::int16_t{-1};
        };
        std::int16_t above = clear(static_cast<std::int16_t>(pick + 1));
        pick = above >= 0 ? above : clear(0);
    }
    // A single flag that is also the last pick is taken again: there is nothing else.
    pick = std::max<std::int16_t>(pick, 0);
    flags[static_cast<std::size_t>(pick)] = 1;
    last = pick;
    return pick;
}

CPlaceValueScene::CPlaceValueScene()
    : m_lastSmall(RandomRange(0, quantity::kSmallItemCount - 1)),
      m_lastLarge(RandomRange(0, quantity::kLargeItemCount - 1)) {}

CPlaceValueScene::~CPlaceValueScene() = default;

std::int16_t CPlaceValueScene::Click(CZebAnim* /*anim*/, std::int16_t /*picture*/) {
    return 0;
}

void CPlaceValueScene::Clear() {
    if (m_problem == nullptr) {
        return;
    }
    RemovePicture();
}

void CPlaceValueScene::Idle() {}

void CPlaceValueScene::SpotClick(std::int16_t /*spot*/) {}

void CPlaceValueScene::Present() {
    if (m_picture) {
        m_picture->SetForegroundAnim(m_foreground);
        m_picture->Present();
    }
}

void CPlaceValueScene::Demonstrate() {}

void CPlaceValueScene::SetProblem(CTradeProblem* problem) {
    m_problem = problem;
    m_picture.reset();
    m_mistakes = 0;
    if (!IsMultiplication(problem)) {
        m_cheerDone = 0;
        return;
    }
    m_cheerDone = 1;
    const std::int16_t a = problem->values[0];
    const std::int16_t b = problem->values[1];
    const quantity::ItemSize size = quantity::RegroupItemSize(a, b);
    if (size == quantity::ItemSize::kNone) {
        return;
    }
    const std::int16_t item =
        size == quantity::ItemSize::kLarge
            ? static_cast<std::int16_t>(quantity::kFirstLargeItem +
                                        PickUnusedIndex(m_usedLarge, m_lastLarge))
            : static_cast<std::int16_t>(quantity::kFirstSmallItem +
                                        PickUnusedIndex(m_usedSmall, m_lastSmall));
    m_picture = std::make_unique<CRegroupGrid>(ProductArea(), item, a, b,
                                               quantity::RegroupOverlap(size), kProductRowGap);
}

void CPlaceValueScene::Regroup(std::int16_t step) {
    if (auto* grid = dynamic_cast<CRegroupGrid*>(m_picture.get())) {
        grid->Regroup(step);
    }
}

void CPlaceValueScene::ShowTensTrade() {}

void CPlaceValueScene::ShowOnesTrade() {}

void CPlaceValueScene::CheerOnce() {
    m_cheerDone = 1;
}

void CPlaceValueScene::SayStageHint() {}

void CPlaceValueScene::DismissFigures() {}

void CPlaceValueScene::RemovePicture() {
    if (m_picture) {
        m_picture->SetForegroundAnim(m_foreground);
        m_picture->Remove();
        m_picture.reset();
    }
}

void CPlaceValueScene::ResetMachine() {}

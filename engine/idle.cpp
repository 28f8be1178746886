/*
 * Keeps timed calls in the order they were added and runs the due ones against one clock reading
 * per pass, so a call added with a positive delay by a running function waits for a later pass.
 */
#include "engine/idle.h"

#include "engine/engine.h"
#include "platform/clock.h"

#include <algorithm>

void CIdleList::Add(std::unique_ptr<CIdle> idle) {
    m_calls.push_back(std::move(idle));
}

void CIdleList::Run() {
    if (m_running) {
        return;
    }
    m_running = true;
    const std::uint32_t now = platform::timeGetTime();
    auto it = m_calls.begin();
    while (it != m_calls.end()) {
        if (!platform::TimeReached(now, (*it)->m_dueMs)) {
            ++it;
            continue;
        }
        const std::unique_ptr<CIdle> due = std::move(*it);
        // Out of the list before it runs, so the function may add itself again through
        // AddTimedCall.
        m_calls.erase(it);
        if (due->m_function != nullptr) {
            due->m_function();
        }
        // The function may have changed the list, so the scan starts over.
        it = m_calls.begin();
    }
    m_running = false;
}

void CIdleList::RemoveAll() {
    m_calls.clear();
}

bool CIdleList::Contains(CIdle::Function function) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [function](const auto& call) { return call->m_function == function; });
}

void AddTimedCall(CIdle::Function function, std::uint32_t delayMs) {
    CIdleList* idles = theEngine != nullptr ? theEngine->Idles() : nullptr;
    if (idles != nullptr && !idles->Contains(function)) {
        idles->Add(std::make_unique<CIdle>(function, platform::timeGetTime() + delayMs));
    }
}

#pragma once

#include <cstdint>
#include <list>
#include <memory>

// One timed call: a function run once by CIdleList::Run when the millisecond clock has
// reached its due time.
class CIdle {
public:
    using Function = void (*)();

    CIdle(Function function, std::uint32_t dueMs) : m_function(function), m_dueMs(dueMs) {}

    Function m_function;
    // Due time on the platform's millisecond clock.
    std::uint32_t m_dueMs;
};

// The engine's list of timed calls, in the order they were added. Every pump pass runs the
// due ones; leaving a module empties it. Calls are added through AddTimedCall.
class CIdleList {
public:
    void Add(std::unique_ptr<CIdle> idle);
    // Runs every call whose due time is the clock or earlier, each once, removing it first.
    // A call made while a run is in progress (from inside a timed call) does nothing.
    void Run();
    // Deletes every timed call.
    void RemoveAll();
    bool IsEmpty() const { return m_calls.empty(); }
    // Whether a call of function waits to run.
    bool Contains(CIdle::Function function) const;

private:
    std::list<std::unique_ptr<CIdle>> m_calls;
    bool m_running{false};
};

// Adds a timed call to the running engine's list: function runs once, delayMs milliseconds from
// now or later. A function that waits already is not added twice; nothing without an engine.
void AddTimedCall(CIdle::Function function, std::uint32_t delayMs);

// The game view: the child window of the main frame that shows the stage and hands every
// event to the engine. Its creation starts a 55 ms window timer that drives the engine's idle
// pump; its initial update is the engine's start-up, its first paint the engine's begin, its
// destruction the engine's shutdown. Every engine call runs guarded: a failure is reported
// once by the engine and then ends the program through the application's run loop.
#pragma once

#include "platform/messages.h"
#include "platform/window.h"

#include <cstdint>

class CZebEngine;

// Runs an engine entry point; any failure goes to CZebEngine::ReportException, which shows
// one message and throws CZebExceptionExit on to the run loop.
template <typename Call> void GuardedEngineCall(CZebEngine& engine, Call&& call);

class CTarvixView {
public:
    // The window timer that drives the idle pump.
    static constexpr std::uint32_t kTimerId = 1;
    static constexpr std::uint32_t kTimerMs = 55;

    // Turns the engine's sound on for as long as the view lives.
    explicit CTarvixView(CZebEngine& engine);
    ~CTarvixView();
    CTarvixView(const CTarvixView&) = delete;
    CTarvixView& operator=(const CTarvixView&) = delete;

    // The view's fixed size: the engine's stage size.
    void GetViewSize(std::int32_t* width, std::int32_t* height) const;
    // Makes the view's window inside parent at client point at, and hands it to the
    // compositor as the window the stage is drawn in.
    bool Create(platform::WindowHandle parent, platform::Point at);
    // The engine's start-up.
    void OnInitialUpdate();

    platform::WindowHandle Window() const { return m_window; }

private:
    std::int64_t Handle(const platform::Message& message);
    void OnPaint();
    void OnDestroy();

    CZebEngine& m_engine;
    platform::WindowHandle m_window;
};

#include "engine/engine.h"

#include <exception>

template <typename Call> void GuardedEngineCall(CZebEngine& engine, Call&& call) {
    try {
        call();
    } catch (...) {
        engine.ReportException(std::current_exception());
    }
}

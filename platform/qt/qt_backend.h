// The desktop back end: Qt Widgets for windows, input, timers' waits and message boxes.
//
// Each of our top-level windows is a StageWindow. Qt events become our messages; our run loop
// asks Qt to wait for events when our queue has nothing. A QApplication must exist before the
// back end is made and outlive it. Works under QT_QPA_PLATFORM=offscreen.
#pragma once

#include "platform/backend.h"
#include "platform/qt/font_host.h"
#include "platform/qt/qt_printers.h"
#include "platform/qt/sdl_audio.h"
#include "platform/qt/stage_window.h"

#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <map>
#include <memory>

namespace platform::qt {

// A monotonic millisecond clock counted from when it was made.
class SteadyClock : public Clock {
public:
    std::uint32_t milliseconds() override;
    // The monotonic clock's own count, which starts with the system.
    std::uint32_t systemMilliseconds() override;
    void sleep(std::uint32_t ms) override;

private:
    std::chrono::steady_clock::time_point m_start{std::chrono::steady_clock::now()};
};

class QtBackend : public Backend,
                  private WindowHost,
                  private MessageBoxHost,
                  private FileChooserHost {
public:
    QtBackend();
    ~QtBackend() override;

    Clock& clock() override { return m_clock; }
    WindowHost& windowHost() override { return *this; }
    MessageBoxHost& messageBoxHost() override { return *this; }
    FileChooserHost& fileChooserHost() override { return *this; }
    FontHost& fontHost() override { return m_fonts; }
    AudioHost& audioHost() override { return m_audio; }
    PrinterHost& printerHost() override { return m_printers; }

    // The desktop window of a top-level window; null when there is none.
    StageWindow* stageWindow(WindowHandle window) const;

private:
    void topLevelChanged(WindowHandle window, const TopLevelState& state) override;
    void topLevelDestroyed(WindowHandle window) override;
    void raise(WindowHandle window) override;
    ScreenSize screenSize() override;
    void present(WindowHandle window, Point offset, const IndexedImage& image) override;
    void showCursor(CursorShape shape, bool visible) override;
    void moveCursor(WindowHandle window, Point client) override;
    bool mouseButtonsSwapped() override;
    void pumpEvents() override;
    void waitForEvents(std::uint32_t timeoutMs) override;
    void watchDescriptor(int fd) override;
    void unwatchDescriptor(int fd) override;

    int show(const MessageBoxRequest& request) override;
    void beep(std::uint32_t kind) override;
    FileChooserAnswer choose(const FileChooserRequest& request,
                             const FileNameCheck& check) override;

    void applyCursor(StageWindow& window);

    SteadyClock m_clock;
    QtFontHost m_fonts;
    SdlAudioHost m_audio;
    QtPrinterHost m_printers;
    std::map<std::uint32_t, std::unique_ptr<StageWindow>> m_windows;
    std::map<int, std::unique_ptr<QSocketNotifier>> m_notifiers;
    QTimer m_wakeTimer;
};

} // namespace platform::qt

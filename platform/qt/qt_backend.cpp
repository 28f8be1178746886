/*
 * Carries the platform's requests for windows, cursor, message boxes and file dialogs to Qt
 * Widgets, and lends the program Qt's event loop to wait in. Desktop windows live in m_windows
 * under the value of their handle: topLevelChanged makes them on first sight, while raise, present
 * and moveCursor look them up through stageWindow and do nothing for a handle it does not know.
 * Waiting rests on processEvents, which the wake timer and the descriptor notifiers end just by
 * producing an event.
 */
#include "platform/qt/qt_backend.h"

#include "platform/qt/file_dialog.h"
#include "platform/qt/x11_buttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <thread>

namespace platform::qt {

namespace {

// How long a look at an empty queue may give the processor away, so a busy wait does not burn
// a core.
constexpr std::chrono::microseconds kEmptyLookYield{250};

QMessageBox::Icon qtIcon(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Stop:
        return QMessageBox::Critical;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    case MessageBoxIcon::Warning:
        return QMessageBox::Warning;
    case MessageBoxIcon::Information:
        return QMessageBox::Information;
    case MessageBoxIcon::None:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// A desktop cursor from a picture cursor: opaque colours, clear where the mask is set.
QCursor PictureCursor(const CursorPicture& picture) {
    QImage image(kCursorSize, kCursorSize, QImage::Format_ARGB32);
    for (int y = 0; y < kCursorSize; ++y) {
        for (int x = 0; x < kCursorSize; ++x) {
            const std::uint32_t colour = picture.colours[static_cast<std::size_t>(y) * kCursorSize +
                                                         static_cast<std::size_t>(x)];
            // ARGB32 keeps alpha in the top byte: colour 0x00336699 becomes the opaque 0xFF336699,
            // while a masked pixel becomes 0, fully clear.
            image.setPixel(x, y, picture.IsTransparent(x, y) ? 0u : 0xFF000000u | colour);
        }
    }
    return QCursor(QPixmap::fromImage(image), picture.hotX, picture.hotY);
}

} // namespace

std::uint32_t SteadyClock::milliseconds() {
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    // The cast keeps the low 32 bits, so the count wraps to 0 after 4,294,967,296 ms, about 49.7
    // days; differences taken in unsigned arithmetic stay right across the wrap.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::uint32_t SteadyClock::systemMilliseconds() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void SteadyClock::sleep(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

QtBackend::QtBackend() {
    m_wakeTimer.setSingleShot(true);
}

// Windows are made with a reference to this back end, so they go here, while its members and
// overrides are still whole, and not during member destruction.
QtBackend::~QtBackend() {
    m_notifiers.clear();
    m_windows.clear();
}

StageWindow* QtBackend::stageWindow(WindowHandle window) const {
    const auto it = m_windows.find(window.value);
    return it == m_windows.end() ? nullptr : it->second.get();
}

void QtBackend::topLevelChanged(WindowHandle window, const TopLevelState& state) {
    auto& stage = m_windows[window.value];
    if (!stage) {
        stage = std::make_unique<StageWindow>(*this, window);
        // showCursor reaches just the windows already in the map, so a new one has to be given the
        // current cursor here.
        applyCursor(*stage);
    }
    stage->setState(state);
}

void QtBackend::topLevelDestroyed(WindowHandle window) {
    m_windows.erase(window.value);
}

void QtBackend::raise(WindowHandle window) {
    if (StageWindow* stage = stageWindow(window)) {
        stage->raise();
        stage->activateWindow();
    }
}

ScreenSize QtBackend::screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    return ScreenSize{screen->size().width(), screen->size().height()};
}

void QtBackend::present(WindowHandle window, Point offset, const IndexedImage& image) {
    // The image is a part of the windows' client pixels: the desktop window shows that part
    // again from them, with child windows over their parent.
    if (StageWindow* stage = stageWindow(window)) {
        // Rect takes edges, not a size: a 100 by 50 image at offset (10, 20) gives 10, 20, 110,
        // 70.
        stage->present(Rect{offset.x, offset.y, offset.x + image.width, offset.y + image.height});
    }
}

// Hidden wins over the shape, and a picture shape whose picture is missing falls through to the
// arrow.
void QtBackend::applyCursor(StageWindow& window) {
    const CursorState& state = cursor();
    if (!state.visible()) {
        window.setCursor(Qt::BlankCursor);
    } else if (state.shape() == CursorShape::Picture && state.picture() != nullptr) {
        window.setCursor(PictureCursor(*state.picture()));
    } else {
        window.setCursor(state.shape() == CursorShape::Wait ? Qt::WaitCursor : Qt::ArrowCursor);
    }
}

void QtBackend::moveCursor(WindowHandle window, Point client) {
    if (StageWindow* stage = stageWindow(window)) {
        stage->moveCursorTo(client);
    }
}

// The arguments go unused: applyCursor reads cursor(), which must therefore hold the new state
// before this is called.
void QtBackend::showCursor(CursorShape, bool) {
    for (auto& [value, stage] : m_windows) {
        applyCursor(*stage);
    }
}

bool QtBackend::mouseButtonsSwapped() {
    return X11ButtonsSwapped();
}

void QtBackend::pumpEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    std::this_thread::sleep_for(kEmptyLookYield);
}

// Returns once Qt has handled some events, which may be well before the timeout, so a caller with
// a deadline has to check the time itself. Zero handles what is pending and does not block.
void QtBackend::waitForEvents(std::uint32_t timeoutMs) {
    if (timeoutMs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    if (timeoutMs != kWaitForever) {
        // QTimer takes an int, so 3,000,000,000 ms is cut to 2,147,483,647 and does not turn
        // negative. The timer's event alone is enough to end the wait below.
        m_wakeTimer.start(static_cast<int>(std::min<std::uint32_t>(timeoutMs, 0x7FFFFFFF)));
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Another event may have ended the wait early; a timer left running would cut short a later
    // wait.
    m_wakeTimer.stop();
}

void QtBackend::watchDescriptor(int fd) {
    // The notifier only has to end a wait; the platform reads the mailbox after it.
    m_notifiers[fd] = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
}

void QtBackend::unwatchDescriptor(int fd) {
    m_notifiers.erase(fd);
}

FileChooserAnswer QtBackend::choose(const FileChooserRequest& request, const FileNameCheck& check) {
    return RunFileDialog(stageWindow(windows().topLevelOf(request.owner)), request, check);
}

int QtBackend::show(const MessageBoxRequest& request) {
    QMessageBox box(qtIcon(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton,
                    stageWindow(windows().topLevelOf(request.owner)));
    const auto add = [&box](QMessageBox::StandardButton button) { box.addButton(button); };
    switch (request.buttons) {
    case MessageBoxButtons::Ok:
        add(QMessageBox::Ok);
        break;
    case MessageBoxButtons::OkCancel:
        add(QMessageBox::Ok);
        add(QMessageBox::Cancel);
        break;
    case MessageBoxButtons::AbortRetryIgnore:
        add(QMessageBox::Abort);
        add(QMessageBox::Retry);
        add(QMessageBox::Ignore);
        break;
    case MessageBoxButtons::YesNo:
        add(QMessageBox::Yes);
        add(QMessageBox::No);
        break;
    }
    // exec runs a nested event loop until the box closes, so timers and repaints of other windows
    // go on meanwhile and can call back into this class.
    box.exec();
    // standardButton gives NoButton when no button was clicked, which lands in the default case.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Abort:
        return IDABORT;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Ignore:
        return IDIGNORE;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return DismissAnswer(request.buttons);
    }
}

void QtBackend::beep(std::uint32_t) {
    QApplication::beep();
}

} // namespace platform::qt

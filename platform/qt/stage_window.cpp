/*
 * Shows a top-level window's client pixels in a Qt widget and passes the widget's input on to the
 * backend. setState sizes the two images, and present turns a client area into a widget area and
 * repaints it. paintEvent goes the other way, has compose refresh the client pixels behind the
 * exposed area and draws the result. stageRect is the one source of the scaling, so painting,
 * pointer positions and cursor moves agree. Before the first setState the images are null and the
 * geometry methods answer with empty results.
 */
#include "platform/qt/stage_window.h"

#include "platform/display_window.h"
#include "platform/qt/key_map.h"
#include "platform/qt/x11_buttons.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <utility>
#include <cmath>

namespace platform::qt {

namespace {

// Other buttons give nullopt, and mouseButton then sends nothing.
std::optional<MouseButton> ourButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

// A modifier let go while another window had the keyboard (a dialog over the stage) never
// reached this one: a key event that says the modifier is up now releases it.
void ReleaseModifiersLetGoElsewhere(InputState& input, Qt::KeyboardModifiers held) {
    constexpr std::pair<std::uint32_t, Qt::KeyboardModifier> kModifiers[] = {
        {VK_SHIFT, Qt::ShiftModifier}, {VK_CONTROL, Qt::ControlModifier},
        {VK_MENU, Qt::AltModifier}};
    // Works one way: a modifier that is held but not marked as down stays as it is, so no press is
    // made up here.
    for (const auto& [key, modifier] : kModifiers) {
        if ((held & modifier) == 0 && input.isDown(key)) {
            input.setKey(key, false);
        }
    }
}

} // namespace

StageWindow::StageWindow(Backend& backend, WindowHandle handle)
    : m_backend(backend), m_handle(handle) {
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers the whole widget, stage and bars, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StageWindow::setState(const TopLevelState& state) {
    setWindowTitle(QString::fromStdString(state.title));
    // At least 1 by 1, since an empty QImage is null and the scaling divides by the image's size.
    const QSize size(std::max(state.width, 1), std::max(state.height, 1));
    if (m_image.size() != size) {
        const bool first = m_image.isNull();
        m_image = QImage(size, QImage::Format_Indexed8);
        // An indexed image needs a colour table; all 256 entries are black until compose loads the
        // system palette.
        m_image.setColorTable(QList<QRgb>(256, qRgb(0, 0, 0)));
        m_image.fill(0);
        m_shown = QImage(size, QImage::Format_RGB32);
        m_shown.fill(Qt::black);
        // The widget takes the client size only the first time. After that a new client size is
        // scaled into whatever size the widget has.
        if (first) {
            resize(size);
        }
        update();
    }
    if (state.visible && state.fullScreen) {
        // Placed over the screen as well, for desktops without a window manager to do it.
        if (const QScreen* shown = screen()) {
            setGeometry(shown->geometry());
        }
        showFullScreen();
    } else {
        setVisible(state.visible);
    }
}

void StageWindow::present(const Rect& area) {
    // Rect's right and bottom lie one past the area, while a QRect built from two points includes
    // both, hence the -1.
    const QRect shown = widgetAreaOf(
        QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1)));
    if (!shown.isEmpty()) {
        // At once: the program may be in a busy loop that takes no events (a fade).
        repaint(shown);
    }
}

// Works in two steps over the same rectangle: the windows are drawn as palette indexes into
// m_image, then those indexes are turned into colours in m_shown. Pixels of m_shown outside the
// rectangle keep the colours of an earlier palette until they are composed in turn.
void StageWindow::compose(const QRect& area) {
    const QRect cut = area.intersected(m_image.rect());
    if (cut.isEmpty()) {
        return;
    }
    ComposeTopLevel(m_handle, Rect{cut.left(), cut.top(), cut.right() + 1, cut.bottom() + 1},
                    IndexedCanvas{m_image.bits(), m_image.width(), m_image.height(),
                                  static_cast<int>(m_image.bytesPerLine())});
    std::array<std::uint32_t, 256> lookup{};
    QList<QRgb> colours(256);
    const PaletteEntries& entries = m_backend.systemPalette().Entries();
    // The same colours serve twice: lookup for the conversion below, and the colour table for
    // those who read clientImage.
    for (std::size_t i = 0; i < lookup.size(); ++i) {
        lookup[i] = qRgb(entries[i].red, entries[i].green, entries[i].blue);
        colours[static_cast<qsizetype>(i)] = lookup[i];
    }
    m_image.setColorTable(colours);
    // The source stride is in bytes, one per pixel; the target stride is in 32-bit pixels, hence
    // the division by 4.
    ConvertIndexedToRgb32(
        m_image.constScanLine(cut.top()) + cut.left(), static_cast<int>(m_image.bytesPerLine()),
        cut.width(), cut.height(), lookup,
        reinterpret_cast<std::uint32_t*>(m_shown.scanLine(cut.top())) + cut.left(),
        static_cast<int>(m_shown.bytesPerLine() / 4));
}

QRect StageWindow::stageRect() const {
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        return {};
    }
    // The smaller ratio makes the whole image fit. A 640x480 image in a 1920x1080 widget has
    // ratios 3 and 2.25, so it is drawn 1440x1080 with its left edge at (1920 - 1440) / 2 = 240.
    const double scale = std::min(static_cast<double>(width()) / m_image.width(),
                                  static_cast<double>(height()) / m_image.height());
    const int w = static_cast<int>(std::lround(m_image.width() * scale));
    const int h = static_cast<int>(std::lround(m_image.height() * scale));
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

QRect StageWindow::clientAreaOf(const QRect& widgetArea) const {
    const QRect stage = stageRect();
    const QRect cut = widgetArea.intersected(stage);
    if (cut.isEmpty()) {
        return {};
    }
    // Every client pixel that reaches into the area, whichever way the scaling rounds.
    const auto first = [](int at, int origin, int count, int span) {
        return static_cast<int>(std::floor(static_cast<double>(at - origin) * count / span));
    };
    const auto last = [](int at, int origin, int count, int span) {
        return static_cast<int>(std::ceil(static_cast<double>(at + 1 - origin) * count / span));
    };
    // One spare pixel is taken on each side, then the result is cut to the image. With 640 columns
    // drawn 1440 wide from 240, widget columns 300 to 309 give floor(26.67) - 1 = 25 to
    // ceil(31.11) = 32.
    const QRect area(
        QPoint(first(cut.left(), stage.left(), m_image.width(), stage.width()) - 1,
               first(cut.top(), stage.top(), m_image.height(), stage.height()) - 1),
        QPoint(last(cut.right(), stage.left(), m_image.width(), stage.width()),
               last(cut.bottom(), stage.top(), m_image.height(), stage.height())));
    return area.intersected(m_image.rect());
}

QRect StageWindow::widgetAreaOf(const QRect& clientArea) const {
    const QRect stage = stageRect();
    const QRect cut = clientArea.intersected(m_image.rect());
    if (stage.isEmpty() || cut.isEmpty()) {
        return {};
    }
    const double sx = static_cast<double>(stage.width()) / m_image.width();
    const double sy = static_cast<double>(stage.height()) / m_image.height();
    // Rounds outwards with a pixel to spare, so scaled edges are repainted too. With a scale of
    // 2.25 and the stage at 240, client columns 10 to 19 give left 240 + 22 - 1 = 261 and right
    // 240 + 45 + 1 = 286, which is one past the end.
    const int left = stage.left() + static_cast<int>(std::floor(cut.left() * sx)) - 1;
    const int top = stage.top() + static_cast<int>(std::floor(cut.top() * sy)) - 1;
    const int right = stage.left() + static_cast<int>(std::ceil((cut.right() + 1) * sx)) + 1;
    const int bottom = stage.top() + static_cast<int>(std::ceil((cut.bottom() + 1) * sy)) + 1;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(stage);
}

void StageWindow::paintEvent(QPaintEvent* event) {
    if (m_image.isNull()) {
        QPainter(this).fillRect(rect(), Qt::black);
        return;
    }
    // Must come before drawImage, which paints from m_shown. Qt clips the painter to the exposed
    // region, so drawing the full image below changes nothing outside it.
    compose(clientAreaOf(event->rect()));
    QPainter painter(this);
    const QRect stage = stageRect();
    const QRegion bars = QRegion(rect()) - QRegion(stage);
    for (const QRect& bar : bars) {
        painter.fillRect(bar, Qt::black);
    }
    painter.drawImage(stage, m_shown);
}

void StageWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    update();
}

void StageWindow::moveCursorTo(Point client) {
    const QRect stage = stageRect();
    if (stage.isEmpty()) {
        return;
    }
    // The half aims at the pixel's middle so that toClient gives the same pixel back. At scale
    // 2.25 from 240, client column 1 lands on 243.375, rounds to 243 and maps back to 1; without
    // the half it would be 242, which maps to 0.
    const double x = stage.left() + (client.x + 0.5) * stage.width() / m_image.width();
    const double y = stage.top() + (client.y + 0.5) * stage.height() / m_image.height();
    QCursor::setPos(mapToGlobal(QPointF(x, y)).toPoint());
}

Point StageWindow::toClient(const QPointF& widgetPoint) const {
    const QRect stage = stageRect();
    if (stage.isEmpty()) {
        return {};
    }
    const double x = (widgetPoint.x() - stage.left()) * m_image.width() / stage.width();
    const double y = (widgetPoint.y() - stage.top()) * m_image.height() / stage.height();
    // Floor rather than a cast, which would round towards zero: a point just left of the stage
    // must give -1, not column 0. Points over the bars are passed on as coordinates outside the
    // client area.
    return Point{static_cast<std::int32_t>(std::floor(x)),
                 static_cast<std::int32_t>(std::floor(y))};
}

void StageWindow::mouseMoveEvent(QMouseEvent* event) {
    m_backend.hostMouseMove(m_handle, toClient(event->position()));
}

void StageWindow::mouseButton(QMouseEvent* event, ButtonAction action) {
    if (const auto button = ourButton(event->button())) {
        m_backend.hostMouseButton(m_handle, toClient(event->position()), *button, action);
    }
}

void StageWindow::mousePressEvent(QMouseEvent* event) {
    mouseButton(event, ButtonAction::Down);
}

void StageWindow::mouseReleaseEvent(QMouseEvent* event) {
    mouseButton(event, ButtonAction::Up);
}

void StageWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    mouseButton(event, ButtonAction::DoubleClick);
}

void StageWindow::key(QKeyEvent* event, KeyAction action) {
    // Done before this key is reported, so the backend handles it with stale modifiers already up.
    ReleaseModifiersLetGoElsewhere(m_backend.input(), event->modifiers());
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    // A key without a code is dropped here, but the modifiers above have been brought up to date
    // all the same.
    if (const std::uint32_t code = VirtualKeyFromQt(event->key(), keypad)) {
        m_backend.hostKey(code, action, IsExtendedKey(event->key(), keypad));
        // Read after the key, so a press of a lock key itself reports the new state.
        if (const LockStates locks = X11LockStates(); locks.known) {
            m_backend.hostLockStates(locks.capsLock, locks.numLock);
        }
    }
}

void StageWindow::keyPressEvent(QKeyEvent* event) {
    key(event, KeyAction::Down);
}

void StageWindow::keyReleaseEvent(QKeyEvent* event) {
    // Qt sends a release and a press for each repeat of a held key. Dropping those releases leaves
    // repeated Down actions and a single Up at the end.
    if (!event->isAutoRepeat()) {
        key(event, KeyAction::Up);
    }
}

void StageWindow::closeEvent(QCloseEvent* event) {
    // Our window decides (WM_CLOSE); the desktop window goes when our window is destroyed.
    event->ignore();
    m_backend.hostCloseRequest(m_handle);
}

void StageWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // The backend hears of losing the activation as well as gaining it.
        m_backend.hostActivation(m_handle, isActiveWindow());
        // Coming back from a dialog or another program: show the stage as it is now.
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace platform::qt

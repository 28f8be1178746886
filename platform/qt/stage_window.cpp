#include "platform/qt/stage_window.h"

#include "platform/qt/key_map.h"
#include "platform/qt/x11_buttons.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::qt {

namespace {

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

} // namespace

StageWindow::StageWindow(Backend& backend, WindowHandle handle)
    : m_backend(backend), m_handle(handle) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StageWindow::setState(const TopLevelState& state) {
    setWindowTitle(QString::fromStdString(state.title));
    const QSize size(std::max(state.width, 1), std::max(state.height, 1));
    if (m_image.size() != size) {
        QImage resized(size, QImage::Format_Indexed8);
        resized.setColorTable(m_image.isNull() ? QList<QRgb>(256, qRgb(0, 0, 0))
                                               : m_image.colorTable());
        resized.fill(0);
        if (!m_image.isNull()) {
            const int rows = std::min(size.height(), m_image.height());
            const int columns = std::min(size.width(), m_image.width());
            for (int y = 0; y < rows; ++y) {
                std::memcpy(resized.scanLine(y), m_image.constScanLine(y),
                            static_cast<std::size_t>(columns));
            }
        }
        const bool first = m_image.isNull();
        m_image = std::move(resized);
        if (first) {
            resize(size);
        }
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

void StageWindow::present(Point offset, const IndexedImage& image) {
    bool coloursChanged = false;
    if (image.palette != nullptr) {
        QList<QRgb> colours(256);
        for (int i = 0; i < 256; ++i) {
            const Rgb& c = (*image.palette)[static_cast<std::size_t>(i)];
            colours[i] = qRgb(c.red, c.green, c.blue);
            m_lookup[static_cast<std::size_t>(i)] = colours[i];
        }
        coloursChanged = colours != m_image.colorTable();
        m_image.setColorTable(colours);
    }
    QRect changed;
    if (image.pixels != nullptr && image.pitch >= image.width) {
        // Cut to the client area.
        const int left = std::max(0, offset.x);
        const int top = std::max(0, offset.y);
        const int right = std::min(m_image.width(), offset.x + image.width);
        const int bottom = std::min(m_image.height(), offset.y + image.height);
        for (int y = top; y < bottom; ++y) {
            const std::uint8_t* row =
                image.pixels +
                static_cast<std::size_t>(y - offset.y) * static_cast<std::size_t>(image.pitch) +
                (left - offset.x);
            if (right > left) {
                std::memcpy(m_image.scanLine(y) + left, row,
                            static_cast<std::size_t>(right - left));
            }
        }
        changed = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    updateShown(coloursChanged ? m_image.rect() : changed);
    repaint();
}

void StageWindow::updateShown(const QRect& area) {
    if (m_shown.size() != m_image.size()) {
        m_shown = QImage(m_image.size(), QImage::Format_RGB32);
        m_lookup = {};
        const QList<QRgb> colours = m_image.colorTable();
        for (int i = 0; i < std::min<int>(256, colours.size()); ++i) {
            m_lookup[static_cast<std::size_t>(i)] = colours[i];
        }
        return updateShown(m_image.rect());
    }
    const QRect cut = area.intersected(m_image.rect());
    if (cut.isEmpty()) {
        return;
    }
    ConvertIndexedToRgb32(
        m_image.constScanLine(cut.top()) + cut.left(), static_cast<int>(m_image.bytesPerLine()),
        cut.width(), cut.height(), m_lookup,
        reinterpret_cast<std::uint32_t*>(m_shown.scanLine(cut.top())) + cut.left(),
        static_cast<int>(m_shown.bytesPerLine() / 4));
}

QRect StageWindow::stageRect() const {
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        return {};
    }
    const double scale = std::min(static_cast<double>(width()) / m_image.width(),
                                  static_cast<double>(height()) / m_image.height());
    const int w = static_cast<int>(std::lround(m_image.width() * scale));
    const int h = static_cast<int>(std::lround(m_image.height() * scale));
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void StageWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_image.isNull()) {
        if (m_shown.size() != m_image.size()) {
            updateShown(m_image.rect());
        }
        painter.drawImage(stageRect(), m_shown);
    }
}

void StageWindow::moveCursorTo(Point client) {
    const QRect stage = stageRect();
    if (stage.isEmpty()) {
        return;
    }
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
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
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
        m_backend.hostActivation(m_handle, isActiveWindow());
    }
    QWidget::changeEvent(event);
}

} // namespace platform::qt

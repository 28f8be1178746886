// The desktop window behind one of our top-level windows: it shows the window's 8-bit client
// pixels, with its child windows' over them, through the system palette, scaled to the widget
// keeping proportions (black bars fill the rest), and turns Qt input and window events into our
// messages. Every paint, whatever asked for it (a present, an expose, showing, a resize, coming
// back from a dialog), takes what it shows from the windows' pixels and the palette as they are
// then, so the screen never keeps a stale picture.
#pragma once

#include "platform/backend.h"
#include "platform/display.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>

namespace platform::qt {

class StageWindow : public QWidget {
public:
    StageWindow(Backend& backend, WindowHandle handle);

    // Sets the client size in our pixels and the title.
    void setState(const TopLevelState& state);
    // Shows the client area's pixels over `area` (client coordinates) as they are now, at once.
    void present(const Rect& area);

    // The client area as last shown (indexed, with the system palette's colours then).
    const QImage& clientImage() const { return m_image; }
    // Where the client area is drawn inside the widget.
    QRect stageRect() const;
    // Puts the desktop's pointer over the middle of that client pixel.
    void moveCursorTo(Point client);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Point toClient(const QPointF& widgetPoint) const;
    void mouseButton(QMouseEvent* event, ButtonAction action);
    void key(QKeyEvent* event, KeyAction action);

    // The client area (our pixels) that covers `widgetArea` of the widget.
    QRect clientAreaOf(const QRect& widgetArea) const;
    // The widget's area that shows `clientArea`.
    QRect widgetAreaOf(const QRect& clientArea) const;
    // Takes `area` of the client area anew from the windows' pixels and the system palette.
    void compose(const QRect& area);

    Backend& m_backend;
    WindowHandle m_handle;
    QImage m_image;
    // The client area as 32-bit colours through the system palette, which is what is painted.
    QImage m_shown;
};

} // namespace platform::qt

// The desktop window behind one of our top-level windows: it shows the window's 8-bit client
// pixels through their palette, scaled to the widget keeping proportions (black bars fill the
// rest), and turns Qt input and window events into our messages.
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

    // Sets the client size in our pixels (the image keeps what fits) and the title.
    void setState(const TopLevelState& state);
    // Copies the image into the client pixels at `offset` and shows the result at once.
    void present(Point offset, const IndexedImage& image);

    // The client pixels as kept (indexed, with the colour table last presented).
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

private:
    Point toClient(const QPointF& widgetPoint) const;
    void mouseButton(QMouseEvent* event, ButtonAction action);
    void key(QKeyEvent* event, KeyAction action);

    // Brings the shown image up to date with the client pixels over area (the whole image
    // when its size changed).
    void updateShown(const QRect& area);

    Backend& m_backend;
    WindowHandle m_handle;
    QImage m_image;
    // The client pixels as 32-bit colours through the colour table, which is what is painted.
    QImage m_shown;
    std::array<std::uint32_t, 256> m_lookup{};
};

} // namespace platform::qt

/*
 * Shows two sliders drawn from pictures and a text field that drops unwanted characters. Each
 * slider widget passes mouse and key input to its model, which holds the position and drag state,
 * then requests a repaint that reads the geometry back from the model. CTickSlider also turns the
 * notices its model returns into signals, while CBitmapSlider emits none here. Both sliders need
 * Create to give the model its range and width.
 */
#include "shell/adult_controls.h"

#include "engine/game_calls.h"
#include "shell/shell_pictures.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QValidator>

namespace {

constexpr int kThumbHeight = 24;
// Cells of the ladder thumb strip.
constexpr int kFocusedCell = 0;
// These are pixel offsets into the strip, 15 apart, and go to drawPixmap as the source x.
constexpr int kPressedCell = 15;
constexpr int kUnfocusedCell = 30;
// Frames of the tick thumb.
constexpr int kNormalFrame = 0;
// Also source x offsets in pixels, here 9 apart.
constexpr int kPressedFrame = 9;
constexpr int kFocusedFrame = 18;

// The slider keys of a key press; both sliders name them alike.
template <typename Key> Key SliderKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    default:
        // Both key handlers test for this value before they call the model.
        return Key::Other;
    }
}

// Repairs the text instead of rejecting it: pasting "a*b" leaves "ab", where a plain refusal would
// lose the whole paste. The result is therefore always Acceptable.
class NameValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& pos) const override {
        const qsizetype before = text.size();
        text.removeIf([](QChar c) { return !CNameEdit::Accepts(c); });
        // Moves the cursor back by the number of characters removed: in "a*b" with the cursor at 3
        // it ends at 2. The clamp below keeps it inside the text when more were removed than stood
        // before it.
        pos -= static_cast<int>(before - text.size());
        pos = std::max(0, std::min(pos, static_cast<int>(text.size())));
        return Acceptable;
    }
};

} // namespace

// Gives a null pixmap when there is no path or the load fails; painting with one draws nothing.
QPixmap LoadShellPicture(int id) {
    QPixmap picture;
    if (const auto path = ShellPicturePath(id)) {
        picture.load(QString::fromStdString(path->string()));
    }
    return picture;
}

// ---- CBitmapSlider ----

CBitmapSlider::CBitmapSlider(int trackPicture, int width, int height, QWidget* parent)
    : QWidget(parent), m_track(LoadShellPicture(trackPicture)), m_thumbs(LoadShellPicture(139)),
      m_width(width), m_height(height) {
    // The widget is as high as the thumb; the height argument only sets how much of the track
    // picture is painted.
    setFixedSize(width, kThumbHeight);
    setFocusPolicy(Qt::StrongFocus);
}

void CBitmapSlider::Create(int steps, int initialPosition) {
    m_model.Create(m_width, steps, initialPosition);
    update();
}

int CBitmapSlider::SetPos(int position, bool redraw) {
    const int previous = m_model.SetPos(position);
    // Without redraw the new position shows at the next repaint.
    if (redraw) {
        update();
    }
    return previous;
}

void CBitmapSlider::GetRange(int* minimum, int* maximum) const {
    *minimum = m_model.Minimum();
    *maximum = m_model.Maximum();
}

void CBitmapSlider::paintEvent(QPaintEvent*) {
    // Must run before ThumbX is read. It is skipped during a drag, so the thumb is then painted
    // where the drag left it.
    if (!m_model.Dragging()) {
        m_model.Layout();
    }
    QPainter painter(this);
    const int x = m_model.ThumbX();
    painter.drawPixmap(0, 0, m_track, 0, 0, m_width, m_height + 6);
    // Being dragged takes precedence over having the focus.
    const int cell =
        m_model.Dragging() ? kPressedCell : (hasFocus() ? kFocusedCell : kUnfocusedCell);
    painter.drawPixmap(x, 0, m_thumbs, cell, 0, CBitmapSliderModel::kThumbWidth, kThumbHeight);
    // The track shows through the thumb's middle.
    painter.drawPixmap(x + 3, 3, m_track, x + 3, 3, 9, 18);
}

void CBitmapSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const auto press = m_model.MouseDown(at.x(), at.y());
    // Focus is left alone only when the model reports Nothing and x is on the thumb, both ends
    // included: 40 to 55 for a thumb at 40. ThumbX is read after MouseDown, so a thumb moved by
    // the press counts at its new place.
    if (press != CBitmapSliderModel::Press::Nothing ||
        !(at.x() >= m_model.ThumbX() && at.x() <= m_model.ThumbX() + 15)) {
        setFocus(Qt::MouseFocusReason);
    }
    update();
}

// Qt sends this in place of the second press of a quick pair, so without forwarding that click
// would be lost.
void CBitmapSlider::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void CBitmapSlider::mouseMoveEvent(QMouseEvent* event) {
    if (m_model.Dragging()) {
        m_model.Drag(event->position().toPoint().x());
        update();
    }
}

void CBitmapSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_model.Dragging()) {
        m_model.Release();
        update();
    }
}

void CBitmapSlider::keyPressEvent(QKeyEvent* event) {
    const auto key = SliderKey<CBitmapSliderModel::Key>(event->key());
    if (key == CBitmapSliderModel::Key::Other) {
        // The base class ignores the event, which lets the parent widget handle the key.
        QWidget::keyPressEvent(event);
        return;
    }
    // A true answer from the model moves the focus on to the next widget.
    if (m_model.KeyDown(key)) {
        focusNextChild();
    }
    update();
}

void CBitmapSlider::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The thumb's picture depends on the focus, so both focus handlers repaint.
    update();
}

void CBitmapSlider::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// ---- CTickSlider ----

CTickSlider::CTickSlider(QWidget* parent) : QWidget(parent), m_thumbs(LoadShellPicture(167)) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(120, 30);
}

void CTickSlider::Create(int minimum, int maximum, int initialPosition, int labelStep,
                         bool notify) {
    // The model gets the widget's size and font height as they are now, so the size should be
    // settled before this call. The current label setting is passed back in, so Create keeps it.
    m_model.Create(width(), height(), minimum, maximum, initialPosition, labelStep, notify,
                   m_model.Labels(), fontMetrics().height());
    update();
}

int CTickSlider::SetPos(int position, bool redraw) {
    const int previous = m_model.SetPos(position);
    // A previous position of -1 from the model means no repaint; the caller receives it too.
    if (previous != -1 && redraw) {
        update();
    }
    return previous;
}

void CTickSlider::SetLabels(bool labels) {
    m_model.SetLabels(labels);
    update();
}

void CTickSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    const bool enabled = isEnabled();
    const QColor face = colours.color(QPalette::Button);
    const QColor shadow = colours.color(QPalette::Dark);
    const QColor highlight = colours.color(QPalette::Light);
    // A disabled slider shifts to paler colours: shadow replaces black and highlight replaces
    // shadow.
    const QColor dark = enabled ? QColor(Qt::black) : shadow;
    const QColor light = enabled ? shadow : highlight;
    const int w = width();
    const int h = height();
    const int X = m_model.Margin();
    const int Y = m_model.ThumbTop();
    const int S = m_model.TrackLength();
    // Lines leave out their end point, so each runs to one pixel short.
    auto line = [&painter](const QColor& colour, QPoint from, QPoint to) {
        painter.setPen(colour);
        // One pixel along the line's direction. From (4, 9) to (4, 3) it is (0, -1), so the last
        // pixel drawn is (4, 4). Qt would otherwise draw the end point too.
        const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                          (to.y() > from.y()) - (to.y() < from.y()));
        painter.drawLine(from, to - step);
    };
    painter.fillRect(rect(), face);
    painter.setPen(shadow);
    // A one-pixel outline reaches one pixel beyond the given size, hence the - 1.
    painter.drawRect(0, 0, w - 1, h - 1);
    // The track groove: dark lines at the left and top, lighter ones at the bottom and right, make
    // it look sunken. The extra inner lines are drawn only when enabled.
    line(dark, {X + 4, Y + 9}, {X + 4, Y + 3});
    line(dark, {X + 4, Y + 3}, {X + S + 5, Y + 3});
    line(dark, {X + 5, Y + 8}, {X + 5, Y + 4});
    line(dark, {X + 5, Y + 4}, {X + S + 4, Y + 4});
    if (enabled) {
        line(shadow, {X + 6, Y + 7}, {X + 6, Y + 5});
        line(shadow, {X + 6, Y + 5}, {X + S + 3, Y + 5});
    }
    line(light, {X + 4, Y + 10}, {X + S + 4, Y + 10});
    line(light, {X + S + 4, Y + 10}, {X + S + 4, Y + 3});
    if (enabled) {
        line(highlight, {X + 5, Y + 9}, {X + S + 3, Y + 9});
        line(highlight, {X + S + 3, Y + 9}, {X + S + 3, Y + 4});
    }
    for (const auto& tick : m_model.Ticks()) {
        // Each tick is a dark line with a light one directly to its right.
        line(dark, {tick.x, Y + 15}, {tick.x, Y + 21});
        line(light, {tick.x + 1, Y + 15}, {tick.x + 1, Y + 21});
        if (m_model.Labels()) {
            painter.setPen(colours.color(enabled ? QPalette::Active : QPalette::Disabled,
                                         QPalette::ButtonText));
            const QString label = QString::number(tick.label);
            const int textWidth = fontMetrics().horizontalAdvance(label);
            // Centres the label under its tick: a text 14 pixels wide at x 100 starts at 93.
            painter.drawText(
                QRect(tick.x - textWidth / 2, Y + 22, textWidth + 1, fontMetrics().height()),
                Qt::AlignLeft | Qt::AlignTop, label);
        }
    }
    // The thumb is painted after the track so that it lies on top.
    const int frame = m_pressed ? kPressedFrame : (hasFocus() ? kFocusedFrame : kNormalFrame);
    painter.drawPixmap(X + m_model.ThumbOffset(), Y, m_thumbs, frame, 0,
                       CTickSliderModel::kThumbWidth, CTickSliderModel::kThumbHeight);
}

void CTickSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    Tell(m_model.MouseDown(at.x(), at.y()));
    // Taken from the model after the press, so a press that captures nothing does not show the
    // thumb as pressed.
    m_pressed = m_model.Captured();
    update();
}

void CTickSlider::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void CTickSlider::mouseMoveEvent(QMouseEvent* event) {
    if (m_model.Captured()) {
        // Dragging emits no signal here; listeners are told from the notice that Release returns.
        m_model.Drag(event->position().toPoint().x());
        update();
    }
}

void CTickSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Cleared before Tell, so slots connected directly run when the press is already over.
    m_pressed = false;
    const auto notice = m_model.Release();
    update();
    Tell(notice);
}

void CTickSlider::keyPressEvent(QKeyEvent* event) {
    const auto key = SliderKey<CTickSliderModel::Key>(event->key());
    if (key == CTickSliderModel::Key::Other) {
        // The base class is not called, so the event stays accepted and does not go on to the
        // parent.
        return;
    }
    const auto notice = m_model.KeyDown(key);
    update();
    Tell(notice);
}

void CTickSlider::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void CTickSlider::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// The position is announced before the up or down key, so a listener to both knows the new
// position first.
void CTickSlider::Tell(CTickSliderModel::Notice notice) {
    if (notice.positionChanged) {
        emit positionChanged(m_model.GetPos());
    }
    if (notice.upDown) {
        emit upDownPressed();
    }
}

// ---- CNameEdit ----

CNameEdit::CNameEdit(QWidget* parent) : QLineEdit(parent) {
    // setValidator takes no ownership; the parent given here deletes the validator with the field.
    setValidator(new NameValidator(this));
}

bool CNameEdit::Accepts(QChar c) {
    static const QString kMarks = QStringLiteral("_-+., !()#&=<>?'");
    // Letters and digits of any script pass, as does the space among the marks. Characters are
    // tested one UTF-16 unit at a time, so those stored as surrogate pairs are dropped.
    return c.isLetterOrNumber() || kMarks.contains(c);
}

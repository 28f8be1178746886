// The adult options' own controls: the two self-drawn sliders, the name edit, and the pictures
// they are drawn from (bitmaps shipped as PNG files in the "pictures" folder beside the module
// files; a missing one gives an empty picture and nothing is reported).
#pragma once

#include "shell/slider_models.h"

#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

// The picture of bitmap id from the resource folder; null when it is missing.
QPixmap LoadShellPicture(int id);

// A ladder slider drawn from a track picture and the thumb strip (bitmap 139: focused, pressed
// and unfocused 15 x 24 cells). The page reads the position when it needs it.
class CBitmapSlider : public QWidget {
    Q_OBJECT
public:
    // height is the track's height less 6, as the track pictures are described.
    CBitmapSlider(int trackPicture, int width, int height, QWidget* parent = nullptr);

    // Range 1 to steps + 2 and the initial position (0 or past the range: 1).
    void Create(int steps, int initialPosition);
    int SetPos(int position, bool redraw);
    int GetPos() const { return m_model.GetPos(); }
    void GetRange(int* minimum, int* maximum) const;
    const CBitmapSliderModel& Model() const { return m_model; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CBitmapSliderModel m_model;
    QPixmap m_track;
    QPixmap m_thumbs;
    int m_width;
    int m_height;
};

// A slider with a groove, ticks (optionally labelled) and a 9 x 16 thumb (bitmap 167: normal,
// pressed and focused frames), telling its parent of every change.
class CTickSlider : public QWidget {
    Q_OBJECT
public:
    explicit CTickSlider(QWidget* parent = nullptr);

    void Create(int minimum, int maximum, int initialPosition, int labelStep, bool notify);
    // -1 outside the range (nothing changes), else the previous position.
    int SetPos(int position, bool redraw);
    int GetPos() const { return m_model.GetPos(); }
    void SetLabels(bool labels);
    const CTickSliderModel& Model() const { return m_model; }

signals:
    void positionChanged(int position); // WM_SLIDER_POSCHANGED
    void upDownPressed();               // WM_SLIDER_UPDOWN

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Tell(CTickSliderModel::Notice notice);

    CTickSliderModel m_model;
    QPixmap m_thumbs;
    bool m_pressed{false};
};

// An edit for a user name: letters, digits, blanks and _-+.,!()#&=<>?' pass; everything else
// ("[", "]", other punctuation, control characters) is dropped as it is typed or pasted.
class CNameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNameEdit(QWidget* parent = nullptr);
    static bool Accepts(QChar c);
};

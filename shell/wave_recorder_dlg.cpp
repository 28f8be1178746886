/*
 * Draws the recorder's buttons and bar in code and runs recording and playback from the dialog's
 * click handlers. OnRecord and OnPlay hand the recorder a callback that ends in StopPressed, which
 * processes waiting events; that lets a click on Stop reach OnStop and set m_stopPressed while the
 * handler is still running. The same event processing lets repaints through. SetBusy brackets each
 * run, so Record and Play are disabled while it lasts and a click cannot start a second run inside
 * the first.
 */
#include "shell/wave_recorder_dlg.h"

#include <QCoreApplication>
#include <algorithm>
#include <QHBoxLayout>
#include <QPainter>
#include <QPolygon>
#include <QVBoxLayout>

namespace {

constexpr int kPictureSide = 32;

enum class Sign { Record, Stop, Play };

// The button's picture in one state: a sign on a face, sunk when down, grey when disabled.
QPixmap SignPicture(Sign sign, int state) {
    QPixmap picture(kPictureSide, kPictureSide);
    picture.fill(QColor(192, 192, 192));
    QPainter painter(&picture);
    const bool down = state == 1;
    const bool disabled = state == 2;
    // Light top and left edges with dark bottom and right ones look raised; swapping the two
    // colours looks sunk.
    painter.setPen(down ? QColor(128, 128, 128) : Qt::white);
    painter.drawLine(0, 0, kPictureSide - 1, 0);
    painter.drawLine(0, 0, 0, kPictureSide - 1);
    painter.setPen(down ? Qt::white : QColor(128, 128, 128));
    painter.drawLine(kPictureSide - 1, 1, kPictureSide - 1, kPictureSide - 1);
    painter.drawLine(1, kPictureSide - 1, kPictureSide - 1, kPictureSide - 1);
    // The sign moves one pixel right and down with the pressed face.
    const int shift = down ? 1 : 0;
    const QColor ink = disabled ? QColor(128, 128, 128)
                       : sign == Sign::Record ? QColor(200, 0, 0)
                                              : QColor(0, 0, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    switch (sign) {
    case Sign::Record:
        painter.drawEllipse(QRect(9 + shift, 9 + shift, 14, 14));
        break;
    case Sign::Stop:
        painter.drawRect(QRect(10 + shift, 10 + shift, 12, 12));
        break;
    case Sign::Play:
        painter.drawPolygon(QPolygon({QPoint(11 + shift, 8 + shift), QPoint(11 + shift, 24 + shift),
                                      QPoint(23 + shift, 16 + shift)}));
        break;
    }
    return picture;
}

std::array<QPixmap, 3> SignPictures(Sign sign) {
    // The order is the index paintEvent uses: 0 up, 1 down, 2 disabled.
    return {SignPicture(sign, 0), SignPicture(sign, 1), SignPicture(sign, 2)};
}

} // namespace

CPictureButton::CPictureButton(std::array<QPixmap, 3> pictures, QWidget* parent)
    : QAbstractButton(parent), m_pictures(std::move(pictures)) {}

QSize CPictureButton::sizeHint() const {
    return m_pictures[0].size();
}

void CPictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Disabled is tested first, so it wins over down.
    painter.drawPixmap(0, 0, m_pictures[!isEnabled() ? 2 : isDown() ? 1 : 0]);
}

CRecorderProgress::CRecorderProgress(QWidget* parent) : QWidget(parent) {}

void CRecorderProgress::SetPercent(int percent) {
    const int clamped = std::clamp(percent, 0, 100);
    // Calls that stay within the same percent cause no repaint.
    if (clamped != m_percent) {
        m_percent = clamped;
        update();
    }
}

QSize CRecorderProgress::sizeHint() const {
    return {3 * kPictureSide + 16, 12};
}

void CRecorderProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(Qt::white);
    painter.drawLine(right, 1, right, bottom);
    painter.drawLine(1, bottom, right, bottom);
    // Two pixels of width belong to the frame. Multiplying before dividing keeps the fraction: at
    // width 112 and 50 percent, 110 * 50 / 100 fills 55 pixels.
    const int filled = (width() - 2) * m_percent / 100;
    painter.fillRect(1, 1, filled, height() - 2, QColor(0, 0, 128));
}

CWaveRecorderDlg::CWaveRecorderDlg(std::string caption, std::filesystem::path folder,
                                   QWidget* parent)
    : QDialog(parent), m_recorder(caption, std::move(folder)),
      m_record(new CPictureButton(SignPictures(Sign::Record), this)),
      m_stop(new CPictureButton(SignPictures(Sign::Stop), this)),
      m_play(new CPictureButton(SignPictures(Sign::Play), this)),
      m_progress(new CRecorderProgress(this)), m_status(new QLabel(this)) {
    // The caption was passed to m_recorder without a move because it is still read here.
    setWindowTitle(QString::fromStdString(caption));
    auto* buttons = new QHBoxLayout;
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_record),
                                    static_cast<QAbstractButton*>(m_stop),
                                    static_cast<QAbstractButton*>(m_play)}) {
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    connect(m_record, &QAbstractButton::clicked, this, &CWaveRecorderDlg::OnRecord);
    connect(m_stop, &QAbstractButton::clicked, this, &CWaveRecorderDlg::OnStop);
    connect(m_play, &QAbstractButton::clicked, this, &CWaveRecorderDlg::OnPlay);
    SetBusy(false);
}

QAbstractButton* CWaveRecorderDlg::Button(int id) const {
    switch (id) {
    case kRecordButton:
        return m_record;
    case kStopButton:
        return m_stop;
    case kPlayButton:
        return m_play;
    default:
        return nullptr;
    }
}

void CWaveRecorderDlg::SetBusy(bool busy) {
    m_record->setEnabled(!busy);
    m_stop->setEnabled(busy);
    // Play also needs a recording, so it stays disabled while the recorder's file name is empty.
    m_play->setEnabled(!busy && !m_recorder.File().empty());
}

bool CWaveRecorderDlg::StopPressed() {
    QCoreApplication::processEvents();
    return m_stopPressed;
}

void CWaveRecorderDlg::OnRecord() {
    // A Stop left over from the previous run would otherwise end this one at its first check.
    m_stopPressed = false;
    SetBusy(true);
    m_progress->SetPercent(0);
    m_status->setText("Recording...");
    m_recorder.Record(kMaxRecordMs, [this](std::uint32_t ms) {
        // At 2500 ms this gives 2500 * 100 / 10000 = 25. The bar is set before StopPressed so that
        // its repaint can go out with the events processed there.
        m_progress->SetPercent(static_cast<int>(ms * 100 / kMaxRecordMs));
        return StopPressed();
    });
    m_status->clear();
    // Reads the recorder's file name again, which enables Play once there is a recording.
    SetBusy(false);
}

void CWaveRecorderDlg::OnPlay() {
    m_stopPressed = false;
    SetBusy(true);
    // The callback leaves the bar alone, so it keeps showing where the last recording ended.
    m_recorder.Play([this] { return StopPressed(); });
    SetBusy(false);
}

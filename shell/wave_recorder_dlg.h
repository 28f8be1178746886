// The wave recorder's dialog: Record, Stop and Play picture buttons, each drawn in its up,
// down and disabled state, and a progress bar, over the recorder (media/wave_recorder.h).
// Nothing in the game opens it.
#pragma once

#include "media/wave_recorder.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <array>
#include <filesystem>
#include <string>

// A button drawn from three pictures: up, down (pressed) and disabled.
class CPictureButton : public QAbstractButton {
    Q_OBJECT
public:
    CPictureButton(std::array<QPixmap, 3> pictures, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QPixmap, 3> m_pictures;
};

// The bar that fills from the left as a recording runs, framed by a light and a dark line.
class CRecorderProgress : public QWidget {
    Q_OBJECT
public:
    explicit CRecorderProgress(QWidget* parent);
    // 0..100.
    void SetPercent(int percent);
    int Percent() const { return m_percent; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_percent{0};
};

class CWaveRecorderDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids of the buttons.
    static constexpr int kRecordButton = 53252;
    static constexpr int kStopButton = 53253;
    static constexpr int kPlayButton = 53254;
    // The longest recording.
    static constexpr std::uint32_t kMaxRecordMs = 10000;

    // caption: the title of the recorder's boxes; folder: where its temporary file is made.
    CWaveRecorderDlg(std::string caption, std::filesystem::path folder, QWidget* parent = nullptr);

    QAbstractButton* Button(int id) const;
    QString Status() const { return m_status->text(); }
    int Progress() const { return m_progress->Percent(); }
    const CWaveRecorder& Recorder() const { return m_recorder; }

private:
    // Record: runs until Stop is pressed or the longest recording is reached, advancing the bar.
    void OnRecord();
    void OnStop() { m_stopPressed = true; }
    // Play: plays the recording until its end or until Stop is pressed.
    void OnPlay();
    // Sets which buttons can be pressed while recording or playing, or in between.
    void SetBusy(bool busy);
    // Takes in the events waiting; whether Stop has been pressed.
    bool StopPressed();

    CWaveRecorder m_recorder;
    CPictureButton* m_record;
    CPictureButton* m_stop;
    CPictureButton* m_play;
    CRecorderProgress* m_progress;
    QLabel* m_status;
    bool m_stopPressed{false};
};

// The wave recorder's dialog on the offscreen Qt platform over the headless back end's sound:
// Record runs until Stop, Play plays it back, and the buttons follow what the recorder does.
#include "platform/headless/headless_backend.h"
#include "qt_test_support.h"
#include "shell/wave_recorder_dlg.h"

#include <QTimer>
#include <filesystem>

namespace shelltest {
namespace {

class WaveRecorderDlgTest : public ::testing::Test {
protected:
    WaveRecorderDlgTest() {
        std::vector<std::uint8_t> heard(40000);
        for (std::size_t i = 0; i < heard.size(); ++i) {
            heard[i] = static_cast<std::uint8_t>(i * 3);
        }
        m_platform->audio().input().script(heard);
    }

    platform::headless::HeadlessPlatform m_platform;
    CWaveRecorderDlg m_dialog{"Brel", std::filesystem::path(m_platform.runtimeFolder()) / "temp"};
};

TEST_F(WaveRecorderDlgTest, RecordRunsUntilStopAndPlayPlaysItBack) {
    QAbstractButton* record = m_dialog.Button(CWaveRecorderDlg::kRecordButton);
    QAbstractButton* stop = m_dialog.Button(CWaveRecorderDlg::kStopButton);
    QAbstractButton* play = m_dialog.Button(CWaveRecorderDlg::kPlayButton);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_FALSE(play->isEnabled()); // nothing recorded yet

    // While recording: the status and the buttons; Stop once a fifth of the time has run.
    bool sawRecording = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        sawRecording = sawRecording || (m_dialog.Status() == "Recording..." &&
                                        stop->isEnabled() && !record->isEnabled());
        if (m_dialog.Progress() >= 20) {
            stop->click();
        }
    });
    watcher.start(0);
    record->click();
    watcher.stop();

    EXPECT_TRUE(sawRecording);
    EXPECT_EQ(m_dialog.Status(), "");
    EXPECT_TRUE(play->isEnabled());
    const std::filesystem::path file = m_dialog.Recorder().File();
    ASSERT_FALSE(file.empty());
    // A fifth of ten seconds at 11025 samples a second.
    EXPECT_NEAR(static_cast<double>(std::filesystem::file_size(file)), 22050.0, 200.0);

    m_platform->audio().clearPlayed();
    play->click();
    EXPECT_GE(m_platform->audio().played().size(), std::filesystem::file_size(file));
    EXPECT_TRUE(m_platform->boxes().empty());
}

TEST_F(WaveRecorderDlgTest, WithoutAMicrophoneRecordSaysSoAndNothingCanBePlayed) {
    m_platform->audio().input().setAvailable(false);
    m_dialog.Button(CWaveRecorderDlg::kRecordButton)->click();
    ASSERT_EQ(m_platform->boxes().size(), 1u);
    EXPECT_EQ(m_platform->boxes()[0].request.text, "There is no microphone to record with.");
    EXPECT_FALSE(m_dialog.Button(CWaveRecorderDlg::kPlayButton)->isEnabled());
    EXPECT_TRUE(m_dialog.Button(CWaveRecorderDlg::kRecordButton)->isEnabled());
}

} // namespace
} // namespace shelltest

// The wave recorder on the headless back end: the microphone hears scripted samples against the
// fake clock and the loudspeaker keeps what it played.
#include "media/wave_recorder.h"
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// These tests drive the recorder against a simulated platform and compare four results: the sample
// count it returns, the bytes in its file, the bytes played back and the message boxes shown. The
// fixture scripts a known byte pattern into the microphone before each test. A test then calls
// Record with a callback that is given milliseconds and says when to stop, and may call Play
// afterwards. Device availability, the fake clock and the list of boxes belong to the platform, so
// they carry over between recorders made within one test.
class WaveRecorderTest : public ::testing::Test {
protected:
    WaveRecorderTest() : m_folder(fs::path(m_platform.runtimeFolder()) / "temp") {
        // Each byte differs from the one before by 7 modulo 256, so a dropped or swapped sample
        // shows up in a comparison. At 11025 samples a second, 40000 last about 3.6 s, longer than
        // the longest recording here.
        for (int i = 0; i < 40000; ++i) {
            m_heard.push_back(static_cast<std::uint8_t>(i * 7));
        }
        m_platform->audio().input().script(m_heard);
    }

    std::vector<std::uint8_t> FileBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : m_platform->boxes()) {
            texts.push_back(box.request.text);
        }
        return texts;
    }

    // Must stay declared before m_folder, whose initialiser asks it for the runtime folder.
    platform::headless::HeadlessPlatform m_platform;
    fs::path m_folder;
    std::vector<std::uint8_t> m_heard;
};

TEST_F(WaveRecorderTest, RecordingEndsAtStopOrAtTheLimitWithExactlyWhatWasHeard) {
    struct Case {
        const char* name;
        std::uint32_t maxMs;
        std::uint32_t stopAtMs;
    };
    // 11025 samples a second: 2 s fill two buffers and part of a third.
    const Case cases[] = {
        {"stop pressed", 10000, 2000},
        {"time up", 500, 10000},
        {"stopped at once", 10000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWaveRecorder recorder("Brel", m_folder);
        // The clock is not reset between cases, so elapsed time is measured from here.
        const std::uint32_t start = m_platform->fakeClock().milliseconds();
        const std::int64_t count =
            recorder.Record(c.maxMs, [&](std::uint32_t ms) { return ms >= c.stopAtMs; });
        const std::uint32_t elapsed = m_platform->fakeClock().milliseconds() - start;
        const std::uint32_t limit = std::min(c.maxMs, c.stopAtMs);
        ASSERT_GE(count, 0);
        // A limit of 2000 ms gives 22050 samples and 500 ms gives 5512.5; the margin of 12 is
        // about one millisecond of sound.
        EXPECT_NEAR(static_cast<double>(count), limit * 11025.0 / 1000.0, 12.0);
        EXPECT_LE(elapsed, limit + 2);
        ASSERT_FALSE(recorder.File().empty());
        EXPECT_EQ(recorder.File().parent_path(), m_folder);
        // Searching from position 0 makes this a prefix test.
        EXPECT_EQ(recorder.File().filename().string().rfind("snd", 0), 0u);
        const std::vector<std::uint8_t> stored = FileBytes(recorder.File());
        // One byte a sample and no header, so file size and count agree.
        EXPECT_EQ(stored.size(), static_cast<std::size_t>(count));
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(WaveRecorderTest, TheRecordingHoldsTheSamplesInOrderAndPlaysBack) {
    CWaveRecorder recorder("Brel", m_folder);
    const std::int64_t count = recorder.Record(10000, [](std::uint32_t ms) { return ms >= 2000; });
    ASSERT_GT(count, 0);
    const std::vector<std::uint8_t> stored = FileBytes(recorder.File());
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(count));
    // Reads as many bytes from m_heard as were stored, about 22050 of its 40000.
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), m_heard.begin()));

    m_platform->audio().clearPlayed();
    EXPECT_TRUE(recorder.Play([] { return false; }));
    const std::vector<std::uint8_t> played = m_platform->audio().played();
    // Playback may run longer than the recording, but a shorter one would make the next comparison
    // read past its end.
    ASSERT_GE(played.size(), stored.size());
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), played.begin()));
}

TEST_F(WaveRecorderTest, FailuresAreToldAndLeaveNoFile) {
    {
        CWaveRecorder recorder("Brel", m_folder);
        EXPECT_FALSE(recorder.Play([] { return false; }));
        m_platform->audio().input().setAvailable(false);
        EXPECT_EQ(recorder.Record(1000, [](std::uint32_t) { return false; }), -1);
        EXPECT_TRUE(recorder.File().empty());
        // The last block needs the microphone again.
        m_platform->audio().input().setAvailable(true);
    }
    {
        // The folder is a file: no temporary file can be made there.
        std::ofstream(fs::path(m_platform.runtimeFolder()) / "blocked") << "x";
        CWaveRecorder recorder("Brel", fs::path(m_platform.runtimeFolder()) / "blocked");
        EXPECT_EQ(recorder.Record(1000, [](std::uint32_t) { return false; }), -1);
    }
    {
        CWaveRecorder recorder("Brel", m_folder);
        m_platform->audio().setDeviceAvailable(false);
        // Recording must still succeed without the output device, so that Play has something to
        // fail on.
        ASSERT_GE(recorder.Record(100, [](std::uint32_t) { return false; }), 0);
        EXPECT_FALSE(recorder.Play([] { return false; }));
    }
    // The boxes of all three blocks, in order; comparing whole lists also catches an extra one.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "There is no recording to play yet.",
                              "There is no microphone to record with.",
                              "The recorder could not make its sound file.",
                              "There is no sound device to play with.",
                          }));
}

TEST_F(WaveRecorderTest, TheTemporaryFileGoesWithTheRecorder) {
    // Kept outside the block so the path outlives the recorder.
    fs::path file;
    {
        CWaveRecorder recorder("Brel", m_folder);
        ASSERT_GE(recorder.Record(100, [](std::uint32_t) { return false; }), 0);
        file = recorder.File();
        EXPECT_TRUE(fs::exists(file));
    }
    EXPECT_FALSE(fs::exists(file));
}

} // namespace

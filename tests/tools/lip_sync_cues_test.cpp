/*
 * Checks how the loudness of a recording becomes timed mouth pictures, first on samples in memory
 * and then through manifest lines that name a WAV file. Steps makes audio whose loudness is known
 * for each 1/15 second, and StepsWav stores the same audio as a 16-bit file, so both routes can be
 * given cues worked out by hand. The LipSyncFiles fixture puts such a recording in a temporary
 * folder for the manifest tests.
 */
#include "tests/tools/wav_file.h"
#include "tools/item_encoder.h"
#include "tools/lip_sync_cues.h"
#include "tools/manifest.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace resbuild {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 1500 samples a second: a step of 1/15 s is 100 samples.
constexpr std::uint32_t kRate = 1500;
// Ordered from closed to open; the cues depend on this order.
constexpr std::int16_t kMouths[] = {300, 301, 302};

// Audio of steps of 100 samples, each a square wave of the given loudness (its RMS).
WavAudio Steps(const std::vector<double>& loudness) {
    // Swapping the sign on each sample keeps the magnitude constant, so the RMS of a step is
    // exactly its level.
    WavAudio audio{kRate, {}, {}};
    for (const double level : loudness) {
        for (int i = 0; i < 100; ++i) {
            audio.samples.push_back(i % 2 == 0 ? level : -level);
        }
    }
    return audio;
}

// A 16-bit WAV file of the same steps.
Bytes StepsWav(const std::vector<double>& loudness) {
    Bytes data;
    for (const double sample : Steps(loudness).samples) {
        // Levels must stay within 0..1 to fit 16 bits: 0.8 becomes 26214.
        PutI16(data, static_cast<std::int16_t>(std::lround(sample * 32767)));
    }
    return Wav(1, 1, kRate, 16, data);
}

// Loudness `decibels` below 0.8.
double Below(double decibels) {
    // Amplitude falls tenfold per 20 decibels, so Below(20) is 0.08 and Below(0) is 0.8 itself.
    return 0.8 * std::pow(10.0, -decibels / 20.0);
}

TEST(LipSyncCuesTest, TheMouthOpensWithTheVoiceAndClosesWhenItEnds) {
    struct Case {
        const char* what;
        std::vector<double> loudness;
        std::vector<LipSyncCue> cues;
    };
    // Step n starts at n * 1000 / 15 ms, rounded down: step 8 is at 533 and step 10 at 666. A cue
    // appears only where the picture changes, so Below(30) after Below(15) adds none. The first
    // clip ends loud after 11 steps and gets a closing cue at 733.
    const Case cases[] = {
        {"loud, softer, quiet, loud, then the end",
         {0, 0, 0, 0.8, 0.8, 0.8, Below(9), Below(9), Below(15), Below(30), 0.8},
         {{0, 300}, {200, 302}, {400, 301}, {533, 300}, {666, 302}, {733, 300}}},
        {"ending in silence needs no closing cue", {0.5, 0}, {{0, 302}, {66, 300}}},
        {"a silent clip keeps the mouth closed", {0, 0, 0}, {{0, 300}}},
        {"a whisper below the floor is silence", {0.005, 0.002}, {{0, 300}}},
        {"an empty clip", {}, {{0, 300}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CuesFromLoudness(Steps(c.loudness), kMouths), c.cues) << c.what;
    }
    // Two mouths: open or closed.
    const std::int16_t twoMouths[] = {5, 6};
    // The step 9 decibels down still counts as open, so the only change is the closing at step 2,
    // 133 ms.
    EXPECT_EQ(CuesFromLoudness(Steps({0.8, Below(9), Below(15)}), twoMouths),
              (std::vector<LipSyncCue>{{0, 6}, {133, 5}}));
}

// Each test gets a fresh folder holding hello.wav (silent, loud, silent) and a hand-written
// hello.cues. The process id in the name keeps parallel runs apart.
class LipSyncFiles : public testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("lip_sync_cues_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        const Bytes wav = StepsWav({0, 0.8, 0});
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test reads it. Binary mode keeps the samples unchanged.
        std::ofstream(m_dir / "hello.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()),
                   static_cast<std::streamsize>(wav.size()));
        std::ofstream(m_dir / "hello.cues") << "0 7\n";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
};

TEST_F(LipSyncFiles, AManifestLineMakesAClipsCuesFromItsRecording) {
    // One recording feeds both items, and they may share id 2100 because their tags differ.
    const ManifestBuild build = BuildFromManifestText(
        "SND 2100 @hello.wav\nCUE 2100 @hello.wav mouths 300 301 302\n", m_dir, "m");
    ASSERT_EQ(build.error, "");
    ASSERT_NE(build.writer.Find("SND", 2100), nullptr);
    const Bytes* cues = build.writer.Find("CUE", 2100);
    ASSERT_NE(cues, nullptr);
    const std::vector<LipSyncCue> expected = {{0, 300}, {66, 302}, {133, 300}};
    EXPECT_EQ(*cues, CueItemBytes(expected));
    // Count 3, then {i32 milliseconds, 4 unread bytes, i32 picture} each.
    // clang-format off
    EXPECT_EQ(*cues, (Bytes{3, 0,
                            0, 0, 0, 0,    0, 0, 0, 0,  0x2C, 1, 0, 0,
                            66, 0, 0, 0,   0, 0, 0, 0,  0x2E, 1, 0, 0,
                            133, 0, 0, 0,  0, 0, 0, 0,  0x2C, 1, 0, 0}));
    // clang-format on
}

TEST_F(LipSyncFiles, RefusesCuesWithoutMouthsOrFromOtherFiles) {
    // The last case shows that hello.cues is accepted on its own, so the refusal before it is due
    // to the options.
    const std::pair<const char*, const char*> cases[] = {
        {"CUE 1 @hello.wav\n",
         "m:1: CUE from a WAV file takes \"mouths CLOSED ... OPEN\", at least two pictures, after "
         "the file name"},
        {"CUE 1 @hello.wav mouths 300\n",
         "m:1: CUE from a WAV file takes \"mouths CLOSED ... OPEN\", at least two pictures, after "
         "the file name"},
        {"CUE 1 @hello.wav lips 300 301\n",
         "m:1: CUE from a WAV file takes \"mouths CLOSED ... OPEN\", at least two pictures, after "
         "the file name"},
        {"CUE 1 @hello.wav mouths 300 open\n", "m:1: CUE mouths: 'open' is not a number"},
        {"CUE 1 @hello.cues mouths 300 301\n", "m:1: CUE takes options only after a .wav file"},
        {"CUE 1 @hello.cues\n", ""},
    };
    for (const auto& [manifest, error] : cases) {
        EXPECT_EQ(BuildFromManifestText(manifest, m_dir, "m").error, error) << manifest;
    }
    // The file has the opening four letters and then ends, so it can be read but not parsed. The
    // message carries the manifest line in front of the encoder's own text.
    std::ofstream(m_dir / "broken.wav") << "RIFF";
    EXPECT_EQ(BuildFromManifestText("CUE 1 @broken.wav mouths 1 2\n", m_dir, "m").error,
              "m:1: CUE WAV: not a RIFF WAVE file");
}

} // namespace
} // namespace resbuild

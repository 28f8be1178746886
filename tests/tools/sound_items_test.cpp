/*
 * Runs sound through the steps that build a SND item and then back again. WAV bytes are decoded
 * and turned into unsigned 8-bit samples at 11025 Hz, the samples are packed in one of several
 * forms, and DecodeSndItem has to return the same samples. Tone recipes join the same path by
 * being rendered to a WAV first. The last test goes through the encoder found by tag, which covers
 * these steps together.
 */
#include "media/sound_item.h"
#include "tests/tools/wav_file.h"
#include "tools/item_encoder.h"
#include "tools/le_bytes.h"
#include "tools/res_file_writer.h"
#include "tools/sound_items.h"
#include "tools/tone_generator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace resbuild {
namespace {

using Bytes = std::vector<std::uint8_t>;

// `frames` frames of one value in every channel.
Bytes Frames(std::size_t frames, const Bytes& frame) {
    Bytes data;
    for (std::size_t i = 0; i < frames; ++i) {
        data.insert(data.end(), frame.begin(), frame.end());
    }
    return data;
}

// The decoder hands back a list of chunks. Joining them lets the tests compare samples without
// depending on where one chunk ends.
Bytes Joined(const SoundChunks& chunks) {
    Bytes all;
    for (const auto& chunk : chunks) {
        all.insert(all.end(), chunk.begin(), chunk.end());
    }
    return all;
}

TEST(SoundItems, WavOfCommonRatesAndWidthsBecomes11025HzUnsigned8Bit) {
    Bytes halfFloat(4);
    const float half = 0.5F;
    std::memcpy(halfFloat.data(), &half, 4);
    struct Case {
        const char* what;
        Bytes wav;
        std::size_t samples;
        std::uint8_t value;
    };
    // Half level is 0x4000 of 0x8000, so it lands at 128 + 64 = 192, and its negative at 64.
    // Opposite stereo channels average to 128. Lengths round up: 480 frames at 48000 Hz make
    // 110.25 samples, which become 111, and so do 80 frames at 8000 Hz.
    const Case cases[] = {
        {"8-bit 11025", Wav(1, 1, 11025, 8, Frames(100, {200})), 100, 200},
        {"16-bit 22050 half", Wav(1, 1, 22050, 16, Frames(200, {0x00, 0x40})), 100, 192},
        {"16-bit 44100 stereo, opposite",
         Wav(1, 2, 44100, 16, Frames(400, {0x00, 0x40, 0x00, 0xC0})), 100, 128},
        {"24-bit 48000 negative half", Wav(1, 1, 48000, 24, Frames(480, {0x00, 0x00, 0xC0})), 111,
         64},
        {"float 8000", Wav(3, 1, 8000, 32, Frames(80, halfFloat)), 111, 192},
    };
    for (const Case& c : cases) {
        const WavAudio audio = DecodeWav(c.wav);
        ASSERT_EQ(audio.error, "") << c.what;
        const Bytes samples = ToSoundSamples(audio);
        EXPECT_EQ(samples.size(), c.samples) << c.what;
        // Each input is constant, so one sample from the middle gives the level; the ends are not
        // compared.
        EXPECT_EQ(samples[samples.size() / 2], c.value) << c.what;
    }
}

TEST(SoundItems, UnreadableWavFilesAreRefusedWithAReason) {
    Bytes truncated = Wav(1, 1, 11025, 8, Frames(100, {1}));
    // 60 bytes cannot hold the 100 data bytes that the header still announces.
    truncated.resize(60);
    for (const auto& [what, wav] :
         {std::pair{"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
          std::pair{"12-bit", Wav(1, 1, 11025, 12, Frames(10, {1, 2}))},
          std::pair{"compressed", Wav(2, 1, 11025, 4, Frames(10, {1}))},
          std::pair{"no channels", Wav(1, 0, 11025, 8, Frames(10, {1}))},
          std::pair{"data past the end", truncated}}) {
        EXPECT_NE(DecodeWav(wav).error, "") << what;
    }
}

TEST(SoundItems, EveryPackingReadsBackToTheSamples) {
    // The fixed seed gives the same samples on every run, so the packing expected for each case
    // stays settled.
    std::mt19937 random(7);
    Bytes noise(30000);
    for (auto& sample : noise) {
        sample = static_cast<std::uint8_t>(random());
    }
    // Opening with two samples of 128 keeps the noise from starting like another form's header.
    // Such a start makes the raw form grow by two bytes, as the lookalike test below shows, and
    // the size and equality checks here would then fail.
    noise[0] = 128;
    noise[1] = 128;
    Bytes walk(25000); // a random walk of single steps: exact, and smallest, in the delta form
    std::uint8_t value = 128;
    for (auto& sample : walk) {
        value = static_cast<std::uint8_t>(value + ((random() & 1) != 0 ? 1 : -1));
        sample = value;
    }
    Bytes tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        // The values stay within 78..178, so the cast never wraps.
        tone[i] = static_cast<std::uint8_t>(std::lround(128 + 50 * std::sin(i * 0.31)));
    }
    struct Case {
        const char* what;
        Bytes samples;
        SndPacking packing;
    };
    const Case cases[] = {
        {"silence", Bytes(20000, 128), SndPacking::Zlib},
        {"single steps", walk, SndPacking::Delta},
        {"a tone", tone, SndPacking::Zlib},
        {"noise", noise, SndPacking::Raw},
    };
    for (const Case& c : cases) {
        SndPacking chosen = SndPacking::Raw;
        const Bytes item = SndItemBytes(c.samples, &chosen);
        EXPECT_EQ(chosen, c.packing) << c.what;
        // Whatever form is chosen, the item may not be larger than its plain samples, header
        // included.
        EXPECT_LE(item.size(), c.samples.size()) << c.what;
        const auto decoded = DecodeSndItem(item);
        ASSERT_TRUE(decoded.has_value()) << c.what;
        EXPECT_EQ(Joined(*decoded), c.samples) << c.what;
    }
    // Odd values that no delta op reaches exactly: no delta form.
    EXPECT_FALSE(PackSound(Bytes{128, 131, 200, 3, 77}, SndPacking::Delta).has_value());
}

TEST(SoundItems, RawItemsNeverReadAsAnotherForm) {
    const Bytes lookalikes[] = {
        {0x46, 0x45, 0, 0, 'x', 0},                    // a file reference
        {1, 0, 1, 0, 0, 0, 0, 0x28, 0, 0, 9, 9, 9, 9}, // a delta header
        {'Z', 'L', 'I', 'B', ' '},
    };
    // A raw item has no header of its own, so samples that begin like another form would be
    // misread. The packer puts two samples of 128, the silent level, in front of them: the five
    // bytes of the last case decode to seven samples. The added samples stay in the decoded sound.
    for (const Bytes& samples : lookalikes) {
        const Bytes item = *PackSound(samples, SndPacking::Raw);
        EXPECT_EQ(DetectSndForm(item), SndForm::Raw);
        Bytes expected{128, 128};
        expected.insert(expected.end(), samples.begin(), samples.end());
        EXPECT_EQ(Joined(*DecodeSndItem(item)), expected);
    }
}

TEST(ToneGenerator, RendersARecipeToTheLevelAsked) {
    const ToneRender rendered = RenderTones("# a chime\nlevel 0.5\nnote 0 0.2 660 bell\n"
                                            "note 0.1 0.3 880 soft 0.5\nglide 0 0.1 300 600\n");
    ASSERT_EQ(rendered.error, "");
    const WavAudio audio = DecodeWav(rendered.wav);
    ASSERT_EQ(audio.error, "");
    EXPECT_EQ(audio.rate, kToneRate);
    // The latest note gives 0.1 + 0.3 = 0.4 s, and the render runs 0.05 s beyond that. The product
    // is truncated to whole samples.
    EXPECT_EQ(audio.samples.size(), static_cast<std::size_t>(0.45 * kToneRate));
    double peak = 0;
    for (double sample : audio.samples) {
        peak = std::max(peak, std::abs(sample));
    }
    // The level sets the peak of the finished mix, with overlapping notes added together, and not
    // the peak of a single note.
    EXPECT_NEAR(peak, 0.5, 0.001);
    EXPECT_NEAR(audio.samples.back(), 0.0, 0.001);
}

TEST(ToneGenerator, SaysWhichLineIsWrong) {
    // Line numbers count from 1. A recipe that holds only a comment has no faulty line to name, so
    // its message carries no number.
    for (const auto& [recipe, message] :
         {std::pair{"note 0 0.2 660 bell\nnote 0 x 660 bell", "line 2: 'x' is not a number"},
          std::pair{"note 0 0.2 660 whistle", "line 1: unknown voice 'whistle'"},
          std::pair{"level 3\nnote 0 1 440 bell", "line 1: level takes one peak from 0.05 to 1"},
          std::pair{"# nothing", "a recipe needs at least one note or glide"},
          std::pair{"glide 0 20 100 200", "line 1: times must lie within 10 seconds, frequencies "
                                          "within 0..5000 Hz"}}) {
        EXPECT_EQ(RenderTones(recipe).error, message);
    }
}

TEST(SoundItems, TheBuilderTakesWavAndToneFiles) {
    ItemSource source;
    source.tag = "SND";
    source.id = 1990;
    source.file = "chime.tones";
    source.text = "note 0 0.3 523 bell\nnote 0.1 0.3 659 bell\n";
    // The tag picks the encoder and the file name's extension picks the reader. The text field
    // carries the file's contents, and the writer argument holds the items built so far, none
    // here.
    const EncodeResult fromTones = FindItemEncoder("SND")(source, ResFileWriter());
    ASSERT_EQ(fromTones.error, "");
    const auto decoded = DecodeSndItem(fromTones.bytes);
    ASSERT_TRUE(decoded.has_value());
    // 0.45 s at 11025 Hz is 4961.25 samples. The margin of 2 leaves room for rounding when the
    // render is brought to that rate.
    EXPECT_NEAR(static_cast<double>(Joined(*decoded).size()), 0.45 * 11025, 2);

    source.file = "beep.wav";
    const Bytes wav = Wav(1, 1, 11025, 8, Frames(50, {140}));
    // Copying by iterators keeps the zero bytes of the WAV, where a C string would end at the
    // first one.
    source.text.assign(wav.begin(), wav.end());
    const EncodeResult fromWav = FindItemEncoder("SND")(source, ResFileWriter());
    ASSERT_EQ(fromWav.error, "");
    EXPECT_EQ(Joined(*DecodeSndItem(fromWav.bytes)), Bytes(50, 140));

    // The text still holds a valid WAV, so this refusal rests on the file name alone.
    source.file = "beep.mp3";
    EXPECT_NE(FindItemEncoder("SND")(source, ResFileWriter()).error, "");
}

} // namespace
} // namespace resbuild

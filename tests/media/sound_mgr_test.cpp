/*
 * Plays known sample items through a CSoundMgr on a headless platform and checks what the fake
 * device has played. A fake host hands over item bytes, folder and volume from plain members, so a
 * test sets those first and then calls the manager. Each fixture test starts with an open device;
 * sound moves on as the clock is advanced and the manager is pumped or polled. Manager channels
 * run from 1 to 8, with -1 for any of them, while the mixer underneath counts from 0. The last
 * test runs without the fixture, since it needs a second thread stepping the mixer.
 */
#include "media/sound_mgr.h"
#include "platform/headless/headless_backend.h"
#include "platform/messages.h"
#include "platform/window.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace {

using platform::headless::HeadlessPlatform;
using platform::headless::TimerMode;
using Bytes = std::vector<std::uint8_t>;

// Sound items by id, a preferences folder and the volume settings, as the engine would give.
class FakeSoundHost : public SoundHost {
public:
    std::int32_t GetSampleRate() override { return 11025; }
    std::int32_t GetAudioBufferSize() override { return 1750; }
    bool IsOldWindows() override { return false; }
    bool GetOwnVolume(std::int32_t* volume) override {
        *volume = ownVolume;
        return useOwnVolume;
    }
    // Success needs both a known id and a callback that accepts the bytes. The read is counted
    // before the lookup, so a failed one counts too. The callback gets a reference to the stored
    // item, not a copy.
    bool ReadSoundItem(std::int32_t id, const SoundItemUse& use) override {
        ++reads;
        const auto found = items.find(id);
        return found != items.end() && use(found->second);
    }
    // An empty folder name stands for having no folder and makes the answer false.
    bool GetPrefsFolder(std::string* folder) override {
        *folder = prefsFolder;
        return !prefsFolder.empty();
    }
    // Each message is recorded before the verdict, so a test can tell "seen by the filter" from
    // "consumed by it". Only WM_USER is consumed.
    bool PreTranslateMessage(const platform::Message& message) override {
        filtered.push_back(message.message);
        return message.message == platform::WM_USER;
    }

    std::map<std::int32_t, Bytes> items;
    std::string prefsFolder;
    std::vector<std::uint32_t> filtered;
    bool useOwnVolume{false};
    std::int32_t ownVolume{0};
    int reads{0};
};

// Raw samples that never read as a packed form: two silent samples, then `length` of `value`.
Bytes Raw(std::size_t length, std::uint8_t value) {
    // The item is two samples longer than asked: Raw(5000, 200) has 5002 samples, of which 5000
    // are 200. Counts by value therefore leave the two silent ones out.
    Bytes item(2 + length, value);
    item[0] = 128;
    item[1] = 128;
    return item;
}

class SoundMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Longer than the three buffers the start primes, so they still play after it.
        host.items[1990] = Raw(5000, 200);
        host.items[1991] = Raw(3000, 60);
        host.items[1500] = Raw(20000, 170);
        // The values climb from 1 to 200 and start again, 30002 samples with the two silent ones.
        // Being different in each direction, the ramp shows whether a sound was really turned
        // round.
        Bytes ramp{128, 128};
        for (int i = 0; i < 30000; ++i) {
            ramp.push_back(static_cast<std::uint8_t>(1 + i % 200));
        }
        host.items[1600] = ramp;
        ASSERT_EQ(sound.Open(), 1);
    }

    // Time is rounded up to whole 16 ms steps: Play(500) makes 32 of them, 512 ms. The pump comes
    // after the advance so that it finds the buffers the device has just finished.
    void Play(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 16) {
            platform->advance(16);
            sound.Pump();
        }
    }

    Bytes Played() { return platform->audio().played(); }
    std::size_t CountOf(std::uint8_t value) {
        const Bytes played = Played();
        return static_cast<std::size_t>(std::count(played.begin(), played.end(), value));
    }

    // The order matters: the manager holds on to the host and uses the platform, so it is declared
    // last and destroyed first.
    HeadlessPlatform platform;
    FakeSoundHost host;
    CSoundMgr sound{host};
};

TEST_F(SoundMgrTest, APlayedSoundIsHeardWholeAndIsPlayingEndsWithIt) {
    EXPECT_EQ(sound.Play(1990, -1), 1);
    EXPECT_EQ(sound.IsPlaying(1), 1);
    EXPECT_EQ(sound.IsPlaying(-1), 1);
    int looks = 0;
    // Nothing pumps here, so polling IsPlaying has to be enough to see the sound end. The limit of
    // 1000 looks caps the wait at 5 seconds of fake time.
    while (sound.IsPlaying(-1) != 0 && looks++ < 1000) {
        platform->advance(5);
    }
    // The channel counts as idle once its last buffer is the next to play, and the device then
    // plays that buffer out.
    EXPECT_EQ(sound.IsPlaying(1), 0);
    EXPECT_LT(CountOf(200), 5000u);
    Play(500);
    EXPECT_EQ(CountOf(200), 5000u);
    // Channels outside 1..8 are idle, also those that would wrap onto a real one.
    sound.Play(1990, 1);
    ASSERT_EQ(sound.IsPlaying(1), 1);
    // 65537 is 0x10001: cut to 16 bits before the range check it would become 1, the channel that
    // is playing right now.
    for (std::int32_t channel : {0, 9, -2, 65537}) {
        EXPECT_EQ(sound.IsPlaying(channel), 0) << channel;
    }
}

// Naming a busy channel queues on it instead of moving to a free one, so both calls answer 3. The
// output must be 5002 samples and then 3002, with the second sound's two silent samples directly
// behind the first sound.
TEST_F(SoundMgrTest, ASoundPlayedOnABusyChannelFollowsTheOneBefore) {
    EXPECT_EQ(sound.Play(1990, 3), 3);
    EXPECT_EQ(sound.Play(1991, 3), 3);
    Play(1000);
    const Bytes played = Played();
    Bytes expected = Raw(5000, 200);
    const Bytes second = Raw(3000, 60);
    expected.insert(expected.end(), second.begin(), second.end());
    ASSERT_GE(played.size(), expected.size());
    EXPECT_EQ(Bytes(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
}

// 30002 samples last about 2.7 seconds, so 5000 ms lets each direction finish before its output is
// looked at. The output is cleared in between, and the backward pass must start with the ramp's
// end and close with the two silent samples.
TEST_F(SoundMgrTest, ANegativeIdPlaysTheSoundBackwardsAsASoundOfItsOwn) {
    sound.Play(1600, 1);
    Play(5000);
    platform->audio().clearPlayed();
    sound.Play(-1600, 1);
    Play(5000);
    Bytes expected = host.items[1600];
    std::reverse(expected.begin(), expected.end());
    const Bytes played = Played();
    ASSERT_GE(played.size(), expected.size());
    EXPECT_EQ(Bytes(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    // The two directions are stored as separate entries. Each is held in several chunks, so a
    // reversal has to turn the order of the chunks as well as the samples inside them; the
    // comparison of the whole output covers both.
    ASSERT_EQ(sound.Sounds().size(), 2u);
    EXPECT_EQ(sound.Sounds().front().chunks.size(), 3u);
    sound.StopAll();
    EXPECT_TRUE(sound.Sounds().empty());
}

TEST_F(SoundMgrTest, SoundsLoadOnceAndStopAllKeepsThoseNotFreedOnStop) {
    sound.Preload(1990);
    sound.Play(1990, 2);
    sound.Play(1991, 2);
    // One read for 1990, shared by Preload and Play, and one for 1991.
    EXPECT_EQ(host.reads, 2);
    // Loading an id that is already held answers the stored sound, so the flag set here is the one
    // the stop looks at. Channel -1 stops them all, which drops 1990 and keeps 1991; FreeAll then
    // ignores the flag.
    sound.LoadSound(1991)->freeOnStop = false;
    sound.StopChannel(-1);
    ASSERT_EQ(sound.Sounds().size(), 1u);
    EXPECT_EQ(sound.Sounds().front().id, 1991);
    sound.FreeAll();
    EXPECT_TRUE(sound.Sounds().empty());
}

TEST_F(SoundMgrTest, ASoundThatCannotLoadGivesItsPickedChannelBack) {
    // Channel 1 carries a long sound started first; the others played and ended later.
    sound.Play(1500, 1);
    for (std::int32_t channel = 2; channel <= 8; ++channel) {
        platform->advance(5);
        sound.Play(1991, channel);
    }
    // About a second: the 3002 samples on channels 2 to 8 last 0.27 s and are over, while the
    // 20002 on channel 1 last 1.8 s and go on.
    Play(1000);
    // Seven sounds that cannot be loaded: each answers a channel, none keeps it claimed.
    for (int i = 0; i < 7; ++i) {
        // Id 4242 has no item. Seven failures are enough to use up channels 2 to 8 if each left
        // its claim behind, and the pick would then fall back to the oldest busy channel, which is
        // 1.
        const std::int32_t channel = sound.Play(4242, -1);
        EXPECT_GE(channel, 2);
        EXPECT_EQ(sound.IsPlaying(channel), 0);
    }
    // So the next sound gets an idle channel instead of waiting behind the long one.
    const std::int32_t channel = sound.Play(1990, -1);
    EXPECT_NE(channel, 1);
    EXPECT_EQ(sound.IsPlaying(channel), 1);
}

TEST_F(SoundMgrTest, APickedChannelThatGetsNothingToPlayIsNotKeptClaimed) {
    host.items[1800] = Bytes{}; // a sound of no samples
    // As many plays as there are channels, so a claim left behind by each would show on all of
    // them.
    for (int i = 0; i < 8; ++i) {
        sound.Play(1800, -1);
    }
    // Sounds played while the device is released queue nothing either.
    sound.SetActive(0);
    for (int i = 0; i < 8; ++i) {
        sound.Play(1990, -1);
    }
    sound.SetActive(1);
    // Reads the mixer's own flags, where channels count from 0.
    for (std::int16_t channel = 0; channel < kMixChannelCount; ++channel) {
        EXPECT_FALSE(sound.Mixer().Channel(channel).m_claimed) << channel;
    }
}

TEST_F(SoundMgrTest, AFileReferencePlaysAFileOfThePreferencesFolderOnly) {
    const std::filesystem::path folder = std::filesystem::path(platform.runtimeFolder()) / "prefs";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "voice.raw", std::ios::binary) << std::string(700, '\x90');
    // The file outside the folder really exists, so a refusal of its name cannot be mistaken for a
    // missing file. Its bytes differ from those of voice.raw, which tells the two apart in the
    // output.
    std::ofstream(std::filesystem::path(platform.runtimeFolder()) / "secret.raw", std::ios::binary)
        << std::string(700, '\x91');
    host.prefsFolder = folder.string() + "/";
    const auto reference = [](const std::string& name) {
        // The explicit length 4 keeps the two zero bytes after "FE"; built from a plain C string,
        // the text would end before them. The name follows with a zero of its own.
        const std::string text = std::string("FE\0\0", 4) + name + '\0';
        return Bytes(text.begin(), text.end());
    };
    host.items[1700] = reference("voice.raw");
    host.items[1701] = reference("../secret.raw");
    host.items[1702] = reference("..\\secret.raw");
    host.items[1703] = reference("missing.raw");

    EXPECT_NE(sound.LoadSound(1700), nullptr);
    for (std::int32_t id : {1701, 1702, 1703}) {
        EXPECT_EQ(sound.LoadSound(id), nullptr) << id;
    }
    sound.Play(1700, 1);
    // The refused sound is played as well, so any of its bytes reaching the device would be
    // counted below.
    sound.Play(1701, 2);
    Play(1000);
    EXPECT_EQ(CountOf(0x90), 700u);
    EXPECT_EQ(CountOf(0x91), 0u);
}

TEST_F(SoundMgrTest, OpenSetsTheVolumeThePreferencesAskFor) {
    struct Case {
        bool own;
        std::int32_t volume;
        std::uint32_t word;
    };
    // Both 16-bit halves of the word carry the same level: 50 percent of 65535 is 32767, or
    // 0x7FFF. Values outside 0 to 100 are clamped, and without an own volume the word stays as it
    // was.
    for (const Case& c :
         {Case{true, 50, 0x7FFF7FFF}, Case{true, 100, 0xFFFFFFFF}, Case{true, 150, 0xFFFFFFFF},
          Case{true, -4, 0}, Case{false, 10, 0x12341234}}) {
        // The device is closed before the starting volume is set, because closing puts back the
        // volume saved at opening and would overwrite it.
        sound.Mixer().CloseDevice();
        platform::waveOutSetVolume(0x12341234);
        host.useOwnVolume = c.own;
        host.ownVolume = c.volume;
        ASSERT_EQ(sound.Open(), 1);
        std::uint32_t word = 0;
        platform::waveOutGetVolume(&word);
        EXPECT_EQ(word, c.word) << c.volume;
    }
}

TEST_F(SoundMgrTest, WithoutADeviceTheProgramRunsSilent) {
    // SetUp has already opened the device, so this Open has to fail from an open state and leave
    // the manager closed.
    platform->audio().setDeviceAvailable(false);
    EXPECT_EQ(sound.Open(), 0);
    EXPECT_FALSE(sound.IsOpen());
    EXPECT_EQ(sound.Play(1990, -1), -1);
    EXPECT_EQ(sound.IsPlaying(-1), 0);
    sound.StopChannel(2);
    sound.StopAll();
}

TEST_F(SoundMgrTest, DeactivationStopsAndReleasesTheDeviceAndActivationTakesItBack) {
    sound.Mixer().CloseDevice();
    platform::waveOutSetVolume(0xFFFFFFFF);
    host.useOwnVolume = true;
    host.ownVolume = 30;
    ASSERT_EQ(sound.Open(), 1);
    sound.Play(1500, 1);
    sound.SetActive(0);
    EXPECT_FALSE(sound.Mixer().IsOpen());
    EXPECT_TRUE(sound.Sounds().empty());
    std::uint32_t word = 0;
    platform::waveOutGetVolume(&word);
    // The level from before Open is back while the program is inactive; activation then sets the
    // 30 percent again.
    EXPECT_EQ(word, 0xFFFFFFFFu);
    sound.SetActive(1);
    EXPECT_TRUE(sound.Mixer().IsOpen());
    platform::waveOutGetVolume(&word);
    EXPECT_EQ(word, VolumeWord(30));
    EXPECT_EQ(sound.Play(1990, -1), 1);
}

TEST_F(SoundMgrTest, PlayAndWaitEndsWithTheSoundOrAtAPressThatIsStillHandled) {
    std::vector<std::uint32_t> handled;
    platform::WindowParams params;
    params.proc = [&handled](const platform::Message& message) -> std::int64_t {
        handled.push_back(message.message);
        return 0;
    };
    const platform::WindowHandle window = platform::CreateWindow(params);
    EXPECT_EQ(sound.PlayAndWait(1990, 40), 1);
    EXPECT_EQ(sound.IsPlaying(-1), 0);
    std::uint32_t word = 0;
    platform::waveOutGetVolume(&word);
    EXPECT_EQ(word, VolumeWord(40));

    // Messages go through the application's filter first; what it consumes is not dispatched.
    handled.clear();
    host.filtered.clear();
    platform::PostMessage(window, platform::WM_USER, 0, 0);
    platform::PostMessage(window, platform::WM_KEYDOWN, 'A', 0);
    // The sound lasts 1.8 seconds and the key press is already waiting, so the wait returns early
    // and the sound plays on.
    sound.PlayAndWait(1500, 100);
    EXPECT_EQ(sound.IsPlaying(-1), 1);
    EXPECT_EQ(handled, std::vector<std::uint32_t>{platform::WM_KEYDOWN});
    EXPECT_EQ(host.filtered, (std::vector<std::uint32_t>{platform::WM_USER, platform::WM_KEYDOWN}));
    // A quit request ends the wait and stays for the run loop.
    sound.StopAll();
    platform::PostQuitMessage(3);
    sound.PlayAndWait(1500, 100);
    platform::Message message;
    ASSERT_TRUE(platform::PeekMessage(message, platform::kNoWindow, 0, 0, platform::Peek::Remove));
    EXPECT_EQ(message.message, platform::WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
}

// A stalled device never finishes a buffer, so the end of the sound cannot end the wait and a time
// limit must. 5000 samples take 0.45 s, well within the 1500 ms allowed here.
TEST_F(SoundMgrTest, AStuckDeviceHoldsPlayAndWaitNoLongerThanItsSound) {
    platform->audio().setStalled(true);
    const std::uint32_t before = platform::timeGetTime();
    EXPECT_EQ(sound.PlayAndWait(1990, 40), 1);
    // 5000 samples and the device's buffers at 11025 Hz: under a second, not for ever.
    EXPECT_LT(platform::timeGetTime() - before, 1500u);
    platform->audio().setStalled(false);
}

TEST(SoundMgrThreads, ReopeningAndFreeingWhileTheMixerRunsNeverReadsFreedSounds) {
    HeadlessPlatform platform;
    platform->audio().setTimerMode(TimerMode::Thread);
    FakeSoundHost host;
    host.items[1500] = Raw(20000, 170);
    host.items[1501] = Raw(5000, 90);
    CSoundMgr sound(host);
    ASSERT_EQ(sound.Open(), 1);
    // Besides the 16 ms timer, a thread that steps back to back with the clock running, so the
    // mixer reads the sounds' samples whenever it can.
    std::atomic<bool> stop{false};
    std::thread stepper([&] {
        while (!stop) {
            platform->advance(2);
            sound.Mixer().Step();
        }
    });
    // The rounds take turns at reopening, freeing and stopping, each right after two sounds were
    // queued, so samples go away while the mixer may be reading them. No output is compared: a bad
    // read shows as a crash or in a sanitizer's report.
    for (int round = 0; round < 300; ++round) {
        sound.Play(1500, -1);
        sound.Play(-1501, -1);
        std::this_thread::yield();
        if (round % 3 == 0) {
            ASSERT_EQ(sound.Open(), 1);
        } else if (round % 3 == 1) {
            sound.FreeAll();
        } else {
            sound.StopAll();
        }
    }
    // The stepper uses the manager's mixer, so it has to be joined before the manager goes out of
    // scope.
    stop = true;
    stepper.join();
}

} // namespace

#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/game_items.h"
#include "media/anim.h"
#include "media/sound_mgr.h"
#include "media/ticks.h"
#include "platform/little_endian.h"
#include "resources/res_mgr.h"

#include <algorithm>
#include <vector>

namespace {

// One lip-sync cue: the picture to show once `ticks` have passed since the clip began.
struct Cue {
    std::uint32_t ticks;
    std::int16_t image;
};

constexpr std::size_t kCueHeader = 2;
constexpr std::size_t kCueRecord = 12;

// The cues of the clip's CUE item, each picture loaded ahead; none without the item. A count
// never reaches past the records the item holds; a time before the clip's start is due at once.
std::vector<Cue> ReadCues(std::int16_t clip) {
    const std::vector<std::uint8_t> item = ReadGameItem(kResTypeCUE, clip);
    if (item.size() < kCueHeader) {
        return {};
    }
    const std::int16_t stored = platform::ReadLeI16(item.data());
    const std::size_t held = (item.size() - kCueHeader) / kCueRecord;
    const std::size_t count = stored < 0 ? 0 : std::min(static_cast<std::size_t>(stored), held);
    std::vector<Cue> cues;
    cues.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* record = item.data() + kCueHeader + i * kCueRecord;
        const std::int64_t ms = std::max(platform::ReadLeI32(record), std::int32_t{0});
        const auto image = static_cast<std::int16_t>(platform::ReadLeI32(record + 8) & 0xFFFF);
        cues.push_back({static_cast<std::uint32_t>(ms * 60 / 1000), image});
        SpriteLoad(image);
    }
    return cues;
}

CSoundMgr& Sounds() {
    return *theEngine->Sound();
}

// Runs the mixer alone until no channel plays, or until the longest channel's sound has had its
// time (so a stuck channel cannot hold the speech up for ever).
void WaitForSilence() {
    SoundWait silence(Sounds(), -1);
    while (silence.StillPlaying()) {
    }
}

// One clip being spoken: the cues it moves the mouth on and how the speech may be cut short.
class SpokenClip {
public:
    SpokenClip(CZebAnim* anim, std::int16_t clickFlag, std::uint32_t removeFlags)
        : m_anim(anim), m_clickCuts(clickFlag != 0),
          m_removeClick(
              (removeFlags & 1) != 0 ? platform::Peek::Remove : platform::Peek::Keep) {}

    // New cues, timed from now.
    void SetCues(std::vector<Cue> cues) {
        m_cues = std::move(cues);
        m_nextCue = 0;
        m_start = GetTicks();
    }
    void DropCues() { m_cues.clear(); }
    // The animation, or null once a module callback has disposed of it.
    CZebAnim* Anim() {
        if (m_anim != nullptr && !theEngine->Animations()->Contains(m_anim)) {
            m_anim = nullptr;
        }
        return m_anim;
    }
    // The picture of the last cue, when any cue is held.
    bool LastCueImage(std::int16_t* image) const {
        if (m_cues.empty()) {
            return false;
        }
        *image = m_cues.back().image;
        return true;
    }

    // While the channel plays, and no longer than its sound lasts: shows the cues as they come
    // due and runs the animations, the module's Idle and scanning. Answers true when a click or
    // a close, focus or activation message cut the speech short.
    bool WaitWhilePlaying(std::int16_t channel) {
        CZebEngine& engine = *theEngine;
        SoundWait playing(Sounds(), channel);
        while (playing.StillPlaying()) {
            platform::Message press;
            if (m_clickCuts && platform::PeekMessage(press, platform::kNoWindow,
                                                     platform::WM_LBUTTONDOWN,
                                                     platform::WM_LBUTTONDOWN, m_removeClick)) {
                StopAllSounds();
                return true;
            }
            for (std::uint32_t kind : kPumpMessages) {
                if (engine.HandleWaitingMessage(kind)) {
                    return true;
                }
            }
            if (m_nextCue < m_cues.size() &&
                TicksSince(m_start, GetTicks()) >= static_cast<std::int32_t>(m_cues[m_nextCue].ticks)) {
                AnimQueueImage(Anim(), m_cues[m_nextCue].image);
                ++m_nextCue;
            }
            engine.StepAnimations();
            engine.StepModule();
        }
        return false;
    }

private:
    CZebAnim* m_anim;
    bool m_clickCuts;
    platform::Peek m_removeClick;
    std::vector<Cue> m_cues;
    std::size_t m_nextCue{0};
    std::uint32_t m_start{0};
};

} // namespace

std::int16_t Speak(CZebAnim* anim, std::int16_t clickFlag, std::uint32_t removeFlags,
                   std::int16_t* channel, std::span<const std::int16_t> list) {
    CZebEngine& engine = *theEngine;
    std::span<const std::int16_t> clips(list.begin(), std::find(list.begin(), list.end(), 0));
    const bool chain = !clips.empty() && clips.front() == -1;
    if (chain) {
        clips = clips.subspan(1);
    }

    const bool waitCursor = clickFlag == 0;
    if (waitCursor) {
        BeginWaitCursor();
    }
    for (const std::int16_t clip : clips) {
        PreloadSound(clip);
    }
    WaitForSilence();
    FlushInput(kAllInput);

    SpokenClip spoken(anim, clickFlag, removeFlags);
    bool cut = false;
    for (std::size_t i = 0; i < clips.size() && !cut; ++i) {
        if (!chain || i == 0) {
            spoken.SetCues(ReadCues(clips[i]));
        }
        const std::int16_t playing = PlaySoundOnChannel(clips[i], 0);
        if (channel != nullptr) {
            *channel = playing;
        }
        cut = spoken.WaitWhilePlaying(playing);
        if (!engine.IsPumping()) {
            // A close took the module down; its animations are gone or about to go.
            break;
        }
        const bool last = i + 1 == clips.size();
        if (chain && !last && !cut) {
            continue;
        }
        AnimSkipToEnd(spoken.Anim());
        if (cut && !chain && !last) {
            spoken.SetCues(ReadCues(clips.back()));
        }
        std::int16_t closing = 0;
        if (spoken.LastCueImage(&closing)) {
            AnimQueueImage(spoken.Anim(), closing);
            spoken.DropCues();
        }
        AnimWaitDone(spoken.Anim());
    }

    if (waitCursor) {
        EndWaitCursor();
    }
    return cut ? 1 : 0;
}

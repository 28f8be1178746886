/*
 * Turns a view either by a drag or in fixed steps from six arrow buttons. An arrow's index ties
 * together its picture, its anim, its rectangle and its turn in kTurns. Layout creates the anims;
 * Press then starts a hold, Held repeats the step and Release ends it, with m_held carrying the
 * arrow between those calls. Time and sound go through the host interface, which EngineHost
 * connects to the engine.
 */
#include "activities/shapelab/rotation_controls.h"

#include "activities/shapelab/solid_renderer.h"
#include "engine/game_calls.h"
#include "engine/wait_ticks.h"

namespace {

// Each arrow's turn per step, in the order of RotationArrows::kPictures.
struct ArrowTurn {
    // Row of the view rotation that serves as the axis: 0 horizontal, 1 vertical, 2 the remaining
    // one, used for spinning.
    int row;
    float degrees;
};
constexpr std::array<ArrowTurn, 6> kTurns = {{
    {1, -4.0f},  // left
    {1, 4.0f},   // right
    {0, 4.0f},   // up
    {0, -4.0f},  // down
    {2, 4.0f},   // spin one way
    {2, -4.0f},  // spin the other way
}};

using Layouts = std::array<RotationArrows::Box, 6>;
// Boxes are left, top, right, bottom, in the order of kPictures. Only left and top place the
// anims.
constexpr Layouts kPaintingLayout = {{
    {508, 385, 533, 408}, {560, 385, 585, 408}, {535, 370, 558, 395},
    {535, 398, 558, 422}, {470, 366, 500, 399}, {591, 366, 621, 399},
}};
constexpr Layouts kLeftViewLayout = {{
    {142, 274, 167, 297}, {194, 274, 219, 297}, {169, 259, 192, 284},
    {169, 287, 192, 311}, {104, 255, 134, 288}, {225, 255, 255, 288},
}};
constexpr Layouts kLowerViewLayout = {{
    {409, 403, 434, 426}, {461, 403, 486, 426}, {436, 388, 459, 413},
    {436, 416, 459, 440}, {334, 386, 364, 419}, {527, 387, 557, 420},
}};

// Anim script operations used by the blinking.
constexpr std::int16_t kOpShowImage = 1;
constexpr std::int16_t kOpWait = 3;
constexpr std::int16_t kOpLoop = 12;
// Loops forever back over the four steps before it.
constexpr std::int32_t kLoopBackOverFour = static_cast<std::int32_t>(0xFBFFFFFFu);
// At 60 ticks a second, each of the two pictures shows for a third of a second.
constexpr std::int32_t kBlinkTicks = 20;

class EngineHost final : public RotationArrowsHost {
public:
    std::uint32_t Ticks() override { return GetTicks(); }
    // The leading :: picks the engine's function; without it the name would find this class's own
    // member.
    void WaitTicks(std::uint32_t ticks) override { ::WaitTicks(ticks); }
    std::int16_t PlayClick(std::int16_t channel) override {
        return PlaySoundOnChannel(RotationArrows::kClickSound, channel);
    }
    void StopAllSounds() override { ::StopAllSounds(); }
    void FlushInput() override { ::FlushInput(0xFFFF); }
};

}  // namespace

void RotateAboutViewAxis(ViewTransform& view, int row, float degrees) {
    view.TurnAboutRow(row, degrees);
}

void RotateByDrag(ViewTransform& view, std::int32_t dx, std::int32_t dy) {
    // Half a degree per pixel, fractions kept so a slow drag turns too.
    const CMatrix3 aboutVertical =
        RotationMatrixAboutAxis(Normalize(view.rotation.Row(1)), static_cast<float>(dx) / 2.0f * kDegToRadF);
    const CMatrix3 aboutHorizontal =
        RotationMatrixAboutAxis(Normalize(view.rotation.Row(0)), static_cast<float>(dy) / 2.0f * kDegToRadF);
    // The rotation is replaced only after both turns are built, so both axes come from the same
    // starting view. Matrix products do not commute, so the order of the factors matters. A drag
    // of (10, 1) turns 5 degrees about row 1 and half a degree about row 0.
    view.rotation = view.rotation * (aboutHorizontal * aboutVertical);
    view.Update();
}

RotationArrowsHost& EngineRotationArrowsHost() {
    static EngineHost host;
    return host;
}

int RotationArrows::ArrowOf(std::int16_t picture) {
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        // The normal and pressed ids of the six arrows do not overlap, so one id means one arrow:
        // 92 and 93 both give index 1.
        if (picture == kPictures[i] || picture == kPictures[i] + 1) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void RotationArrows::Layout(int kind) {
    // The loop below overwrites the anim pointers, so the old anims must be disposed first or they
    // would leak.
    Free();
    switch (kind) {
    case 0: m_rects = kPaintingLayout; break;
    case 1:
    case 5:
    case 7: m_rects = kLeftViewLayout; break;
    case 2:
    case 4: m_rects = kLowerViewLayout; break;
    default: break;  // the previous layout's places
    }
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        m_anims[i] = AnimNew(static_cast<std::int16_t>(m_rects[i].left), static_cast<std::int16_t>(m_rects[i].top),
                             kPictures[i]);
    }
}

void RotationArrows::Free() {
    for (CZebAnim*& anim : m_anims) {
        if (anim != nullptr) {
            AnimDispose(anim);
            anim = nullptr;
        }
    }
}

std::int16_t RotationArrows::Press(std::int16_t picture) {
    // Comes before the picture is examined, so a click anywhere else also ends a hold.
    Release();
    const int arrow = ArrowOf(picture);
    if (arrow < 0) {
        return 0;
    }
    const std::int16_t normal = kPictures[static_cast<std::size_t>(arrow)];
    AnimShowImage(m_anims[static_cast<std::size_t>(arrow)], static_cast<std::int16_t>(normal + 1));
    m_host.WaitTicks(10);
    // The first click takes any free channel; the others are given the channel the one before
    // returned, and the last result is kept for the clicks of the hold.
    std::int16_t channel = m_host.PlayClick(0);
    channel = m_host.PlayClick(channel);
    m_clickChannel = m_host.PlayClick(channel);
    // Set before Step, which would otherwise find the click overdue and could add a fourth.
    m_nextClick = m_host.Ticks() + kClickInterval;
    m_held = normal;
    Step(normal);
    m_host.FlushInput();
    return 1;
}

void RotationArrows::Held() {
    if (m_held != 0) {
        Step(m_held);
    }
}

void RotationArrows::Release() {
    if (m_held == 0) {
        return;
    }
    m_clickChannel = -1;
    m_host.StopAllSounds();
    // m_held only ever holds 0 or an entry of kPictures, so the index is valid here. It is cleared
    // last because both the lookup and the restored picture need it.
    CZebAnim* anim = m_anims[static_cast<std::size_t>(ArrowOf(m_held))];
    AnimShowImage(anim, m_held);
    AnimWaitDone(anim);
    m_held = 0;
}

void RotationArrows::Step(std::int16_t picture) {
    const int arrow = ArrowOf(picture);
    if (arrow < 0) {
        return;
    }
    const std::uint32_t now = m_host.Ticks();
    // The comparison is strict: after a click at tick 1000 the next is due past 1075, so a step at
    // 1075 is silent and one at 1076 clicks.
    if (now > m_nextClick) {
        m_clickChannel = m_host.PlayClick(m_clickChannel);
        m_nextClick = now + kClickInterval;
    }
    const ArrowTurn& turn = kTurns[static_cast<std::size_t>(arrow)];
    RotateAboutViewAxis(m_view, turn.row, turn.degrees);
    // Step records the arrow itself, so calling it directly also starts a hold that Release must
    // end.
    m_held = kPictures[static_cast<std::size_t>(arrow)];
    if (m_renderer != nullptr) {
        m_renderer->SetDirty();
    }
}

void RotationArrows::Flash() {
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        CZebAnim* anim = m_anims[i];
        // The script shows pressed, waits, shows normal, waits, then loops, so it runs until
        // StopFlash. The anims must already have been made by Layout.
        AnimQueueOp(anim, kOpShowImage, kPictures[i] + 1);
        AnimQueueOp(anim, kOpWait, kBlinkTicks);
        AnimQueueOp(anim, kOpShowImage, kPictures[i]);
        AnimQueueOp(anim, kOpWait, kBlinkTicks);
        AnimQueueOp(anim, kOpLoop, kLoopBackOverFour);
    }
}

void RotationArrows::StopFlash() {
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        AnimStop(m_anims[i]);
        // The script may have been stopped while the pressed picture was showing, so the normal
        // one is put back.
        AnimShowImage(m_anims[i], kPictures[i]);
    }
}

/*
 * Brings the stage onto the screen in timed steps, as a growing or shrinking box, a wipe or a
 * push. RunTransition picks the kind and hands small callbacks to RunTimed, which alone watches
 * the clock, polls in the calling thread and decides when to draw and when to widen the steps. The
 * callbacks share their geometry by reference, so each step carries on where the last one ended.
 */
#include "media/transition.h"

#include "platform/clock.h"

namespace {

constexpr std::uint32_t kBoxInterval = 20;
constexpr std::uint32_t kStripInterval = 12;
constexpr std::int32_t kStripStart = 8;
constexpr std::int32_t kLateGrowth = 2;

// Runs steps on the clock until done() answers true, one step each interval. A step drawn late
// (right after the one before, with no wait in between) calls grow() before the next one.
template <typename Done, typename Step, typename Grow>
void RunTimed(const TransitionClock& clock, std::uint32_t interval, Done done, Step step,
              Grow grow) {
    // The first step is due at the start, and waited begins true so that this step does not count
    // as late.
    std::uint32_t due = clock.now();
    bool waited = true;
    while (!done()) {
        if (!platform::TimeReached(clock.now(), due)) {
            waited = true;
            if (clock.idle) {
                clock.idle();
            }
            continue;
        }
        step();
        // Counts from the planned time, not from now, so the schedule catches up after a delay.
        // With an interval of 20, a step due at 0 that takes until 50 leaves the steps due at 20
        // and 40 to run without a wait, and each of them calls grow().
        due += interval;
        if (!waited) {
            grow();
        }
        waited = false;
    }
}

// The four strips of a box transition, drawn top, left, right, bottom.
struct BoxStrips {
    // The brace initialisers below follow this order, which is not the order Show draws in.
    RECT top;
    RECT bottom;
    RECT left;
    RECT right;

    void Show(TransitionScreen& screen) const {
        screen.Show(top);
        screen.Show(left);
        screen.Show(right);
        screen.Show(bottom);
    }
};

// Grows outward from a block in the centre, each ring of strips surrounding the one before. On a
// 640 x 480 stage w is 638 and h is 478, so dx is 26, dy is 19 and the block starts at (306, 229).
// The ring's top runs 210, 191 and so on; with no late step the loop ends at -18, after 12 rings.
void BoxOpen(TransitionScreen& screen, std::int32_t w, std::int32_t h,
             const TransitionClock& clock) {
    std::int32_t dx = w / 24;
    std::int32_t dy = h / 24;
    const std::int32_t x0 = (w - dx) >> 1;
    const std::int32_t y0 = (h - dy) >> 1;
    screen.Show(RECT{x0, y0, x0 + dx, y0 + dy});
    BoxStrips box{{x0 - dx, y0 - dy, x0 + 2 * dx, y0},
                  {x0 - dx, y0 + dy, x0 + 2 * dx, y0 + 2 * dy},
                  {x0 - dx, y0, x0, y0 + dy},
                  {x0 + dx, y0, x0 + 2 * dx, y0 + dy}};
    RunTimed(
        clock, kBoxInterval, [&] { return box.top.top <= 0; },
        [&] {
            box.Show(screen);
            const BoxStrips old = box;
            // New strips start at the old outer edges, so the rings stay joined when dx or dy has
            // grown. Top and bottom come first because the sides take their outer corners from
            // them.
            box.top = RECT{old.top.left - dx, old.top.top - dy, old.top.right + dx, old.top.top};
            box.bottom = RECT{old.bottom.left - dx, old.bottom.bottom, old.bottom.right + dx,
                              old.bottom.bottom + dy};
            box.left = RECT{box.top.left, box.top.bottom, old.left.left, box.bottom.top};
            box.right = RECT{old.right.right, box.top.bottom, box.top.right, box.bottom.top};
        },
        [&] {
            dx += kLateGrowth;
            dy += kLateGrowth;
        });
}

// Works inward from the edges, each frame lying just inside the last, until the top and bottom
// strips meet. With w 638 and h 478 the first top strip ends at row 19; the next spans columns 26
// to 612 and rows 19 to 38.
void BoxClose(TransitionScreen& screen, std::int32_t w, std::int32_t h,
              const TransitionClock& clock) {
    std::int32_t dx = w / 24;
    std::int32_t dy = h / 24;
    BoxStrips box{{0, 0, w, dy}, {0, h - dy, w, h}, {0, dy, dx, h}, {w - dx, dy, w, h - dy}};
    RunTimed(
        clock, kBoxInterval, [&] { return box.bottom.top <= box.top.bottom; },
        [&] {
            box.Show(screen);
            const BoxStrips old = box;
            box.top = RECT{old.left.right, old.top.bottom, old.right.left, old.top.bottom + dy};
            box.bottom = RECT{old.left.right, old.bottom.top - dy, old.right.left, old.bottom.top};
            box.left = RECT{old.left.right, box.top.bottom, old.left.right + dx, box.bottom.top};
            box.right = RECT{old.right.left - dx, box.top.bottom, old.right.left, box.bottom.top};
        },
        [&] {
            dx += kLateGrowth;
            dy += kLateGrowth;
        });
}

// Wipes and pushes: strips of step pixels (8 to start) until the stage width is covered.
template <typename Draw> void Strips(std::int32_t w, const TransitionClock& clock, Draw draw) {
    std::int32_t step = kStripStart;
    std::int32_t done = 0;
    // The test looks one step ahead, so no strip reaches w. For w 638 and steps of 8 it stops
    // after 79 strips, at column 632.
    RunTimed(
        clock, kStripInterval, [&] { return step + done >= w; },
        [&] {
            draw(step);
            done += step;
        },
        [&] { step += kLateGrowth; });
}

} // namespace

std::int32_t RunTransition(TransitionScreen& screen, std::int32_t stageWidth,
                           std::int32_t stageHeight, std::int16_t kind,
                           const TransitionClock& clock) {
    const std::int32_t w = stageWidth - 2;
    const std::int32_t h = stageHeight - 2;
    switch (kind) {
    case kTransitionBoxOpen:
    case kTransitionBoxOpenToo:
        BoxOpen(screen, w, h, clock);
        break;
    case kTransitionBoxClose:
        BoxClose(screen, w, h, clock);
        break;
    case kTransitionWipeRight: {
        // Only the right edge matters here: the first step makes it the left edge of the strip.
        RECT strip{-kStripStart, 0, 0, h};
        Strips(w, clock, [&](std::int32_t step) {
            strip.left = strip.right;
            strip.right += step;
            screen.Show(strip);
        });
        break;
    }
    case kTransitionWipeLeft: {
        RECT strip{w, 0, w + kStripStart, h};
        Strips(w, clock, [&](std::int32_t step) {
            strip.right = strip.left;
            strip.left -= step;
            screen.Show(strip);
        });
        break;
    }
    case kTransitionPushFromLeft: {
        // Takes the stage picture from its right end backwards, so that it slides in from the left
        // as one piece.
        RECT source{w, 0, w + kStripStart, h};
        Strips(w, clock, [&](std::int32_t step) {
            source.right = source.left;
            source.left -= step;
            // The move has to come first: a strip drawn before it would be copied along with the
            // old picture.
            screen.Scroll(POINT{0, 0}, POINT{step, 0}, w - step, h);
            screen.ShowAt(source, POINT{0, 0});
        });
        break;
    }
    case kTransitionPushFromRight: {
        // The mirror case: the picture is taken from its left end, and each strip lands in the
        // columns freed at the right.
        RECT source{-kStripStart, 0, 0, h};
        Strips(w, clock, [&](std::int32_t step) {
            source.left = source.right;
            source.right += step;
            screen.Scroll(POINT{step, 0}, POINT{0, 0}, w - step, h);
            screen.ShowAt(source, POINT{w - step, 0});
        });
        break;
    }
    case kTransitionOffscreen:
        return 1;
    default:
        return 0;
    }
    // Fills in what the strips left out: the last two columns and rows, which w and h exclude, and
    // the remainder smaller than a step.
    screen.ShowAll();
    return 1;
}

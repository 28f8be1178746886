#include "media/transition.h"

namespace {

constexpr std::uint32_t kBoxInterval = 20;
constexpr std::uint32_t kStripInterval = 12;
constexpr std::int32_t kStripStart = 8;
constexpr std::int32_t kLateGrowth = 2;

// Runs steps on the clock until done() answers true. step(grow) draws one step; grow is set
// when the step before was drawn late, with no wait in between.
template <typename Done, typename Step>
void RunTimed(const TransitionClock& clock, std::uint32_t interval, Done done, Step step) {
    std::uint32_t due = clock.now();
    bool waited = true;
    while (!done()) {
        // Compared as a difference so the loop holds across the clock's wrap.
        if (static_cast<std::int32_t>(clock.now() - due) < 0) {
            waited = true;
            if (clock.idle) {
                clock.idle();
            }
            continue;
        }
        step(!waited);
        due += interval;
        waited = false;
    }
}

void BoxOpen(TransitionScreen& screen, std::int32_t w, std::int32_t h,
             const TransitionClock& clock) {
    std::int32_t dx = w / 24;
    std::int32_t dy = h / 24;
    const std::int32_t x0 = (w - dx) >> 1;
    const std::int32_t y0 = (h - dy) >> 1;
    screen.Show(RECT{x0, y0, x0 + dx, y0 + dy});
    RECT top{x0 - dx, y0 - dy, x0 + 2 * dx, y0};
    RECT bottom{x0 - dx, y0 + dy, x0 + 2 * dx, y0 + 2 * dy};
    RECT left{x0 - dx, y0, x0, y0 + dy};
    RECT right{x0 + dx, y0, x0 + 2 * dx, y0 + dy};
    bool grow = false;
    RunTimed(
        clock, kBoxInterval, [&] { return top.top <= 0; },
        [&](bool late) {
            if (grow) {
                dx += kLateGrowth;
                dy += kLateGrowth;
            }
            grow = late;
            screen.Show(top);
            screen.Show(left);
            screen.Show(right);
            screen.Show(bottom);
            top = RECT{top.left - dx, top.top - dy, top.right + dx, top.top};
            bottom = RECT{bottom.left - dx, bottom.bottom, bottom.right + dx, bottom.bottom + dy};
            left = RECT{top.left, top.bottom, left.left, bottom.top};
            right = RECT{right.right, top.bottom, top.right, bottom.top};
        });
}

void BoxClose(TransitionScreen& screen, std::int32_t w, std::int32_t h,
              const TransitionClock& clock) {
    std::int32_t dx = w / 24;
    std::int32_t dy = h / 24;
    RECT top{0, 0, w, dy};
    RECT bottom{0, h - dy, w, h};
    RECT left{0, dy, dx, h};
    RECT right{w - dx, dy, w, h - dy};
    bool grow = false;
    RunTimed(
        clock, kBoxInterval, [&] { return bottom.top <= top.bottom; },
        [&](bool late) {
            if (grow) {
                dx += kLateGrowth;
                dy += kLateGrowth;
            }
            grow = late;
            screen.Show(top);
            screen.Show(left);
            screen.Show(right);
            screen.Show(bottom);
            top = RECT{left.right, top.bottom, right.left, top.bottom + dy};
            bottom = RECT{left.right, bottom.top - dy, right.left, bottom.top};
            left = RECT{left.right, top.bottom, left.right + dx, bottom.top};
            right = RECT{right.left - dx, top.bottom, right.left, bottom.top};
        });
}

// Wipes and pushes: strips of step pixels (8 to start) until the stage width is covered.
template <typename Draw> void Strips(std::int32_t w, const TransitionClock& clock, Draw draw) {
    std::int32_t step = kStripStart;
    std::int32_t done = 0;
    bool grow = false;
    RunTimed(
        clock, kStripInterval, [&] { return step + done >= w; },
        [&](bool late) {
            if (grow) {
                step += kLateGrowth;
            }
            grow = late;
            draw(step);
            done += step;
        });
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
        RECT source{w, 0, w + kStripStart, h};
        Strips(w, clock, [&](std::int32_t step) {
            source.right = source.left;
            source.left -= step;
            screen.Scroll(POINT{0, 0}, POINT{step, 0}, w - step, h);
            screen.ShowAt(source, POINT{0, 0});
        });
        break;
    }
    case kTransitionPushFromRight: {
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
    screen.ShowAll();
    return 1;
}

/*
 * Loads a stage palette and fades it by animating its free entries in step with the clock. Loading
 * decodes the item, rebuilds the identity palette and reads the entries back into m_colours, the
 * full-brightness reference for the fades. Both fades run through Fade, which blocks until its end
 * tick and changes only a working copy. SetEntries repeats the rebuild and read-back, so that
 * m_colours keeps matching the palette.
 */
#include "media/media_host.h"
#include "media/ticks.h"
#include "media/display.h"
#include "media/palette.h"
#include "media/stage_dib.h"
#include "platform/clock.h"

#include <algorithm>
#include <vector>

namespace {

using platform::kFirstFreeEntry;
using platform::kFreeEntryCount;
using platform::PaletteEntries;
using platform::PaletteEntry;

constexpr int kLastFreeEntry = kFirstFreeEntry + kFreeEntryCount - 1; // 245

} // namespace

// ---- CPaletteItem ----

CPaletteItem::CPaletteItem(std::int32_t id) : CResItem(id) {}

CPaletteItem::~CPaletteItem() {
    m_palette.Delete();
}

bool CPaletteItem::Load() {
    std::vector<std::uint8_t> item;
    if (!ReadItem(item)) {
        return false;
    }
    const std::optional<std::uint8_t> darkest = LoadFromItem(item, Host().PaletteGamma(GetId()));
    if (!darkest) {
        return false;
    }
    // Reported only once the palette is built, so the host is not told of a failed load.
    Host().PaletteLoaded(*darkest);
    return true;
}

std::optional<std::uint8_t> CPaletteItem::LoadFromItem(std::span<const std::uint8_t> item,
                                                       double gamma) {
    // Decoding comes before Delete, so an unreadable item leaves the present palette and colours
    // in place.
    const std::optional<PalItemColours> colours = ReadPalItem(item, gamma);
    if (!colours) {
        return std::nullopt;
    }
    m_palette.Delete();
    m_palette.CreateFromRGB(colours->rgb);
    // The read-back picks up the system colours and flags that CreateIdentity may have put in,
    // which the item's own bytes lack.
    m_palette.GetEntries(0, platform::kPaletteSize, m_colours.data());
    return colours->darkest;
}

void CPaletteItem::GetEntries(int first, int count, PaletteEntry* destination) const {
    if (destination == nullptr || count <= 0 || first < 0 || first >= platform::kPaletteSize) {
        return;
    }
    const int n = std::min(count, platform::kPaletteSize - first);
    std::copy_n(m_colours.begin() + first, n, destination);
}

void CPaletteItem::SetEntries(int first, int count, const PaletteEntry* source) {
    if (source == nullptr) {
        return;
    }
    const int from = std::max(first, 0);
    const int to = std::min(first + std::max(count, 0), platform::kPaletteSize);
    for (int i = from; i < to; ++i) {
        // source[0] belongs to entry first even when that lies outside: first -2 and count 5 set
        // entries 0..2 from source[2..4].
        m_colours[static_cast<std::size_t>(i)] = source[i - first];
    }
    std::array<platform::RgbQuad, platform::kPaletteSize> quads{};
    for (std::size_t i = 0; i < quads.size(); ++i) {
        quads[i] = {m_colours[i].blue, m_colours[i].green, m_colours[i].red, 0};
    }
    m_palette.Delete();
    m_palette.CreateFromRGBQuad(quads);
    m_palette.GetEntries(0, platform::kPaletteSize, m_colours.data());
}

void CPaletteItem::FadeOut(int ticks, int kept) {
    Fade(FadeDirection::Out, ticks, 0, ticks, kept);
}

// A long fade can run in parts: with ticks 60, start 0 and duration 30 stops about halfway, and
// start 30 with duration 30 carries on to full colour.
void CPaletteItem::FadeIn(int ticks, int startTick, int duration, int kept) {
    Fade(FadeDirection::In, ticks, startTick, startTick + (duration == -1 ? ticks : duration),
         kept);
}

void CPaletteItem::Fade(FadeDirection direction, int ticks, int startTick, int endTick, int kept) {
    platform::LogicalPalette* handle = m_palette.Handle();
    if (!platform::TheDisplaySetup().WinGInUse() && m_palette.IsCreated()) {
        SetSharedColorTables(m_palette);
    }
    const bool keptInRange = kept >= kFirstFreeEntry && kept <= kLastFreeEntry;
    PaletteEntries work = m_colours;
    for (int i = kFirstFreeEntry; i <= kLastFreeEntry; ++i) {
        work[static_cast<std::size_t>(i)].flags = platform::PC_RESERVED;
    }
    const auto animate = [&] {
        if (handle != nullptr) {
            platform::TheSystemPalette().Animate(*handle, kFirstFreeEntry, kFreeEntryCount,
                                                 &work[kFirstFreeEntry]);
        }
    };

    // Backdating the origin by startTick makes t begin there rather than at 0.
    const std::uint32_t t0 = TicksAfter(TicksNow(), -static_cast<std::int64_t>(startTick));
    std::int32_t t = TicksSince(t0, TicksNow());
    // Differs from t, so the first pass draws at once.
    std::int32_t previous = t - 1;
    while (ticks > 0 && t < endTick) {
        if (t != previous) {
            for (int i = kFirstFreeEntry; i <= kLastFreeEntry; ++i) {
                // work began as a copy of m_colours, so skipping this entry leaves it at full
                // colour.
                if (keptInRange && i == kept) {
                    continue;
                }
                const PaletteEntry& c = m_colours[static_cast<std::size_t>(i)];
                PaletteEntry& e = work[static_cast<std::size_t>(i)];
                // For v 200, ticks 60 and t 15 the step is 50: fading out gives 150, fading in 50.
                // Levels follow elapsed time, so a slow pass skips steps instead of stretching the
                // fade.
                const auto scale = [&](std::uint8_t v) {
                    // Callers keep the end at or below ticks; a later end stays at full.
                    const int step = v * std::min(t, ticks) / ticks;
                    return static_cast<std::uint8_t>(direction == FadeDirection::Out ? v - step
                                                                                     : step);
                };
                e.red = scale(c.red);
                e.green = scale(c.green);
                e.blue = scale(c.blue);
            }
            animate();
            previous = t;
        } else {
            // Between ticks: give the processor away for a moment (the test clock moves on).
            platform::Sleep(1);
        }
        t = TicksSince(t0, TicksNow());
    }

    if (direction == FadeDirection::Out) {
        for (int i = kFirstFreeEntry; i <= kLastFreeEntry; ++i) {
            PaletteEntry& e = work[static_cast<std::size_t>(i)];
            e.red = e.green = e.blue = 0;
        }
    } else if (ticks <= 0 || t >= ticks - 1) {
        // Exact colours, for a fade that came within a tick of its full length or had none. A part
        // that ends earlier keeps work as it stands, ready for the next part.
        for (int i = kFirstFreeEntry; i <= kLastFreeEntry; ++i) {
            const PaletteEntry& c = m_colours[static_cast<std::size_t>(i)];
            work[static_cast<std::size_t>(i)] = {c.red, c.green, c.blue, platform::PC_RESERVED};
        }
    }
    animate();
    // The host gets the colours once, after the last step, even when there was no handle to
    // animate.
    Host().StageColoursChanged(kFirstFreeEntry, kFreeEntryCount, &work[kFirstFreeEntry]);
}

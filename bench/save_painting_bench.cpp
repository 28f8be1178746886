// Timing run of saving a painting on the lab's painting screen, the whole program running with
// the built resource files: the canvas composed from the net and the face textures, the
// thumbnail drawn from it, and the chunks written to the child's lab file (the work record, the
// thumbnail and the slot table) (target: under 30 ms).
#include "headless_program.h"
#include "activities/shapelab/lab_file.h"
#include "activities/shapelab/paint_commands.h"
#include "activities/shapelab/paint_state.h"
#include "engine/game_calls.h"
#include "media/sprite.h"
#include "platform/headless/headless_backend.h"
#include "platform/window.h"
#include "shell/brel_app.h"
#include "shell/game_title.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

using program_bench::Machine;
using program_bench::RunFor;

// The thumbnail frame (picture 930): the painting is drawn into it at (1, 1).
constexpr std::int16_t kThumbnailFrame = 930;

void BM_SavePaintingIntoTheLabFile(benchmark::State& state) {
    Machine machine;
    auto& backend = machine.platform.backend();
    CGameTitle title;
    CBrelApp app;
    if (!app.InitInstance(title)) {
        state.SkipWithError("the program did not start");
        return;
    }
    RunFor(app, backend, 6000);
    backend.pressKey(platform::VK_RETURN); // the name picker's user
    RunFor(app, backend, 1000);
    title.GoToModule(3);
    RunFor(app, backend, 2500);
    backend.click(platform::GetFocus(), {600, 300}); // the guide's greeting, cut short
    RunFor(app, backend, 500);
    backend.click(platform::GetFocus(), {92, 452}); // the painting button
    RunFor(app, backend, 2500);
    for (int i = 0; i < 3; ++i) { // the opening talk, cut short
        backend.click(platform::GetFocus(), {600, 460});
        RunFor(app, backend, 500);
    }
    if (title.CurrentModule() != 3 || g_paint.paintType != 1) {
        state.SkipWithError("not on the painting screen");
        return;
    }
    auto lab = OpenLabFile(kLabModule, LabFileAccess::Write);
    if (lab->Status() != 0 || lab->IsReadOnly()) {
        state.SkipWithError("no lab file");
        return;
    }
    std::int16_t frameWidth = 0;
    std::int16_t frameHeight = 0;
    SpriteGetSize(kThumbnailFrame, &frameWidth, &frameHeight);
    auto record = std::make_unique<WorkRecord>();
    const auto id = static_cast<std::int16_t>(kLabModule + FreeThumbnailSlot(*lab, kLabModule, 20));

    for (auto _ : state) {
        // The canvas and the record.
        const std::int16_t canvas = ComposeCanvas();
        const std::uint8_t* bits = SpriteGetBits(canvas);
        const auto stride = static_cast<std::size_t>(SpriteGetStride(canvas));
        for (std::int32_t r = 0; r < kCanvasHeight; ++r) {
            std::memcpy(record->CanvasRow(r).data(), bits + static_cast<std::size_t>(r) * stride,
                        std::min(kCanvasPitch, stride));
        }
        SpriteReleaseBits(canvas);
        record->SetPaintType(g_paint.paintType);
        record->SetPaletteSet(g_paint.paletteSet);
        record->SetMarkerOn(g_paint.markerMode != 0);
        // The thumbnail.
        ComposeThumbnailSource(canvas);
        const auto right = static_cast<std::int16_t>(frameWidth - 2);
        const auto bottom = static_cast<std::int16_t>(frameHeight - 2);
        const std::int16_t warped = WarpSpriteToQuad(canvas, Point16(0, 0), Point16(right, 0),
                                                     Point16(right, bottom), Point16(0, bottom));
        SpritePaste(kThumbnailFrame, warped, 1, 1);
        // The chunks.
        SlotTable table{};
        table[0] = {kThumbnailFrame, id};
        if (lab->WritePicture(kThumbnailFrame, id) != 1 || WriteWorkChunk(*lab, id, *record) != 0 ||
            StoreSlotTable(*lab, kLabModule, table) != 0) {
            state.SkipWithError("a chunk was not written");
            break;
        }
        state.PauseTiming();
        SpriteFree(warped);
        SpriteFree(canvas);
        lab->DeleteResources(kThumbnailChunk, id, id);
        lab->DeleteResources(kWorkChunk, id, id);
        state.ResumeTiming();
    }
    lab.reset();
    title.Quit();
    RunFor(app, backend, 2000);
}
BENCHMARK(BM_SavePaintingIntoTheLabFile)->Unit(benchmark::kMillisecond);

} // namespace

// Wrapping and drawing a 400-character styled text (words, two inline pictures, a fixed space)
// into a 300 x 200 text box in the hub's typeface at 18 pixels.
#include "engine/engine_test_access.h"
#include "kit/bitmap_font.h"
#include "kit/text_box.h"
#include "media/anim.h"
#include "engine/media_test_engine.h"
#include "media/rect_list.h"
#include "media/sprite_cache.h"
#include "platform/headless/headless_backend.h"
#include "tools/glyph_sheet_items.h"
#include "tools/sprite_items.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::int16_t kFont = 700;
constexpr std::int16_t kPicture = 720;

class TextStage {
public:
    TextStage() {
        EngineTestAccess::MakeSpriteCache(m_engine);
        EngineTestAccess::MakeDirtyList(m_engine);
        EngineTestAccess::MakeAnimations(m_engine);
        resbuild::ResFileWriter items;
        resbuild::ItemSource source;
        source.tag = "GLY";
        // Glyphs are asked for only for the space, the small letters, the full stop and the comma,
        // so the text measured below has to keep to these. The size matches the 18 given to the
        // font there.
        source.text = "face /usr/share/fonts/truetype/andika/Andika-Regular.ttf\nsize 18\nink 10\n"
                      "ramp 232 236 240\nchars \" abcdefghijklmnopqrstuvwxyz.,\"\n";
        // Each encoded item keeps its own tag but is filed under kFont, the number by which the
        // font is later opened.
        for (auto& item : resbuild::EncodeGlyphSheet(source, items).items) {
            (void)items.Add(item.tag, kFont, std::move(item.bytes));
        }
        const std::vector<std::uint8_t> picture(20 * 20, 77);
        (void)items.Add("SPR", kPicture,
                        resbuild::SprItemBytes(20, 20, picture, resbuild::SprPacking::Plain));
        m_file = std::filesystem::temp_directory_path() /
                 ("text_box_bench_" + std::to_string(::getpid()) + ".res");
        (void)m_engine.OpenItems(items, m_file);
    }
    ~TextStage() {
        // Runs while the engine and platform members still exist, since members are destroyed only
        // after this body ends.
        EngineTestAccess::SetRunning(m_engine, false);
        std::filesystem::remove(m_file);
    }

private:
    // Declared before the engine so that it is there first and goes last.
    platform::headless::HeadlessPlatform m_platform;
    media_test::TestEngine m_engine;
    std::filesystem::path m_file;
};

void BM_WrapAndDrawStyledText(benchmark::State& state) {
    TextStage stage;
    CBitmapFont font(kFont, 18, 1);
    const std::string words = "the quick brown fox jumps over the lazy dog, then rests. ";
    std::string plain;
    // The sentence is 57 characters long: six copies make 342, so a seventh is added, and the
    // resulting 399 are cut to 390, in the middle of the last sentence.
    while (plain.size() < 390) {
        plain += words;
    }
    plain.resize(390);
    CStyledString text(plain.c_str());
    text.InsertStyleRun(100, kPicture, 4, 1);
    text.InsertStyleRun(250, kPicture, 4, 1);
    // The cast is needed because 0xFE does not fit a signed char, and a braced list refuses the
    // narrowing.
    const char fixedSpace[] = {static_cast<char>(0xFE), 3, 12, 0};
    // The length is passed outright: the sequence ends in a zero byte of its own, so counting up
    // to a terminator would find only three.
    text.Insert(fixedSpace, 4, 40);
    const Rect16 rect(0, 0, 300, 200);
    CTextBox box;
    // The box is handed the addresses of the text, font and rectangle, all declared before it and
    // therefore destroyed after it.
    box.Init(&text, &font, Point16(0, 0), &rect, 0x18, 0);
    for (auto _ : state) {
        box.Refresh();
        benchmark::DoNotOptimize(box.LineCount());
    }
    // Reported beside the time, so that a change in the amount of text or in the wrapping can be
    // told from a change in speed.
    state.counters["items"] = text.ItemCount();
    state.counters["lines"] = box.LineCount();
    box.Free();
}
BENCHMARK(BM_WrapAndDrawStyledText)->Unit(benchmark::kMicrosecond);

} // namespace

// Timing of the launcher library: reading a shortcut, and the export from its call to the
// start of the program.
#include "launcher/shortcut_file.h"
#include "launcher/shortcut_writer.h"
#include "launcher/vrnl_run.h"
#include "launcher/xdg_desktop.h"

#include <benchmark/benchmark.h>

namespace {

// A shortcut of about 4 KB: an id list, a Unicode link info, every string and the environment
// block, as a shortcut the shell writes for a document.
std::vector<std::uint8_t> FourKilobyteShortcut() {
    brel_test::ShortcutContents contents;
    contents.idList = std::string(600, '\x11');
    contents.linkInfo =
        brel_test::ShortcutLinkInfo{"C:\\Users\\Anna\\Documents\\", "Report.txt", true};
    contents.name = std::string(850, 'd');
    contents.relativePath = "..\\Documents\\Report.txt";
    contents.workingDir = "C:\\Users\\Anna\\Documents";
    contents.arguments = std::string(300, 'a');
    contents.iconLocation = "%SystemRoot%\\system32\\shell32.dll";
    contents.environmentTarget = "%windir%\\Report.txt";
    return brel_test::WriteShortcut(contents);
}

void BM_ReadShortcut4K(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = FourKilobyteShortcut();
    for (auto _ : state) {
        benchmark::DoNotOptimize(vrnl::ReadShortcut(bytes));
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_ReadShortcut4K);

// The whole export for a document on a desktop whose text viewer is /bin/true: the content
// type, the default application, the Exec line and the start, up to the program's exec.
void BM_VornelLaunchIt(benchmark::State& state) {
    const brel_test::XdgDesktop desktop("/bin/true");
    const std::filesystem::path document = desktop.docs() / "a letter.txt";
    brel_test::writeFile(document, "dear anna\n");
    for (auto _ : state) {
        if (VornelLaunchIt(nullptr, nullptr, document.c_str()) != 1) {
            state.SkipWithError("the program was not started");
            break;
        }
    }
}
BENCHMARK(BM_VornelLaunchIt)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

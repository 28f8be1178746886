// libVrnlRun.so as outside programs see it: what it exports, and a plain C program that loads
// it with dlopen.
#include "child_process_exec.h"
#include "xdg_desktop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

// The initialiser runs during static initialisation, before GoogleTest starts any test, and
// GoogleTest takes ownership of the environment. The variable itself is not read.
[[maybe_unused]] testing::Environment* const g_environment =
    testing::AddGlobalTestEnvironment(new brel_test::XdgDesktopEnvironment(VRNL_RECORDER));

TEST(VrnlRunLibrary, ExportsOnlyItsTwoFunctions) {
    const std::string command = "nm -D --defined-only '" + std::string(VRNL_LIBRARY) + "'";
    FILE* nm = ::popen(command.c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, nm) != nullptr) {
        std::string text(line);
        // fgets keeps the newline, and the name is the last word of an nm line: "0000 T
        // VornelLaunchIt\n" leaves "VornelLaunchIt".
        text.erase(text.find_last_not_of("\n") + 1);
        exported.insert(text.substr(text.rfind(' ') + 1));
    }
    ASSERT_EQ(::pclose(nm), 0);
    EXPECT_EQ(exported, (std::set<std::string>{"VornelLaunchIt", "VornelSetLaunchDialogs"}));
}

TEST(VrnlRunLibrary, OpensADocumentForAPlainCProgramThatLoadsIt) {
    brel_test::XdgDesktop& desktop = brel_test::XdgDesktopEnvironment::get();
    const std::filesystem::path document = desktop.docs() / "for the caller.txt";
    brel_test::writeFile(document, "hello\n");
    // Made before the program runs, because its constructor removes an old record and sets
    // VRNL_RECORD in this process's environment.
    const brel_test::RecordFile record(desktop.root() / "record");
    EXPECT_EQ(brel_test::runProgram({VRNL_DLOPEN_CALLER, VRNL_LIBRARY, document.string()}), 1);
    const std::optional<brel_test::Record> got = record.wait();
    ASSERT_TRUE(got);
    // The path holds spaces, so a match also shows that it reached the application as one
    // argument.
    EXPECT_EQ(got->argv, (std::vector<std::string>{VRNL_RECORDER, document.string()}));

    EXPECT_EQ(brel_test::runProgram({VRNL_DLOPEN_CALLER, VRNL_LIBRARY, "javascript:alert(1)"}), 0);
}

} // namespace

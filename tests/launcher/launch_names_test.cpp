/*
 * Checks the text rules for names that the launcher relies on: where an extension starts, when two
 * names mean the same program, and which tokens stand for the Windows folder. Each test walks a
 * table of inputs and expected answers, and no file needs to exist because only the text counts.
 */
#include "launcher/launch_names.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// A backslash, a slash and a drive's colon all end the search for the dot, so the dot in the
// folder a.b gives README no extension. A name that is all extension, such as .profile, is
// returned whole.
TEST(GetFileExtension, TakesTheDotAndWhatFollowsInTheFileNameOnly) {
    const struct {
        std::string_view path;
        std::string_view extension;
    } cases[] = {
        {"C:\\Docs\\Note.TXT", ".TXT"},
        {"report.final.doc", ".doc"},
        {"C:\\a.b\\README", ""},
        {"/home/anna/a.b/notes", ""},
        {"C:notes.txt", ".txt"},
        {"C:.txt", ".txt"},
        {".profile", ".profile"},
        {"trailing.", "."},
        {"", ""},
        {"https://example.org/page.html", ".html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(vrnl::GetFileExtension(c.path), c.extension);
    }
}

// A missing extension matches exe, pif, com or bat, but not txt or hlp.
TEST(IsSameProgram, ComparesFileNamesAndProgramExtensions) {
    const struct {
        std::string_view a;
        std::string_view b;
        bool same;
    } cases[] = {
        {"C:\\Windows\\WRITE.EXE", "write.exe", true},
        {"C:\\Windows\\write", "D:\\Apps\\WRITE.EXE", true},
        {"write.pif", "write", true},
        {"write", "write.COM", true},
        {"setup.bat", "setup", true},
        {"write", "write", true},
        {"write.txt", "write", false},
        {"write", "write.hlp", false},
        {"notepad.exe", "write.exe", false},
        // Two extensions must agree: the document is not its own program.
        {"report.doc", "report.exe", false},
        {"REPORT.DOC", "report.doc", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(vrnl::IsSameProgram(c.a, c.b), c.same);
        // The answer may not depend on the order, so each pair is also asked the other way round.
        EXPECT_EQ(vrnl::IsSameProgram(c.b, c.a), c.same);
    }
}

// A token needs both percent signs. In %%windir%% the outer two belong to no token and stay, which
// gives %/w%.
TEST(ExpandSystemRoot, ReplacesOnlyTheWindowsFolderTokensAndKeepsTheRest) {
    const struct {
        std::string_view in;
        std::string_view out;
    } cases[] = {
        {"%SystemRoot%\\notepad.exe", "/w\\notepad.exe"},
        {"%SYSTEMROOT%\\system32", "/w\\system32"},
        {"%windir%\\help\\a.hlp", "/w\\help\\a.hlp"},
        {"\"%WinDir%\\a b.txt\"", "\"/w\\a b.txt\""},
        {"before %SystemRoot% after", "before /w after"},
        {"%windir%;%SystemRoot%", "/w;/w"},
        {"%HOME%\\secret", "%HOME%\\secret"},
        {"%PATH%", "%PATH%"},
        {"100%", "100%"},
        {"%SystemRoot", "%SystemRoot"},
        {"%%windir%%", "%/w%"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(vrnl::ExpandSystemRoot(c.in, "/w"), c.out);
    }
}

} // namespace

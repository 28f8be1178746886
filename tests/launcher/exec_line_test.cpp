/*
 * Checks how the Exec line of a desktop entry becomes the argument list of a program. One table
 * holds the accepted and the refused lines, and each row goes through the same single comparison,
 * with nullopt as the expected value of a refusal. The entry's name, icon and file path are fixed
 * for the whole table, so a row varies only the line, the target, its form and the extra
 * arguments. Nothing is started here; only the returned words are compared.
 */
#include "launcher/exec_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using vrnl::TargetForm;
using Argv = std::vector<std::string>;

TEST(ExpandExecLine, PutsTheTargetAndExtraArgumentsInAsWholeWords) {
    // Holds a space, quotes, a semicolon and two command substitutions. It has to come back as one
    // unchanged word, which it would not if the line were split after the target was put in.
    const std::string odd = "/tmp/a b;$(touch x)`id`\"q'.txt";
    const struct {
        const char* exec;
        std::string target;
        // Decides which field codes may take the target: %f refuses a Url, while %U also takes a
        // File.
        TargetForm form;
        // These go in front of the word that holds the target: "--file=%f" with /p gives /p, then
        // --file=/tmp/a.txt. Without a field code, both go at the end of the line.
        Argv extra;
        std::optional<Argv> argv;
    } cases[] = {
        {"viewer %f", "/tmp/a b.txt", TargetForm::File, {}, Argv{"viewer", "/tmp/a b.txt"}},
        {"viewer %U", odd, TargetForm::File, {}, Argv{"viewer", odd}},
        {"viewer --new %u", "https://x.org/?q=\"a b\"", TargetForm::Url, {},
         Argv{"viewer", "--new", "https://x.org/?q=\"a b\""}},
        {"viewer %F", "/tmp/a.txt", TargetForm::File, {"/p", "x y"},
         Argv{"viewer", "/p", "x y", "/tmp/a.txt"}},
        {"viewer", "/tmp/a.txt", TargetForm::File, {"/p"}, Argv{"viewer", "/p", "/tmp/a.txt"}},
        {"viewer --file=%f", "/tmp/a.txt", TargetForm::File, {"/p"},
         Argv{"viewer", "/p", "--file=/tmp/a.txt"}},
        {"\"/opt/my app/viewer\" \"--title=a \\\"b\\\" \\$HOME\" %f", "/t", TargetForm::File, {},
         Argv{"/opt/my app/viewer", "--title=a \"b\" $HOME", "/t"}},
        {"viewer\t 100%% %f  ", "/t", TargetForm::File, {}, Argv{"viewer", "100%", "/t"}},
        {"viewer %i %c %k %f", "/t", TargetForm::File, {},
         Argv{"viewer", "--icon", "viewer-icon", "Viewer", "/apps/viewer.desktop", "/t"}},
        {"viewer %d %m %f", "/t", TargetForm::File, {}, Argv{"viewer", "/t"}},
        // The program is the target itself: it is not given itself.
        {"/opt/write %f", "/docs/WRITE.EXE", TargetForm::File, {"/p"}, Argv{"/opt/write", "/p"}},
        // An address or a document named like its program is still given to it.
        {"/usr/lib/browser/browser %u", "https://example.org/browser", TargetForm::Url, {},
         Argv{"/usr/lib/browser/browser", "https://example.org/browser"}},
        {"mailer %u", "mailto:mailer", TargetForm::Url, {}, Argv{"mailer", "mailto:mailer"}},
        {"/usr/bin/pager %f", "/docs/pager", TargetForm::File, {},
         Argv{"/usr/bin/pager", "/docs/pager"}},
        {"viewer.bin %f", "/docs/VIEWER.BIN", TargetForm::File, {},
         Argv{"viewer.bin", "/docs/VIEWER.BIN"}},
        // Refused lines and forms.
        {"viewer %f", "https://x.org/", TargetForm::Url, {}, std::nullopt},
        {"viewer", "https://x.org/", TargetForm::Url, {}, std::nullopt},
        {"viewer \"%f\"", "/t", TargetForm::File, {}, std::nullopt},
        {"viewer %f %u", "/t", TargetForm::File, {}, std::nullopt},
        {"viewer --all=%F", "/t", TargetForm::File, {}, std::nullopt},
        {"viewer %x", "/t", TargetForm::File, {}, std::nullopt},
        {"viewer %", "/t", TargetForm::File, {}, std::nullopt},
        {"viewer \"unclosed %f", "/t", TargetForm::File, {}, std::nullopt},
        {"", "/t", TargetForm::File, {}, std::nullopt},
        {"   ", "/t", TargetForm::File, {}, std::nullopt},
        {"%f", "/t", TargetForm::File, {}, std::nullopt},
        {"%c %f", "/t", TargetForm::File, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec);
        // The values after the line feed %c, %i and %k in that order; %i yields two words, --icon
        // and the icon's name.
        const vrnl::ExecEntry entry{c.exec, "Viewer", "viewer-icon", "/apps/viewer.desktop"};
        EXPECT_EQ(vrnl::ExpandExecLine(entry, c.target, c.form, c.extra), c.argv);
    }
}

// With an empty icon, %i must vanish whole: neither a lone --icon nor an empty word may reach the
// program, which could take it for a file name.
TEST(ExpandExecLine, LeavesOutTheIconWhenTheEntryHasNone) {
    const vrnl::ExecEntry entry{"viewer %i %f", "Viewer", "", "/apps/viewer.desktop"};
    EXPECT_EQ(vrnl::ExpandExecLine(entry, "/t", TargetForm::File, {}), (Argv{"viewer", "/t"}));
}

} // namespace

// The file dialog's type list, and the headless dialog's script and record.
#include "platform/file_chooser.h"
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// An empty description ends the list, which is why the pair after a double bar is ignored. Missing
// closing bars do no harm, but a description without a pattern is dropped.
TEST(FileChooserTest, TheFilterFormGivesDescriptionAndPatternPairs) {
    struct Case {
        const char* filter;
        std::vector<FileFilter> expected;
    };
    const Case cases[] = {
        {"Paintings (*.rsc)|*.rsc|All Files (*.*)|*.*||",
         {{"Paintings (*.rsc)", "*.rsc"}, {"All Files (*.*)", "*.*"}}},
        {"Paintings|*.rsc|", {{"Paintings", "*.rsc"}}},
        {"Paintings|*.rsc", {{"Paintings", "*.rsc"}}},
        {"Paintings|*.rsc||Ignored|*.x||", {{"Paintings", "*.rsc"}}},
        {"Paintings|*.rsc|Lonely|", {{"Paintings", "*.rsc"}}},
        {"||", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseFileFilters(c.filter), c.expected) << c.filter;
    }
}

TEST(FileChooserTest, TheHeadlessDialogTriesScriptedNamesUntilTheCheckAcceptsOne) {
    headless::HeadlessPlatform platform;
    // Each script entry holds the names to try and the filter the user picks, where 0 keeps the
    // request's own. An entry without names stands for Cancel.
    platform->scriptFileChoices({{{"a.txt", "b.rsc", "c.rsc"}, 0}, {{"d.txt"}, 2}, {{}, 0}});
    FileChooserRequest request;
    request.filters = {{"Paintings", "*.rsc"}, {"Texts", "*.txt"}};
    request.selectedFilter = 1;
    const auto onlyPaintings = [](const std::string& path) { return path.ends_with(".rsc"); };

    const FileChooserAnswer first = ChooseFile(request, onlyPaintings);
    EXPECT_TRUE(first.confirmed);
    // The check refuses a.txt and accepts b.rsc, so c.rsc is not tried.
    EXPECT_EQ(first.path, "b.rsc");
    EXPECT_EQ(first.selectedFilter, 1);

    const FileChooserAnswer second = ChooseFile(request, onlyPaintings); // never accepted
    EXPECT_FALSE(second.confirmed);
    // The picked filter comes back even though the dialog was not confirmed.
    EXPECT_EQ(second.selectedFilter, 2);

    EXPECT_FALSE(ChooseFile(request, onlyPaintings).confirmed); // scripted Cancel
    EXPECT_FALSE(ChooseFile(request, nullptr).confirmed);       // script used up

    const auto& record = platform->fileChoices();
    // The call made after the script ran out is recorded too, which gives four records for three
    // script entries.
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(record[0].tried, (std::vector<std::string>{"a.txt", "b.rsc"}));
    // This list runs parallel to the tried names, one answer for each.
    EXPECT_EQ(record[0].accepted, (std::vector<bool>{false, true}));
    EXPECT_EQ(record[0].request.filters, request.filters);
    EXPECT_EQ(record[1].tried, (std::vector<std::string>{"d.txt"}));
    EXPECT_TRUE(record[2].tried.empty());
}

} // namespace
} // namespace platform

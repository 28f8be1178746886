/*
 * Runs a table of command lines through SplitWindowsArguments and compares the words that come
 * out.
 */
#include "launcher/windows_args.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(SplitWindowsArguments, FollowsTheRuntimeQuotingRules) {
    using Args = std::vector<std::string>;
    // Backslashes are special only before a quote: a\\\"b has three, of which two make one and the
    // third keeps the quote, giving a\"b. Inside quotes a doubled quote stands for one, and shell
    // characters are plain text.
    const struct {
        std::string_view line;
        Args arguments;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"/p report.txt", {"/p", "report.txt"}},
        {"  a\t\tb  ", {"a", "b"}},
        {"\"C:\\My Docs\\a b.txt\"", {"C:\\My Docs\\a b.txt"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"a \"\"quoted\"\" word\"", {"a \"quoted\" word"}},
        {"C:\\path\\ dir\\", {"C:\\path\\", "dir\\"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\"b", {"a\"b"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"; $(touch x) `id` | &", {";", "$(touch", "x)", "`id`", "|", "&"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(vrnl::SplitWindowsArguments(c.line), c.arguments);
    }
}

} // namespace

// Splitting a Windows argument string, as a shortcut stores its arguments, into the separate
// arguments a Windows program would have received.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vrnl {

// The arguments in s by the C runtime's rules:
//  - spaces and tabs outside double quotes separate arguments;
//  - a double quote starts or ends a quoted part, and "" inside a quoted part is one quote;
//  - 2n backslashes before a quote give n backslashes (the quote then counts as a quote);
//    2n+1 give n backslashes and a literal quote; backslashes before anything else stay;
//  - "" on its own is an empty argument.
// Nothing in the text is interpreted any further.
std::vector<std::string> SplitWindowsArguments(std::string_view s);

} // namespace vrnl

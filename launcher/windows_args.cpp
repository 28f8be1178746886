/*
 * Walks the text once, building the current argument byte by byte; inArgument tells an empty
 * argument written as "" from mere space, and quoted tells whether blanks separate.
 */
#include "launcher/windows_args.h"

namespace vrnl {

std::vector<std::string> SplitWindowsArguments(std::string_view s) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (!quoted && (c == ' ' || c == '\t')) {
            if (inArgument) {
                arguments.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
            ++i;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            std::size_t run = 0;
            while (i < s.size() && s[i] == '\\') {
                ++run;
                ++i;
            }
            if (i < s.size() && s[i] == '"') {
                // Of two backslashes one is kept and i stays on the quote, which the next turn
                // treats as opening or closing; of three, one is kept, a literal quote is added
                // and i passes it.
                current.append(run / 2, '\\');
                if (run % 2 == 1) {
                    current += '"';
                    ++i;
                }
            } else {
                current.append(run, '\\');
            }
            continue;
        }
        if (c == '"') {
            if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
                current += '"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    if (inArgument) {
        // A quoted part left open ends with the text and still counts.
        arguments.push_back(std::move(current));
    }
    return arguments;
}

} // namespace vrnl

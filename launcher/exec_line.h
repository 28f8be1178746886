// A desktop entry's Exec line, turned into the argument vector that opens one target.
//
// The line is taken as the desktop file holds it after the key file's own escapes (\s, \n, \\)
// are undone. Words are separated by spaces or tabs. A word may be quoted with double quotes,
// inside which '"', '`', '$' and '\' are written with a backslash before them. Field codes:
//   %f, %u          the one target (a file's path; an address only for %u)
//   %F, %U          the same, as a word of its own
//   %i              "--icon" and the entry's icon, when it has one
//   %c              the entry's name;  %k  the desktop file's location;  %%  a '%'
//   %d %D %n %N %v %m  deprecated: dropped
// A '%' in the program's word, a field code inside quotes, another code, or unbalanced quotes
// makes the line invalid. The
// target and the extra arguments are always whole words of their own, never re-split.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrnl {

// What an entry gives besides its Exec line.
struct ExecEntry {
    std::string exec;
    std::string name;
    std::string icon;
    std::string location; // the desktop file
};

enum class TargetForm {
    File, // a local file, given as its native path
    Url,  // an address: only %u and %U take it
};

// The argument vector for opening target with the entry: the words of its Exec line, where the
// target's field code stands for extraArguments followed by the target. Without a target field
// code both are appended. When the target is a program file (".exe", ...) that is the program
// itself (IsSameProgram), the target is left out. nullopt for an invalid line, an empty one, or an address given to an entry that
// takes only files.
std::optional<std::vector<std::string>> ExpandExecLine(const ExecEntry& entry,
                                                       const std::string& target, TargetForm form,
                                                       const std::vector<std::string>& extraArguments);

} // namespace vrnl

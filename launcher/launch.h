// Opening a document, a shortcut or a web address with the program the desktop associates with
// it: the work behind the library's export.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrnl {

// The texts the launcher shows through the caller's dialogs.
inline constexpr std::string_view kNoProgramQuestion =
    "Error, could not find your default browser.\nDo you want to find the browser yourself?";
inline constexpr std::string_view kNoProgramCaption = "Error";
inline constexpr std::string_view kOpenWithTitle = "Open With";
inline constexpr std::string_view kProgramFilter = "Executables (*.exe)|*.exe||";

// What opening a target comes to.
struct LaunchPlan {
    enum class Kind {
        Start,     // start program with argv
        NoProgram, // nothing is associated, or the target is itself a program: ask the user
        Refused,   // a target that may not be opened at all
    };
    Kind kind{Kind::Refused};
    std::filesystem::path program;  // Start: the program file (may be missing: the start fails)
    std::vector<std::string> argv;  // Start: argv[0] and the arguments
    std::vector<std::string> input; // NoProgram: the arguments a chosen program is given
};

// Works out how target is opened (see LaunchIt).
LaunchPlan BuildLaunchCommand(std::string_view target);

// The caller's dialogs; either may be empty, which answers No / Cancel.
struct LaunchDialogs {
    std::function<bool(void* parent, std::string_view text, std::string_view caption)> askYesNo;
    // The program the user picks (any path the path mapper takes), or nullopt for Cancel.
    std::function<std::optional<std::string>(void* parent, std::string_view title,
                                             std::string_view filter,
                                             const std::filesystem::path& initialFolder)>
        chooseProgram;
};

// Opens target and answers 1 when a program was started, else 0.
//  - The target is one argument of the program, whatever it holds; shell characters are never
//    interpreted. Empty, over-long targets and targets with control characters are refused.
//  - Addresses: http, https, ftp and mailto go to the scheme's handler; a file address is
//    opened as its path; every other scheme is refused.
//  - Paths: drive paths go through the path mapper; network paths are refused; the program
//    is given the absolute path, so a relative "-n.txt" is no option. A shortcut
//    (.lnk) opens what it names, its own arguments given as separate arguments before it; a
//    shortcut that names nothing or a missing file is opened as a document itself.
//  - A target that is a program is not run; like a target with no associated program, it
//    takes the question: with a parent and the dialogs, the user is asked whether to choose
//    a program, and the chosen one (an executable file) is started with the target.
//    Without a parent, 0.
int LaunchIt(void* parent, std::string_view target, const LaunchDialogs& dialogs);

} // namespace vrnl

// The modal dialog in which the user picks a file to open or a name to save under.
//
// The desktop shows a file dialog; the test back end answers from a script the test sets and
// records every request, as it does for message boxes. Before the dialog closes on a confirmed
// name it asks the caller's name check, which may refuse the name (showing its own message);
// the dialog then stays open for another choice. Paths are UTF-8 native or Windows paths.
#pragma once

#include "platform/messages.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FileChooserMode { Open, Save };

// One entry of the dialog's type list: "Paintings (*.rsc)" and "*.rsc" (patterns separated by
// ';').
struct FileFilter {
    std::string description;
    std::string pattern;

    bool operator==(const FileFilter&) const = default;
};

struct FileChooserRequest {
    WindowHandle owner;
    FileChooserMode mode{FileChooserMode::Open};
    std::string folder;           // shown first
    std::string fileName;         // the name field's first text, "*.rsc" say
    std::string defaultExtension; // without the dot; given to a typed name that has none
    std::vector<FileFilter> filters;
    int selectedFilter{1};       // 1-based; out of range selects the first
    bool hideReadOnly{false};    // no "open read-only" choice
    bool promptOverwrite{false}; // a save over an existing file asks first
};

struct FileChooserAnswer {
    bool confirmed{false};
    std::string path;      // the accepted file, when confirmed
    int selectedFilter{0}; // 1-based filter in force when the dialog closed
};

// Asked with the full path of each name the user confirms: true accepts it and closes the
// dialog, false keeps the dialog open.
using FileNameCheck = std::function<bool(const std::string& path)>;

// What a back end gives for the dialog.
class FileChooserHost {
public:
    virtual ~FileChooserHost() = default;
    virtual FileChooserAnswer choose(const FileChooserRequest& request,
                                     const FileNameCheck& check) = 0;
};

// Splits the filter form "Description|pattern|Description|pattern||" into its entries; text
// after the closing "||", and a description without its pattern, are left out.
std::vector<FileFilter> ParseFileFilters(std::string_view filter);

// Shows the dialog modally. A null check accepts every name.
FileChooserAnswer ChooseFile(const FileChooserRequest& request, const FileNameCheck& check);

} // namespace platform

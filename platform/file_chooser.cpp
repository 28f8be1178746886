/*
 * Splits a bar-separated filter string into description and pattern pairs, and hands chooser
 * requests to the current back end's dialog host.
 */
#include "platform/file_chooser.h"

#include "platform/backend.h"

namespace platform {

std::vector<FileFilter> ParseFileFilters(std::string_view filter) {
    std::vector<FileFilter> filters;
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (from < filter.size()) {
        const std::size_t bar = filter.find('|', from);
        if (bar == std::string_view::npos) {
            parts.push_back(filter.substr(from));
            break;
        }
        // An empty piece ends the list wherever it stands, so a leading bar gives no filters.
        if (bar == from) {
            break; // "||" ends the list
        }
        parts.push_back(filter.substr(from, bar - from));
        from = bar + 1;
    }
    // Three parts give one pair: i = 2 fails 2 + 1 < 3.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        filters.push_back({std::string(parts[i]), std::string(parts[i + 1])});
    }
    return filters;
}

FileChooserAnswer ChooseFile(const FileChooserRequest& request, const FileNameCheck& check) {
    return CurrentBackend().fileChooserHost().choose(request, check);
}

} // namespace platform

// The desktop's own associations, read through GIO: the default application for a file's
// content type (the shared MIME database and the mimeapps.list files) and the handler of a URL
// scheme (x-scheme-handler/<scheme>). Only applications described by desktop entries are
// answered, since the launcher builds their command from the entry's Exec line itself.
#pragma once

#include "launcher/exec_line.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace vrnl {

// The default application for file, whose content type is guessed from its name and, when it
// can be read, its first bytes. nullopt when the type has no default application.
std::optional<ExecEntry> DefaultEntryForFile(const std::filesystem::path& file);

// The handler of the URL scheme ("https"), or nullopt.
std::optional<ExecEntry> DefaultEntryForScheme(std::string_view scheme);

} // namespace vrnl

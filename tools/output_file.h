// Writing the builder's outputs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace resbuild {

// Writes bytes to a file through a temporary file beside it, renamed over the file at the end,
// so a reader never sees a half-written file. On failure answers false and says why in *error.
[[nodiscard]] bool WriteOutputFile(const std::filesystem::path& file,
                                   const std::vector<std::uint8_t>& bytes, std::string* error);

} // namespace resbuild

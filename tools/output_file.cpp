/*
 * Saves a byte vector in two steps: a full write to a temporary file, then a rename to the final
 * name.
 */
#include "tools/output_file.h"

#include <fstream>
#include <system_error>

namespace resbuild {

bool WriteOutputFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                     std::string* error) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the check below also catches a late failure such as a
        // full disk, besides a failed open or write.
        out.close();
        if (!out) {
            *error = "cannot write " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        *error = "cannot replace " + file.string() + ": " + ec.message();
        // Reuses `ec`, so the message above must be built first.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace resbuild

/*
 * Asks GIO for the default application of a file or URL scheme and copies what the launcher needs
 * into an ExecEntry. Both lookups end in EntryOf, which takes ownership of the application object
 * and releases it on return. A missing application therefore passes through as null and comes out
 * as nullopt.
 */
#include "launcher/desktop_apps.h"

#include <array>
#include <fstream>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <memory>
#include <string>

namespace vrnl {
namespace {

constexpr std::size_t kSniffBytes = 4096;

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GFreeRelease {
    void operator()(gpointer memory) const { g_free(memory); }
};
using AppInfoPtr = std::unique_ptr<GAppInfo, GObjectRelease>;
using GText = std::unique_ptr<gchar, GFreeRelease>;

// GIO may answer null for a text that is absent, and a std::string must not be built from null.
std::string TextOf(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

std::optional<ExecEntry> EntryOf(AppInfoPtr app) {
    if (!app || !G_IS_DESKTOP_APP_INFO(app.get())) {
        return std::nullopt;
    }
    GDesktopAppInfo* desktop = G_DESKTOP_APP_INFO(app.get());
    // This string is allocated for the caller and needs freeing; the other getters lend pointers
    // owned by the application, so their texts are copied before it is released.
    const GText icon(g_desktop_app_info_get_string(desktop, "Icon"));
    ExecEntry entry;
    entry.exec = TextOf(g_app_info_get_commandline(app.get()));
    entry.name = TextOf(g_app_info_get_name(app.get()));
    entry.icon = TextOf(icon.get());
    entry.location = TextOf(g_desktop_app_info_get_filename(desktop));
    return entry;
}

} // namespace

std::optional<ExecEntry> DefaultEntryForFile(const std::filesystem::path& file) {
    std::array<char, kSniffBytes> head{};
    std::size_t headSize = 0;
    std::error_code ec;
    // Folders, pipes and missing files are not opened; their type is guessed from the name alone.
    if (std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        in.read(head.data(), head.size());
        // A file shorter than the buffer makes the read fail, but gcount still gives the bytes
        // received: 10 for a 10-byte file.
        headSize = static_cast<std::size_t>(in.gcount());
    }
    const GText type(g_content_type_guess(file.c_str(), reinterpret_cast<const guchar*>(head.data()),
                                          headSize, nullptr));
    if (!type) {
        return std::nullopt;
    }
    return EntryOf(AppInfoPtr(g_app_info_get_default_for_type(type.get(), FALSE)));
}

std::optional<ExecEntry> DefaultEntryForScheme(std::string_view scheme) {
    // GIO needs a terminated string, and a view cut out of a longer URL has no terminator after
    // the scheme.
    const std::string name(scheme);
    return EntryOf(AppInfoPtr(g_app_info_get_default_for_uri_scheme(name.c_str())));
}

} // namespace vrnl

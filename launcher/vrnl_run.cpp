// The library's two exports over vrnl::LaunchIt.
#include "launcher/vrnl_run.h"

#include "launcher/launch.h"

#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The dialogs the caller gave, shared by every thread that calls the library.
class DialogSlot {
public:
    void set(const VornelLaunchDialogs* dialogs) {
        const std::lock_guard lock(m_mutex);
        // Null stores a value whose pointers are all null, from which AdaptDialogs makes empty
        // functions.
        m_dialogs = dialogs != nullptr ? *dialogs : VornelLaunchDialogs{};
    }
    // Hands out a copy so the lock is released before a dialog opens: a dialog can stay up for
    // long, and one that calls VornelSetLaunchDialogs would otherwise wait on a mutex its own
    // thread holds.
    VornelLaunchDialogs get() const {
        const std::lock_guard lock(m_mutex);
        return m_dialogs;
    }

private:
    mutable std::mutex m_mutex;
    VornelLaunchDialogs m_dialogs{};
};

DialogSlot& Dialogs() {
    static DialogSlot slot;
    return slot;
}

vrnl::LaunchDialogs AdaptDialogs(const VornelLaunchDialogs& given) {
    vrnl::LaunchDialogs dialogs;
    if (given.askYesNo != nullptr) {
        // given is captured by value, so a call to VornelSetLaunchDialogs during a launch does not
        // change the dialogs that launch uses. The views need not end in NUL, so they are copied
        // into strings for the C callback.
        dialogs.askYesNo = [given](void* parent, std::string_view text, std::string_view caption) {
            const std::string textZ(text);
            const std::string captionZ(caption);
            return given.askYesNo(given.context, parent, textZ.c_str(), captionZ.c_str()) != 0;
        };
    }
    if (given.chooseProgram != nullptr) {
        dialogs.chooseProgram = [given](void* parent, std::string_view title,
                                        std::string_view filter,
                                        const std::filesystem::path& folder)
            -> std::optional<std::string> {
            const std::string titleZ(title);
            const std::string filterZ(filter);
            // Zero-filled, so a callback that answers nonzero without writing yields an empty path
            // rather than stray bytes. The size passed on, PATH_MAX + 1, includes the ending NUL.
            std::vector<char> path(PATH_MAX + 1, '\0');
            if (given.chooseProgram(given.context, parent, titleZ.c_str(), filterZ.c_str(),
                                    folder.c_str(), path.data(), path.size()) == 0) {
                return std::nullopt;
            }
            // A dialog that wrote no NUL inside the buffer answered nothing usable.
            if (std::memchr(path.data(), '\0', path.size()) == nullptr) {
                return std::nullopt;
            }
            return std::string(path.data());
        };
    }
    return dialogs;
}

} // namespace

extern "C" int VornelLaunchIt(void* parent, void* /*module*/, const char* target) {
    if (target == nullptr) {
        return 0;
    }
    try {
        return vrnl::LaunchIt(parent, target, AdaptDialogs(Dialogs().get()));
    } catch (...) {
        // Nothing may cross into a C caller; a failure to allocate opens nothing.
        return 0;
    }
}

extern "C" void VornelSetLaunchDialogs(const VornelLaunchDialogs* dialogs) {
    Dialogs().set(dialogs);
}

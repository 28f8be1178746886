// The program's entry point: opens the main window through the desktop back end and runs the
// message loop until the window closes. The window can be reached by its title, so another copy
// of the game or the launcher can post to it.
#include "platform/messages.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"

#include <QApplication>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::qt::QtBackend backend;
    platform::ScopedBackend installed(backend);
    backend.process().setArguments(std::vector<std::string>(argv, argv + argc));

    platform::WindowParams params;
    params.title = "Quorra Tallisk";
    params.width = 640;
    params.height = 480;
    params.visibility = platform::Visibility::Shown;
    params.reachable = platform::Reachable::ByTitle;
    params.proc = [](const platform::Message& message) -> std::int64_t {
        if (message.message == platform::WM_DESTROY) {
            platform::PostQuitMessage(0);
            return 0;
        }
        return platform::DefWindowProc(message);
    };
    platform::CreateWindow(params);

    platform::Message message;
    while (platform::GetMessage(message, platform::kNoWindow, 0, 0)) {
        platform::TranslateMessage(message);
        platform::DispatchMessage(message);
    }
    return static_cast<int>(message.wParam);
}

// The program's entry point: the desktop back end, the game's engine object and the
// application object, which starts the game and runs it until its window closes.
#include "platform/document.h"
#include "platform/qt/qt_backend.h"
#include "shell/brel_app.h"
#include "shell/game_title.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::qt::QtBackend backend;
    platform::ScopedBackend installed(backend);
    backend.process().setArguments(std::vector<std::string>(argv, argv + argc));
    platform::SetDocumentOpener([](const std::filesystem::path& document) {
        return QDesktopServices::openUrl(
            QUrl::fromLocalFile(QString::fromStdString(document.string())));
    });

    // The engine outlives the application object, whose main window shuts it down.
    CGameTitle title;
    CBrelApp app;
    return app.RunProgram(title);
}

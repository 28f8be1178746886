/*
 * Builds a picture's path from its id and the resource path, then decodes the PNG into a plain
 * row-by-row array of colours.
 */
#include "shell/shell_pictures.h"

#include "engine/game_calls.h"
#include "platform/paths.h"

#include <QImage>
#include <string>

std::optional<std::filesystem::path> ShellPicturePath(int id) {
    return platform::mapPath(std::string(GetResourcePath()) + "pictures\\" + std::to_string(id) +
                             ".png");
}

std::optional<ShellBitmap> LoadShellBitmap(int id) {
    const auto path = ShellPicturePath(id);
    if (!path) {
        return std::nullopt;
    }
    // Converting a null image gives a null image, so one test below covers a failed read. The
    // 32-bit format is what lets rows be read as QRgb.
    const QImage image =
        QImage(QString::fromStdString(path->string())).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        return std::nullopt;
    }
    ShellBitmap bitmap{image.width(), image.height(), {}};
    bitmap.colours.reserve(static_cast<std::size_t>(image.width()) *
                           static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            bitmap.colours.push_back(row[x] & 0xFFFFFFu);
        }
    }
    return bitmap;
}

/*
 * Measures and draws text and keeps track of added font files. Text in a face known to
 * m_rasterFaces is handled there, and other text goes through Qt. Adding or removing a file
 * updates both Qt's font database and m_rasterFaces, so the two must change together.
 */
#include "platform/qt/font_host.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace platform::qt {
namespace {

QFont QtFont(const FontRequest& request) {
    QFont font(QString::fromStdString(request.face));
    // Qt accepts only pixel sizes above zero, so smaller heights become 1.
    font.setPixelSize(std::max(request.height, 1));
    font.setBold(request.bold);
    font.setItalic(request.italic);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Our text is in the Windows character set, whose upper half Latin-1 matches.
QString QtText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::int32_t QtFontHost::measureText(const FontRequest& font, std::string_view text) {
    if (m_rasterFaces.Has(font)) {
        return m_rasterFaces.Measure(font, text);
    }
    return QFontMetrics(QtFont(font)).horizontalAdvance(QtText(text));
}

TextLine QtFontHost::renderText(const FontRequest& font, std::string_view text) {
    if (m_rasterFaces.Has(font)) {
        return m_rasterFaces.Render(font, text);
    }
    TextLine line{measureText(font, text), font.height, {}};
    if (line.width <= 0 || line.height <= 0) {
        return {};
    }
    QImage image(line.width, line.height, QImage::Format_Grayscale8);
    image.fill(0);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        const QFont qtFont = QtFont(font);
        painter.setFont(qtFont);
        painter.setPen(Qt::white);
        // drawText takes the baseline as y; the ascent puts the top of the line at row 0.
        painter.drawText(0, QFontMetrics(qtFont).ascent(), QtText(text));
    }
    line.pixels.resize(static_cast<std::size_t>(line.width) * static_cast<std::size_t>(line.height));
    for (std::int32_t y = 0; y < line.height; ++y) {
        // QImage pads its rows to 4 bytes, so a width of 5 takes 8 bytes a row, while line.pixels
        // is packed. Hence the copy goes row by row.
        const uchar* row = image.constScanLine(y);
        for (std::int32_t x = 0; x < line.width; ++x) {
            line.pixels[static_cast<std::size_t>(y) * line.width + x] = row[x] >= 128 ? 1 : 0;
        }
    }
    return line;
}

std::int32_t QtFontHost::addFontFile(const std::filesystem::path& file) {
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
    if (id < 0) {
        return 0;
    }
    const auto families = QFontDatabase::applicationFontFamilies(id).size();
    // A font without families is taken out again, so a result of 0 leaves nothing registered.
    if (families == 0) {
        QFontDatabase::removeApplicationFont(id);
        return 0;
    }
    m_fontIds[file].push_back(id);
    m_rasterFaces.Add(file);
    return static_cast<std::int32_t>(families);
}

bool QtFontHost::removeFontFile(const std::filesystem::path& file) {
    const auto added = m_fontIds.find(file);
    if (added == m_fontIds.end()) {
        return false;
    }
    const int id = added->second.back();
    added->second.pop_back();
    m_rasterFaces.Remove(file);
    // Every entry holds at least one id, which back() above relies on. A file added twice needs
    // two removals.
    if (added->second.empty()) {
        m_fontIds.erase(added);
    }
    return QFontDatabase::removeApplicationFont(id);
}

} // namespace platform::qt

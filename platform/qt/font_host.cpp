#include "platform/qt/font_host.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace platform::qt {

std::int32_t QtFontHost::addFontFile(const std::filesystem::path& file) {
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
    if (id < 0) {
        return 0;
    }
    const auto families = QFontDatabase::applicationFontFamilies(id).size();
    if (families == 0) {
        QFontDatabase::removeApplicationFont(id);
        return 0;
    }
    m_fontIds[file].push_back(id);
    return static_cast<std::int32_t>(families);
}

bool QtFontHost::removeFontFile(const std::filesystem::path& file) {
    const auto added = m_fontIds.find(file);
    if (added == m_fontIds.end()) {
        return false;
    }
    const int id = added->second.back();
    added->second.pop_back();
    if (added->second.empty()) {
        m_fontIds.erase(added);
    }
    return QFontDatabase::removeApplicationFont(id);
}

} // namespace platform::qt

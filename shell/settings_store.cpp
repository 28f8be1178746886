/*
 * Looks up and stores settings by section and key, whose texts are loaded from string resources by
 * number first; a missing text ends the call with the default or 0. RegistryRoot then decides the
 * route: a root leads through SectionKey to the registry, nullopt leads to the ini file IniFile
 * names. CAppSettings keeps its values in memory, using the current ones as defaults when it
 * reads, so SetDefaults belongs before Load. SetBackEnd clears the loaded flag and
 * CSettingsStore::Load sets it; the destructor saves only while it is set.
 */
#include "shell/settings_store.h"

#include "platform/home.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "shell/string_table.h"

#include <array>
#include <charconv>

namespace {

// Values the private ini back end reads are cut to this many characters.
constexpr std::uint32_t kIniValueLimit = 255;

struct Names {
    std::string section;
    std::string key;
};

// Both texts are needed, so one missing resource gives nullopt for the pair and the callers touch
// no back end.
std::optional<Names> LoadNames(std::uint32_t sectionId, std::uint32_t keyId) {
    auto section = LoadStringResource(sectionId);
    auto key = LoadStringResource(keyId);
    if (!section || !key) {
        return std::nullopt;
    }
    return Names{std::move(*section), std::move(*key)};
}

std::string IniString(const Names& names, std::string_view defaultValue, const std::string& file) {
    // One element more than the limit leaves room for the terminating null: 255 characters fit,
    // and a longer value comes back cut.
    std::array<char, kIniValueLimit + 1> buffer{};
    // A string_view need not end in a null, so the default is copied before its c_str is passed
    // on.
    const std::string fallback(defaultValue);
    platform::GetPrivateProfileString(names.section.c_str(), names.key.c_str(), fallback.c_str(),
                                      buffer.data(), static_cast<std::uint32_t>(buffer.size()),
                                      file.c_str());
    return buffer.data();
}

std::string DecimalText(std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters. to_chars writes no terminating null, so
    // the string is built up to the end pointer it returns.
    std::array<char, 16> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

} // namespace

// ---- CSettingsStore ----

CSettingsStore::CSettingsStore(ProfileNames names, platform::RegRoot root)
    : m_names(std::move(names)) {
    SetBackEnd(BackEnd::Registry, root, {});
}

void CSettingsStore::SetDefaults() {
    m_modified = false;
}

void CSettingsStore::Load() {
    m_modified = false;
    m_loaded = true;
}

void CSettingsStore::SetBackEnd(BackEnd backEnd, platform::RegRoot root, std::string_view file) {
    // Whatever was loaded came from the previous place, so both flags go; a switched store counts
    // as not loaded until Load runs again.
    m_modified = false;
    m_loaded = false;
    m_file = std::string(file);
    m_root = root;
    m_backEnd = backEnd;
    // The current-user root is recorded as AppProfile, so GetBackEnd answers AppProfile even when
    // Registry was asked for.
    if (backEnd == BackEnd::Registry && root == platform::RegRoot::CurrentUser) {
        m_backEnd = BackEnd::AppProfile;
    }
}

std::optional<platform::RegRoot> CSettingsStore::RegistryRoot() const {
    // An empty registry key name sends even the registry back ends to an ini file, because no path
    // under Software could be built. IniFile then answers the profile name, as m_file belongs to
    // PrivateIni alone.
    if (m_backEnd == BackEnd::PrivateIni || m_names.registryKey.empty()) {
        return std::nullopt;
    }
    return m_backEnd == BackEnd::AppProfile ? platform::RegRoot::CurrentUser : m_root;
}

std::string CSettingsStore::IniFile() const {
    return m_backEnd == BackEnd::PrivateIni ? m_file : m_names.profileName;
}

std::optional<platform::RegistryKey> CSettingsStore::SectionKey(const std::string& section) const {
    // The maker's, the product's and the section's keys are made when missing, for reading
    // too. (Software, which every machine has, is made with them on a fresh stand-in machine.)
    const auto root = RegistryRoot();
    if (!root) {
        return std::nullopt;
    }
    return platform::RegistryKey::create(*root, "Software\\" + m_names.registryKey + "\\" +
                                                    m_names.profileName + "\\" + section);
}

std::string CSettingsStore::GetString(std::uint32_t sectionId, std::uint32_t keyId,
                                      std::string_view defaultValue) const {
    const auto names = LoadNames(sectionId, keyId);
    if (!names) {
        return std::string(defaultValue);
    }
    if (!RegistryRoot()) {
        return IniString(*names, defaultValue, IniFile());
    }
    const auto key = SectionKey(names->section);
    if (!key) {
        return std::string(defaultValue);
    }
    // A key that exists without this value still gives the default; value_or covers that case.
    return key->queryString(names->key).value_or(std::string(defaultValue));
}

std::int32_t CSettingsStore::WriteString(std::uint32_t sectionId, std::uint32_t keyId,
                                         const char* value) {
    const auto names = LoadNames(sectionId, keyId);
    if (!names) {
        return 0;
    }
    // The ini branch hands value on as it is, null included, while the registry branch has to
    // choose between deleting and setting.
    if (!RegistryRoot()) {
        return platform::WritePrivateProfileString(names->section.c_str(), names->key.c_str(),
                                                   value, IniFile().c_str())
                   ? 1
                   : 0;
    }
    auto key = SectionKey(names->section);
    if (!key) {
        return 0;
    }
    const auto status =
        value == nullptr ? key->deleteValue(names->key) : key->setString(names->key, value);
    return status == platform::RegStatus::Ok ? 1 : 0;
}

std::int32_t CSettingsStore::GetInt(std::uint32_t sectionId, std::uint32_t keyId,
                                    std::int32_t defaultValue) const {
    const auto names = LoadNames(sectionId, keyId);
    if (!names) {
        return defaultValue;
    }
    if (!RegistryRoot()) {
        // The call's result is cast back to signed, so a stored negative number keeps its sign.
        return static_cast<std::int32_t>(platform::GetPrivateProfileInt(
            names->section.c_str(), names->key.c_str(), defaultValue, IniFile().c_str()));
    }
    const auto key = SectionKey(names->section);
    if (!key) {
        return defaultValue;
    }
    const auto value = key->queryDword(names->key);
    // Numbers are kept as unsigned 32-bit registry values: WriteInt stores -1 as 0xFFFFFFFF, and
    // this cast turns it back into -1.
    return value ? static_cast<std::int32_t>(*value) : defaultValue;
}

std::int32_t CSettingsStore::WriteInt(std::uint32_t sectionId, std::uint32_t keyId,
                                      std::int32_t value) {
    // An ini file holds text only, so the number goes out as decimal digits, -5 as "-5".
    // WriteString loads the names itself, which is why this test comes before LoadNames.
    if (!RegistryRoot()) {
        return WriteString(sectionId, keyId, DecimalText(value).c_str());
    }
    const auto names = LoadNames(sectionId, keyId);
    if (!names) {
        return 0;
    }
    auto key = SectionKey(names->section);
    if (!key) {
        return 0;
    }
    return key->setDword(names->key, static_cast<std::uint32_t>(value)) == platform::RegStatus::Ok
               ? 1
               : 0;
}

// ---- CAppSettings ----

CAppSettings::CAppSettings(ProfileNames names)
    : CSettingsStore(std::move(names)), m_systemVersion(platform::GetVersion()) {}

CAppSettings::~CAppSettings() {
    // The modified flag plays no part here: a loaded object is written back even if nothing
    // changed. After SetBackEnd without a new Load, nothing is written.
    if (IsLoaded()) {
        Save();
    }
}

void CAppSettings::SetDefaults() {
    m_resourcePath = "C:";
    m_resourceDirectory = "\\Data\\";
    UpdatePaths();
    m_currentUser = LoadStringResource(strings::kGuestName).value_or("Guest");
    CSettingsStore::SetDefaults();
}

// Each member serves as its own default, so a value absent from the back end leaves the member as
// it was. Load relies on this when it reads twice, first from the ini file and then from the
// registry.
void CAppSettings::ReadPaths() {
    m_installPath = GetString(strings::kVersionSection, strings::kInstallPathKey, m_installPath);
    m_resourcePath = GetString(strings::kVersionSection, strings::kResourcePathKey, m_resourcePath);
    m_resourceDirectory =
        GetString(strings::kVersionSection, strings::kResourceDirectoryKey, m_resourceDirectory);
}

void CAppSettings::Load() {
    // The top bit decides: 0x00000004 counts as the NT line, 0x80000004 does not and skips the
    // move from the ini file.
    const bool ntLine = (m_systemVersion & 0x80000000u) == 0;
    if (ntLine && GetString(strings::kVersionSection, strings::kInstallPathKey, "").empty()) {
        // The registry was never set up for this installation: take what its ini file says.
        SetBackEnd(BackEnd::PrivateIni, platform::RegRoot::LocalMachine, kFallbackIni);
        ReadPaths();
        // The switch back must come before the writes, or they would go to the ini file just read.
        SetBackEnd(BackEnd::Registry, platform::RegRoot::LocalMachine, {});
        WriteString(strings::kVersionSection, strings::kInstallPathKey, m_installPath.c_str());
        WriteString(strings::kVersionSection, strings::kResourcePathKey, m_resourcePath.c_str());
        WriteString(strings::kVersionSection, strings::kResourceDirectoryKey,
                    m_resourceDirectory.c_str());
    }
    // After a move this reads back what was just written. If a write failed and the value is
    // absent, the member keeps what the ini file gave.
    ReadPaths();
    // Must follow ReadPaths, since it replaces the stored install path with the program's folder.
    UpdatePaths();
    m_currentUser = GetString(strings::kGeneralSection, strings::kCurrentUserKey, m_currentUser);
    // Comes last because the SetBackEnd calls above clear the loaded flag; without it the
    // destructor would not save and Loaded would read everything again.
    CSettingsStore::Load();
}

std::int32_t CAppSettings::Save() {
    WriteString(strings::kVersionSection, strings::kInstallPathKey, m_installPath.c_str());
    WriteString(strings::kVersionSection, strings::kResourcePathKey, m_resourcePath.c_str());
    WriteString(strings::kVersionSection, strings::kResourceDirectoryKey,
                m_resourceDirectory.c_str());
    // The current user is written last, so the result tells about that value and not about the
    // three paths.
    const std::int32_t last =
        WriteString(strings::kGeneralSection, strings::kCurrentUserKey, m_currentUser.c_str());
    SetModified(false);
    return last;
}

void CAppSettings::UpdatePaths() {
    m_installPath = platform::programFolder();
    // The empty test must come first, as back() on an empty string is undefined. "C:\App" becomes
    // "C:\App\", "C:\" stays, and an empty folder becomes "\".
    if (m_installPath.empty() || m_installPath.back() != '\\') {
        m_installPath += '\\';
    }
}

void CAppSettings::SetCurrentUser(std::string_view name) {
    // Changes memory only; the name reaches the back end with the next Save, at the latest in the
    // destructor of a loaded object.
    m_currentUser = std::string(name);
    SetModified(true);
}

CAppSettings& CAppSettings::Loaded() {
    if (!IsLoaded()) {
        Load();
    }
    return *this;
}

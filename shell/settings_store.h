// Named settings in one of three places, and the product settings built on them.
//
// CSettingsStore reads and writes strings (and numbers) by section and key, both named by
// string-table number, from the application profile, the registry under a root key, or a
// private ini file. CAppSettings holds where the program is installed, where its resources
// are and who the current user is:
//
//   HKEY_LOCAL_MACHINE\Software\Vornel\Quorra Tallisk\1.15     Install Path, Resource Path,
//                                                              ResourceDirectory
//   HKEY_LOCAL_MACHINE\Software\Vornel\Quorra Tallisk\General  Current User
//
// with "Brel.INI" (section "1.15") as the fallback an installation may have written instead.
#pragma once

#include "platform/registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The application's names that the registry paths are built from: the maker's registry key
// name ("Vornel") and the profile name (the product title). Without a registry key name the
// registry back ends use the private profile file named by the profile name instead.
struct ProfileNames {
    std::string registryKey;
    std::string profileName;
};

class CSettingsStore {
public:
    enum class BackEnd : std::int32_t { AppProfile = 0, Registry = 1, PrivateIni = 2 };

    // The registry back end under root (HKEY_CURRENT_USER gives the application profile).
    explicit CSettingsStore(ProfileNames names,
                            platform::RegRoot root = platform::RegRoot::LocalMachine);
    virtual ~CSettingsStore() = default;
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // Clears the modified flag.
    virtual void SetDefaults();
    // Clears the modified flag and sets the loaded flag.
    virtual void Load();

    // Clears both flags and chooses the back end. The registry under HKEY_CURRENT_USER is the
    // application profile. file names the private ini file (empty for none).
    void SetBackEnd(BackEnd backEnd, platform::RegRoot root, std::string_view file);
    void SetProfileNames(ProfileNames names) { m_names = std::move(names); }

    // The value, or defaultValue when either name is missing from the string table or the
    // back end has no value.
    std::string GetString(std::uint32_t sectionId, std::uint32_t keyId,
                          std::string_view defaultValue) const;
    // Writes value; a null value deletes it. 1 written, 0 not (a name missing from the table,
    // or the back end failed).
    std::int32_t WriteString(std::uint32_t sectionId, std::uint32_t keyId, const char* value);
    std::int32_t GetInt(std::uint32_t sectionId, std::uint32_t keyId,
                        std::int32_t defaultValue) const;
    std::int32_t WriteInt(std::uint32_t sectionId, std::uint32_t keyId, std::int32_t value);

    BackEnd GetBackEnd() const { return m_backEnd; }
    bool IsLoaded() const { return m_loaded; }
    bool IsModified() const { return m_modified; }

protected:
    void SetModified(bool modified) { m_modified = modified; }

private:
    // Where the registry back ends keep a section: root\Software\<key>\<profile>\<section>,
    // created when missing; nullopt when it cannot be made.
    std::optional<platform::RegistryKey> SectionKey(const std::string& section) const;
    // The registry root the back end reads, or nullopt for the private ini file.
    std::optional<platform::RegRoot> RegistryRoot() const;
    // The ini file the back end reads when it is not the registry.
    std::string IniFile() const;

    ProfileNames m_names;
    platform::RegRoot m_root{platform::RegRoot::LocalMachine};
    std::string m_file;
    BackEnd m_backEnd{BackEnd::Registry};
    bool m_modified{false};
    bool m_loaded{false};
};

class CAppSettings : public CSettingsStore {
public:
    // The fallback ini file of an installation that did not write the registry.
    static constexpr const char* kFallbackIni = "Brel.INI";

    // Defaults are not applied yet; SetDefaults and Load do that.
    explicit CAppSettings(ProfileNames names = {});
    // Saves the settings once they have been loaded, so a copy of the program that ends before
    // it has read them never writes defaults over what another copy stored.
    ~CAppSettings() override;

    void SetDefaults() override;
    // Reads the four values (on the NT line first moving an ini-only installation's values
    // into the registry); the install path is the program's folder whatever was stored.
    void Load() override;
    // Writes install path, resource path, resource directory and current user in that order;
    // answers the last write's result.
    std::int32_t Save();
    // Install path = the program's folder, with its final backslash.
    void UpdatePaths();
    void SetCurrentUser(std::string_view name);

    // Loads the settings when they are not loaded yet; every reader goes through here.
    CAppSettings& Loaded();

    const std::string& ResourcePath() const { return m_resourcePath; }
    const std::string& ResourceDirectory() const { return m_resourceDirectory; }
    const std::string& InstallPath() const { return m_installPath; }
    const std::string& CurrentUser() const { return m_currentUser; }

    // The host's version word (GetVersion); its top bit clear means the NT line, which moves
    // settings from the fallback ini file into the registry.
    void SetSystemVersion(std::uint32_t version) { m_systemVersion = version; }

private:
    void ReadPaths();

    std::string m_resourcePath;
    std::string m_resourceDirectory;
    std::string m_installPath;
    std::string m_currentUser;
    std::uint32_t m_systemVersion;
};

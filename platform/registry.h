// The registry stand-in: keys and typed values under three roots, kept in one text file
// (home/registry.txt) that every change rewrites atomically (file.h).
//
// Key paths use backslashes ("Software\Vornel\Network Launcher") and compare without
// regard to ASCII case, like value names. Values are strings or 32-bit numbers.
//
// File format, one item a line; names and data escape "%", "=", "]" and control
// characters as %XX:
//   [HKEY_LOCAL_MACHINE\Software\Vornel]
//   sz:Resource Path=C:\Data
//   dword:Count=30
// A file that does not follow it is corrupt: reads then find nothing and writes fail with
// RegStatus::Corrupt, leaving the file as it is for someone to look at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class RegRoot { LocalMachine, CurrentUser, ClassesRoot };

enum class RegStatus {
    Ok,
    NotFound,    // key or value missing
    Corrupt,     // the file cannot be read as a registry
    WriteFailed, // the file or the home folder cannot be written
    BadName,     // empty key path, or a key name with control characters
};

// A string (REG_SZ) or a 32-bit number (REG_DWORD).
using RegValue = std::variant<std::string, std::uint32_t>;

// One registry file. Every call reads the file afresh, so two objects (or two programs)
// on the same file see each other's changes.
class Registry {
public:
    explicit Registry(std::filesystem::path file) : m_file(std::move(file)) {}
    // The machine's registry in the home folder.
    static Registry machine();

    bool keyExists(RegRoot root, std::string_view key) const;
    // Creates the key and its missing parents.
    RegStatus createKey(RegRoot root, std::string_view key);
    // Deletes the key with its subkeys and values.
    RegStatus deleteKey(RegRoot root, std::string_view key);

    std::optional<RegValue> value(RegRoot root, std::string_view key, std::string_view name) const;
    // Sets a value; the key must exist.
    RegStatus setValue(RegRoot root, std::string_view key, std::string_view name,
                       const RegValue& value);
    RegStatus deleteValue(RegRoot root, std::string_view key, std::string_view name);

    // Direct subkey names and value names in the order they were added.
    std::vector<std::string> subKeys(RegRoot root, std::string_view key) const;
    std::vector<std::string> valueNames(RegRoot root, std::string_view key) const;

    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
};

// An open key of the machine's registry, in the manner of RegOpenKeyEx/RegCreateKeyEx.
class RegistryKey {
public:
    // An existing key; nullopt when missing.
    static std::optional<RegistryKey> open(RegRoot root, std::string_view key,
                                           Registry registry = Registry::machine());
    // The key, created with its parents when missing; nullopt when that fails.
    static std::optional<RegistryKey> create(RegRoot root, std::string_view key,
                                             Registry registry = Registry::machine());

    std::optional<std::string> queryString(std::string_view name) const;
    std::optional<std::uint32_t> queryDword(std::string_view name) const;
    RegStatus setString(std::string_view name, std::string_view value);
    RegStatus setDword(std::string_view name, std::uint32_t value);
    RegStatus deleteValue(std::string_view name);
    RegStatus deleteSubKey(std::string_view name);
    std::vector<std::string> subKeys() const;
    std::vector<std::string> valueNames() const;

private:
    RegistryKey(Registry registry, RegRoot root, std::string key)
        : m_registry(std::move(registry)), m_root(root), m_key(std::move(key)) {}
    Registry m_registry;
    RegRoot m_root;
    std::string m_key;
};

} // namespace platform

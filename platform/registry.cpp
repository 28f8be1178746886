/*
 * Keeps a registry in one text file and reads that file again for each request. Lookups go through
 * loadStore and Store::parse; changes go through update, which loads the store, alters it in
 * memory and writes Store::text back under a lock. In the file a heading such as
 * [HKEY_CURRENT_USER\A\B] is followed by that key's values, as sz:name=text or dword:name=number.
 * Registry takes a root and a key path each time, while RegistryKey remembers them and holds
 * nothing open. Names of keys and values compare without regard to case.
 */
#include "platform/registry.h"

#include "platform/file.h"
#include "platform/home.h"
#include "platform/paths.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace platform {

namespace {

// Larger files are refused rather than read in part.
constexpr std::size_t kMaxRegistryBytes = std::size_t{8} * 1024 * 1024;

struct RootName {
    RegRoot root;
    std::string_view name;
};
// Used in both directions: Store::text writes these names and parse accepts no others, matching
// case exactly. A root without an entry would be saved under a heading that cannot be read back.
constexpr RootName kRootNames[] = {
    {RegRoot::LocalMachine, "HKEY_LOCAL_MACHINE"},
    {RegRoot::CurrentUser, "HKEY_CURRENT_USER"},
    {RegRoot::ClassesRoot, "HKEY_CLASSES_ROOT"},
};

std::string_view rootName(RegRoot root) {
    for (const RootName& entry : kRootNames) {
        if (entry.root == root) {
            return entry.name;
        }
    }
    return {};
}

struct StoredValue {
    std::string name;
    RegValue data;
};

// Keys lie in one flat list, each with its full path, so a parent and its children are linked by
// nothing but their paths.
struct StoredKey {
    RegRoot root;
    std::vector<std::string> path; // components; empty for the root itself
    std::vector<StoredValue> values;
};

bool samePath(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Sizes are compared first because equal walks b for as long as a lasts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](auto& x, auto& y) { return equalsNoCase(x, y); });
}

// Compares whole components, so A is a prefix of A\B but not of AB. A path is also a prefix of
// itself, which deleteKey relies on.
bool startsWith(const std::vector<std::string>& path, const std::vector<std::string>& prefix) {
    return path.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), path.begin(),
                      [](auto& x, auto& y) { return equalsNoCase(x, y); });
}

bool hasControl(std::string_view text) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Splits "Software\Vornel\" into components; nullopt for a name with control characters.
std::optional<std::vector<std::string>> splitKey(std::string_view key) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : key) {
        if (c == '\\') {
            if (!current.empty()) {
                parts.push_back(current);
            }
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        parts.push_back(current);
    }
    if (std::any_of(parts.begin(), parts.end(), [](auto& part) { return hasControl(part); })) {
        return std::nullopt;
    }
    return parts;
}

// Encodes the characters that have a meaning in the file, and control characters such as a line
// feed, which would end the line. The text 50%=half becomes 50%25%3Dhalf. A colon can stay, since
// parse splits at the first one and that follows the type.
std::string escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '%' || c == '=' || c == '[' || c == ']') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes escape, and gives nullopt for a % without two hex digits after it.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must lie within the text: %41 has length 3, so i + 2 = 2 passes, while %4 is
        // refused.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // Checking the end as well refuses %4G, where the conversion stops after one digit without
        // an error.
        if (ec != std::errc() || end != text.data() + i + 3) {
            return std::nullopt;
        }
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

// The whole registry file in memory.
struct Store {
    std::vector<StoredKey> keys;

    static std::optional<Store> parse(std::string_view text);
    std::string text() const;

    // The pointer is good until keys next grows or shrinks, as the vector may then move its
    // elements.
    StoredKey* find(RegRoot root, const std::vector<std::string>& path) {
        for (StoredKey& key : keys) {
            if (key.root == root && samePath(key.path, path)) {
                return &key;
            }
        }
        return nullptr;
    }
    // The key, with its missing parents added.
    StoredKey& make(RegRoot root, const std::vector<std::string>& path) {
        // For A\B\C this adds A and A\B where they are missing, and the key itself follows below.
        // An empty path skips the loop and gives the root its own entry. subKeys depends on the
        // parents being there, and the returned reference lasts only until keys changes again.
        for (std::size_t depth = 1; depth < path.size(); ++depth) {
            const std::vector<std::string> parent(
                path.begin(), path.begin() + static_cast<std::ptrdiff_t>(depth));
            if (find(root, parent) == nullptr) {
                keys.push_back(StoredKey{root, parent, {}});
            }
        }
        if (StoredKey* key = find(root, path)) {
            return *key;
        }
        keys.push_back(StoredKey{root, path, {}});
        return keys.back();
    }
};

// Takes the whole text or nothing: one malformed line gives nullopt. A store read in part would
// lose the rest of the file at the next save.
std::optional<Store> Store::parse(std::string_view text) {
    Store store;
    StoredKey* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // After a last line without a line feed this lies past the end, which ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1); // a file saved by an editor with CR LF line ends
        }
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            // This also refuses a line that is just [, so the line has at least two characters
            // when 2 is taken off its size below.
            if (line.back() != ']') {
                return std::nullopt;
            }
            const std::string_view inner = line.substr(1, line.size() - 2);
            // Without a backslash, find gives npos and the head is the whole heading, which then
            // names the root itself.
            const std::string_view head = inner.substr(0, inner.find('\\'));
            const auto root = std::find_if(std::begin(kRootNames), std::end(kRootNames),
                                           [&](const RootName& r) { return r.name == head; });
            if (root == std::end(kRootNames)) {
                return std::nullopt;
            }
            std::vector<std::string> path;
            if (head.size() < inner.size()) {
                const auto parts = splitKey(inner.substr(head.size() + 1));
                if (!parts) {
                    return std::nullopt;
                }
                for (const std::string& part : *parts) {
                    auto plain = unescape(part);
                    // splitKey saw the text still escaped, so control characters written as %0A
                    // and the like show up only now.
                    if (!plain || plain->empty() || hasControl(*plain)) {
                        return std::nullopt;
                    }
                    path.push_back(*plain);
                }
            }
            // A heading that occurs twice continues the same key, and missing parents are added.
            // The pointer is replaced at the next heading, before make can move the keys under it.
            current = &store.make(root->root, path);
            continue;
        }
        const auto colon = line.find(':');
        const auto equals = line.find('=');
        // A value needs a heading above it and a type before the first equals sign. In
        // dword:Volume=80 the colon is at 5 and the equals sign at 12, so the name is the 12 - 5 -
        // 1 = 6 characters from 6 on.
        if (current == nullptr || colon == std::string_view::npos ||
            equals == std::string_view::npos || equals < colon) {
            return std::nullopt;
        }
        const std::string_view type = line.substr(0, colon);
        const auto name = unescape(line.substr(colon + 1, equals - colon - 1));
        const auto data = unescape(line.substr(equals + 1));
        if (!name || !data) {
            return std::nullopt;
        }
        if (type == "sz") {
            // Repeated names are kept as they come; value and setValue then use the first.
            current->values.push_back({*name, *data});
        } else if (type == "dword") {
            std::uint32_t number = 0;
            const auto [ptr, ec] =
                std::from_chars(data->data(), data->data() + data->size(), number);
            // The number must be decimal and fill the whole field. 4294967296 does not fit in 32
            // bits and makes the file corrupt rather than wrapping to 0.
            if (ec != std::errc() || ptr != data->data() + data->size() || data->empty()) {
                return std::nullopt;
            }
            current->values.push_back({*name, number});
        } else {
            return std::nullopt;
        }
    }
    return store;
}

// Writes what parse reads, in stored order. A key without values still gets its heading, so it
// survives a save.
std::string Store::text() const {
    std::string out;
    for (const StoredKey& key : keys) {
        out += '[';
        out += rootName(key.root);
        for (const std::string& part : key.path) {
            out += '\\';
            out += escape(part);
        }
        out += "]\n";
        for (const StoredValue& value : key.values) {
            if (const auto* text = std::get_if<std::string>(&value.data)) {
                out += "sz:" + escape(value.name) + "=" + escape(*text) + "\n";
            } else {
                out += "dword:" + escape(value.name) + "=" +
                       std::to_string(std::get<std::uint32_t>(value.data)) + "\n";
            }
        }
    }
    return out;
}

// Reads the store; a missing file is an empty store, an unreadable or corrupt one nullopt.
std::optional<Store> loadStore(const std::filesystem::path& file) {
    FileError error;
    const auto text = readWholeFile(file.string(), kMaxRegistryBytes, &error);
    if (!text) {
        // Other errors must not pass for an empty store, or update would replace a file it could
        // not read with one that holds just the new change.
        if (error.code == ENOENT) {
            return Store{};
        }
        return std::nullopt;
    }
    return Store::parse(*text);
}

// Loads the store, runs change on it and saves it when change answers Ok, holding the file's
// update lock throughout so a change made by another process meanwhile is never lost.
template <typename Change>
RegStatus update(const std::filesystem::path& file, std::string_view key, Change change) {
    // A bad name is refused before the lock is taken or the file is read.
    const auto path = splitKey(key);
    if (!path) {
        return RegStatus::BadName;
    }
    // The home folder is made ready only for the machine's own registry file. A failure is held
    // back until the save, so Corrupt or the change's own answer comes first.
    const bool homeUsable = file != registryFile() || ensureHomeFolder();
    FileUpdate lock(file.string());
    auto store = loadStore(file);
    if (!store) {
        return RegStatus::Corrupt;
    }
    // The change works on the copy in memory, so an answer other than Ok leaves the file as it
    // was.
    const RegStatus status = change(*store, *path);
    if (status != RegStatus::Ok) {
        return status;
    }
    return homeUsable && lock.replace(store->text()) ? RegStatus::Ok : RegStatus::WriteFailed;
}

} // namespace

Registry Registry::machine() {
    return Registry(registryFile());
}

bool Registry::keyExists(RegRoot root, std::string_view key) const {
    const auto path = splitKey(key);
    auto store = loadStore(m_file);
    // A root exists whenever the store can be read, even without an entry of its own. A bad name
    // or a corrupt file answers false, just like a missing key.
    return path && store && (path->empty() || store->find(root, *path) != nullptr);
}

RegStatus Registry::createKey(RegRoot root, std::string_view key) {
    return update(m_file, key, [&](Store& store, const std::vector<std::string>& path) {
        // The root needs no entry to exist, so there is nothing to add for it. A key that exists
        // already also gives Ok.
        if (!path.empty()) {
            store.make(root, path);
        }
        return RegStatus::Ok;
    });
}

RegStatus Registry::deleteKey(RegRoot root, std::string_view key) {
    return update(m_file, key, [&](Store& store, const std::vector<std::string>& path) {
        // An empty path is a prefix of every path, so going on would delete everything under this
        // root.
        if (path.empty()) {
            return RegStatus::BadName;
        }
        if (store.find(root, path) == nullptr) {
            return RegStatus::NotFound;
        }
        // Takes the key and all keys below it, since startsWith also matches the path itself.
        // Deleting A removes A and A\B but keeps AB.
        std::erase_if(store.keys, [&](const StoredKey& stored) {
            return stored.root == root && startsWith(stored.path, path);
        });
        return RegStatus::Ok;
    });
}

std::optional<RegValue> Registry::value(RegRoot root, std::string_view key,
                                        std::string_view name) const {
    const auto path = splitKey(key);
    auto store = loadStore(m_file);
    // A bad name, an unreadable store and a missing key all end as null here, so callers cannot
    // tell them apart from a missing value.
    StoredKey* stored = path && store ? store->find(root, *path) : nullptr;
    if (stored == nullptr) {
        return std::nullopt;
    }
    for (const StoredValue& value : stored->values) {
        if (equalsNoCase(value.name, name)) {
            return value.data;
        }
    }
    return std::nullopt;
}

RegStatus Registry::setValue(RegRoot root, std::string_view key, std::string_view name,
                             const RegValue& value) {
    return update(m_file, key, [&](Store& store, const std::vector<std::string>& path) {
        // A root may have no entry yet, so it gets one on demand. Other keys must have been
        // created before, or the answer is NotFound.
        StoredKey* stored = path.empty() ? &store.make(root, path) : store.find(root, path);
        if (stored == nullptr) {
            return RegStatus::NotFound;
        }
        for (StoredValue& existing : stored->values) {
            if (equalsNoCase(existing.name, name)) {
                // Replaces the type along with the data, while the name keeps the spelling it was
                // first stored with.
                existing.data = value;
                return RegStatus::Ok;
            }
        }
        stored->values.push_back({std::string(name), value});
        return RegStatus::Ok;
    });
}

RegStatus Registry::deleteValue(RegRoot root, std::string_view key, std::string_view name) {
    return update(m_file, key, [&](Store& store, const std::vector<std::string>& path) {
        StoredKey* stored = store.find(root, path);
        if (stored == nullptr) {
            return RegStatus::NotFound;
        }
        // Removes every value of that name, including repeats read from the file. With nothing
        // removed, NotFound keeps update from rewriting the file.
        const auto removed = std::erase_if(stored->values, [&](const StoredValue& value) {
            return equalsNoCase(value.name, name);
        });
        return removed > 0 ? RegStatus::Ok : RegStatus::NotFound;
    });
}

std::vector<std::string> Registry::subKeys(RegRoot root, std::string_view key) const {
    std::vector<std::string> names;
    const auto path = splitKey(key);
    const auto store = loadStore(m_file);
    if (!path || !store) {
        return names;
    }
    for (const StoredKey& stored : store->keys) {
        // Exactly one component more than the key gives direct children: for A, the stored path
        // A\B yields B, while A\B\C is passed over.
        if (stored.root == root && stored.path.size() == path->size() + 1 &&
            startsWith(stored.path, *path)) {
            names.push_back(stored.path.back());
        }
    }
    return names;
}

std::vector<std::string> Registry::valueNames(RegRoot root, std::string_view key) const {
    std::vector<std::string> names;
    const auto path = splitKey(key);
    auto store = loadStore(m_file);
    StoredKey* stored = path && store ? store->find(root, *path) : nullptr;
    if (stored != nullptr) {
        for (const StoredValue& value : stored->values) {
            names.push_back(value.name);
        }
    }
    return names;
}

std::optional<RegistryKey> RegistryKey::open(RegRoot root, std::string_view key,
                                             Registry registry) {
    // Existence is checked just this once. Later calls look the path up again, so a key deleted
    // meanwhile shows as missing values or NotFound.
    if (!registry.keyExists(root, key)) {
        return std::nullopt;
    }
    return RegistryKey(std::move(registry), root, std::string(key));
}

std::optional<RegistryKey> RegistryKey::create(RegRoot root, std::string_view key,
                                               Registry registry) {
    // Looking first spares an existing key the lock and the rewrite of the file. A corrupt store
    // fails both tests and gives nullopt.
    if (!registry.keyExists(root, key) && registry.createKey(root, key) != RegStatus::Ok) {
        return std::nullopt;
    }
    return RegistryKey(std::move(registry), root, std::string(key));
}

std::optional<std::string> RegistryKey::queryString(std::string_view name) const {
    const auto value = m_registry.value(m_root, m_key, name);
    // A value of the other type gives null, so a dword asked for as a string looks the same as a
    // missing value. The pointer leads into the local value, hence the copy in the return.
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<std::uint32_t> RegistryKey::queryDword(std::string_view name) const {
    const auto value = m_registry.value(m_root, m_key, name);
    const auto* number = value ? std::get_if<std::uint32_t>(&*value) : nullptr;
    return number ? std::optional<std::uint32_t>(*number) : std::nullopt;
}

RegStatus RegistryKey::setString(std::string_view name, std::string_view value) {
    return m_registry.setValue(m_root, m_key, name, std::string(value));
}

RegStatus RegistryKey::setDword(std::string_view name, std::uint32_t value) {
    return m_registry.setValue(m_root, m_key, name, value);
}

RegStatus RegistryKey::deleteValue(std::string_view name) {
    return m_registry.deleteValue(m_root, m_key, name);
}

RegStatus RegistryKey::deleteSubKey(std::string_view name) {
    // For a root m_key is empty and the path starts with a backslash, which splitKey drops. The
    // subkey's own subkeys go with it.
    return m_registry.deleteKey(m_root, m_key + "\\" + std::string(name));
}

std::vector<std::string> RegistryKey::subKeys() const {
    return m_registry.subKeys(m_root, m_key);
}

std::vector<std::string> RegistryKey::valueNames() const {
    return m_registry.valueNames(m_root, m_key);
}

} // namespace platform

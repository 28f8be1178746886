/*
 * Checks where settings are read from and when they are written back. The tests put values
 * straight into the registry or an ini file, run CAppSettings or CSettingsStore, then mostly read
 * the result past the class under test, so a store that merely agreed with itself would fail. The
 * table tests make a new home for each row to keep stored values apart. A loaded settings object
 * also saves when it is destroyed, so scopes and declaration order matter.
 */
#include "platform/profile.h"
#include "platform/registry.h"
#include "shell/settings_store.h"
#include "shell/string_table.h"
#include "shell_fixture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace shelltest {
namespace {

// The paths live under the version key and the current user under General. The last part, 1.15, is
// also the section name used in the ini file.
constexpr const char* kVersionKey = "Software\\Vornel\\Quorra Tallisk\\1.15";
constexpr const char* kGeneralKey = "Software\\Vornel\\Quorra Tallisk\\General";
// The two versions differ in the top bit alone, which decides whether Load looks at the ini file.
constexpr std::uint32_t kNtLine = 0x00000004u;
constexpr std::uint32_t kWin95Line = 0x80000004u;

std::string Stored(platform::RegRoot root, const char* key, const char* name) {
    auto opened = platform::RegistryKey::open(root, key);
    if (!opened) {
        return "<no key>";
    }
    return opened->queryString(name).value_or("<none>");
}

// Returns void because the ASSERT macros leave with a plain return; a failure ends this helper,
// not the calling test.
void Store(const char* key, const char* name, const char* value) {
    auto created = platform::RegistryKey::create(platform::RegRoot::LocalMachine, key);
    ASSERT_TRUE(created);
    ASSERT_EQ(created->setString(name, value), platform::RegStatus::Ok);
}

using SettingsStoreTest = ShellFixture;

TEST_F(SettingsStoreTest, LoadingTheProductSettings) {
    struct Case {
        const char* name;
        std::uint32_t version;
        std::function<void()> arrange;
        // What the settings hold after loading.
        std::string resourcePath;
        std::string currentUser;
        // "Resource Path" in the registry after loading.
        std::string registryResourcePath;
    };
    const auto iniNamingD = [] {
        ASSERT_TRUE(platform::WritePrivateProfileString("1.15", "Resource Path", "D:", "Brel.INI"));
    };
    const std::vector<Case> cases = {
        {"NT line, empty registry: the ini file's values move into the registry", kNtLine,
         iniNamingD, "D:", "Guest", "D:"},
        {"Windows 95 line: the ini file is never read", kWin95Line, iniNamingD, "C:", "Guest",
         "<none>"},
        {"NT line with a registry set up: the ini file is not read", kNtLine,
         [&] {
             // The ini value D: is set up too, so the result E: shows that the registry won, not
             // that no ini file was there.
             iniNamingD();
             Store(kVersionKey, "Install Path", "C:\\");
             Store(kVersionKey, "Resource Path", "E:");
         },
         "E:", "Guest", "E:"},
        {"stored current user", kWin95Line, [] { Store(kGeneralKey, "Current User", "Ann"); },
         "C:", "Ann", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before arrange, which writes into it, and before the settings, which are thus
        // destroyed first: whatever they save at their end still goes to this row's home.
        brel_test::TempHome home;
        c.arrange();
        CAppSettings settings({"Vornel", "Quorra Tallisk"});
        settings.SetSystemVersion(c.version);
        settings.SetDefaults();
        settings.Load();
        EXPECT_EQ(settings.ResourcePath(), c.resourcePath);
        EXPECT_EQ(settings.ResourceDirectory(), "\\Data\\");
        EXPECT_EQ(settings.InstallPath(), "C:\\");
        EXPECT_EQ(settings.CurrentUser(), c.currentUser);
        EXPECT_TRUE(settings.IsLoaded());
        EXPECT_EQ(Stored(platform::RegRoot::LocalMachine, kVersionKey, "Resource Path"),
                  c.registryResourcePath);
    }
}

TEST_F(SettingsStoreTest, AStaleInstallPathIsReplacedAndWrittenBack) {
    Store(kVersionKey, "Install Path", "Q:\\Old\\Place\\");
    CAppSettings& settings = CBrelApp::GetSettings();
    settings.Load();
    EXPECT_EQ(settings.InstallPath(), "C:\\");
    settings.SetCurrentUser("Bob");
    EXPECT_TRUE(settings.IsModified());
    EXPECT_EQ(settings.Save(), 1);
    EXPECT_FALSE(settings.IsModified());
    EXPECT_EQ(Stored(platform::RegRoot::LocalMachine, kVersionKey, "Install Path"), "C:\\");
    EXPECT_EQ(Stored(platform::RegRoot::LocalMachine, kVersionKey, "ResourceDirectory"),
              "\\Data\\");
    EXPECT_EQ(Stored(platform::RegRoot::LocalMachine, kGeneralKey, "Current User"), "Bob");
}

// Neither block calls Save; the closing braces run the destructors, which do the saving. The
// registry.txt check has to stand between the blocks, since the second one does fill the registry.
TEST_F(SettingsStoreTest, SettingsAreSavedAtTheEndOnlyOnceLoaded) {
    {
        CAppSettings neverLoaded({"Vornel", "Quorra Tallisk"});
        neverLoaded.SetDefaults();
        neverLoaded.SetCurrentUser("Nobody");
    }
    EXPECT_FALSE(std::filesystem::exists(m_home.home() / "registry.txt"));
    {
        CAppSettings loaded({"Vornel", "Quorra Tallisk"});
        loaded.SetDefaults();
        loaded.Load();
        loaded.SetCurrentUser("Ann");
    }
    EXPECT_EQ(Stored(platform::RegRoot::LocalMachine, kGeneralKey, "Current User"), "Ann");
}

TEST_F(SettingsStoreTest, BackEnds) {
    struct Case {
        const char* name;
        ProfileNames names;
        CSettingsStore::BackEnd backEnd;
        platform::RegRoot root;
        const char* file;
        // What GetBackEnd reports, which can differ from the request: Registry with the
        // CurrentUser root comes back as AppProfile.
        CSettingsStore::BackEnd chosen;
        // Where the written value is found afterwards.
        std::function<std::string()> stored;
    };
    const std::vector<Case> cases = {
        {"registry under the local machine",
         {"Vornel", "Quorra Tallisk"},
         CSettingsStore::BackEnd::Registry,
         platform::RegRoot::LocalMachine,
         "",
         CSettingsStore::BackEnd::Registry,
         [] { return Stored(platform::RegRoot::LocalMachine, kGeneralKey, "Current User"); }},
        {"registry under the current user is the application profile",
         {"Vornel", "Quorra Tallisk"},
         CSettingsStore::BackEnd::Registry,
         platform::RegRoot::CurrentUser,
         "",
         CSettingsStore::BackEnd::AppProfile,
         [] { return Stored(platform::RegRoot::CurrentUser, kGeneralKey, "Current User"); }},
        {"private ini file",
         {"Vornel", "Quorra Tallisk"},
         CSettingsStore::BackEnd::PrivateIni,
         platform::RegRoot::LocalMachine,
         "Other.INI",
         CSettingsStore::BackEnd::PrivateIni,
         [] { return platform::profileString("General", "Current User", "<none>", "Other.INI"); }},
        {"no registry key name: the profile file",
         {"", "Quorra.INI"},
         CSettingsStore::BackEnd::Registry,
         platform::RegRoot::LocalMachine,
         "",
         CSettingsStore::BackEnd::Registry,
         [] { return platform::profileString("General", "Current User", "<none>", "Quorra.INI"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        brel_test::TempHome home;
        CSettingsStore store(c.names);
        store.SetBackEnd(c.backEnd, c.root, c.file);
        EXPECT_EQ(store.GetBackEnd(), c.chosen);
        // Getting the fallback shows that the row starts empty. Later reads pass fallbacks unlike
        // the stored values, 3 against 7, so one cannot pass for the other.
        EXPECT_EQ(store.GetString(strings::kGeneralSection, strings::kCurrentUserKey, "none"),
                  "none");
        EXPECT_EQ(store.WriteString(strings::kGeneralSection, strings::kCurrentUserKey, "Zed"), 1);
        EXPECT_EQ(store.GetString(strings::kGeneralSection, strings::kCurrentUserKey, "none"),
                  "Zed");
        EXPECT_EQ(c.stored(), "Zed");
        EXPECT_EQ(store.WriteInt(strings::kGeneralSection, strings::kResourcePathKey, 7), 1);
        EXPECT_EQ(store.GetInt(strings::kGeneralSection, strings::kResourcePathKey, 3), 7);
        // A null value removes the entry, so the next read gives its own fallback, "gone".
        EXPECT_EQ(store.WriteString(strings::kGeneralSection, strings::kCurrentUserKey, nullptr),
                  1);
        EXPECT_EQ(store.GetString(strings::kGeneralSection, strings::kCurrentUserKey, "gone"),
                  "gone");
    }
}

// The unknown id is the section in the read and the key in the write, so either one missing is
// enough. The failed write returns 0 and leaves no registry.txt.
TEST_F(SettingsStoreTest, ANameMissingFromTheStringTableGivesTheDefaultAndWritesNothing) {
    constexpr std::uint32_t kNoSuchString = 1;
    CSettingsStore store({"Vornel", "Quorra Tallisk"});
    EXPECT_EQ(store.GetString(kNoSuchString, strings::kCurrentUserKey, "fallback"), "fallback");
    EXPECT_EQ(store.WriteString(strings::kGeneralSection, kNoSuchString, "x"), 0);
    EXPECT_FALSE(std::filesystem::exists(m_home.home() / "registry.txt"));
}

} // namespace
} // namespace shelltest

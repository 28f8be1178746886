/*
 * Checks that the flat launcher calls and the preferences of a live engine agree on who the
 * launcher's user is. Each test builds a headless platform and a temporary home, writes the
 * launcher's settings, and only then creates the engine. The flat calls take no engine argument;
 * they follow the flags that the test sets on that engine.
 */
#include "engine/engine_test_access.h"
#include "engine/launcher_user.h"
#include "engine/prefs.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "test_engine.h"

#include <fstream>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

// The flat calls and the engine's preferences see the same launcher user.
TEST(LauncherCallsTest, AnswerForTheEngine) {
    platform::headless::HeadlessPlatform platform;
    ScopedHome home;
    const auto net = home.Path() / "net";
    std::filesystem::create_directories(net / "CLASS" / "PUPILS");
    std::ofstream(home.Path() / "drives.ini") << "[Drives]\nN=remote," << net.string() << "\n";
    // Num says 2 but only pupil 2 has a name, so the roster counts two places while the single
    // name read carries number 2, not 1.
    std::ofstream(net / "CLASS" / "PUPILS" / "students.ini") << "[Students]\nNum=2\nPupil002=Ben\n";
    auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                             "Software\\Vornel\\Network Launcher");
    ASSERT_TRUE(key);
    key->setString("User Name", "Anna");
    key->setString("Prefs Directory", "N:\\CLASS\\PUPILS\\ANNA");

    TestEngine engine;
    // Before the engine is marked as run by the network launcher, no flag finds one, and there is
    // no swap path.
    EXPECT_EQ(IsLauncherActive(3), 0);
    EXPECT_EQ(GetLauncherSwapPath(), nullptr);
    EngineTestAccess::SetNetworkLauncher(engine, true);

    struct Case {
        std::int32_t flags;
        std::int16_t active;
    };
    // The flags are bits: 2 asks about the network launcher and 1 about the other kind, so 3 is
    // answered by either.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 1}}) {
        EXPECT_EQ(IsLauncherActive(c.flags), c.active) << c.flags;
    }
    std::array<char, 64> name{};
    std::array<char, 64> folder{};
    ASSERT_EQ(GetLauncherUser(name.data(), name.size(), folder.data(), folder.size()), 1);
    EXPECT_STREQ(name.data(), "Anna");
    EXPECT_EQ(GetRosterCount(), 2);
    std::array<LauncherChildRecord, 1> pupils{};
    ASSERT_EQ(ReadRosterNames(pupils.data(), 1), 1);
    EXPECT_EQ(pupils[0].number, 2);
    // The pupil's folder sits beside the user's: the last part, ANNA, gives way to Pupil and the
    // number padded to three digits.
    ASSERT_EQ(GetPupilDir(2, folder.data(), folder.size()), 1);
    EXPECT_STREQ(folder.data(), "N:\\CLASS\\PUPILS\\Pupil002\\");

    ASSERT_EQ(engine.Prefs()->GetPrefsDir(folder.data(), folder.size()), 1);
    EXPECT_STREQ(folder.data(), "N:\\CLASS\\PUPILS\\ANNA\\");
    // The set-up made only PUPILS, so the user's folder was created by GetPrefsDir.
    EXPECT_TRUE(std::filesystem::is_directory(net / "CLASS" / "PUPILS" / "ANNA"));
}

// The network launcher's settings come from volaunch.ini on the 16-bit Windows line only,
// wherever the resource path came from.
TEST(LauncherCallsTest, NetworkSettingsFromTheIniFileOnlyOnThe16BitLine) {
    platform::headless::HeadlessPlatform platform;
    ScopedHome home;
    auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                             "Software\\Vornel\\Network Launcher");
    ASSERT_TRUE(key);
    key->setString("User Name", "Anna");
    key->setString("Prefs Directory", "C:\\ANNA");
    ASSERT_TRUE(platform::WritePrivateProfileString("General", "User Name", "Ben", "volaunch.ini"));
    ASSERT_TRUE(
        platform::WritePrivateProfileString("General", "Prefs Directory", "C:\\BEN", "volaunch.ini"));

    TestEngine engine;
    EngineTestAccess::SetNetworkLauncher(engine, true);
    // Stays set for both rows, so the different answers can come only from the system version.
    EngineTestAccess::SetPathFromIni(engine, true);
    struct Case {
        std::uint32_t version;
        const char* user;
    };
    // The registry holds Anna and the ini file Ben, so the name read shows which of the two was
    // used.
    const Case cases[] = {{platform::kReportedVersion, "Anna"}, {0x80000003u, "Ben"}};
    for (const Case& c : cases) {
        EngineTestAccess::SetSystemVersion(engine, c.version);
        std::array<char, 64> name{};
        std::array<char, 64> folder{};
        ASSERT_EQ(GetLauncherUser(name.data(), name.size(), folder.data(), folder.size()), 1);
        EXPECT_STREQ(name.data(), c.user) << std::hex << c.version;
    }
}

} // namespace
} // namespace enginetest

/*
 * Checks how the launcher's user, children and roster are read from files and settings that other
 * programs leave behind. One fixture writes a binary swap file and child lists for the desktop
 * launcher; the derived one writes registry settings and a roster for the network launcher. Both
 * map drive letters to folders under a temporary home, so a path such as N:\ZORBLAT ends up in
 * real files. A LauncherUser is built from a LauncherState after those files are written, and is
 * asked through its methods. Refused input must give a failure result and no folder.
 */
#include "engine/launcher_user.h"
#include "platform/file.h"
#include "platform/registry.h"
#include "platform/temp_home.h"

#include <ctime>
#include <gtest/gtest.h>
#include <sys/time.h>

using brel_test::TempHome;
using brel_test::writeFile;
namespace fs = std::filesystem;

namespace {

// Stores the low byte first whatever the host's byte order: -3, which is 0xFFFD, becomes FD FF.
void PutI16(std::string& bytes, std::size_t at, std::int16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((static_cast<std::uint16_t>(value) >> 8) & 0xFF);
}

// A record is 34 bytes: the first name at 0, the last name at 16 and the number at 32. Names of up
// to 15 characters leave a zero byte at the end of their field.
std::string ChildRecord(std::string_view first, std::string_view last, std::int16_t number) {
    std::string bytes(34, '\0');
    bytes.replace(0, first.size(), first);
    bytes.replace(16, last.size(), last);
    PutI16(bytes, 32, number);
    return bytes;
}

// Only the fields that matter are set: the folder at 0, the adult flag at 138, the adult number at
// 170 and the child record in the last 34 bytes, 2247 + 34 = 2281. The child must be exactly 34
// bytes, or the file changes length.
std::string SwapFile(std::string_view folder, std::uint8_t adultFlag, std::int16_t adult,
                     const std::string& child) {
    std::string bytes(2281, '\0');
    bytes.replace(0, folder.size(), folder);
    bytes[138] = static_cast<char>(adultFlag);
    PutI16(bytes, 170, adult);
    bytes.replace(2247, 34, child);
    return bytes;
}

// A failed ASSERT here ends only this helper; the calling test goes on with the failure recorded.
void SetModified(const fs::path& path, std::time_t when) {
    const struct timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

// Drives: C fixed (current), E removable, N remote (the launcher's), R removable.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // C is the current drive, and the launcher's files go on the remote drive N. The swap
        // file's path is put into the state directly, so these tests do not depend on the search,
        // which is checked apart through FindLauncherSwapFileAt.
        writeFile(home.home() / "drives.ini", "[Drives]\nCurrent=C\nC=fixed," + Drive("c") +
                                                  "\nE=removable," + Drive("e") + "\nN=remote," +
                                                  Drive("n") + "\n");
        state.childDesktop = 1;
        state.swapPath = "N:\\ZORBLAT.SWP";
    }
    std::string Drive(const char* name) {
        fs::create_directories(home.root() / name);
        return (home.root() / name).string();
    }
    fs::path Net() const { return home.root() / "n"; }
    // Writes the launcher's swap file and program of the given size.
    void Launcher(std::uint8_t adultFlag, std::int16_t adult, std::uint64_t programSize,
                  const std::string& child = ChildRecord("Anna", "Berg", 3)) {
        // Only the size of the program file matters, not its content: 256000 bytes means the older
        // layout and 256001 the newer.
        writeFile(Net() / "ZORBLAT.SWP", SwapFile("N:\\ZORBLAT", adultFlag, adult, child));
        fs::create_directories(Net() / "ZORBLAT");
        writeFile(Net() / "ZORBLAT" / "ZORBLAT.EXE", std::string(programSize, 'x'));
    }
    TempHome home;
    LauncherState state;
};

TEST_F(LauncherTest, SwapFileCountsOnlyWhenFresh) {
    writeFile(Net() / "ZORBLAT.SWP", "");
    const std::time_t now = 1'700'000'000;
    struct Case {
        std::int64_t age;
        std::int32_t found;
    };
    // A file counts from 0 to 30 seconds of age, both included. One dated a second in the future
    // is refused like one that is too old.
    for (const Case c : {Case{31, 0}, Case{30, 1}, Case{0, 1}, Case{-1, 0}}) {
        SetModified(Net() / "ZORBLAT.SWP", now - c.age);
        std::array<char, 64> path{};
        // A leftover character shows that a failed search clears the caller's buffer.
        path[0] = 'x';
        EXPECT_EQ(LauncherUser::FindLauncherSwapFileAt(path.data(), path.size(), now), c.found)
            << "age " << c.age;
        EXPECT_STREQ(path.data(), c.found ? "N:\\ZORBLAT.SWP" : "") << "age " << c.age;
    }
}

TEST_F(LauncherTest, SearchSkipsRemovableDrivesOtherThanTheCurrent) {
    const std::time_t now = std::time(nullptr);
    // The name is in lower case on disk and still found, as drive paths ignore case. The path
    // comes back in capitals.
    writeFile(home.root() / "e" / "zorblat.swp", "");
    SetModified(home.root() / "e" / "zorblat.swp", now);
    std::array<char, 64> path{};
    EXPECT_EQ(LauncherUser::FindLauncherSwapFileAt(path.data(), path.size(), now), 0);

    // The same file on the same removable drive now counts, because E has become the current
    // drive.
    writeFile(home.home() / "drives.ini",
              "[Drives]\nCurrent=E\nE=removable," + (home.root() / "e").string() + "\n");
    EXPECT_EQ(LauncherUser::FindLauncherSwapFileAt(path.data(), path.size(), now), 1);
    EXPECT_STREQ(path.data(), "E:\\ZORBLAT.SWP");
}

TEST_F(LauncherTest, LayoutAndFolders) {
    struct Case {
        const char* name;
        std::uint8_t adultFlag;
        std::int16_t adult;
        std::uint64_t programSize;
        const char* folder;
    };
    // The older layout uses ADULT while the flag is 0, whatever the adult number, and a numbered
    // folder once it is set. The newer one uses the number without the flag. The child's number 3
    // follows ST in the older layout and KD in the newer.
    const Case cases[] = {
        {"older layout, no flag", 0, 5, 256000, "N:\\ZORBLAT\\ADULT\\ST3"},
        {"older layout, flag, adult 0", 1, 0, 256000, "N:\\ZORBLAT\\AD1\\ST3"},
        {"newer layout", 0, 2, 256001, "N:\\ZORBLAT\\AD2\\KD3"},
    };
    for (const Case& c : cases) {
        Launcher(c.adultFlag, c.adult, c.programSize);
        // The adult folders exist beforehand but the child's does not, so the later folderExists
        // check shows that asking for the user creates it.
        fs::create_directories(Net() / "ZORBLAT" / "ADULT");
        fs::create_directories(Net() / "ZORBLAT" / "AD1");
        fs::create_directories(Net() / "ZORBLAT" / "AD2");
        const LauncherUser launcher(state);
        std::array<char, 64> name{};
        std::array<char, 64> folder{};
        ASSERT_EQ(launcher.GetLauncherUser(name.data(), name.size(), folder.data(), folder.size()),
                  1)
            << c.name;
        EXPECT_STREQ(name.data(), "Anna Berg") << c.name;
        EXPECT_STREQ(folder.data(), c.folder) << c.name;
        EXPECT_TRUE(platform::folderExists(folder.data())) << c.name;

        LauncherChildRecord other;
        other.number = 12;
        std::array<char, 64> childFolder{};
        ASSERT_EQ(launcher.GetLauncherChildFolder(other, childFolder.data(), childFolder.size()),
                  1);
        // Replaces the final 3, so N:\ZORBLAT\AD2\KD3 becomes N:\ZORBLAT\AD2\KD12\. This call ends
        // the path with a backslash, while GetLauncherUser does not.
        std::string expected = std::string(c.folder);
        expected.replace(expected.size() - 1, 1, "12\\");
        EXPECT_STREQ(childFolder.data(), expected.c_str()) << c.name;
        // Eight characters cannot hold the path, and the call fails rather than cutting it short.
        std::array<char, 8> tooSmall{};
        EXPECT_EQ(launcher.GetLauncherChildFolder(other, tooSmall.data(), tooSmall.size()), 0);
        // Clears the folders so that the next row cannot find those made by this one.
        fs::remove_all(Net() / "ZORBLAT");
    }
}

TEST_F(LauncherTest, ChildLists) {
    Launcher(0, 1, 256000);
    fs::create_directories(Net() / "ZORBLAT" / "ADULT");
    // An entry of the older list is the 34-byte record plus 2108 further bytes, 2142 in all. Two
    // take 4284, and the odd byte at the end does not count as a third.
    writeFile(Net() / "ZORBLAT" / "ADULT" / "STUDENT.INF",
              ChildRecord("Ben", "Cole", 1) + std::string(2108, '?') +
                  ChildRecord("Cleo", "Dunn", 2) + std::string(2108 + 1, '?'));
    const LauncherUser older(state);
    EXPECT_EQ(older.CountLauncherChildren(), 2) << "4285 bytes hold two records";
    std::array<LauncherChildRecord, 3> records{};
    records[2].number = 99;
    // Succeeds although three records were asked for and the list holds two.
    ASSERT_EQ(older.ReadLauncherChildNames(records.data(), 3), 1);
    EXPECT_EQ(records[1].FirstName(), "Cleo");
    EXPECT_EQ(records[1].number, 2);
    EXPECT_EQ(records[2].number, 0) << "records beyond the list are zeroed";

    Launcher(0, 1, 256001);
    const fs::path kids = Net() / "ZORBLAT" / "AD1" / "KIDNAMES.INF";
    struct Case {
        const char* name;
        std::string file;
        std::int32_t count;
        std::int32_t namesResult;
    };
    std::string two(2, '\0');
    PutI16(two, 0, 2);
    std::string three(2, '\0');
    PutI16(three, 0, 3);
    // The newer list starts with a two-byte count. CountLauncherChildren trusts that number, so a
    // count of 3 over a single record is still reported as 3, but reading the names then fails.
    // Without a whole count the answer is -1. One bad name refuses the whole list, while the count
    // stays as stored.
    const Case cases[] = {
        {"two records", two + ChildRecord("Ben", "Cole", 1) + ChildRecord("Cleo", "Dunn", 2), 2, 1},
        {"count above the records", three + ChildRecord("Ben", "Cole", 1), 3, 0},
        {"no whole count", std::string(1, '\x02'), -1, 0},
        {"a name with a line break",
         two + ChildRecord("Ben\n", "Cole", 1) + ChildRecord("C", "D", 2), 2, 0},
        {"a name with a separator", two + ChildRecord("..\\x", "", 1) + ChildRecord("C", "D", 2), 2,
         0},
    };
    for (const Case& c : cases) {
        writeFile(kids, c.file);
        const LauncherUser newer(state);
        EXPECT_EQ(newer.CountLauncherChildren(), c.count) << c.name;
        std::array<LauncherChildRecord, 4> names{};
        EXPECT_EQ(newer.ReadLauncherChildNames(names.data(), 4), c.namesResult) << c.name;
    }
}

TEST_F(LauncherTest, RefusedOrMissingLauncherFilesGiveNoUser) {
    struct Case {
        const char* name;
        std::string swap;
    };
    // Each row spoils one field. The negative adult number comes with the flag set, as the older
    // layout ignores that number otherwise. The last row is cut at 2000 bytes, before the child
    // record's place at 2247.
    const Case cases[] = {
        {"folder climbing out", SwapFile("N:\\ZORBLAT\\..\\..", 0, 1, ChildRecord("A", "B", 3))},
        {"empty folder", SwapFile("", 0, 1, ChildRecord("A", "B", 3))},
        {"control character in the folder",
         SwapFile("N:\\ZOR\x01", 0, 1, ChildRecord("A", "B", 3))},
        {"negative child number", SwapFile("N:\\ZORBLAT", 0, 1, ChildRecord("A", "B", -3))},
        {"negative adult number", SwapFile("N:\\ZORBLAT", 1, -2, ChildRecord("A", "B", 3))},
        {"name with a separator", SwapFile("N:\\ZORBLAT", 0, 1, ChildRecord("A/B", "C", 3))},
        {"no child record",
         SwapFile("N:\\ZORBLAT", 0, 1, ChildRecord("A", "B", 3)).substr(0, 2000)},
    };
    fs::create_directories(Net() / "ZORBLAT" / "ADULT");
    for (const Case& c : cases) {
        writeFile(Net() / "ZORBLAT.SWP", c.swap);
        std::array<char, 64> name{};
        std::array<char, 64> folder{};
        EXPECT_EQ(LauncherUser(state).ReadLauncherUser(name.data(), name.size(), folder.data(),
                                                       folder.size()),
                  0)
            << c.name;
        EXPECT_EQ(folder[0], '\0') << c.name;
    }
    fs::remove(Net() / "ZORBLAT.SWP");
    const LauncherUser gone(state);
    std::array<char, 64> name{};
    EXPECT_EQ(gone.ReadLauncherUser(name.data(), name.size(), nullptr, 0), 0);
    // -1 tells a missing launcher from a list that holds no children.
    EXPECT_EQ(gone.CountLauncherChildren(), -1);
    EXPECT_FALSE(fs::exists(home.root() / "ZORBLAT")) << "nothing made outside the tree";
}

class NetworkLauncherTest : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        // Drops the child desktop flag and swap path that the base fixture set, so that only the
        // network launcher is left to answer.
        state = LauncherState{};
        state.networkLauncher = 1;
        Settings("Anna", "N:\\CLASS\\PUPILS\\ANNA");
        // Num promises five pupils, but the second name is empty and the fifth entry is absent,
        // which leaves three names.
        writeFile(Net() / "CLASS" / "PUPILS" / "students.ini",
                  "[Students]\nNum=5\nPupil001=Ben\nPupil002=\nPupil003=Cleo\nPupil004=Dan\n");
    }
    // Overwrites both values each time, so a test can change the user in the middle and build a
    // new LauncherUser from the result.
    void Settings(std::string_view user, std::string_view folder) {
        auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                                 "Software\\Vornel\\Network Launcher");
        ASSERT_TRUE(key);
        key->setString("User Name", user);
        key->setString("Prefs Directory", folder);
    }
};

TEST_F(NetworkLauncherTest, UserAndRoster) {
    const LauncherUser launcher(state);
    std::array<char, 64> name{};
    std::array<char, 64> folder{};
    ASSERT_EQ(launcher.GetLauncherUser(name.data(), name.size(), folder.data(), folder.size()), 1);
    EXPECT_STREQ(name.data(), "Anna");
    EXPECT_STREQ(folder.data(), "N:\\CLASS\\PUPILS\\ANNA");

    // The count comes from Num and not from the names. Reading skips the gaps but keeps each
    // pupil's own number, so Cleo is second in the array with number 3. It succeeds only when the
    // places asked for are all filled, yet the names that were found are delivered on failure too.
    EXPECT_EQ(launcher.GetRosterCount(), 5);
    std::array<LauncherChildRecord, 5> pupils{};
    EXPECT_EQ(launcher.ReadRosterNames(pupils.data(), 5), 0) << "5 asked, 3 present";
    EXPECT_EQ(pupils[0].RosterName(), "Ben");
    EXPECT_EQ(pupils[1].RosterName(), "Cleo");
    EXPECT_EQ(pupils[1].number, 3);
    EXPECT_EQ(pupils[2].RosterName(), "Dan");
    EXPECT_EQ(pupils[3].RosterName(), "");
    EXPECT_EQ(launcher.ReadRosterNames(pupils.data(), 2), 1);

    // The folder is worked out from the number alone: 7 is beyond the roster's five and still gets
    // a path.
    ASSERT_EQ(launcher.GetPupilDir(7, folder.data(), folder.size()), 1);
    EXPECT_STREQ(folder.data(), "N:\\CLASS\\PUPILS\\Pupil007\\");
}

TEST_F(NetworkLauncherTest, LongRosterNamesAreCut) {
    // There is no Num entry here, and a pupil can still be read by name.
    writeFile(Net() / "CLASS" / "PUPILS" / "students.ini",
              "[Students]\nPupil001=" + std::string(40, 'z') + "\n");
    std::array<LauncherChildRecord, 1> pupils{};
    ASSERT_EQ(LauncherUser(state).ReadRosterNames(pupils.data(), 1), 1);
    // The cut at 31 characters leaves byte 31 of the stored record for the terminator, so the name
    // cannot run into the number at byte 32.
    EXPECT_EQ(pupils[0].RosterName(), std::string(31, 'z'));
    std::array<std::uint8_t, 34> stored{};
    pupils[0].Encode(stored.data());
    EXPECT_EQ(stored[31], 0);
    EXPECT_EQ(stored[32], 1);
}

TEST_F(NetworkLauncherTest, StartUpFlag) {
    struct Case {
        const char* commandLine;
        std::int32_t active;
    };
    // The switch is found anywhere in the command line, even inside a longer word, but only in
    // capitals.
    const Case cases[] = {
        {"brel /NETLAUNCH", 1},
        {"brel /x/NETLAUNCHED", 1},
        {"brel /netlaunch", 0},
        {"brel", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            LauncherUser::DetectNetworkLauncher(c.commandLine, NetworkLauncherSource::Registry),
            c.active)
            << c.commandLine;
    }
    // The switch alone is not enough: the chosen source must hold the settings as well. The
    // registry has them already, while the ini file is missing until it is written below.
    EXPECT_EQ(LauncherUser::DetectNetworkLauncher("/NETLAUNCH", NetworkLauncherSource::Ini), 0);
    writeFile(home.home() / "windows" / "VOLAUNCH.INI",
              "[General]\nUser Name=Ben\nPrefs Directory=N:\\CLASS\\BEN\n");
    EXPECT_EQ(LauncherUser::DetectNetworkLauncher("/NETLAUNCH", NetworkLauncherSource::Ini), 1);

    // An empty user name counts as no settings, even with the switch given.
    Settings("", "N:\\CLASS\\PUPILS\\ANNA");
    EXPECT_EQ(LauncherUser::DetectNetworkLauncher("/NETLAUNCH", NetworkLauncherSource::Registry),
              0);
}

TEST_F(NetworkLauncherTest, RefusedSettings) {
    struct Case {
        std::string user;
        std::string folder;
        bool folderRefused;
    };
    // A bad folder refuses both calls. A bad user name, with a line break, a control character or
    // 260 letters, refuses only GetLauncherUser, because a pupil's folder depends on the folder
    // setting and not on the name.
    const Case cases[] = {
        {"Anna", "N:\\CLASS\\..\\..\\ANNA", true},
        {"Anna", "N:\\CLASS\\ANNA\x01", true},
        {"Anna\r\n", "N:\\CLASS\\ANNA", false},
        {"Anna\x7f", "N:\\CLASS\\ANNA", false},
        {std::string(260, 'a'), "N:\\CLASS\\ANNA", false},
    };
    for (const Case& c : cases) {
        Settings(c.user, c.folder);
        const LauncherUser launcher(state);
        std::array<char, 64> name{};
        std::array<char, 64> folder{};
        EXPECT_EQ(launcher.GetLauncherUser(name.data(), name.size(), folder.data(), folder.size()),
                  0)
            << c.folder;
        EXPECT_EQ(launcher.GetPupilDir(1, folder.data(), folder.size()), c.folderRefused ? 0 : 1)
            << c.folder;
    }
    Settings("Anna", "NOBACKSLASH");
    EXPECT_EQ(LauncherUser(state).GetRosterCount(), 0) << "no folder part, no roster";
}

} // namespace

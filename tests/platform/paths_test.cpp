/*
 * Checks how DOS-style paths become paths on this machine and how the table of drive letters
 * behind that mapping is built. Tests write a drives.ini and folders under a temporary home, call
 * mapPath, and compare the result or the error. The table may be read again between calls, so
 * changing the file or the home changes later mappings.
 */
#include "platform/drives.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/paths.h"
#include "platform/temp_home.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <gtest/gtest.h>

using namespace platform;
using brel_test::TempHome;
using brel_test::writeFile;
namespace fs = std::filesystem;

namespace {

class PathMapperTest : public ::testing::Test {
protected:
    // Lays out two drives, N on a network folder and C on a fixed one, with names in mixed case so
    // that a match must ignore case. The folder named outside lies beside the root of C, which
    // makes it a target for paths that try to leave the drive.
    void SetUp() override {
        net = home.root() / "net";
        writeFile(home.home() / "drives.ini", "[Drives]\nN=remote," + net.string() + "\nC=fixed," +
                                                  (home.root() / "c").string() + "\n");
        writeFile(net / "CLASS" / "Pupils" / "students.ini", "");
        writeFile(home.root() / "c" / "Data" / "BREL0.RES", "");
        fs::create_directories(home.root() / "outside");
    }
    TempHome home;
    fs::path net;
};

TEST_F(PathMapperTest, MapsDrivesBackslashesAndCase) {
    struct Case {
        std::string input;
        fs::path expected;
    };
    const fs::path c = home.root() / "c";
    // Existing parts take the spelling found on disk, and from the first missing part on the typed
    // spelling stays: class becomes CLASS, but Pupil007 is kept. A path with a leading backslash
    // and no letter goes under C here, so \etc\passwd does not reach the machine's own /etc. A
    // native absolute path also has its case matched.
    const Case cases[] = {
        {"C:\\Data\\Brel0.res", c / "Data" / "BREL0.RES"},
        {"c:/data/brel0.RES", c / "Data" / "BREL0.RES"},
        {"C:\\", c},
        {"C:", c},
        {"C:Data", c / "Data"},
        {"N:\\class\\PUPILS\\Students.INI", net / "CLASS" / "Pupils" / "students.ini"},
        {"N:\\class\\.\\pupils\\\\students.ini", net / "CLASS" / "Pupils" / "students.ini"},
        {"N:\\class\\Pupil007\\Brel.PRF", net / "CLASS" / "Pupil007" / "Brel.PRF"},
        {"N:\\Class\\Missing\\pupils", net / "CLASS" / "Missing" / "pupils"},
        {"C:\\Data\\..\\data\\brel0.res", c / "Data" / "BREL0.RES"},
        {"\\Data\\Brel0.res", c / "Data" / "BREL0.RES"},
        {"\\etc\\passwd", c / "etc" / "passwd"},
        {"C:\\Data. \\Brel0.res. .", c / "Data" / "BREL0.RES"},
        {net.string() + "\\class\\pupils\\STUDENTS.ini", net / "CLASS" / "Pupils" / "students.ini"},
    };
    for (const Case& k : cases) {
        std::string error;
        const auto mapped = mapPath(k.input, &error);
        ASSERT_TRUE(mapped) << k.input << ": " << error;
        EXPECT_EQ(*mapped, k.expected) << k.input;
    }
}

TEST_F(PathMapperTest, RelativePathsStayRelative) {
    const fs::path old = fs::current_path();
    // The current folder belongs to the whole process. It is put back before the first assertion,
    // because a failing ASSERT returns at once and would leave later tests in the wrong folder.
    fs::current_path(home.root() / "c");
    const auto mapped = mapPath("data\\brel0.res");
    const auto dotted = mapPath("data.\\brel0.res ");
    fs::current_path(old);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(*mapped, fs::path("Data") / "BREL0.RES");
    EXPECT_EQ(dotted, mapped) << "trailing dots and spaces are ignored";
    EXPECT_EQ(mapPath("/tmp/name. "), fs::path("/tmp/name. ")) << "native names are kept";
}

TEST_F(PathMapperTest, RefusesAPathThatIsTooLongAsTooLong) {
    const std::string longName(300, 'a');
    // Each way of writing a path is tried: with a drive, from the root, relative and native. They
    // must all give the same error code, not a plain failure to find the file.
    const std::string cases[] = {
        "C:\\" + longName,
        "C:\\" + std::string(256, 'b'), // 259 characters, but a name past NAME_MAX
        "\\" + longName,
        longName,
        "/" + std::string(PATH_MAX, 'c'),
    };
    for (const std::string& path : cases) {
        std::string error;
        int code = 0;
        EXPECT_FALSE(mapPath(path, &error, &code)) << path.size();
        EXPECT_EQ(code, ENAMETOOLONG) << path.size() << ": " << error;
        EXPECT_NE(error.find("too long"), std::string::npos) << error;
    }
    FileError error;
    // Opening a file has to pass the mapping's code on to its caller.
    EXPECT_FALSE(File::open("C:\\" + longName, FileAccess::Read, FileCreation::OpenExisting,
                            FileShare::DenyNone, &error));
    EXPECT_EQ(error.code, ENAMETOOLONG);
    std::string reason;
    int code = 0;
    // A name of 200 characters fits and is accepted although no such file exists, so the limit is
    // not set too low.
    EXPECT_TRUE(mapPath("C:\\" + std::string(200, 'd'), &reason, &code)) << reason;
}

TEST_F(PathMapperTest, RefusesPathsThatLeaveTheirDrive) {
    // The link lies inside drive C but points outside it, so a check of the path's text alone
    // would miss it.
    fs::create_symlink(home.root() / "outside", home.root() / "c" / "kids");
    // Stepping up is judged part by part: in the third path Data goes down one level, the first
    // pair of dots returns to the root, and the second would pass above it.
    const char* refused[] = {
        "Q:\\Brel.PRF",            // no such drive
        "C:\\..\\outside\\x",      // above the root
        "C:\\Data\\..\\..\\x",     // above the root, later
        "C:\\kids\\Kid001",        // a link that leads outside the drive
        "\\\\server\\share\\file", // network name
        "",
    };
    for (const char* path : refused) {
        std::string error;
        EXPECT_FALSE(mapPath(path, &error)) << path;
        // rfind with position 0 looks only at the start, so this tests for a prefix.
        EXPECT_EQ(error.rfind("mapPath: ", 0), 0u) << path << ": " << error;
    }
}

TEST_F(PathMapperTest, AMissingDriveFolderIsNamedAsMissing) {
    // Named with a final slash, a missing folder cannot be resolved to compare paths with.
    const fs::path gone = home.root() / "gone";
    // Replaces the fixture's table, leaving R as its only entry.
    writeFile(home.home() / "drives.ini", "[Drives]\nR=remote," + gone.string() + "/\n");
    for (const char* path : {"R:\\Brel.PRF", "R:\\kids\\Kid001"}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(mapPath(path, &error));
        // The message repeats the folder as the table gives it, final slash included, so the user
        // can find the entry.
        EXPECT_EQ(error, "mapPath: the folder of drive R: (" + gone.string() + "/) is missing");
    }
    // Making the folder is enough for the same path to map, so the earlier failure is not
    // remembered.
    fs::create_directories(gone);
    EXPECT_EQ(mapPath("R:\\Brel.PRF"), gone / "Brel.PRF");
}

TEST(DriveTableTest, ReadsKindsFromTheTableAndDiscsFromMounts) {
    TempHome home;
    const fs::path table = home.root() / "drives.ini";
    const fs::path mounts = home.root() / "mounts";
    // The entry for N also tests a small letter and spaces around the folder, both of which must
    // be tidied away.
    writeFile(table, "[Drives]\n"
                     "Current=n\n"
                     "A=removable,/media/floppy\n"
                     "C=fixed,/srv/c\n"
                     "D=ramdisk,/dev/shm/d\n"
                     "E=strange,/x\n" // unknown kind: ignored
                     "F=fixed\n"      // no folder: ignored
                     "AB=fixed,/x\n"  // not a letter: ignored
                     "n=remote, /mnt/class \n"
                     "C=cdrom,/second\n"); // the first entry of a letter wins
    // Only the iso9660 and udf mounts are discs. In a mounts table \040 is an octal escape for a
    // space, so the first folder is "/media/cd one".
    writeFile(mounts, "proc /proc proc rw 0 0\n"
                      "/dev/sr0 /media/cd\\040one iso9660 ro 0 0\n"
                      "/dev/sda1 / ext4 rw 0 0\n"
                      "/dev/sr1 /media/dvd udf ro 0 0\n"
                      "short line\n");
    const DriveTable drives = DriveTable::load(table, mounts);

    struct Case {
        char letter;
        DriveKind kind;
        fs::path root;
    };
    // Discs take free letters in mount order: E and F are open because their table entries were
    // ignored. B has no entry either, yet the discs start above it.
    const Case cases[] = {
        {'A', DriveKind::Removable, "/media/floppy"},
        {'C', DriveKind::Fixed, "/srv/c"},
        {'D', DriveKind::RamDisk, "/dev/shm/d"},
        {'E', DriveKind::CdRom, "/media/cd one"},
        {'F', DriveKind::CdRom, "/media/dvd"},
        {'G', DriveKind::Unknown, ""},
        {'N', DriveKind::Remote, "/mnt/class"},
        {'n', DriveKind::Remote, "/mnt/class"},
        {'1', DriveKind::Unknown, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drives.drive(c.letter).kind, c.kind) << c.letter;
        EXPECT_EQ(drives.drive(c.letter).root, c.root) << c.letter;
    }
    EXPECT_EQ(drives.currentDrive(), 'N');
}

TEST(DriveTableTest, TheMachineTableIsReadAgainOnlyWhenItChanges) {
    TempHome home;
    const fs::path table = home.home() / "drives.ini";
    // A table written a while ago: a change made now always has a new file time.
    const auto writeTable = [&](const std::string& folder, std::chrono::minutes age) {
        writeFile(table, "[Drives]\nC=fixed," + (home.root() / folder).string() + "\n");
        fs::last_write_time(table, fs::file_time_type::clock::now() - age);
    };
    // The two tables get ages of 60 and 30 minutes, so their file times surely differ.
    writeTable("one", std::chrono::minutes(60));
    EXPECT_EQ(mapPath("C:\\x"), home.root() / "one" / "x");
    // The count is taken after the first mapping, so the read which that one needed is left out.
    const std::uint64_t reads = DriveTable::machineReads();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(mapPath("C:\\x"), home.root() / "one" / "x");
    }
    EXPECT_EQ(DriveTable::machineReads(), reads) << "mapping did not read the table again";

    writeTable("two", std::chrono::minutes(30));
    EXPECT_EQ(mapPath("C:\\x"), home.root() / "two" / "x");
    EXPECT_EQ(DriveTable::machineReads(), reads + 1);

    fs::remove(table);
    EXPECT_EQ(mapPath("C:\\x"), defaultProgramRoot() / "x") << "a removed table is seen";
    {
        // The second home applies only inside this block and has no table of its own, so C falls
        // back to a folder under it.
        TempHome other;
        EXPECT_EQ(mapPath("C:\\x"), defaultProgramRoot() / "x") << "another home is seen";
        EXPECT_EQ(defaultProgramRoot().parent_path(), other.home());
    }
}

TEST(DriveTableTest, MachineWithoutTableHasDriveCAtTheProgramRoot) {
    TempHome home;
    // Drives are numbered from 0 for A, so 2 is C, and -1 and 26 lie just outside A to Z.
    EXPECT_EQ(driveKind(2), DriveKind::Fixed);
    EXPECT_EQ(driveKind(-1), DriveKind::Unknown);
    EXPECT_EQ(driveKind(26), DriveKind::Unknown);
    EXPECT_EQ(currentDrive(), 'C');
    // The name is appended without a separator, so programFolder() has to end with one.
    EXPECT_EQ(mapPath(programFolder() + std::string("Brel.PRF")),
              defaultProgramRoot() / "Brel.PRF");
    // The folder was not made by this test, so it has to exist by the time the calls above are
    // done.
    EXPECT_TRUE(fs::is_directory(defaultProgramRoot()));
}

} // namespace

/*
 * Checks the registry kept in a file, both through RegistryKey, which is bound to one key, and
 * through Registry, which takes a root and a path on each call. The two work on the same stored
 * data, and a change is written by the call that makes it, so its status tells whether the file
 * took it. The tests write good and damaged files by hand, reopen keys, and compare the file's
 * bytes to see that a failed change left them alone. A TempHome has to be alive first, since the
 * file's location depends on it.
 */
#include "platform/home.h"
#include "platform/registry.h"
#include "platform/temp_home.h"

#include <gtest/gtest.h>

using namespace platform;
using brel_test::readFile;
using brel_test::TempHome;
using brel_test::writeFile;

namespace {

// Three levels deep, so creating it also has to create the two parent keys.
constexpr std::string_view kLauncher = "Software\\Vornel\\Network Launcher";

TEST(RegistryTest, ValuesSurviveARestart) {
    TempHome home;
    {
        auto key = RegistryKey::create(RegRoot::LocalMachine, kLauncher);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->setString("User Name", "Anna"), RegStatus::Ok);
        EXPECT_EQ(key->setString("Prefs Directory", "N:\\CLASS\\PUPILS\\ANNA"), RegStatus::Ok);
        EXPECT_EQ(key->setDword("Count", 30), RegStatus::Ok);
        // Value names match without regard to case. This replaces the data of "User Name" while
        // its first spelling and its place in the list stay, as valueNames() shows below.
        EXPECT_EQ(key->setString("user name", "Anna Berg"), RegStatus::Ok) << "same value";
    }
    // A new object reads the file afresh, as a new run of the program would.
    const auto key =
        RegistryKey::open(RegRoot::LocalMachine, "software\\VORNEL\\network launcher\\");
    // The path was given in other case and with a backslash at its end, and still has to lead to
    // the same key.
    ASSERT_TRUE(key);
    EXPECT_EQ(key->queryString("USER NAME"), "Anna Berg");
    EXPECT_EQ(key->queryString("Prefs Directory"), "N:\\CLASS\\PUPILS\\ANNA");
    EXPECT_EQ(key->queryDword("Count"), 30u);
    EXPECT_FALSE(key->queryDword("User Name")) << "a string is not a number";
    EXPECT_FALSE(key->queryString("Missing"));
    EXPECT_EQ(key->valueNames(),
              (std::vector<std::string>{"User Name", "Prefs Directory", "Count"}));
    EXPECT_FALSE(RegistryKey::open(RegRoot::CurrentUser, kLauncher)) << "roots are apart";
    EXPECT_TRUE(RegistryKey::open(RegRoot::LocalMachine, "Software\\Vornel")) << "parents exist";
}

TEST(RegistryTest, EnumeratesAndDeletes) {
    TempHome home;
    Registry registry = Registry::machine();
    ASSERT_EQ(registry.createKey(RegRoot::ClassesRoot, "Brel.Doc\\shell\\open"), RegStatus::Ok);
    ASSERT_EQ(registry.createKey(RegRoot::ClassesRoot, "Brel.Doc\\DefaultIcon"), RegStatus::Ok);
    // An empty value name is valid and can be set and deleted like any other.
    ASSERT_EQ(
        registry.setValue(RegRoot::ClassesRoot, "Brel.Doc\\shell\\open", "", std::string("x")),
        RegStatus::Ok);
    // Subkeys come in the order of creation; sorted by name, DefaultIcon would be first.
    EXPECT_EQ(registry.subKeys(RegRoot::ClassesRoot, "Brel.Doc"),
              (std::vector<std::string>{"shell", "DefaultIcon"}));
    // Setting a value doesn't create the key it belongs to.
    EXPECT_EQ(registry.setValue(RegRoot::ClassesRoot, "No\\Such", "v", 1u), RegStatus::NotFound);
    EXPECT_EQ(registry.deleteValue(RegRoot::ClassesRoot, "Brel.Doc\\shell\\open", "nope"),
              RegStatus::NotFound);
    EXPECT_EQ(registry.deleteValue(RegRoot::ClassesRoot, "Brel.Doc\\shell\\open", ""),
              RegStatus::Ok);
    // Deleting a key takes its subkeys along, so shell\open goes with shell, while its neighbour
    // DefaultIcon stays.
    EXPECT_EQ(registry.deleteKey(RegRoot::ClassesRoot, "BREL.DOC\\Shell"), RegStatus::Ok);
    EXPECT_FALSE(registry.keyExists(RegRoot::ClassesRoot, "Brel.Doc\\shell\\open"));
    EXPECT_EQ(registry.subKeys(RegRoot::ClassesRoot, "Brel.Doc"),
              (std::vector<std::string>{"DefaultIcon"}));
    EXPECT_EQ(registry.deleteKey(RegRoot::ClassesRoot, "Brel.Doc\\shell"), RegStatus::NotFound);
    // An empty path means the root itself, which can't be deleted.
    EXPECT_EQ(registry.deleteKey(RegRoot::ClassesRoot, ""), RegStatus::BadName);
    EXPECT_EQ(registry.createKey(RegRoot::ClassesRoot, "bad\nname"), RegStatus::BadName);
}

TEST(RegistryTest, OddCharactersRoundTrip) {
    TempHome home;
    Registry registry = Registry::machine();
    // Every character here could upset a line-based file: the LF would start a new line that looks
    // like a key header, and %41 has to come back as those three characters and not decoded.
    const std::string data = "a=b]\n[HKEY_LOCAL_MACHINE\\Evil]\r%41\t";
    ASSERT_EQ(registry.createKey(RegRoot::LocalMachine, "K=[x]%"), RegStatus::Ok);
    ASSERT_EQ(registry.setValue(RegRoot::LocalMachine, "K=[x]%", "n=1", data), RegStatus::Ok);
    EXPECT_EQ(registry.value(RegRoot::LocalMachine, "k=[X]%", "N=1"), RegValue(data));
    EXPECT_FALSE(registry.keyExists(RegRoot::LocalMachine, "Evil"));
}

TEST(RegistryTest, CorruptFileIsReadAsEmptyAndNotOverwritten) {
    // One bad line spoils the whole file. Several texts start with a valid header for x, yet x
    // must not exist afterwards. The number 99999999999 is refused because it exceeds 4294967295,
    // the highest 32-bit value; it is not wrapped.
    const char* corrupt[] = {
        "sz:Before=any key\n",
        "[HKEY_NOWHERE\\x]\n",
        "[HKEY_LOCAL_MACHINE\\x\n",
        "[HKEY_LOCAL_MACHINE\\x]\nqword:n=1\n",
        "[HKEY_LOCAL_MACHINE\\x]\ndword:n=12ab\n",
        "[HKEY_LOCAL_MACHINE\\x]\ndword:n=99999999999\n",
        "[HKEY_LOCAL_MACHINE\\x]\nsz:n=%4\n",
        "\x01\xff garbage",
    };
    for (const char* text : corrupt) {
        // A new home for each text, made before registryFile() is asked for the path.
        TempHome home;
        writeFile(registryFile(), text);
        Registry registry = Registry::machine();
        EXPECT_FALSE(registry.keyExists(RegRoot::LocalMachine, "x")) << text;
        EXPECT_FALSE(registry.value(RegRoot::LocalMachine, "x", "n")) << text;
        // Reads treat the damaged file as empty, but a write on that basis would wipe it, so the
        // change is refused and the bytes stay.
        EXPECT_EQ(registry.createKey(RegRoot::LocalMachine, "y"), RegStatus::Corrupt) << text;
        EXPECT_EQ(readFile(registryFile()), text);
    }
}

TEST(RegistryTest, ReadsAFileWithCrLfLineEnds) {
    TempHome home;
    writeFile(registryFile(), "[HKEY_LOCAL_MACHINE\\x]\r\nsz:n=v\r\ndword:d=7\r\n");
    Registry registry = Registry::machine();
    // The CR belongs to the line end and must not become part of the string.
    EXPECT_EQ(registry.value(RegRoot::LocalMachine, "x", "n"), RegValue(std::string("v")));
    EXPECT_EQ(registry.value(RegRoot::LocalMachine, "x", "d"), RegValue(7u));
    // Makes the file be written again, after which the key read from CR LF lines must still be
    // there.
    EXPECT_EQ(registry.createKey(RegRoot::LocalMachine, "y"), RegStatus::Ok);
    EXPECT_TRUE(registry.keyExists(RegRoot::LocalMachine, "x"));
}

TEST(RegistryTest, FailedWriteLeavesTheOldFileWhole) {
    TempHome home;
    auto key = RegistryKey::create(RegRoot::LocalMachine, kLauncher);
    ASSERT_TRUE(key);
    ASSERT_EQ(key->setString("User Name", "Anna"), RegStatus::Ok);
    const std::string before = readFile(registryFile());

    RegStatus status = RegStatus::Ok;
    {
        // The new value needs 500 bytes more but the limit allows 10, so the write breaks off. The
        // limit holds for the whole process, so the scope ends it before the checks, whose output
        // may go to a file too.
        const brel_test::FileSizeLimit limit(before.size() + 10);
        status = key->setString("Prefs Directory", std::string(500, 'p'));
    }

    EXPECT_EQ(status, RegStatus::WriteFailed);
    EXPECT_EQ(readFile(registryFile()), before);
    // The open key has to answer with the old state as well, without the value that didn't reach
    // the file.
    EXPECT_EQ(key->queryString("User Name"), "Anna");
    EXPECT_FALSE(key->queryString("Prefs Directory"));
}

TEST(RegistryTest, UnusableHomeFolderFailsWrites) {
    TempHome home;
    // With a file where the folder should be, there is no place for the registry file. The last
    // check makes sure that this file wasn't replaced by a folder.
    writeFile(home.home(), "not a folder");
    EXPECT_FALSE(RegistryKey::create(RegRoot::LocalMachine, kLauncher));
    EXPECT_EQ(Registry::machine().createKey(RegRoot::LocalMachine, "x"), RegStatus::Corrupt)
        << "the file under a non-folder cannot be read";
    EXPECT_EQ(readFile(home.home()), "not a folder");
}

} // namespace

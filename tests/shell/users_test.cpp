/*
 * Drives the functions that create, list, rename and remove users and move their game blocks
 * between memory and disk. A user is an entry in Brel.ini pointing at a folder below the users
 * root; the folder holds the name in SETTINGS.INI and the block in Brel.PRF. Most tests lay out
 * these files, run an operation and read the files directly to see what it left. LoadUserGame and
 * SaveUserGame work on the settings' current user and the block in memory, so the tests set those
 * first. The name check at the end needs no files.
 */
#include "platform/message_box.h"
#include "platform/profile.h"
#include "shell/game_block.h"
#include "shell/users.h"
#include "shell_fixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace shelltest {
namespace {

namespace fs = std::filesystem;
using brel_test::readFile;
using brel_test::writeFile;

class UsersTest : public ShellFixture {
protected:
    // A user folder under kids\ whose SETTINGS.INI names the user.
    void MakeKid(const std::string& dir, const std::string& name) {
        // Does not touch the user list: the folder is there for a rebuild to find, but nobody is
        // listed yet.
        writeFile(Root() / "kids" / dir / "SETTINGS.INI", "[Settings]\nName=" + name + "\n");
    }
    // Replaces the whole of Brel.ini, so entries of an earlier row do not survive.
    void WriteList(const std::string& text) {
        writeFile(Root() / "Brel.ini", "[User List]\n" + text);
    }
    // Reads the file rather than the entries a call returned, which shows whether a change was
    // written back.
    std::string Listed(const std::string& name) {
        return platform::profileString("User List", name, "<none>", UserListFile());
    }
    static std::vector<std::string> Names(const std::vector<UserEntry>& entries) {
        std::vector<std::string> names;
        for (const auto& e : entries) {
            names.push_back(e.name);
        }
        return names;
    }
    const platform::headless::HeadlessBackend& Backend() { return m_platform.backend(); }
};

// Names are sorted in as they are read and Guest goes to the front, but the first name read is
// left where it is. In the first row that is Zed, so amy stays behind it; in the second it is
// Guest, so amy is compared with Zed and goes before it.
TEST_F(UsersTest, ListOrder) {
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"Guest moves to the front; the first name read is never compared",
         "Zed=kids\\Kid001\\\namy=kids\\Kid002\\\nGuest=kids\\Kid003\\\n",
         {"Guest", "Zed", "amy"}},
        {"the others sort ignoring case",
         "Guest=kids\\Kid003\\\nZed=kids\\Kid001\\\namy=kids\\Kid002\\\n",
         {"Guest", "amy", "Zed"}},
        {"a key no user could have is skipped",
         "Guest=kids\\Kid003\\\n[x=kids\\Kid001\\\n",
         {"Guest"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folders must exist, because reading the list gives a user whose folder is missing a
        // new one.
        for (const char* dir : {"Kid001", "Kid002", "Kid003"}) {
            fs::create_directories(Root() / "kids" / dir);
        }
        WriteList(c.list);
        EXPECT_EQ(Names(ReadUserList(UserListFile())), c.expected);
        EXPECT_TRUE(Backend().boxes().empty());
    }
}

// The folder .hidden is passed over although it has a SETTINGS.INI, and Kid003 because it has
// none. What the rebuild finds is written to the list as well as returned.
TEST_F(UsersTest, AnEmptyListIsRebuiltFromTheKidFolders) {
    MakeKid("Kid001", "Ann");
    MakeKid("Kid002", "Bob");
    MakeKid(".hidden", "Eve");
    fs::create_directories(Root() / "kids" / "Kid003"); // no SETTINGS.INI: not a user
    WriteList("");
    auto entries = ReadUserList(UserListFile());
    // A directory is read in no fixed order, so the entries are sorted before they are compared by
    // index.
    std::sort(entries.begin(), entries.end(),
              [](const UserEntry& a, const UserEntry& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Ann");
    EXPECT_EQ(entries[0].folder, "kids\\Kid001\\");
    EXPECT_EQ(entries[1].name, "Bob");
    EXPECT_EQ(entries[1].folder, "kids\\Kid002\\");
    EXPECT_EQ(Listed("Ann"), "kids\\Kid001\\");
    EXPECT_EQ(Listed("Bob"), "kids\\Kid002\\");
    EXPECT_EQ(Listed("Eve"), "<none>");
}

TEST_F(UsersTest, ANewUserGetsTheNextFreeKidFolderWithTheDefaultBlock) {
    fs::create_directories(Root() / "kids" / "Kid001");
    // The block in memory differs from the default, so a new file filled from memory would be
    // noticed.
    SetBlock(GameBlock{0, 0, 0, 0, {{{5, 6}, {7, 8}, {9, 10}, {11, 12}}}});
    const GameBlock current = Block();

    UserEntry entry{"Ann", {}};
    ASSERT_EQ(CreateUserDir(entry, UserListFile()), 1);
    EXPECT_EQ(entry.folder, "kids\\Kid002\\");
    EXPECT_EQ(Listed("Ann"), "kids\\Kid002\\");
    EXPECT_EQ(platform::profileString("Settings", "Name", "", "C:\\kids\\Kid002\\SETTINGS.INI"),
              "Ann");
    const std::string prefs = readFile(Root() / "kids" / "Kid002" / "Brel.PRF");
    // A block is the 32 bytes after the first 284. The size is asserted first because FromBytes
    // reads through a raw pointer and would run past the end of a shorter file.
    ASSERT_EQ(prefs.size(), 316u);
    EXPECT_EQ(GameBlock::FromBytes(reinterpret_cast<const std::uint8_t*>(prefs.data()) + 284),
              GameBlock{});
    EXPECT_EQ(Block(), current); // the current user's block is untouched
    EXPECT_TRUE(Backend().boxes().empty());
}

// Creation still succeeds when the kids folder is of no use, but the user gets Public and one
// warning is shown. The numbers stop at 99, so a full folder must not lead to Kid100.
TEST_F(UsersTest, ThePublicFolderWhenNoKidFolderCanBeMade) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> arrange;
    };
    const std::vector<Case> cases = {
        {"all 99 Kid folders exist",
         [](const fs::path& root) {
             for (int n = 1; n <= 99; ++n) {
                 // Six characters and the terminator fit into the eight.
                 char dir[8];
                 std::snprintf(dir, sizeof dir, "Kid%03d", n);
                 fs::create_directories(root / "kids" / dir);
             }
         }},
        {"kids cannot be made", [](const fs::path& root) { writeFile(root / "kids", "a file"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        brel_test::TempHome home;
        // A platform for each row starts with no recorded message boxes, so exactly one can be
        // asked for below.
        platform::headless::HeadlessPlatform platform;
        const fs::path root = home.home() / "program";
        c.arrange(root);
        UserEntry entry{"Zoe", {}};
        ASSERT_EQ(CreateUserDir(entry, UserListFile()), 1);
        EXPECT_EQ(entry.folder, "Public\\");
        EXPECT_EQ(platform::profileString("User List", "Zoe", "", UserListFile()), "Public\\");
        EXPECT_TRUE(fs::is_directory(root / "Public"));
        EXPECT_FALSE(fs::exists(root / "kids" / "Kid100"));
        ASSERT_EQ(platform.backend().boxes().size(), 1u);
        const auto& box = platform.backend().boxes()[0].request;
        EXPECT_EQ(box.text,
                  "Could not create a directory for user.  Assigning user public directory.");
        EXPECT_EQ(box.caption, "Quorra");
        EXPECT_EQ(box.icon, platform::MessageBoxIcon::Warning);
    }
}

// Users can share Public, so creating Bob there must not put a default block over Ann's, as
// happens in a new Kid folder.
TEST_F(UsersTest, ThePublicFoldersStoredBlockIsKeptForTheNextPublicUser) {
    // A plain file where the folder belongs keeps kids from being made and sends both users to
    // Public.
    writeFile(Root() / "kids", "a file");
    UserEntry first{"Ann", {}};
    ASSERT_EQ(CreateUserDir(first, UserListFile()), 1);
    SetBlock(GameBlock{1, 1, 1, 1, {{{4, 2}, {3, 0}, {2, 1}, {6, 0}}}});
    const GameBlock annsBlock = Block();
    WriteUserGame("Ann");

    UserEntry second{"Bob", {}};
    ASSERT_EQ(CreateUserDir(second, UserListFile()), 1);
    // With the memory cleared, Ann's block can only come back from the file.
    m_title.ResetGameBlock();
    CBrelApp::GetSettings().SetCurrentUser("Ann");
    LoadUserGame();
    EXPECT_EQ(Block(), annsBlock);
}

// With Public blocked as well, creation returns 0 and the list file is not even made. No warning
// appears either, since its text announces a public folder that was assigned.
TEST_F(UsersTest, WhenNoFolderAtAllCanBeMadeNothingIsWritten) {
    writeFile(Root() / "kids", "a file");
    writeFile(Root() / "Public", "a file");
    UserEntry entry{"Ann", {}};
    EXPECT_EQ(CreateUserDir(entry, UserListFile()), 0);
    EXPECT_FALSE(fs::exists(Root() / "Brel.ini"));
    EXPECT_TRUE(Backend().boxes().empty());
}

TEST_F(UsersTest, ANameNeverChoosesOrEscapesAPath) {
    const fs::path outside = m_home.root() / "outside";
    // These names are all accepted, because a name serves only as the list's key and the folder
    // comes from the next free number. Dots, separators or a drive letter in the name thus have no
    // effect on the path.
    for (const std::string name : {"..", "..\\..\\outside", "../../outside", "C:\\x", "a/b"}) {
        SCOPED_TRACE(name);
        UserEntry entry{name, {}};
        ASSERT_EQ(CreateUserDir(entry, UserListFile()), 1);
        EXPECT_TRUE(entry.folder.starts_with("kids\\Kid")) << entry.folder;
        EXPECT_EQ(UserDirFor(name), "C:\\" + entry.folder);
    }
    EXPECT_FALSE(fs::exists(outside));

    // Names that would break the user list file are refused and write nothing.
    for (const std::string& name : std::vector<std::string>{
             "", "[Settings]", "a=b", "two\nlines", " padded", ";comment", std::string(32, 'x')}) {
        SCOPED_TRACE(name);
        UserEntry entry{name, {}};
        EXPECT_EQ(CreateUserDir(entry, UserListFile()), 0);
    }
    // One key for each of the five accepted names, and none from the seven refused.
    EXPECT_EQ(platform::profileKeys("User List", UserListFile()).size(), 5u);
}

TEST_F(UsersTest, AStoredFolderOutsideTheUsersRootIsNeverUsed) {
    const fs::path outside = m_home.root() / "outside";
    fs::create_directories(outside);
    WriteList("Guest=kids\\Kid001\\\nAnn=..\\..\\outside\\\nBob=/tmp/elsewhere/\n");
    fs::create_directories(Root() / "kids" / "Kid001");
    // Asked before the list is read, while Ann's entry still points out of the root: the lookup
    // then gives the root itself. ReadUserList below replaces the entry, so this check cannot come
    // after it.
    EXPECT_EQ(UserDirFor("Ann"), "C:\\");

    const auto entries = ReadUserList(UserListFile());
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& e : entries) {
        EXPECT_TRUE(e.folder.starts_with("kids\\Kid")) << e.name << ": " << e.folder;
    }
    // Kid001 exists already, so Ann gets the next number, and the list is updated to match.
    EXPECT_EQ(Listed("Ann"), "kids\\Kid002\\");
    CBrelApp::GetSettings().SetCurrentUser("Ann");
    SaveUserGame();
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(fs::exists(Root() / "kids" / "Kid002" / "Brel.PRF"));
}

// A folder is deleted only if it has the numbered form below kids, lies inside the root and holds
// a preferences file; each row after the first fails at least one of these. The list entry goes in
// every row.
TEST_F(UsersTest, RemoveDeletesOnlyANumberedFolderInsideTheRoot) {
    struct Case {
        const char* name;
        std::string folder; // the list's value for the user
        fs::path made;      // the folder that holds files before
        bool withPreferences;
        bool folderGoes;
    };
    const fs::path outside = m_home.root() / "outside";
    const std::vector<Case> cases = {
        {"a numbered folder", "kids\\Kid002\\", Root() / "kids" / "Kid002", true, true},
        {"no preferences file: the folder stays", "kids\\Kid003\\", Root() / "kids" / "Kid003",
         false, false},
        {"the shared public folder", "Public\\", Root() / "Public", true, false},
        {"a folder climbing out of the root", "kids\\..\\..\\outside\\", outside, true, false},
        {"an absolute folder", outside.string() + "/", outside, true, false},
        {"a kids folder of another form", "kids\\Mine\\", Root() / "kids" / "Mine", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteList("Guest=kids\\Kid001\\\nAnn=" + c.folder + "\n");
        writeFile(c.made / "SETTINGS.INI", "[Settings]\nName=Ann\n");
        if (c.withPreferences) {
            // As long as a preferences file written by the program, so the outcome turns on the
            // folder and not on an odd file size.
            writeFile(c.made / "Brel.PRF", std::string(316, 'x'));
        }
        RemoveUser("Ann", UserListFile());
        EXPECT_EQ(Listed("Ann"), "<none>") << "the user always leaves the list";
        EXPECT_EQ(fs::exists(c.made), !c.folderGoes);
        if (!c.folderGoes) {
            EXPECT_TRUE(fs::exists(c.made / "SETTINGS.INI"));
            EXPECT_EQ(fs::exists(c.made / "Brel.PRF"), c.withPreferences);
        }
        // Two rows share the outside folder, so it is cleared between them and each row sees only
        // the files it wrote itself.
        fs::remove_all(c.made);
    }
}

// Both targets hold the files that make a user's folder removable, so only the check for a link
// keeps them from being deleted. In the first row, following the link would reach the users root
// itself.
TEST_F(UsersTest, RemoveNeverFollowsALink) {
    struct Case {
        const char* name;
        fs::path link;   // made a link to target
        fs::path target; // a real folder that holds files the removal must not touch
    };
    const std::vector<Case> cases = {
        {"a Kid folder linked to the users root", Root() / "kids" / "Kid002", Root()},
        {"the kids folder linked elsewhere in the root", Root() / "kids", Root() / "elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(Root() / "Brel.PRF", std::string(316, 'x'));
        writeFile(Root() / "SETTINGS.INI", "[Settings]\nName=Ann\n");
        writeFile(Root() / "elsewhere" / "Kid002" / "Brel.PRF", std::string(316, 'x'));
        writeFile(Root() / "elsewhere" / "Kid002" / "SETTINGS.INI", "[Settings]\nName=Ann\n");
        fs::create_directories(c.link.parent_path());
        fs::create_directory_symlink(c.target, c.link);
        WriteList("Guest=kids\\Kid001\\\nAnn=kids\\Kid002\\\n");

        RemoveUser("Ann", UserListFile());
        EXPECT_EQ(Listed("Ann"), "<none>") << "the user always leaves the list";
        for (const fs::path& kept :
             {Root() / "Brel.PRF", Root() / "SETTINGS.INI", Root() / "elsewhere" / "Kid002",
              Root() / "elsewhere" / "Kid002" / "Brel.PRF",
              Root() / "elsewhere" / "Kid002" / "SETTINGS.INI"}) {
            EXPECT_TRUE(fs::exists(kept)) << kept;
        }
        // Removing kids deletes a link without following it. The path has to be free again for the
        // next row, because create_directory_symlink throws when it already exists.
        fs::remove_all(Root() / "kids");
        fs::remove_all(Root() / "elsewhere");
    }
}

// Names that differ only by case could be taken for one another by a lookup that ignores case. The
// test leaves open which of the two users gets listed, but requires that a listed user's entry
// lead to the folder bearing exactly that name.
TEST_F(UsersTest, ARebuiltListNeverPointsOneUserAtAnothersFolder) {
    struct Kid {
        const char* dir;
        const char* name;
    };
    struct Case {
        const char* name;
        Kid first;
        Kid second;
    };
    const std::vector<Case> cases = {
        {"folder names differing only by case", {"Kid001", "Ann"}, {"KID001", "Bob"}},
        {"user names differing only by case", {"Kid001", "Ann"}, {"Kid002", "ANN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Kid& kid : {c.first, c.second}) {
            MakeKid(kid.dir, kid.name);
        }
        WriteList("");
        ReadUserList(UserListFile());

        // Every listed user's folder is the one whose SETTINGS.INI names them, and writing
        // one user's block or removing one user leaves every other folder as it was.
        std::map<std::string, std::string> settingsBefore;
        for (const Kid& kid : {c.first, c.second}) {
            settingsBefore[kid.dir] = readFile(Root() / "kids" / kid.dir / "SETTINGS.INI");
        }
        for (const std::string& user : platform::profileKeys("User List", UserListFile())) {
            SCOPED_TRACE(user);
            const std::string folder = Listed(user);
            ASSERT_TRUE(folder.starts_with("kids\\")) << folder;
            const std::string dir = folder.substr(5, folder.size() - 6);
            EXPECT_EQ(platform::profileString("Settings", "Name", "",
                                              "C:\\kids\\" + dir + "\\SETTINGS.INI"),
                      user);
            const GameBlock block{1, 1, 0, 1, {{{7, 0}, {0, 0}, {0, 0}, {0, 0}}}};
            SetBlock(block);
            WriteUserGame(user);
            EXPECT_EQ(ReadUserBlock(user), block);
            RemoveUser(user, UserListFile());
            EXPECT_FALSE(fs::exists(Root() / "kids" / dir)) << "the user's own folder goes";
            for (const auto& [other, settings] : settingsBefore) {
                // A folder that went with its own user in an earlier round is skipped. One still
                // standing must have its old settings and no Brel.PRF, since no block has been
                // written for its user yet.
                if (other != dir && fs::exists(Root() / "kids" / other)) {
                    EXPECT_EQ(readFile(Root() / "kids" / other / "SETTINGS.INI"), settings);
                    EXPECT_FALSE(fs::exists(Root() / "kids" / other / "Brel.PRF")) << other;
                }
            }
        }
        fs::remove_all(Root() / "kids");
    }
}

// The name is kept in two places, as the key in the list and in the folder's SETTINGS.INI, and
// both have to change together. An unknown old name returns 0 and adds no entry.
TEST_F(UsersTest, RenameKeepsTheFolderAndRenamesTheUserInIt) {
    WriteList("Guest=kids\\Kid001\\\nAnn=kids\\Kid002\\\n");
    MakeKid("Kid002", "Ann");
    EXPECT_EQ(RenameUser("Ann", "Anna", UserListFile()), 1);
    EXPECT_EQ(Listed("Ann"), "<none>");
    EXPECT_EQ(Listed("Anna"), "kids\\Kid002\\");
    EXPECT_EQ(platform::profileString("Settings", "Name", "", "C:\\kids\\Kid002\\SETTINGS.INI"),
              "Anna");
    EXPECT_EQ(RenameUser("Nobody", "Zed", UserListFile()), 0);
    EXPECT_EQ(Listed("Zed"), "<none>");
}

// Kid007 is not made again: Ann gets the first free number, here 2, and the list is corrected on
// disk.
TEST_F(UsersTest, AUserWhoseFolderVanishedGetsANewOne) {
    WriteList("Guest=kids\\Kid001\\\nAnn=kids\\Kid007\\\n");
    fs::create_directories(Root() / "kids" / "Kid001");
    const auto entries = ReadUserList(UserListFile());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].folder, "kids\\Kid002\\");
    EXPECT_EQ(Listed("Ann"), "kids\\Kid002\\");
}

// Both changes concern the list and a user's folder. When the list cannot be written, neither side
// may keep half of the change, so the folder's name and the set of folders are checked as well as
// the list.
TEST_F(UsersTest, AFailedWriteLeavesTheUserListAsItWasAndReportsIt) {
    struct Case {
        const char* name;
        std::function<std::int32_t()> change;
    };
    const std::vector<Case> cases = {
        {"a new user", [] {
             UserEntry entry{"Annabelle", {}};
             return CreateUserDir(entry, UserListFile());
         }},
        {"a new name", [] { return RenameUser("Ann", "Annabelle", UserListFile()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteList("Guest=kids\\Kid001\\\nAnn=kids\\Kid002\\\n");
        fs::create_directories(Root() / "kids" / "Kid001");
        MakeKid("Kid002", "Ann");
        const std::string before = readFile(Root() / "Brel.ini");
        std::int32_t result = -1;
        {
            // Room for the folder's own name, none for a list grown by the new name.
            const brel_test::FileSizeLimit limit(before.size() + 4);
            // The list is 48 bytes long and the limit 52. Turning Ann into Annabelle adds six
            // letters and needs 54, and a new entry needs more still, while a SETTINGS.INI with
            // the longer name takes 26 and fits. The limit ends with this block, before the files
            // are checked.
            result = c.change();
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(readFile(Root() / "Brel.ini"), before);
        EXPECT_EQ(Listed("Ann"), "kids\\Kid002\\");
        EXPECT_EQ(platform::profileString("Settings", "Name", "",
                                          "C:\\kids\\Kid002\\SETTINGS.INI"),
                  "Ann");
        EXPECT_FALSE(fs::exists(Root() / "kids" / "Kid003")) << "no folder without a user";
        fs::remove_all(Root() / "kids");
    }
}

TEST_F(UsersTest, GameBlockRoundTrip) {
    WriteList("Guest=kids\\Kid001\\\nAnn=kids\\Kid002\\\n");
    fs::create_directories(Root() / "kids" / "Kid001");
    fs::create_directories(Root() / "kids" / "Kid002");
    CBrelApp::GetSettings().SetCurrentUser("Ann");
    // Negative numbers and both ends of the 16-bit range would show a lost sign or a cut value.
    const GameBlock stored{1, 0, 1, 0, {{{3, 14}, {-1, 2}, {25, 7}, {32767, -32768}}}};
    SetBlock(stored);
    SaveUserGame();

    const std::string prefs = readFile(Root() / "kids" / "Kid002" / "Brel.PRF");
    ASSERT_EQ(prefs.size(), 316u);
    const auto bytes = stored.ToBytes();
    EXPECT_EQ(prefs.substr(284), std::string(bytes.begin(), bytes.end()));
    // The first four fields take four bytes each, low byte first, so 1, 0, 1, 0 fill 16 bytes; the
    // numbers in the pairs take two each, so 3 and 14 become 03 00 and 0e 00. The whole block is
    // 16 + 4 * 4 = 32 bytes, and 284 + 32 = 316. The length 20 is passed because the literal
    // contains zero bytes, which would otherwise end it.
    EXPECT_EQ(prefs.substr(284, 20),
              std::string("\x01\0\0\0\0\0\0\0\x01\0\0\0\0\0\0\0\x03\0\x0e\0", 20));

    m_title.ResetGameBlock();
    LoadUserGame();
    EXPECT_EQ(Block(), stored);

    // Another user's block lives in that user's folder.
    CBrelApp::GetSettings().SetCurrentUser("Guest");
    // Guest has no preferences file, so loading must put the default block in place of Ann's, not
    // leave hers in memory.
    LoadUserGame();
    EXPECT_EQ(Block(), GameBlock{});
}

// The preferences file at the users root is the installation's own: a current user without a
// list entry (a name the product settings kept from another list) has no block there.
TEST_F(UsersTest, AUserWithoutAListEntryReadsAndWritesNoBlock) {
    WriteList("Ann=kids\\Kid001\\\n");
    fs::create_directories(Root() / "kids" / "Kid001");
    const GameBlock::Bytes installation =
        GameBlock{1, 1, 1, 1, {{{7, 3}, {5, 0}, {4, 2}, {9, 0}}}}.ToBytes();
    // A complete file with a block at offset 284, which would load if the lookup fell back to the
    // users root.
    const std::string stored =
        std::string(284, '\x01') + std::string(installation.begin(), installation.end());
    writeFile(Root() / "Brel.PRF", stored);
    CBrelApp::GetSettings().SetCurrentUser("Nobody");

    m_title.ResetGameBlock();
    LoadUserGame();
    EXPECT_EQ(Block(), GameBlock{});

    // Differs from the stored block, so a save that reached the root's file would change it.
    SetBlock(GameBlock{0, 0, 0, 0, {{{1, 1}, {1, 1}, {1, 1}, {1, 1}}}});
    SaveUserGame();
    EXPECT_EQ(readFile(Root() / "Brel.PRF"), stored);
}

TEST_F(UsersTest, ListObjectLoadAndSelect) {
    WriteList("Ann=kids\\Kid001\\\nBob=kids\\Kid002\\\n");
    fs::create_directories(Root() / "kids" / "Kid001");
    fs::create_directories(Root() / "kids" / "Kid002");
    CBrelApp::GetSettings().SetCurrentUser("Bob");
    const GameBlock bobs{1, 1, 0, 1, {{{2, 0}, {0, 0}, {0, 0}, {0, 0}}}};
    SetBlock(bobs);
    WriteUserGame("Bob");
    m_title.ResetGameBlock();

    CUserList list;
    // Loading the list also finds the settings' current user in it and reads that user's block,
    // which was cleared from memory just before.
    list.Load();
    EXPECT_EQ(Names(list.Entries()), (std::vector<std::string>{"Ann", "Bob", "Guest"}));
    // Find answers 1 for a name in the list and 0 for none, and case counts; the 1 is no index, as
    // Guest stands at 2. Guest is not in the file: loading adds the entry at the end.
    EXPECT_EQ(list.Find("Guest"), 1);
    EXPECT_EQ(list.Find("guest"), 0);
    EXPECT_EQ(list.Current(), 1);
    EXPECT_EQ(Block(), bobs);

    // Switch 0: the settings' user changes, the list's current index and Bob's file do not.
    SetBlock(GameBlock{1, 1, 1, 1, {{{9, 9}, {9, 9}, {9, 9}, {9, 9}}}});
    list.Select(0, 0);
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Ann");
    EXPECT_EQ(list.Current(), 1);
    // Ann has no stored block, so selecting her brings the default one and the nines in memory are
    // dropped.
    EXPECT_EQ(Block(), GameBlock{});

    // Switch 1: the user left keeps the block in memory.
    const GameBlock edited{0, 1, 1, 1, {{{4, 4}, {0, 0}, {0, 0}, {0, 0}}}};
    SetBlock(edited);
    // The user being left is the list's current one, Bob at index 1, although the settings have
    // named Ann since the last call. Loading Bob's block below therefore finds the edited one.
    list.Select(2, 1);
    EXPECT_EQ(list.Current(), 2);
    EXPECT_EQ(CBrelApp::GetSettings().CurrentUser(), "Guest");
    CBrelApp::GetSettings().SetCurrentUser("Bob");
    LoadUserGame();
    EXPECT_EQ(Block(), edited);
}

} // namespace
} // namespace shelltest

namespace shelltest {
namespace {

// Spaces at both ends are dropped first, so five spaces count as blank, but a carriage return at
// the end stays and is a bad character. The limit is 15 characters, not bytes. A clash ignores
// case, accented letters included, and takenIndex tells which entry it is with. The trimmed name
// is returned even when there is a problem.
TEST(UserNameCheckTest, OneRuleForEveryTypedName) {
    struct Case {
        const char* typed;
        UserNameProblem problem;
        const char* name;
        std::int32_t takenIndex{-1}; // which of taken it clashes with
        const char* character{""};   // the first the fonts cannot draw
    };
    const std::vector<std::string> taken = {"Guest", "Bob", "Zoë"};
    const Case cases[] = {
        {"Amy", UserNameProblem::None, "Amy"},
        {"  Amy  ", UserNameProblem::None, "Amy"},
        {"", UserNameProblem::Blank, ""},
        {"     ", UserNameProblem::Blank, ""},
        {"ABCDEFGHIJKLMNO", UserNameProblem::None, "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMNOP", UserNameProblem::TooLong, "ABCDEFGHIJKLMNOP"},
        // Fifteen letters of two bytes each are fifteen characters.
        {"ééééééééééééééé", UserNameProblem::None, "ééééééééééééééé"},
        {"a=b", UserNameProblem::BadCharacter, "a=b"},
        {"[a", UserNameProblem::BadCharacter, "[a"},
        {"a]", UserNameProblem::BadCharacter, "a]"},
        {"a\nb", UserNameProblem::BadCharacter, "a\nb"},
        {"a\r", UserNameProblem::BadCharacter, "a\r"},
        {";a", UserNameProblem::BadCharacter, ";a"},
        // The name plate and the list draw a byte a character, in the code page's letters.
        {"Ołga", UserNameProblem::Undrawable, "Ołga", -1, "ł"},
        {"þór", UserNameProblem::Undrawable, "þór", -1, "þ"},
        {"Šárka", UserNameProblem::Undrawable, "Šárka", -1, "Š"},
        {"Élodie", UserNameProblem::None, "Élodie"},
        {"bob", UserNameProblem::Taken, "bob", 1},
        {"BOB", UserNameProblem::Taken, "BOB", 1},
        {"guest", UserNameProblem::Taken, "guest", 0},
        {"Zoë", UserNameProblem::Taken, "Zoë", 2},
        {"ZOË", UserNameProblem::Taken, "ZOË", 2},
        {"zoë", UserNameProblem::Taken, "zoë", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const UserNameCheck check = CheckNewUserName(c.typed, taken);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.name, c.name);
        EXPECT_EQ(check.takenIndex, c.takenIndex);
        EXPECT_EQ(check.character, c.character);
    }
}

} // namespace
} // namespace shelltest

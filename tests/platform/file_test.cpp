/*
 * Tests file access on real files in a temporary home folder: share modes, creation modes,
 * whole-file replacement, read-only files, folders and links. Sharing is checked between handles
 * in one process and against a child process that holds the file. A refused operation must report
 * its error code and also leave the file's contents as they were, so many tests read the file back
 * afterwards. The later tests cover folder creation, listing and removal, and a write that fails
 * halfway.
 */
#include "platform/child_process.h"
#include "platform/file.h"
#include "platform/temp_home.h"

#include <gtest/gtest.h>
#include <map>

using namespace platform;
using brel_test::readFile;
using brel_test::Signal;
using brel_test::startChild;
using brel_test::waitChild;
using brel_test::TempHome;
using brel_test::writeFile;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder with one file in it. The home is declared before the path because
// the path is built from it. The sizes and offsets used in the tests rest on the 12 bytes of "old
// contents".
class FileTest : public ::testing::Test {
protected:
    void SetUp() override { writeFile(path, "old contents"); }
    TempHome home;
    fs::path path = home.root() / "Brel.PRF";
};

// One pair of opens on the same file. The second is tried while the first handle is still held,
// and secondOpens tells whether it should succeed.
struct ShareCase {
    const char* name;
    FileAccess firstAccess;
    FileShare firstShare;
    FileAccess secondAccess;
    FileShare secondShare;
    bool secondOpens;
};

// The rule works in both directions. A writer is refused while another handle denies writing, and
// an open that denies writing is refused while another handle writes. Readers that deny writing
// can share the file with each other.
TEST_F(FileTest, DenyWriteKeepsOtherWritersOut) {
    const ShareCase cases[] = {
        {"two readers", FileAccess::Read, FileShare::DenyNone, FileAccess::Read,
         FileShare::DenyNone, true},
        {"reader denying write, then a reader", FileAccess::Read, FileShare::DenyWrite,
         FileAccess::Read, FileShare::DenyWrite, true},
        {"reader denying write, then a writer", FileAccess::Read, FileShare::DenyWrite,
         FileAccess::Write, FileShare::DenyNone, false},
        {"writer denying write, then a writer", FileAccess::Write, FileShare::DenyWrite,
         FileAccess::ReadWrite, FileShare::DenyWrite, false},
        {"writer denying write, then a reader", FileAccess::Write, FileShare::DenyWrite,
         FileAccess::Read, FileShare::DenyNone, true},
        {"plain writer, then one denying write", FileAccess::Write, FileShare::DenyNone,
         FileAccess::Read, FileShare::DenyWrite, false},
        {"plain writer, then a writer", FileAccess::Write, FileShare::DenyNone, FileAccess::Write,
         FileShare::DenyNone, true},
    };
    for (const ShareCase& c : cases) {
        // Both handles belong to this process, so the share must be tracked for each handle and
        // not for each process.
        auto first =
            File::open(path.string(), c.firstAccess, FileCreation::OpenExisting, c.firstShare);
        ASSERT_TRUE(first) << c.name;
        FileError error;
        auto second = File::open(path.string(), c.secondAccess, FileCreation::OpenExisting,
                                 c.secondShare, &error);
        EXPECT_EQ(second.has_value(), c.secondOpens) << c.name;
        if (!c.secondOpens) {
            EXPECT_EQ(error.code, kSharingViolation) << c.name;
        }
        second.reset();
        first.reset();
        // A writer that also denies writing conflicts with another writer and with another denier,
        // so this open succeeds only if both handles gave up their shares.
        EXPECT_TRUE(File::open(path.string(), FileAccess::Write, FileCreation::OpenExisting,
                               FileShare::DenyWrite))
            << c.name << ": closing releases the share";
    }
}

TEST_F(FileTest, ReplaceAndDeleteAreRefusedWhileAnotherProgramDeniesWrite) {
    Signal held;
    Signal release;
    // The child keeps its handle open between the two signals. It signals even if its open failed,
    // so the parent does not hang, and reports the failure through its exit status, which is
    // checked after the release.
    const pid_t other = startChild([&] {
        const auto file = File::open(path.string(), FileAccess::Read, FileCreation::OpenExisting,
                                     FileShare::DenyWrite);
        held.give();
        release.wait();
        return file ? 0 : 1;
    });
    ASSERT_TRUE(held.wait());
    // The source has to exist, so that the refused copy below can only be due to the destination.
    writeFile(home.root() / "source", "copied");
    FileError error;
    EXPECT_FALSE(writeFileAtomically(path.string(), "new", &error));
    EXPECT_EQ(error.code, kSharingViolation);
    // The error is cleared between calls, so a code left by the previous one cannot satisfy the
    // next check.
    error = {};
    EXPECT_FALSE(copyFile((home.root() / "source").string(), path.string(), &error));
    EXPECT_EQ(error.code, kSharingViolation);
    error = {};
    EXPECT_FALSE(deleteFile(path.string(), &error));
    EXPECT_EQ(error.code, kSharingViolation);
    EXPECT_EQ(error.text, "The file is in use by another program.");
    EXPECT_EQ(readFile(path), "old contents");
    release.give();
    ASSERT_EQ(waitChild(other), 0);

    // The child has exited and its share is gone, so the same calls now succeed.
    EXPECT_TRUE(writeFileAtomically(path.string(), "new"));
    EXPECT_TRUE(deleteFile(path.string()));
}

TEST_F(FileTest, AHolderReplacesItsFileUnlessAnotherHandleDeniesWrite) {
    auto holder = File::open(path.string(), FileAccess::ReadWrite, FileCreation::OpenExisting,
                             FileShare::DenyWrite);
    ASSERT_TRUE(holder);
    auto reader = File::open(path.string(), FileAccess::Read, FileCreation::OpenExisting,
                             FileShare::DenyWrite);
    ASSERT_FALSE(reader) << "the holder writes";
    // The holder's own share does not stand in its way; only other handles count.
    ASSERT_TRUE(holder->replaceContents("first"));
    EXPECT_EQ(readFile(path), "first");

    auto other = File::open(path.string(), FileAccess::Read, FileCreation::OpenExisting,
                            FileShare::DenyWrite);
    // Replacing puts a new file at the path, while the holder's handle stays with the old one. A
    // handle that denies writing can therefore open the path now, which was refused just before.
    ASSERT_TRUE(other) << "the new file is not held";
    auto second = File::open(path.string(), FileAccess::Read, FileCreation::OpenExisting,
                             FileShare::DenyNone);
    ASSERT_TRUE(second);
    FileError error;
    // This handle was opened only for reading and can still replace the file, as the last part of
    // the test shows. What stops it here is the other reader, which denies writing.
    EXPECT_FALSE(second->replaceContents("second", &error));
    EXPECT_EQ(error.code, kSharingViolation);
    other.reset();
    EXPECT_TRUE(second->replaceContents("second"));
    EXPECT_EQ(readFile(path), "second");
}

// A leftover is recognised by its name: a dot, the file's name, another dot and exactly six
// characters. The kept names each miss one part: a longer ending, another file's name, or no
// leading dot.
TEST_F(FileTest, AReplaceRemovesTemporaryFilesThatACrashedReplaceLeft) {
    const char* stale[] = {".Brel.PRF.a1B2c3", ".Brel.PRF.zzzzzz"};
    const char* kept[] = {".Brel.PRF.toolong7", ".Other.PRF.a1B2c3", "Brel.PRF.a1B2c3"};
    for (const char* name : stale) {
        writeFile(home.root() / name, "left by a crash");
    }
    for (const char* name : kept) {
        writeFile(home.root() / name, "not ours");
    }
    ASSERT_TRUE(writeFileAtomically(path.string(), "new"));
    for (const char* name : stale) {
        EXPECT_FALSE(fs::exists(home.root() / name)) << name;
    }
    for (const char* name : kept) {
        EXPECT_TRUE(fs::exists(home.root() / name)) << name;
    }
}

TEST_F(FileTest, RefusedCreateDoesNotEmptyTheFile) {
    auto holder = File::open(path.string(), FileAccess::Read, FileCreation::OpenExisting,
                             FileShare::DenyWrite);
    ASSERT_TRUE(holder);
    // CreateAlways empties an existing file, so the share has to be checked before the contents
    // are cut.
    EXPECT_FALSE(File::open(path.string(), FileAccess::Write, FileCreation::CreateAlways,
                            FileShare::DenyWrite));
    EXPECT_EQ(readFile(path), "old contents");
}

TEST_F(FileTest, CreationModes) {
    const fs::path fresh = home.root() / "fresh.bin";
    // OpenExisting does not create a missing file, while OpenAlways does.
    EXPECT_FALSE(File::open(fresh.string(), FileAccess::Read, FileCreation::OpenExisting,
                            FileShare::DenyNone));
    EXPECT_TRUE(File::open(fresh.string(), FileAccess::Write, FileCreation::OpenAlways,
                           FileShare::DenyNone));
    EXPECT_TRUE(fs::exists(fresh));

    {
        auto keep = File::open(path.string(), FileAccess::ReadWrite, FileCreation::OpenAlways,
                               FileShare::DenyWrite);
        ASSERT_TRUE(keep);
        // OpenAlways keeps what an existing file holds, so all 12 bytes are still there.
        EXPECT_EQ(keep->size(), 12u);
        EXPECT_EQ(keep->seek(4, SeekFrom::Begin), 4u);
        // Writing at offset 4 replaces "con" and leaves the rest, which gives "old NEWtents".
        ASSERT_TRUE(keep->write("NEW", 3));
        EXPECT_EQ(keep->seek(-2, SeekFrom::End), 10u);
        char tail[8] = {};
        // The position is 10 of 12, so a read of 8 bytes gets only the last two. The buffer was
        // zeroed, which ends the string after them.
        EXPECT_EQ(keep->read(tail, sizeof tail), 2u);
        EXPECT_STREQ(tail, "ts");
        // At the end of the file readExact fails, since it accepts nothing less than the full
        // count.
        EXPECT_FALSE(keep->readExact(tail, 1));
    }
    // The block above has closed the handle before the file is read back.
    EXPECT_EQ(readFile(path), "old NEWtents");

    auto empty = File::open(path.string(), FileAccess::Write, FileCreation::CreateAlways,
                            FileShare::DenyWrite);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0u);
}

// Cutting and syncing go through the handle, so they work on a file whose path is unknown.
TEST_F(FileTest, SetSizeCutsAndLengthensThroughTheHandleAndSyncs) {
    auto file = File::open(path.string(), FileAccess::ReadWrite, FileCreation::OpenExisting,
                           FileShare::DenyWrite);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->setSize(3));
    EXPECT_EQ(file->size(), 3u);
    // Growing from 3 to 5 bytes fills the gap with zero bytes. The expected string needs its
    // explicit length, or it would end at the first zero.
    ASSERT_TRUE(file->setSize(5));
    EXPECT_TRUE(file->sync());
    EXPECT_EQ(readFile(path), std::string("old\0\0", 5));

    auto reader = File::open(path.string(), FileAccess::Read, FileCreation::OpenExisting,
                             FileShare::DenyNone);
    ASSERT_TRUE(reader);
    // A handle opened for reading cannot change the size, and the last check of the test confirms
    // that the file still has 5 bytes.
    EXPECT_FALSE(reader->setSize(1));
    EXPECT_NE(reader->lastError(), 0);
    file->close();
    // After close there is no descriptor to sync, so the call fails with EBADF.
    EXPECT_FALSE(file->sync());
    EXPECT_EQ(file->lastError(), EBADF);
    EXPECT_EQ(readFile(path).size(), 5u);
}

TEST_F(FileTest, ReadOnlyAttributeBlocksWritersUntilCleared) {
    ASSERT_TRUE(setReadOnly(path.string(), true));
    EXPECT_EQ(isReadOnly(path.string()), true);
    FileError error;
    // CreateAlways would empty the file, so the refusal must come first; the contents are compared
    // below.
    EXPECT_FALSE(File::open(path.string(), FileAccess::Write, FileCreation::CreateAlways,
                            FileShare::DenyNone, &error));
    EXPECT_EQ(error.code, EACCES);
    EXPECT_FALSE(writeFileAtomically(path.string(), "new"));
    // On POSIX, removing a name depends on the folder's permissions and not on the file's. The
    // refusal therefore has to come from a check of the file's own attribute.
    EXPECT_FALSE(deleteFile(path.string()));
    EXPECT_TRUE(File::open(path.string(), FileAccess::Read, FileCreation::OpenExisting,
                           FileShare::DenyNone));
    EXPECT_EQ(readFile(path), "old contents");

    ASSERT_TRUE(setReadOnly(path.string(), false));
    EXPECT_EQ(isReadOnly(path.string()), false);
    // Once the attribute is cleared, the replace and the delete that were refused above go
    // through.
    EXPECT_TRUE(writeFileAtomically(path.string(), "new"));
    EXPECT_EQ(readFile(path), "new");
    EXPECT_TRUE(deleteFile(path.string()));
    EXPECT_FALSE(fileExists(path.string()));
    EXPECT_FALSE(isReadOnly(path.string()));
}

TEST_F(FileTest, FolderAndFileQueries) {
    const fs::path folder = home.root() / "kids";
    EXPECT_FALSE(folderExists(folder.string()));
    EXPECT_TRUE(createFolder(folder.string()));
    EXPECT_TRUE(createFolder(folder.string())) << "an existing folder counts as created";
    EXPECT_TRUE(folderExists(folder.string()));
    EXPECT_FALSE(fileExists(folder.string()));
    // The parent "a" does not exist, and createFolder does not make it; createFolderPath does
    // that.
    EXPECT_FALSE(createFolder((folder / "a" / "b").string())) << "one level only";
    FileError error;
    EXPECT_FALSE(createFolder(path.string(), &error)) << "a file is in the way";
    EXPECT_FALSE(error.text.empty());

    EXPECT_TRUE(fileExists(path.string()));
    EXPECT_EQ(fileSize(path.string()), 12u);
    // A folder has no file size, so the result is empty and not 0.
    EXPECT_FALSE(fileSize(folder.string()));
    EXPECT_FALSE(fileSize((folder / "none").string(), &error));
    EXPECT_EQ(error.code, ENOENT);
    EXPECT_EQ(error.text, "No such file or directory");
    EXPECT_TRUE(fileModifiedTime(path.string()));
    const auto space = freeSpace(home.root().string());
    ASSERT_TRUE(space);
    EXPECT_GT(*space, 0u);
}

TEST_F(FileTest, CreateFolderPathMakesEveryMissingFolderInsideItsDrive) {
    // Drive N: is mapped to the net folder inside the temporary home, so paths starting with N:
    // end up there.
    writeFile(home.home() / "drives.ini",
              "[Drives]\nN=remote," + (home.root() / "net").string() + "\n");
    fs::create_directories(home.root() / "net");
    struct Case {
        const char* path;
        bool made;
    };
    // A closing backslash, a folder that already exists and a doubled backslash are all accepted.
    // Refused are a bare drive, a name without a backslash, a path that climbs out of the drive
    // with "..", and a drive that is not mapped.
    const Case cases[] = {
        {"N:\\CLASS\\PUPILS\\Pupil007\\", true},
        {"N:\\CLASS\\PUPILS", true},
        {"N:\\CLASS\\\\doubled", true},
        {"N:", false},
        {"nobackslash", false},
        {"N:\\..\\escape\\x", false},
        {"Q:\\no\\drive", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(createFolderPath(c.path), c.made) << c.path;
    }
    EXPECT_TRUE(fs::is_directory(home.root() / "net" / "CLASS" / "PUPILS" / "Pupil007"));
    EXPECT_TRUE(fs::is_directory(home.root() / "net" / "CLASS" / "doubled"));
    // The ".." case would have landed beside the net folder, so nothing may appear there.
    EXPECT_FALSE(fs::exists(home.root() / "escape"));

    const fs::path native = home.root() / "one" / "two" / "three";
    // Native paths work as well, again with a closing separator.
    EXPECT_TRUE(createFolderPath(native.string() + "/"));
    EXPECT_TRUE(fs::is_directory(native));
    FileError error;
    // Brel.PRF is a file, so no folder can be made below it, and the error is EEXIST.
    EXPECT_FALSE(createFolderPath((path / "below").string(), &error)) << "a file is in the way";
    EXPECT_EQ(error.code, EEXIST);
}

// Unlike createFolder, which counts an existing folder as success, createNewFolder fails with
// EEXIST if the name is taken, by a folder or by a file.
TEST_F(FileTest, CreateNewFolderRefusesAnExistingName) {
    const fs::path folder = home.root() / "Kid001";
    EXPECT_TRUE(createNewFolder(folder.string()));
    FileError error;
    EXPECT_FALSE(createNewFolder(folder.string(), &error));
    EXPECT_EQ(error.code, EEXIST);
    EXPECT_FALSE(createNewFolder(path.string(), &error)) << "a file of that name";
    EXPECT_EQ(error.code, EEXIST);
}

TEST_F(FileTest, ListingAndRemovingAFolderNeverFollowLinks) {
    const fs::path kids = home.root() / "kids";
    fs::create_directories(kids / "Kid001");
    fs::create_directories(kids / "Locked");
    // Without the owner's write permission the folder should be listed as read-only.
    fs::permissions(kids / "Locked", fs::perms::owner_write, fs::perm_options::remove);
    writeFile(kids / "notes.txt", "x");
    // The link leads back to the temporary home itself, so a removal that followed it would reach
    // Brel.PRF. The check near the end looks for that file.
    fs::create_directory_symlink(home.root(), kids / "Kid002");

    const auto entries = listFolder(kids.string());
    ASSERT_TRUE(entries);
    // Collecting the entries in a map makes the comparison independent of the order in which the
    // folder is listed.
    std::map<std::string, std::pair<bool, bool>> found; // name: folder, read-only
    for (const FolderEntry& entry : *entries) {
        found[entry.name] = {entry.isFolder, entry.readOnly};
    }
    const std::map<std::string, std::pair<bool, bool>> expected = {
        {"Kid001", {true, false}},
        {"Kid002", {false, false}}, // a link to a folder is not a folder
        {"Locked", {true, true}},
        {"notes.txt", {false, false}},
    };
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(listFolder((kids / "none").string()));

    EXPECT_TRUE(isRealFolder((kids / "Kid001").string()));
    EXPECT_FALSE(isRealFolder((kids / "Kid002").string()));
    // folderExists follows the link and says yes, where isRealFolder says no. Code that must not
    // leave the folder tree needs the second one.
    EXPECT_TRUE(folderExists((kids / "Kid002").string()));

    struct Case {
        const char* name;
        fs::path folder;
        int code; // 0: removed
    };
    // Written after the listing above was compared, so Kid003 does not appear in the expected
    // entries. The file inside makes the folder non-empty for the removal cases.
    writeFile(kids / "Kid003" / "Brel.PRF", "x");
    // Only an empty, real folder is removed. A link to a folder is refused with ENOTDIR, the same
    // code as a plain file.
    const Case cases[] = {
        {"a link to a folder", kids / "Kid002", ENOTDIR},
        {"a folder with files", kids / "Kid003", ENOTEMPTY},
        {"a file", kids / "notes.txt", ENOTDIR},
        {"nothing", kids / "none", ENOENT},
        {"an empty folder", kids / "Kid001", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileError error;
        EXPECT_EQ(removeFolder(c.folder.string(), &error), c.code == 0);
        // The error is new in each round, so a successful removal must leave its code at 0.
        EXPECT_EQ(error.code, c.code);
    }
    EXPECT_FALSE(fs::exists(kids / "Kid001"));
    EXPECT_TRUE(fs::is_symlink(kids / "Kid002"));
    EXPECT_TRUE(fs::exists(home.root() / "Brel.PRF")) << "nothing behind the link went";
    fs::permissions(kids / "Locked", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(FileTest, OpensThatMayCreateDoNotFollowLinks) {
    const fs::path planted = home.root() / "planted.PRF";
    // The link points to a file that does not exist. An open that followed it while creating would
    // make that file, which is what the check after the loop looks for.
    fs::create_symlink(home.root() / "elsewhere", planted);
    for (const FileCreation creation : {FileCreation::CreateAlways, FileCreation::OpenAlways}) {
        FileError error;
        EXPECT_FALSE(
            File::open(planted.string(), FileAccess::Write, creation, FileShare::DenyNone, &error));
        // ELOOP is the code POSIX gives when an open that must not follow links meets one at the
        // end of the path.
        EXPECT_EQ(error.code, ELOOP);
    }
    EXPECT_FALSE(fs::exists(home.root() / "elsewhere"));
    // An atomic write is allowed here because it puts a new file in the link's place and does not
    // write through it.
    ASSERT_TRUE(writeFileAtomically(planted.string(), "new"));
    EXPECT_FALSE(fs::is_symlink(planted)) << "the link itself is replaced";
    EXPECT_FALSE(fs::exists(home.root() / "elsewhere"));
}

TEST_F(FileTest, CopyReplacesTheDestination) {
    const fs::path copy = home.root() / "copy.res";
    // The old destination is longer than the source, so a copy that failed to cut it would leave a
    // tail behind.
    writeFile(copy, "a longer file that the copy replaces");
    ASSERT_TRUE(copyFile(path.string(), copy.string()));
    EXPECT_EQ(readFile(copy), "old contents");
    FileError error;
    EXPECT_FALSE(copyFile((home.root() / "none").string(), copy.string(), &error));
    EXPECT_EQ(error.code, ENOENT);
    // A missing source must be noticed before the destination is touched.
    EXPECT_EQ(readFile(copy), "old contents");
}

// Simulates a crash or a full disk in the middle of the write: the file-size limit makes
// the write of the new contents fail after a few bytes.
TEST_F(FileTest, FailedAtomicWriteLeavesTheOldFileWhole) {
    const std::string big(4096, 'x');
    FileError error;
    // Starts as true, so the check passes only if the call itself reports failure.
    bool written = true;
    {
        // The limit of 100 bytes is below the 4096 to be written, so the write fails with EFBIG.
        // The block ends the limit's life right after that one call.
        const brel_test::FileSizeLimit limit(100);
        written = writeFileAtomically(path.string(), big, &error);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(error.code, EFBIG);
    EXPECT_EQ(readFile(path), "old contents");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(home.root())) {
        ++entries;
    }
    // Brel.PRF is the only entry expected in the folder, so a second one would be a temporary file
    // left by the failed write.
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

} // namespace

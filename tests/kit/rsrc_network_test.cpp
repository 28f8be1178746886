// A network installation: the module file lives in the user's network folder and is worked on
// in the program folder, which every user of the machine shares.
#include "rsrc_fixture.h"

namespace brel_test {
namespace {

// Follows the module file on its round trip: opening copies the user's home file into the shared
// program folder, changes go into that copy, and destroying the object takes it home and removes
// it. Hence the inner scopes, which end before a test looks at the disk. To read the result, tests
// switch networkInstall off and point userFolder at the home folder, so the file is opened where
// it lies instead of being fetched again.
constexpr std::uint32_t kData = ChunkType("data");

class RsrcNetworkTest : public RsrcTest {
protected:
    RsrcNetworkTest() {
        host.networkInstall = true;
        std::filesystem::create_directories(root() / "net" / "kidA");
        host.networkFolder = (root() / "net" / "kidA").string();
    }
    std::filesystem::path homeFile() const { return root() / "net" / "kidA" / "Mod3000.rsc"; }
    std::filesystem::path localFile() const { return root() / "program" / "Mod3000.rsc"; }

    // Makes the file at `path` hold one chunk ('data', id).
    void makeFileWith(const std::filesystem::path& path, std::int16_t id) {
        // A host of its own, so the fixture's network settings play no part and the file is made
        // directly in that folder. The name comes from module number 3000, so path must end in
        // Mod3000.rsc.
        FakeRsrcHost local;
        local.userFolder = path.parent_path().string();
        CRsrcFile file(local, 3000, nullptr, RsrcFolder::User, 0, false);
        const auto data = Filled(10, static_cast<std::uint8_t>(id));
        ASSERT_EQ(file.AddResourceData(data.data(), 10, kData, id), 0);
    }
};

TEST_F(RsrcNetworkTest, TheUsersCopyIsFetchedWorkedOnAndTakenHome) {
    makeFileWith(homeFile(), 1);
    {
        auto file = open();
        ASSERT_EQ(file->Status(), 0);
        EXPECT_TRUE(file->HasResource(kData, 1));
        EXPECT_TRUE(std::filesystem::exists(localFile()));
        const auto data = Filled(10, 2);
        ASSERT_EQ(file->AddResourceData(data.data(), 10, kData, 2), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(localFile()));
    host.networkInstall = false;
    host.userFolder = homeFile().parent_path().string();
    auto home = open(true);
    EXPECT_TRUE(home->HasResource(kData, 1));
    EXPECT_TRUE(home->HasResource(kData, 2));
}

TEST_F(RsrcNetworkTest, TheWorkingCopyIsReadableByItsUserOnly) {
    namespace fs = std::filesystem;
    // True if any group or others bit is set: mode 0644 leaves 0044 and answers true, mode 0600
    // leaves nothing and answers false.
    const auto othersMay = [](const fs::path& file) {
        return (fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all)) !=
               fs::perms::none;
    };
    for (const bool leftBehind : {false, true}) {
        SCOPED_TRACE(leftBehind ? "over a copy another user left" : "a new copy");
        makeFileWith(homeFile(), 1);
        if (leftBehind) {
            makeFileWith(localFile(), 7);
            // Overwriting an existing file keeps its mode, so the copy left behind must be open to
            // others for this round to prove anything.
            fs::permissions(localFile(), fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::others_read);
        }
        {
            auto file = open();
            ASSERT_EQ(file->Status(), 0);
            EXPECT_FALSE(othersMay(localFile()));
            const auto data = Filled(10, 2);
            ASSERT_EQ(file->AddResourceData(data.data(), 10, kData, 2), 0);
            // Asked again after a write, because the change to the file must not widen its
            // permissions either.
            EXPECT_FALSE(othersMay(localFile()));
        }
        // Closing took chunks 1 and 2 home. Without this the next round would add chunk 1 to a
        // file that already has it.
        fs::remove(homeFile());
    }
}

TEST_F(RsrcNetworkTest, AnotherUsersLocalCopyIsNeitherOpenedNorTakenHome) {
    makeFileWith(localFile(), 7); // left behind by another child who kept it local
    {
        auto file = open();
        // There is no file at home yet, so the opening has to succeed with an empty one in place
        // of the copy it found.
        ASSERT_EQ(file->Status(), 0);
        EXPECT_FALSE(file->HasResource(kData, 7));
        const auto data = Filled(10, 1);
        ASSERT_EQ(file->AddResourceData(data.data(), 10, kData, 1), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(localFile()));
    host.networkInstall = false;
    host.userFolder = homeFile().parent_path().string();
    auto home = open(true);
    EXPECT_TRUE(home->HasResource(kData, 1));
    EXPECT_FALSE(home->HasResource(kData, 7));
}

TEST_F(RsrcNetworkTest, StayingLocalKeepsTheCopyFromHomeUntilTheNextOpening) {
    makeFileWith(homeFile(), 1);
    const std::string before = readFile(homeFile());
    {
        auto file = open();
        // From here on closing neither takes the copy home nor removes it; the two checks after
        // the scope test one half each.
        file->SetStayLocal(2, true);
        const auto data = Filled(10, 2);
        ASSERT_EQ(file->AddResourceData(data.data(), 10, kData, 2), 0);
    }
    EXPECT_EQ(readFile(homeFile()), before);
    EXPECT_TRUE(std::filesystem::exists(localFile()));

    // The next child has nothing at home yet: the copy left behind is not theirs.
    host.networkFolder = (root() / "net" / "kidB").string();
    std::filesystem::create_directories(*host.networkFolder);
    // The object is still alive when the folder is checked below, so it is the opening that
    // discards the copy, even a read-only one.
    auto file = open(true);
    EXPECT_TRUE(file->Entries().empty());
    EXPECT_FALSE(std::filesystem::exists(localFile()));
}

TEST_F(RsrcNetworkTest, ReadingOnlyLeavesTheHomeCopyAsItWas) {
    makeFileWith(homeFile(), 1);
    // The time is compared, not the contents: an unchanged copy written back home would have the
    // same bytes.
    const auto stamp = std::filesystem::last_write_time(homeFile());
    {
        auto file = open(true);
        EXPECT_TRUE(file->HasResource(kData, 1));
    }
    EXPECT_EQ(std::filesystem::last_write_time(homeFile()), stamp);
    EXPECT_FALSE(std::filesystem::exists(localFile()));
}

// A copy fetched from home that cannot be opened (here: damaged) still leaves the shared folder.
TEST_F(RsrcNetworkTest, AFetchedCopyThatCannotBeOpenedIsNotLeftBehind) {
    // The explicit length keeps the zero bytes; without it the string would end at the first one.
    writeFile(homeFile(), std::string("\xFF\0\0\0\0\0\0\0\0\0\0\0\x20\x20\x43\x50", 16));
    const std::string before = readFile(homeFile());
    {
        auto file = open();
        EXPECT_EQ(file->Status(), RsrcStatus::kDamaged);
        EXPECT_FALSE(file->IsOpen());
    }
    EXPECT_FALSE(std::filesystem::exists(localFile()));
    EXPECT_EQ(readFile(homeFile()), before);
}

TEST_F(RsrcNetworkTest, CopyResourceFileRefusesWhatItCannotCopy) {
    makeFileWith(homeFile(), 1);
    const std::string from = homeFile().parent_path().string();
    const std::string to = localFile().parent_path().string();
    struct Case {
        const char* name;
        std::string file;
        bool readOnlyTarget;
        std::int16_t answer;
        const char* box; // null: no box
    };
    // The copied case must stay last: each round first removes the target, and the check after the
    // loop reads what the last round left.
    const Case cases[] = {
        {"no name", "", false, 0,
         "The target or destination path and/or file name has not been specified.\n"},
        {"missing source", "Mod9000.rsc", false, 0, nullptr},
        {"read-only target", "Mod3000.rsc", true, 0, "The specified file is not writable.\n"},
        {"copied", "Mod3000.rsc", false, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(localFile());
        if (c.readOnlyTarget) {
            writeFile(localFile(), "old");
            platform::setReadOnly(localFile().string(), true);
        }
        // Boxes pile up over the rounds, so each round counts from here.
        const std::size_t boxesBefore = boxes().size();
        EXPECT_EQ(CopyResourceFile(c.file, from, to, false), c.answer);
        if (c.box == nullptr) {
            EXPECT_EQ(boxes().size(), boxesBefore);
        } else {
            ASSERT_EQ(boxes().size(), boxesBefore + 1);
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the text begins with c.box.
            EXPECT_EQ(boxes().back().request.text.rfind(c.box, 0), 0u);
        }
        if (c.readOnlyTarget) {
            EXPECT_EQ(readFile(localFile()), "old");
            // Made writable again so that the next round can remove it even where a read-only file
            // cannot be deleted.
            platform::setReadOnly(localFile().string(), false);
        }
    }
    EXPECT_EQ(readFile(localFile()), readFile(homeFile()));
}

} // namespace
} // namespace brel_test

/*
 * Exercises the preferences file through a fake host and a temporary home: what is loaded, what is
 * saved and in which folder. The file is a 284-byte record followed by the host's 32-byte game
 * block, 316 bytes in all, and the offsets in the checks come from that layout. Load and Save
 * handle both halves, while Read, Write, ReadGameBlock and WriteGameBlock each deal with one half,
 * for the current user or for a given folder. After a Load that could not open the file, Save
 * refuses until a later Load succeeds. The network tests add a second holder of the file and
 * measure the wait on a fake clock.
 */
#include "engine/prefs.h"
#include "platform/file.h"
#include "platform/headless/headless_backend.h"
#include "platform/home.h"
#include "platform/temp_home.h"

#include <gtest/gtest.h>

using brel_test::readFile;
using brel_test::TempHome;
using brel_test::writeFile;
namespace fs = std::filesystem;

namespace {

constexpr std::int16_t kBlockSize = 32;
constexpr std::uint8_t kDefaultBlockByte = 0xD0;

// The engine side: a 32-byte game block whose defaults are all 0xD0.
class FakeHost : public PrefsHost {
public:
    // Hands out the array itself, not a copy, so whatever is loaded through the pointer shows up
    // in block.
    std::uint8_t* GetGameBlock(std::int16_t* length) override {
        *length = kBlockSize;
        return block.data();
    }
    void ResetGameBlock() override { block.fill(kDefaultBlockByte); }
    bool IsNetworkInstall() override { return network; }
    bool IsLauncherActive() override { return launcher; }
    // An empty folder counts as failure, so a test makes the launcher's folder unavailable by
    // clearing launcherFolder.
    bool GetLauncherUserFolder(std::string* folder) override {
        *folder = launcherFolder;
        return !launcherFolder.empty();
    }
    std::string GetProgramFolder() override { return programFolder; }
    std::string GetShortName() override { return "Brel"; }
    std::string GetTitle() override { return "Brel"; }

    std::array<std::uint8_t, kBlockSize> block{};
    bool network{false};
    bool launcher{false};
    std::string launcherFolder;
    std::string programFolder;
};

// A 316-byte file with a distinct value in every field.
std::string GoldenFile() {
    std::string bytes(316, '\0');
    // Stores the low byte first: 75 becomes 4B 00 00 00.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    put32(0, 1);       // own volume
    put32(4, 75);      // volume
    put32(8, 0);       // printing
    put32(12, 1);      // exit
    put32(16, 0);      // entry sound
    put32(20, 1);      // middle button
    put32(24, 1);      // scanning on
    // 65536 - 14 = 0xFFF2. The upper two bytes in the file are zero, so a byte-for-byte round trip
    // must not write the sign-extended FFFFFFF2.
    put32(28, 0xFFF2); // scan rate -14 as i16: sign-extended in memory
    put32(32, 0);      // automatic
    put32(36, 1);      // reserved A
    put32(40, 1);      // colour printing
    put32(44, 7);      // reserved B
    put32(48, 0);      // self-add
    put32(52, 1);      // saving
    // Fills bytes 56 to 203, right up to the driver name. The cast keeps the low byte, so i = 37
    // gives 260 - 256 = 4, and no value repeats within the 148.
    for (std::size_t i = 0; i < 148; ++i) {
        bytes[56 + i] = static_cast<char>(i * 7 + 1);
    }
    // The names start at 204, 217 and 249, which leaves 13, 32 and 35 bytes up to the next field.
    // Each replacement is as long as what it replaces, so the total stays 316 and the zeros behind
    // it end the name.
    bytes.replace(204, 5, "PSCRI");
    bytes.replace(217, 8, "LaserJet");
    bytes.replace(249, 5, "LPT1:");
    for (std::size_t i = 0; i < 32; ++i) {
        bytes[284 + i] = static_cast<char>(0x40 + i);
    }
    return bytes;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(program);
        host.programFolder = program.string() + "\\";
        // 0x11 is neither the default 0xD0 nor a byte of the golden block, so a block nobody
        // touched can be told apart.
        host.block.fill(0x11);
    }
    std::string Stored() { return readFile(program / "Brel.PRF"); }

    platform::headless::HeadlessPlatform platform;
    TempHome home;
    // Members are built in the order declared: this path needs home, and prefs below needs host.
    fs::path program = home.root() / "prog";
    FakeHost host;
    CPrefs prefs{host};
};

TEST_F(PrefsTest, GoldenFileRoundTripsByteForByte) {
    // The name is in lower case here, unlike the Brel.PRF of other tests. Load has to find it all
    // the same, and Save has to write back to it instead of adding a second file.
    writeFile(program / "brel.prf", GoldenFile());
    ASSERT_EQ(prefs.Load(), 1);
    EXPECT_EQ(prefs.m_ownVolume, 1u);
    EXPECT_EQ(prefs.m_volume, 75);
    EXPECT_EQ(prefs.m_scanRate, -14);
    EXPECT_EQ(prefs.m_reservedB, 7);
    EXPECT_EQ(prefs.m_printingAllowed, 0u);
    EXPECT_STREQ(prefs.m_printerDriver.data(), "PSCRI");
    EXPECT_STREQ(prefs.m_printerDevice.data(), "LaserJet");
    EXPECT_STREQ(prefs.m_printerPort.data(), "LPT1:");
    EXPECT_EQ(host.block[31], 0x40 + 31);
    ASSERT_EQ(prefs.Save(), 1);
    EXPECT_EQ(readFile(program / "brel.prf"), GoldenFile()) << "the file keeps its own spelling";
}

TEST_F(PrefsTest, NamesAreCutToTheirFields) {
    std::string golden = GoldenFile();
    // The field holds 13 bytes including the closing NUL, so 12 letters survive. The M at offset
    // 216 is lost on loading and saved as a zero.
    golden.replace(204, 13, "ABCDEFGHIJKLM"); // no NUL in the driver field
    writeFile(program / "Brel.PRF", golden);
    ASSERT_EQ(prefs.Load(), 1);
    EXPECT_STREQ(prefs.m_printerDriver.data(), "ABCDEFGHIJKL");
    ASSERT_EQ(prefs.Save(), 1);
    EXPECT_EQ(Stored().substr(204, 13), std::string("ABCDEFGHIJKL\0", 13));
}

// What each state of the file leaves in the current record and block, read as the current
// user (folder null) and as another user (folder given).
TEST_F(PrefsTest, FileStates) {
    struct Case {
        const char* name;
        std::optional<std::string> file; // nullopt: missing
        bool folderInTheWay;             // the file's name is taken by a folder
        bool otherUser;
        std::int32_t readResult;
        std::int32_t scanRate; // of the record the read fills
        std::int32_t blockResult;
        std::uint8_t blockByte; // of the current user's block afterwards
    };
    const std::string record284 = GoldenFile().substr(0, 284);
    // 99 and 0x11 mark what was left alone. A missing file succeeds with defaults, whose scan rate
    // is 4 for the current user and 30 for another. 284 bytes are enough for the record but hold
    // no block, and 200 bytes are too few for either. A folder under the file's name makes opening
    // fail, which must not be taken for a missing file.
    const Case cases[] = {
        {"missing, current user", std::nullopt, false, false, 1, 4, 1, kDefaultBlockByte},
        {"missing, another user", std::nullopt, false, true, 1, 30, 1, 0x11},
        {"record only", record284, false, false, 1, -14, 0, 0x11},
        {"200 bytes", std::string(200, '\x05'), false, false, 0, 99, 0, 0x11},
        {"cannot be opened", std::nullopt, true, false, 0, 99, 0, 0x11},
        {"cannot be opened, another user", std::nullopt, true, true, 0, 99, 0, 0x11},
    };
    for (const Case& c : cases) {
        fs::remove_all(program);
        fs::create_directories(program);
        if (c.file) {
            writeFile(program / "Brel.PRF", *c.file);
        }
        if (c.folderInTheWay) {
            fs::create_directories(program / "Brel.PRF");
        }
        host.block.fill(0x11);
        prefs.m_scanRate = 99;
        const std::string folder = program.string();
        const char* user = c.otherUser ? folder.c_str() : nullptr;

        CPrefs::Image image{};
        // Offset 28 is the low byte of the scan rate in the record, the same field that m_scanRate
        // holds for the current user.
        image[28] = 99;
        const std::int32_t read = prefs.Read(user, c.otherUser ? image.data() : nullptr);
        EXPECT_EQ(read, c.readResult) << c.name;
        const std::int32_t scanRate =
            c.otherUser ? static_cast<std::int8_t>(image[28]) : prefs.m_scanRate;
        EXPECT_EQ(scanRate, c.scanRate) << c.name;

        std::array<std::uint8_t, kBlockSize> otherBlock{};
        otherBlock.fill(0x77);
        // Filled again so that the bytes checked below depend on ReadGameBlock alone, not on the
        // Read before it.
        host.block.fill(0x11);
        const std::int32_t block =
            prefs.ReadGameBlock(user, c.otherUser ? otherBlock.data() : nullptr, kBlockSize);
        EXPECT_EQ(block, c.blockResult) << c.name;
        // For another user this must still be 0x11. The host gives out defaults only by resetting
        // its own block, so the current user's bytes have to be put back afterwards.
        for (std::uint8_t byte : host.block) {
            ASSERT_EQ(byte, c.blockByte) << c.name;
        }
        if (c.otherUser && c.blockResult == 1) {
            EXPECT_EQ(otherBlock[0], kDefaultBlockByte) << c.name << ": the default block";
        }
        EXPECT_EQ(fs::is_directory(program / "Brel.PRF"), c.folderInTheWay) << c.name;
    }
}

TEST_F(PrefsTest, AFileThatCouldNotBeOpenedIsNotSavedOver) {
    fs::create_directories(program / "Brel.PRF");
    prefs.SetDefaults();
    EXPECT_EQ(prefs.Load(), 0);
    fs::remove(program / "Brel.PRF"); // whatever held it has let go by shutdown
    // The name is free by now, so only the memory of the failed Load stops this. Saving would put
    // defaults over settings that were never read.
    EXPECT_EQ(prefs.Save(), 0);
    EXPECT_FALSE(fs::exists(program / "Brel.PRF"));

    // A Load that succeeds lifts the refusal, and the next Save writes a full file.
    EXPECT_EQ(prefs.Load(), 1) << "a missing file reads as the defaults";
    EXPECT_EQ(prefs.Save(), 1);
    EXPECT_EQ(Stored().size(), 316u);
}

TEST_F(PrefsTest, FirstRunSavesACompleteFile) {
    ASSERT_EQ(prefs.Load(), 1);
    EXPECT_EQ(prefs.m_scanRate, 4);
    EXPECT_EQ(host.block[0], kDefaultBlockByte);
    ASSERT_EQ(prefs.Save(), 1);
    const std::string stored = Stored();
    ASSERT_EQ(stored.size(), 316u);
    EXPECT_EQ(stored[28], 4);
    EXPECT_EQ(static_cast<std::uint8_t>(stored[284]), kDefaultBlockByte);
}

// The user's folder does not exist yet, so writing the block has to create it and put a record in
// front. That record has scan rate 30, the value for another user, not the current user's 4.
TEST_F(PrefsTest, BlockForAUserWithoutAFileGetsTheSubstituteRecord) {
    const fs::path user = home.root() / "users" / "Kid7";
    std::array<std::uint8_t, kBlockSize> block{};
    block.fill(0x33);
    ASSERT_EQ(prefs.WriteGameBlock(user.string().c_str(), block.data(), kBlockSize), 1);
    const std::string stored = readFile(user / "Brel.PRF");
    ASSERT_EQ(stored.size(), 316u);
    EXPECT_EQ(stored[28], 30);
    EXPECT_EQ(stored[315], 0x33);
    // A folder ending in a slash is accepted too. With a null image the record goes into the
    // members of prefs, even though it belongs to another user.
    EXPECT_EQ(prefs.Read((user.string() + "/").c_str(), nullptr), 1);
    EXPECT_EQ(prefs.m_scanRate, 30);
}

TEST_F(PrefsTest, WritingTheRecordKeepsTheStoredBlock) {
    writeFile(program / "Brel.PRF", GoldenFile());
    prefs.m_scanRate = 9;
    // Two nulls mean the current user's folder and the record held in the members. The host's
    // block is 0x11 throughout, so the golden bytes found afterwards can only have come from the
    // old file.
    ASSERT_EQ(prefs.Write(nullptr, nullptr), 1);
    const std::string stored = Stored();
    ASSERT_EQ(stored.size(), 316u);
    EXPECT_EQ(stored[28], 9);
    EXPECT_EQ(stored.substr(284), GoldenFile().substr(284));
}

TEST_F(PrefsTest, AFailedSaveLeavesTheOldFileWhole) {
    writeFile(program / "Brel.PRF", GoldenFile());
    // Starts at 1 so that the 0 expected below must come from Save.
    std::int32_t saved = 1;
    {
        // 100 bytes are fewer than the 316 to be written, so the save breaks off partway.
        const brel_test::FileSizeLimit limit(100);
        saved = prefs.Save();
    }
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(Stored(), GoldenFile());
    // One entry in the folder means the failed save left no partial file beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(program), fs::directory_iterator()), 1);
}

TEST_F(PrefsTest, ReadOnlyFileAndReadOnlyProgramFolder) {
    writeFile(program / "Brel.PRF", GoldenFile());
    ASSERT_TRUE(platform::setReadOnly((program / "Brel.PRF").string(), true));
    EXPECT_EQ(prefs.Write(nullptr, nullptr), 1) << "a local writer clears the attribute";
    EXPECT_EQ(platform::isReadOnly((program / "Brel.PRF").string()), false);

    // With the program folder closed to writing, the preferences move to the home folder, and Save
    // follows the same rule as GetPrefsDir.
    ASSERT_TRUE(platform::setReadOnly(program.string(), true));
    std::array<char, 512> dir{};
    ASSERT_EQ(prefs.GetPrefsDir(dir.data(), dir.size()), 1);
    EXPECT_EQ(std::string(dir.data()), platform::homeFolder().string() + "\\");
    EXPECT_EQ(prefs.Save(), 1);
    EXPECT_EQ(readFile(platform::homeFolder() / "Brel.PRF").size(), 316u);
    platform::setReadOnly(program.string(), false);
}

TEST_F(PrefsTest, PrefsFolderRules) {
    std::array<char, 512> dir{};
    EXPECT_EQ(prefs.GetPrefsDir(nullptr, 10), 0);
    ASSERT_EQ(prefs.GetPrefsDir(dir.data(), dir.size()), 1);
    EXPECT_EQ(std::string(dir.data()), program.string() + "\\");

    // A folder filling the buffer gets no backslash.
    const std::string programText = program.string();
    // Room for the path and its NUL but not for one more character.
    std::vector<char> exact(programText.size() + 1);
    ASSERT_EQ(prefs.GetPrefsDir(exact.data(), static_cast<std::int32_t>(exact.size())), 1);
    EXPECT_EQ(std::string(exact.data()), programText);

    host.launcher = true;
    // None of these three nested folders exists beforehand.
    host.launcherFolder = (home.root() / "launcher" / "AD1" / "KD3").string();
    ASSERT_EQ(prefs.GetPrefsDir(dir.data(), dir.size()), 1);
    EXPECT_EQ(std::string(dir.data()), host.launcherFolder + "\\");
    EXPECT_TRUE(fs::is_directory(host.launcherFolder)) << "the launcher's folder is made";

    host.launcher = false;
    // A network install does not fall back to the program folder, so without a launcher folder
    // there is nowhere to go. The buffer is emptied as well, so the path from the call before does
    // not linger.
    host.network = true;
    host.launcherFolder.clear();
    EXPECT_EQ(prefs.GetPrefsDir(dir.data(), dir.size()), 0);
    EXPECT_EQ(dir[0], '\0');
    EXPECT_EQ(prefs.Load(), 0) << "no preferences folder, no file touched";
}

// A network install whose launcher folder is the program folder, so the paths match those of the
// local tests. The four extra bytes make the file 320 long and show whether a writer kept or
// rewrote it.
class NetworkPrefsTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        host.network = true;
        host.launcher = true;
        host.launcherFolder = program.string();
        writeFile(program / "Brel.PRF", GoldenFile() + "tail");
    }
    // Plays another program holding the file and denying writers. The hold lasts as long as the
    // returned handle, so the caller must keep it.
    std::optional<platform::File> Hold(platform::FileAccess access) {
        return platform::File::open((program / "Brel.PRF").string(), access,
                                    platform::FileCreation::OpenExisting,
                                    platform::FileShare::DenyWrite);
    }
};

TEST_F(NetworkPrefsTest, WriterGivesUpAfter3000MsWithAMessage) {
    auto other = Hold(platform::FileAccess::Read);
    ASSERT_TRUE(other);
    // The clock is the back end's fake one. The upper bound of 3200 leaves room for the last wait
    // to run slightly past the limit.
    const std::uint32_t start = platform.backend().fakeClock().milliseconds();
    EXPECT_EQ(prefs.Write(nullptr, nullptr), 0);
    const std::uint32_t waited = platform.backend().fakeClock().milliseconds() - start;
    EXPECT_GE(waited, 3000u);
    EXPECT_LT(waited, 3200u);
    ASSERT_EQ(platform->boxes().size(), 1u);
    const auto& box = platform->boxes()[0].request;
    EXPECT_EQ(box.text, "The file " + program.string() +
                            "\\Brel.PRF could not be opened for "
                            "output.\nThe file is in use by another program.");
    EXPECT_EQ(box.icon, platform::MessageBoxIcon::Stop);

    // A null block of length 0 stands for the host's own block. The boxes add up over the test, so
    // two means this writer reported its failure separately.
    EXPECT_EQ(prefs.WriteGameBlock(nullptr, nullptr, 0), 0);
    EXPECT_EQ(platform->boxes().size(), 2u);
    EXPECT_EQ(Stored(), GoldenFile() + "tail");
}

TEST_F(NetworkPrefsTest, ABlockWriterFacingAnotherWriterReportsIt) {
    auto other = Hold(platform::FileAccess::Write);
    ASSERT_TRUE(other);
    EXPECT_EQ(prefs.WriteGameBlock(nullptr, nullptr, 0), 0);
    ASSERT_EQ(platform->boxes().size(), 1u);
    // Finding the text at position 0 checks only how the message begins, leaving the reason after
    // the line break open.
    EXPECT_EQ(platform->boxes()[0].request.text.rfind("The file " + program.string() +
                                                          "\\Brel.PRF could not be opened for output.\n",
                                                      0),
              0u);
    other.reset();
    EXPECT_EQ(Stored(), GoldenFile() + "tail") << "nothing replaced, no substitute record";
}

TEST_F(NetworkPrefsTest, BlockWriterKeepsBytesBeyondTheBlockAndSaveDropsThem) {
    // A short tail, and one that makes the file larger than a megabyte.
    for (const std::string& tail : {std::string("tail"), std::string(1024 * 1024 + 100, 'x')}) {
        writeFile(program / "Brel.PRF", GoldenFile() + tail);
        host.block.fill(0x22);
        ASSERT_EQ(prefs.WriteGameBlock(nullptr, nullptr, 0), 1) << tail.size();
        // Only bytes 284 to 315 change; the record before them and the tail after them stay as
        // stored.
        const std::string expected = GoldenFile().substr(0, 284) + std::string(32, '\x22') + tail;
        // Compared inside EXPECT_TRUE because a failing EXPECT_EQ would print both strings, here
        // over a megabyte each.
        EXPECT_TRUE(Stored() == expected) << tail.size();
        EXPECT_TRUE(platform->boxes().empty());
        ASSERT_EQ(prefs.Save(), 1);
        EXPECT_EQ(Stored().size(), 316u) << "a saved file is exactly record and block";
    }
}

TEST_F(PrefsTest, AFileLargerThanAMegabyteIsSavedBackToRecordAndBlock) {
    writeFile(program / "Brel.PRF", GoldenFile() + std::string(1024 * 1024 + 100, 'x'));
    ASSERT_EQ(prefs.Load(), 1);
    prefs.m_scanRate = 9;
    ASSERT_EQ(prefs.Save(), 1);
    const std::string stored = Stored();
    ASSERT_EQ(stored.size(), 316u);
    EXPECT_EQ(stored[28], 9);
    // The host's block started as 0x11, so these bytes show that Load took the block from the
    // oversized file before Save cut it to 316.
    EXPECT_EQ(stored.substr(284), GoldenFile().substr(284));
}

} // namespace

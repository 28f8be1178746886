/*
 * Tests how the engine opens, closes, copies and deletes module resource files, and which message
 * boxes it shows when that fails. The fixtures write real files below a home folder of the test's
 * own and set engine state directly through EngineTestAccess, without running a start-up. The
 * tests then call the engine and check return values, files on disk and the boxes the test
 * platform recorded. Answers to boxes have to be scripted before the call that shows them. The
 * state set with SetResourcesFound decides whether a missing disc is asked for or passed over in
 * silence.
 */
#include "engine/engine_test_access.h"
#include "engine/exceptions.h"
#include "engine/module_files.h"
#include "resources/res_mgr.h"
#include "media/rect_list.h"
#include "media/sound_mgr.h"
#include "platform/home.h"
#include "platform/message_box.h"
#include "test_engine.h"
#include "tools/res_file_writer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

namespace fs = std::filesystem;

// The engine with module files 0 to 3 in the program folder (the fixture's) as its resource
// path, as if start-up had found them, current module 3.
class ModuleFilesTest : public EngineFixture {
protected:
    ModuleFilesTest() {
        // The resource path ends with a slash because file names are appended to it as they stand,
        // as ResFile() does. Current module 3 is what turns a relative id such as 5 into 3005.
        EngineTestAccess::SetShortName(*m_engine, "Brel");
        EngineTestAccess::SetResourcePath(*m_engine, m_home.ProgramFolder().string() + "/");
        EngineTestAccess::SetProgramFolder(*m_engine, platform::programFolder());
        EngineTestAccess::SetCurrentModule(*m_engine, 3);
    }

    std::string ResFile(int module) const {
        return m_engine->ResourcePath() + "Brel" + std::to_string(module) + ".res";
    }

    // Writes module m's file with a damaged directory: its item runs past the end of the file.
    void WriteDamagedModuleFile(int module) {
        resbuild::ResFileWriter writer;
        ASSERT_TRUE(writer.Add("PNT", static_cast<std::uint16_t>(module * 1000), {0, 0, 0, 0}));
        std::vector<std::uint8_t> bytes = writer.Image();
        // The item holds only four bytes, so a size with a byte of 0xFF reaches beyond them. The
        // byte is counted back from the end of the image, so the offset holds only for this
        // directory layout.
        bytes[bytes.size() - 6] = 0xFF; // item size
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before a test opens it.
        std::ofstream(ResFile(module), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // Returns the texts in the order shown, so one comparison checks the number, order and wording
    // of the boxes.
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : m_platform->boxes()) {
            texts.push_back(box.request.text);
        }
        return texts;
    }
};

TEST_F(ModuleFilesTest, MapResIdInModuleThree) {
    // The fixture supplies files 0 to 3 only; the absolute id 4010 below needs a file for module
    // 4.
    WriteModuleFile(m_home.ProgramFolder(), 4);
    struct Case {
        std::int16_t id;
        std::int16_t mapped;
    };
    // Ids from -999 to 999 are relative: the current module times 1000 is added to the magnitude
    // and the sign is kept, so -5 gives -(3000 + 5). Positive ids from 1000 up stay as they are.
    // -32768 has no positive counterpart in 16 bits; its last three digits still land behind the
    // module number, giving -3768.
    const Case cases[] = {
        {5, 3005},     {995, 3995},  {0, 3000},    {999, 3999},    {-5, -3005},
        {-999, -3999}, {4010, 4010}, {1000, 1000}, {12000, 12000}, {-32768, -3768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_engine->MapResId(c.id), c.mapped) << c.id;
    }
    // A sound id keeps its sign: -991 plays 3991 backwards.
    EXPECT_EQ(-m_engine->MapResId(991), -3991);

    // The absolute id opened module 4's file on demand; ids past the ten readers open nothing.
    EXPECT_TRUE(m_engine->GetResMgr(4010)->IsOpen());
    EXPECT_NE(m_engine->GetResMgr(4010)->Find(kResTypePNT, 4000), nullptr);
    // 12000 / 1000 is reader 12, and the readers end at 9.
    EXPECT_EQ(m_engine->GetResMgr(12000), nullptr);
    EXPECT_TRUE(m_platform->boxes().empty());
}

TEST_F(ModuleFilesTest, OpenAndCloseModule) {
    EXPECT_EQ(m_engine->OpenModule(2, 0), 1);
    EXPECT_TRUE(m_engine->GetResMgr(2000)->IsOpen());
    m_engine->CloseModule(2);
    EXPECT_FALSE(m_engine->GetResMgr(2000)->IsOpen());
    // Numbers outside 0 to 9 fail even with the second argument at 1, which otherwise asks the
    // user to retry.
    EXPECT_EQ(m_engine->OpenModule(10, 1), 0);
    EXPECT_EQ(m_engine->OpenModule(-1, 1), 0);
}

// A file that exists but can't be read gets a box naming the file, not the request for the disc.
// With 0 as second argument the failure is only returned. With 1, OK reads the same damaged file
// again, which brings up the same box, and Cancel marks the exit as pending and throws.
TEST_F(ModuleFilesTest, ADamagedFileGoesToTheOpenPromptNotTheDiscPrompt) {
    WriteDamagedModuleFile(4);
    EngineTestAccess::SetResourcesFound(*m_engine, true);
    EXPECT_EQ(m_engine->OpenModule(4, 0), 0);
    EXPECT_TRUE(m_platform->boxes().empty());

    m_platform->scriptAnswers({platform::IDOK, platform::IDCANCEL});
    EXPECT_THROW(m_engine->OpenModule(4, 1), CZebExceptionExit);
    const std::string expected = "Unable to open resource file " + ResFile(4) +
                                 ".\nPress OK to try reading again. Press Cancel to Exit Program.";
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(m_platform->boxes()[0].request.buttons, platform::MessageBoxButtons::OkCancel);
    EXPECT_EQ(EngineTestAccess::ExitPending(*m_engine), 1);
}

// PromptInsertDisc() answers 1 for giving up and 0 for trying again. While resources are still
// being searched for, it gives up without a box.
TEST_F(ModuleFilesTest, TheDiscPromptIsSilentWhileSearchingAndEndsTheProgramOnCancel) {
    EngineTestAccess::SetResourcesFound(*m_engine, false);
    EXPECT_EQ(m_engine->PromptInsertDisc(), 1);
    EXPECT_TRUE(m_platform->boxes().empty());

    EngineTestAccess::SetResourcesFound(*m_engine, true);
    EngineTestAccess::SetBusy(*m_engine, false);
    // No start-up has run here, so the stage size and dirty list are made by hand. After OK the
    // whole stage must be dirty, since the union is compared with the full 640 x 480 rectangle.
    EngineTestAccess::SetStageSize(*m_engine, 640, 480);
    EngineTestAccess::MakeDirtyList(*m_engine);
    m_platform->scriptAnswers({platform::IDOK, platform::IDCANCEL});
    EXPECT_EQ(m_engine->PromptInsertDisc(), 0);
    EXPECT_EQ(m_engine->IsBusy(), 0);
    EXPECT_EQ(m_engine->DirtyList()->UnionWithin(RECT{0, 0, 640, 480}), (RECT{0, 0, 640, 480}));
    ASSERT_EQ(m_platform->boxes().size(), 1u);
    EXPECT_EQ(m_platform->boxes()[0].request.text, kInsertCdMessage);
    EXPECT_EQ(m_platform->boxes()[0].request.caption, "Brel");
    EXPECT_EQ(m_platform->boxes()[0].request.icon, platform::MessageBoxIcon::Stop);

    EXPECT_THROW(m_engine->PromptInsertDisc(), CZebExceptionExit);
    EXPECT_EQ(EngineTestAccess::ExitPending(*m_engine), 1);
    // With the exit already pending, a further call gives up at once: the count stays at the two
    // boxes from the OK and the Cancel.
    EXPECT_EQ(m_engine->PromptInsertDisc(), 1);
    EXPECT_EQ(m_platform->boxes().size(), 2u);
}

// Module 7 has no file. OK looks again and still finds nothing, so the disc box comes back; Cancel
// then ends the program.
TEST_F(ModuleFilesTest, AMissingFileAfterStartUpAsksForTheDisc) {
    EngineTestAccess::SetResourcesFound(*m_engine, true);
    m_platform->scriptAnswers({platform::IDOK, platform::IDCANCEL});
    EXPECT_THROW(m_engine->OpenModule(7, 1), CZebExceptionExit);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{std::string(kInsertCdMessage),
                                                    std::string(kInsertCdMessage)}));
}

TEST_F(ModuleFilesTest, TheDiscPromptsRetryOpensTheFileOnceTheDiscIsIn) {
    EngineTestAccess::SetResourcesFound(*m_engine, true);
    EngineTestAccess::SetBusy(*m_engine, false);
    int shown = 0;
    // The hook runs as a box is shown, before its answer takes effect. The file appears with the
    // second box, so the first OK must fail and the second must succeed, giving exactly two boxes
    // and a result of 1.
    m_platform->setBoxHook([&](const platform::MessageBoxRequest&) {
        if (++shown == 2) {
            WriteModuleFile(m_home.ProgramFolder(), 7);
        }
    });
    m_platform->scriptAnswers({platform::IDOK, platform::IDOK});
    EXPECT_EQ(m_engine->OpenModule(7, 1), 1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{std::string(kInsertCdMessage),
                                                    std::string(kInsertCdMessage)}));
    EXPECT_FALSE(EngineTestAccess::ExitPending(*m_engine));
    EXPECT_FALSE(m_engine->IsBusy()) << "busy only while the box shows";
}

TEST_F(ModuleFilesTest, CheckDiscTestsTheResourceDrive) {
    struct Case {
        const char* path;
        std::int32_t answer;
    };
    const Case cases[] = {
        {"C:\\", 1},       // the program drive is there
        {"Q:\\Brel\\", 0}, // no such drive: the prompt (silent while searching) gives up
        {"", 1},
    };
    // Searching mode keeps the case of the absent drive Q from showing a box, for which no answer
    // is scripted. The prompt's 1 for giving up becomes 0 from CheckDisc(). An empty path names no
    // drive and passes.
    EngineTestAccess::SetResourcesFound(*m_engine, false);
    for (const Case& c : cases) {
        EngineTestAccess::SetResourcePath(*m_engine, c.path);
        EXPECT_EQ(m_engine->CheckDisc(), c.answer) << c.path;
    }
    EXPECT_TRUE(m_platform->boxes().empty());
}

TEST(GetDriveKindTest, AnswersTheDriveTableKinds) {
    ScopedHome home;
    std::ofstream(home.Path() / "drives.ini")
        << "[Drives]\nC=fixed," << home.ProgramFolder().string() << "\nN=remote,"
        << home.Path().string() << "\nR=ramdisk," << home.Path().string() << "\n";
    // Drives count from A as 0, so 2 is C. The expected kinds are the engine's own, not those of
    // the Win32 GetDriveType, where fixed is 3 and remote is 4. A letter missing from the table
    // and numbers outside 0 to 25 give 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {2, 2}, {'N' - 'A', 3}, {'R' - 'A', 6}, {'Q' - 'A', 0}, {-1, 0}, {26, 0},
    };
    for (const auto& [drive, kind] : cases) {
        EXPECT_EQ(GetDriveKind(drive), kind) << drive;
    }
}

// A network installation: module files come from the network folder into the program folder.
class DownloadModuleTest : public ModuleFilesTest {
protected:
    // Module 4 is left out of the network folder so that a copy can fail. The program folder is
    // moved from the one the base fixture set to an empty one, so a file found there must have
    // been downloaded.
    DownloadModuleTest() {
        m_network = m_home.Path() / "network";
        for (int module = 0; module <= 5; ++module) {
            if (module != 4) {
                WriteModuleFile(m_network, module);
            }
        }
        EngineTestAccess::SetNetworkInstall(*m_engine, m_network.string() + "/");
        EngineTestAccess::SetProgramFolder(*m_engine, (m_home.Path() / "local").string() + "/");
        fs::create_directories(m_home.Path() / "local");
    }

    bool LocalCopy(int module) const {
        return fs::exists(m_home.Path() / "local" / ("Brel" + std::to_string(module) + ".res"));
    }

    fs::path m_network;
};

TEST_F(DownloadModuleTest, CopiesTheHomeModuleOnceAndKeepsOneActivityCopy) {
    EXPECT_EQ(m_engine->DownloadModule(1, 0), 1);
    EXPECT_TRUE(LocalCopy(1));
    // Removing the copy by hand shows whether the second call copies again: it reports success but
    // the file stays away.
    fs::remove(m_home.Path() / "local" / "Brel1.res");
    EXPECT_EQ(m_engine->DownloadModule(1, 0), 1);
    EXPECT_FALSE(LocalCopy(1)) << "the home module is copied once per run";

    EXPECT_EQ(m_engine->DownloadModule(2, 0), 1);
    EXPECT_TRUE(LocalCopy(2));
    // Fetching activity module 3 deletes the copy of module 2, so the local disk holds one
    // activity at a time.
    EXPECT_EQ(m_engine->DownloadModule(3, 0), 1);
    EXPECT_FALSE(LocalCopy(2));
    EXPECT_TRUE(LocalCopy(3));
    EXPECT_EQ(EngineTestAccess::CopiedModule(*m_engine), 3);

    EXPECT_EQ(m_engine->DownloadModule(0, 0), 1);
    EXPECT_TRUE(LocalCopy(0));
    EXPECT_TRUE(LocalCopy(3)) << "module 0 is no activity copy";
    EXPECT_EQ(EngineTestAccess::CopiedModule(*m_engine), 3);
    EXPECT_TRUE(m_platform->boxes().empty());
}

TEST_F(DownloadModuleTest, AFailedCopyIsTriedAgainNextTime) {
    EXPECT_EQ(m_engine->DownloadModule(4, 0), 0);
    ASSERT_EQ(m_platform->boxes().size(), 1u);
    const std::string source = m_network.string() + "/Brel4.res";
    // rfind with position 0 tests for a prefix only, because the error text after it comes from
    // the system and may vary.
    EXPECT_EQ(m_platform->boxes()[0].request.text.rfind(
                  "The resource file status could not be retrieved.\n" + source + "\nError :\n", 0),
              0u);
    // -1 means no activity copy is recorded. A failed copy must not be recorded, or the next call
    // would take the module as already there.
    EXPECT_EQ(EngineTestAccess::CopiedModule(*m_engine), -1);

    WriteModuleFile(m_network, 4);
    EXPECT_EQ(m_engine->DownloadModule(4, 0), 1);
    EXPECT_TRUE(LocalCopy(4));
}

TEST_F(DownloadModuleTest, VerboseCopiesSayWhatTheyDo) {
    EXPECT_EQ(m_engine->DownloadModule(2, 1), 1);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Resource file will now be downloaded.",
                              "Resource file download completed successfully.\n\nDownload Time = "
                              "1 seconds"}));
}

// Module 5 was never downloaded, so there is nothing to delete; the failure is both returned and
// shown in a box.
TEST_F(DownloadModuleTest, DeletingAMissingCopyFails) {
    EXPECT_EQ(m_engine->DeleteModuleCopy(5), 0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Deletion of resource file failed."}));
}

TEST_F(ModuleFilesTest, ASoundItemThatMakesNoSoundClosesTheFileItsLoadOpened) {
    // A zlib item whose stream does not inflate, and a raw one.
    std::vector<std::uint8_t> broken(kZlibSoundTag, kZlibSoundTag + sizeof(kZlibSoundTag));
    broken.insert(broken.end(), {100, 0, 0, 0, 5, 0, 0, 0, 1, 2, 3, 4, 5});
    WriteModuleFile(m_home.ProgramFolder(), 4, {},
                    {{"SND", 4500, broken}, {"SND", 4501, {128, 128, 90, 91}}});
    // The broken item is loaded first, while module 4's file is still closed, so the failed load
    // is the one that opened it and has to close it again. In the other order the file would
    // already be open.
    CSoundMgr& sound = *m_engine->Sound();
    EXPECT_EQ(sound.LoadSound(4500), nullptr);
    EXPECT_FALSE(m_engine->GetResMgr(4000)->IsOpen());
    // A sound that loads leaves the file open.
    EXPECT_NE(sound.LoadSound(4501), nullptr);
    EXPECT_TRUE(m_engine->GetResMgr(4000)->IsOpen());
}
} // namespace
} // namespace enginetest

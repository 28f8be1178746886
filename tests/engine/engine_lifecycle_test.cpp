/*
 * Checks how the engine finds its resources at startup, what it takes and gives back over a run,
 * and how failures in module code end the program. The startup tests lay out files, registry
 * values and INI entries in a scratch home, run Startup on a fresh TestEngine and read back the
 * chosen path and the stored settings. The later tests use EngineFixture; the failure tests among
 * them plant hooks that throw or switch modules and follow the exception through ReportException
 * to a handler standing in for the run loop.
 */
#include "engine/exceptions.h"
#include "engine/prefs.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "test_engine.h"

#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace enginetest {
namespace {

constexpr const char* kProductKey = "Software\\Vornel\\Brel\\1.15";

class StartupTest : public ::testing::Test {
public:
    void SetRegistryPath(const std::string& path) {
        auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine, kProductKey);
        // ASSERT_TRUE returns from the enclosing function when it fails, so a helper that uses it
        // must return void.
        ASSERT_TRUE(key);
        ASSERT_EQ(key->setString("Resource Path", path), platform::RegStatus::Ok);
    }
    std::string RegistryPath() {
        auto key = platform::RegistryKey::open(platform::RegRoot::LocalMachine, kProductKey);
        if (!key) {
            // A missing key and a key without the value give different texts, so a test can prove
            // that startup did not create the key.
            return "<no key>";
        }
        return key->queryString("Resource Path").value_or("<none>");
    }
    std::string IniPath() {
        return platform::profileString("Brel", "Resource Path", "<none>", "VORNEL.INI");
    }
    // Drive E: as a CD-ROM drive at a folder of the home.
    std::filesystem::path AddDiscDrive() {
        const auto disc = m_home.Path() / "disc";
        std::filesystem::create_directories(disc);
        std::ofstream table(m_home.Path() / "drives.ini");
        table << "[Drives]\nE=cdrom," << disc.string() << "\n";
        return disc;
    }

    platform::headless::HeadlessPlatform m_platform;
    ScopedHome m_home;
};

TEST_F(StartupTest, FindsModuleZero) {
    struct Case {
        const char* name;
        std::function<void(StartupTest&)> arrange;
        std::string resourcePath;
        std::string registryAfter;
        std::string iniAfter;
    };
    const std::vector<Case> cases = {
        {"program folder first; registry path never tried",
         [](StartupTest& t) {
             t.SetRegistryPath("C:\\Data");
             WriteModuleFile(t.m_home.ProgramFolder(), 0);
             WriteModuleFile(t.m_home.ProgramFolder() / "Data", 0);
         },
         "C:\\", "C:\\Data", "<none>"},
        {"registry path without final backslash",
         [](StartupTest& t) {
             // The engine adds the missing backslash to its own path only; the stored value is not
             // rewritten.
             t.SetRegistryPath("C:\\Data");
             WriteModuleFile(t.m_home.ProgramFolder() / "Data", 0);
         },
         "C:\\Data\\", "C:\\Data", "<none>"},
        {"registry path + short name",
         [](StartupTest& t) {
             t.SetRegistryPath("C:\\Data\\");
             WriteModuleFile(t.m_home.ProgramFolder() / "Data" / "Brel", 0);
         },
         "C:\\Data\\Brel\\", "C:\\Data\\", "<none>"},
        {"disc root written back to the registry",
         [](StartupTest& t) {
             t.SetRegistryPath("C:\\Missing\\");
             WriteModuleFile(t.AddDiscDrive() / "Brel", 0);
         },
         "E:\\Brel\\", "E:\\", "<none>"},
        {"disc root written back to VORNEL.INI",
         [](StartupTest& t) {
             // The old path comes from the INI file here, so the new one goes back there and no
             // registry key appears.
             ASSERT_TRUE(platform::WritePrivateProfileString("Brel", "Resource Path", "C:\\Missing",
                                                             "VORNEL.INI"));
             WriteModuleFile(t.AddDiscDrive(), 0);
         },
         "E:\\", "<no key>", "E:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registry, INI and drive settings live under the home, so removing it keeps one
        // case's values out of the next.
        std::filesystem::remove_all(m_home.Path());
        std::filesystem::create_directories(m_home.ProgramFolder());
        c.arrange(*this);
        TestEngine engine;
        engine.Startup();
        EXPECT_EQ(engine.ResourcePath(), c.resourcePath);
        EXPECT_EQ(engine.IsBusy(), 0);
        EXPECT_EQ(engine.m_quits, 0);
        EXPECT_TRUE(m_platform->boxes().empty());
        EXPECT_EQ(RegistryPath(), c.registryAfter);
        EXPECT_EQ(IniPath(), c.iniAfter);
    }
}

TEST_F(StartupTest, NothingFoundAsksForTheDisc) {
    // Answers are used in order: OK leads to a second search, which fails too, and CANCEL on the
    // second box quits.
    m_platform->scriptAnswers({platform::IDOK, platform::IDCANCEL});
    TestEngine engine;
    engine.Startup();
    ASSERT_EQ(m_platform->boxes().size(), 2u) << "OK searches again";
    EXPECT_EQ(m_platform->boxes()[0].request.text,
              "Unable to read from application CD. Please insert CD and press OK\n or press "
              "CANCEL to exit program.\n");
    EXPECT_EQ(m_platform->boxes()[0].request.caption, "Brel");
    EXPECT_EQ(m_platform->boxes()[0].request.buttons, platform::MessageBoxButtons::OkCancel);
    EXPECT_EQ(engine.m_quits, 1);
    EXPECT_EQ(engine.IsBusy(), 1) << "no paint begins the engine";
    EXPECT_EQ(engine.CurrentModule(), 0);
    EXPECT_TRUE(engine.LogLines("Init").empty());
}

TEST_F(StartupTest, NetworkInstallationValue) {
    struct Case {
        const char* value;
        std::int32_t set;
    };
    // The comparison ignores case but takes the whole text: True1 does not count as True.
    const Case cases[] = {{"TRUE", 1}, {"true", 1}, {"True", 1}, {"True1", 0}, {"yes", 0}};
    WriteModuleFile(m_home.ProgramFolder(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine, kProductKey);
        ASSERT_TRUE(key);
        ASSERT_EQ(key->setString("Resource Path", "C:\\"), platform::RegStatus::Ok);
        ASSERT_EQ(key->setString("Network Installation", c.value), platform::RegStatus::Ok);
        TestEngine engine;
        engine.Startup();
        EXPECT_EQ(engine.InstalledOnNetwork(), c.set);
    }
}

TEST_F(StartupTest, NetworkLauncherDetection) {
    struct Case {
        const char* name;
        const char* commandLine;
        bool fromRegistry; // else VORNEL.INI and volaunch.ini
        const char* prefsDirectory;
        std::int32_t detected;
    };
    // Detection needs the upper case switch together with a usable folder from either source. A
    // folder that climbs above its drive's root, holds a control character or is empty counts as
    // no launcher: CLASS\..\..\x goes down one level and up two.
    const Case cases[] = {
        {"registry", "/NETLAUNCH", true, "N:\\CLASS\\ANNA", 1},
        {"ini", "/NETLAUNCH", false, "N:\\CLASS\\ANNA", 1},
        {"no switch", "/w", true, "N:\\CLASS\\ANNA", 0},
        {"lower case switch", "/netlaunch", false, "N:\\CLASS\\ANNA", 0},
        {"registry folder climbing out", "/NETLAUNCH", true, "N:\\CLASS\\..\\..\\x", 0},
        {"ini folder climbing out", "/NETLAUNCH", false, "N:\\..\\x", 0},
        {"ini folder with a control character", "/NETLAUNCH", false, "N:\\CL\tASS", 0},
        {"no folder", "/NETLAUNCH", true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_home.Path());
        std::filesystem::create_directories(m_home.ProgramFolder());
        std::filesystem::create_directories(m_home.Path() / "windows");
        WriteModuleFile(m_home.ProgramFolder(), 0);
        m_platform->process().setArguments({"brel", c.commandLine});
        if (c.fromRegistry) {
            auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine, kProductKey);
            ASSERT_TRUE(key);
            key->setString("Resource Path", "C:\\");
            key->setString("Network Installation", "True");
            auto launcher = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                                          "Software\\Vornel\\Network Launcher");
            ASSERT_TRUE(launcher);
            launcher->setString("User Name", "Anna");
            launcher->setString("Prefs Directory", c.prefsDirectory);
        } else {
            ASSERT_TRUE(platform::WritePrivateProfileString("General", "User Name", "Anna",
                                                            "volaunch.ini"));
            ASSERT_TRUE(platform::WritePrivateProfileString("General", "Prefs Directory",
                                                            c.prefsDirectory, "volaunch.ini"));
        }
        TestEngine engine;
        engine.Startup(); // a network installation then fails to copy its files: no matter
        EXPECT_EQ(engine.IsNetworkLauncher(), c.detected);
    }
    m_platform->process().setArguments({});
}

using LifecycleTest = EngineFixture;

TEST_F(LifecycleTest, TheEngineTakesThisHostForTheWindows95Line) {
    // The version the platform reports decides, among others, whether the resource drive is
    // checked and which help file opens.
    EXPECT_TRUE(m_engine->IsWin95());
    EXPECT_FALSE(m_engine->IsWin32s());
}

TEST_F(LifecycleTest, FontFileIsAddedForTheRunAndRemovedOnce) {
    const std::vector<std::filesystem::path> font = {m_home.ProgramFolder() / "VRNLFNT1.FON"};
    m_engine->Startup();
    EXPECT_EQ(m_platform->addedFonts(), font);
    EXPECT_TRUE(m_platform->removedFonts().empty());
    m_engine->Begin();
    m_engine->Shutdown();
    m_engine->Shutdown();
    EXPECT_EQ(m_platform->addedFonts(), font);
    EXPECT_EQ(m_platform->removedFonts(), font);
}

TEST_F(LifecycleTest, TheRandomNumbersAreSeededFromTheSystemsClock) {
    // The program's clock starts at 0 every run; the system's clock does not.
    m_platform->fakeClock().set(100);
    // Set before Startup, which reads the clock when it seeds. The seed is the low 16 bits of
    // start plus elapsed time: 0x0ABC1200 + 100 is 0x0ABC1264, so 0x1264.
    m_platform->fakeClock().setSystemStart(0x0ABC1200);
    m_engine->Startup();
    platform::Random15 expected;
    expected.seed((0x1200 + 100) & 0xFFFF);
    for (int i = 0; i < 3; ++i) {
        // Equal from the first number on, so startup itself must not draw a random number after
        // seeding.
        EXPECT_EQ(platform::Random(), expected.next());
    }
}

TEST_F(LifecycleTest, ARunningEngineDestroyedWithoutShutdownEndsCleanlyAndSavesItsPreferences) {
    Start();
    m_engine->Prefs()->m_scanRate = 9;
    // Without the test engine's own Shutdown call, the destructor alone has to save the
    // preferences.
    m_engine->m_shutdownOnDestroy = false;
    m_engine.reset();
    std::ifstream file(m_home.ProgramFolder() / "Brel.PRF", std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(stored.size(), 284u);
    // The scan rate set above turns up at byte 28 of the stored record, so the test also fixes the
    // layout of the file.
    EXPECT_EQ(stored[28], 9);
    EXPECT_TRUE(m_platform->boxes().empty());
}

using FailureTest = EngineFixture;

// The view's key entry: the module's key callback inside the failure handler.
void KeyEntry(TestEngine& engine) {
    // A failure unwinds the entry scope before the catch block runs, so the entry is already over
    // when ReportException is called. What ReportException throws leaves through this function to
    // the caller, which plays the run loop.
    try {
        CZebEngine::EntryScope entry(engine);
        engine.CurrentModuleProcs()->Key('A');
    } catch (...) {
        engine.ReportException(std::current_exception());
    }
}

TEST_F(FailureTest, FailureInAKeyHandlerShowsOneMessageAndEndsTheProgram) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* text;
    };
    const Case cases[] = {
        {"any failure", [] { throw std::runtime_error("broken"); },
         "UNHANDELED EXCEPTION IN TARVIX!"},
        {"out of memory", [] { throw std::bad_alloc(); },
         "Out of Memory Error.\nPlease quit other applications or \nincrease virtual memory "
         "setting."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each failure ends its engine, so the next case needs a new one. The new engine is
        // constructed before the assignment destroys the old one, so both exist for a moment.
        m_engine = std::make_unique<TestEngine>();
        m_engine->m_window = m_window;
        Start();
        // The platform keeps its boxes across cases, so the check counts only what this case adds.
        const std::size_t boxesBefore = m_platform->boxes().size();
        m_engine->m_hooks[1].key = [&c](std::int32_t) -> std::int16_t {
            c.fail();
            return 0;
        };
        bool reachedRunLoop = false;
        try {
            KeyEntry(*m_engine);
        } catch (CZebExceptionBase& exit) {
            // Reporting the exit here must not bring a second box: the count below covers both the
            // handler and this call.
            exit.Report();
            reachedRunLoop = true;
        }
        EXPECT_TRUE(reachedRunLoop);
        ASSERT_EQ(m_platform->boxes().size(), boxesBefore + 1);
        EXPECT_EQ(m_platform->boxes().back().request.text, c.text);
        EXPECT_EQ(m_platform->boxes().back().request.buttons, platform::MessageBoxButtons::Ok);
        EXPECT_EQ(m_engine->IsBusy(), 1);
    }
}

TEST_F(FailureTest, AFailureInDeferredWorkIsReportedLikeAnyOther) {
    Start();
    m_engine->m_hooks[1].key = [](std::int32_t) -> std::int16_t {
        GoToModule(2); // carried out when the key entry returns
        return 1;
    };
    m_engine->m_hooks[2].init = [] { throw std::runtime_error("broken"); };
    bool reachedRunLoop = false;
    try {
        // The entry marked around the failure handler: the deferred switch runs after the
        // handler has been left.
        CZebEngine::EntryScope entry(*m_engine);
        // The scope above outlives this inner block, and its destructor carries out the switch to
        // module 2 inside the outer try. It therefore has to be able to throw, and the failure
        // must arrive as a CZebExceptionBase, as the outer handler catches nothing else.
        try {
            m_engine->CurrentModuleProcs()->Key('A');
        } catch (...) {
            m_engine->ReportException(std::current_exception());
        }
    } catch (CZebExceptionBase& exit) {
        exit.Report();
        reachedRunLoop = true;
    }
    EXPECT_TRUE(reachedRunLoop);
    ASSERT_EQ(m_platform->boxes().size(), 1u);
    EXPECT_EQ(m_platform->boxes()[0].request.text, "UNHANDELED EXCEPTION IN TARVIX!");
}

TEST_F(FailureTest, ExitPassingThroughAnotherHandlerIsNotReportedAgain) {
    Start();
    // An exit already on its way out is passed on by ReportException with its type kept and no box
    // shown, or the user would see one message per handler.
    m_engine->m_hooks[1].key = [](std::int32_t) -> std::int16_t { throw CZebExceptionExit(); };
    EXPECT_THROW(KeyEntry(*m_engine), CZebExceptionExit);
    EXPECT_TRUE(m_platform->boxes().empty());
}

TEST_F(FailureTest, ShutdownTwiceDoesTheWorkOnce) {
    Start();
    m_engine->Shutdown();
    m_engine->Shutdown();
    // The log holds one shutdown and one exit of module 1, so the second call does not leave the
    // module again.
    EXPECT_EQ(m_engine->LogLines("OnShutdown").size(), 1u);
    EXPECT_EQ(m_engine->LogLines("Exit 1").size(), 1u);
    EXPECT_EQ(m_engine->IsRunning(), 0);
    EXPECT_EQ(m_engine->IsBusy(), 1);
}

} // namespace
} // namespace enginetest

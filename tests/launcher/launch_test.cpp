// The library's export on a private desktop whose one application is the recorder.
#include "launcher/vrnl_run.h"
#include "platform/home.h"
#include "shortcut_writer.h"
#include "xdg_desktop.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using brel_test::Record;
using brel_test::RecordFile;
using Argv = std::vector<std::string>;

// Registered while globals are being set up, since gtest wants its environments before the tests
// run. gtest owns the object and deletes it. The variable exists only to make the call happen,
// hence maybe_unused.
[[maybe_unused]] testing::Environment* const g_environment =
    testing::AddGlobalTestEnvironment(new brel_test::XdgDesktopEnvironment(VRNL_RECORDER));

brel_test::XdgDesktop& Desktop() {
    return brel_test::XdgDesktopEnvironment::get();
}

// The dialogs a test scripts: the answer to the question and the program chosen (nullopt for
// Cancel); it counts what was asked.
struct ScriptedDialogs {
    ScriptedDialogs(bool answer, std::optional<std::string> chosen)
        : yes(answer), program(std::move(chosen)) {}

    bool yes{false};
    std::optional<std::string> program;
    // The counts tell a dialog that was never shown from one that was shown and declined, which
    // the launch result alone cannot.
    int questions{0};
    int choices{0};
    std::string text;
    std::string caption;
    std::string title;
    std::string filter;

    // Static, so that it can be passed as a plain function pointer; the object comes back through
    // context. The texts are copied into strings so that a test can compare them after the launch
    // has returned.
    static int Ask(void* context, void*, const char* text, const char* caption) {
        auto* self = static_cast<ScriptedDialogs*>(context);
        ++self->questions;
        self->text = text;
        self->caption = caption;
        return self->yes ? 1 : 0;
    }
    static int Choose(void* context, void*, const char* title, const char* filter, const char*,
                      char* path, size_t size) {
        auto* self = static_cast<ScriptedDialogs*>(context);
        ++self->choices;
        self->title = title;
        self->filter = filter;
        // Cancel and a path that does not fit both answer 0 and leave the buffer untouched. The
        // ending zero needs room too: with a size of 260, 259 characters fit and 260 do not.
        if (!self->program || self->program->size() >= size) {
            return 0;
        }
        // The extra byte copies the ending zero.
        std::memcpy(path, self->program->c_str(), self->program->size() + 1);
        return 1;
    }
};

// Installs scripted dialogs for a test's lifetime.
class DialogsInstalled {
public:
    // The library is given a pointer to script, so script must outlive this object. Tests declare
    // the script first, and it is then destroyed last.
    explicit DialogsInstalled(ScriptedDialogs& script) {
        const VornelLaunchDialogs dialogs{&script, &ScriptedDialogs::Ask, &ScriptedDialogs::Choose};
        VornelSetLaunchDialogs(&dialogs);
    }
    // Takes the dialogs away again, so that a later test starts without them and no call reaches a
    // script that is gone.
    ~DialogsInstalled() { VornelSetLaunchDialogs(nullptr); }
    // A copy would remove the dialogs when it ended, while the original was still in use.
    DialogsInstalled(const DialogsInstalled&) = delete;
    DialogsInstalled& operator=(const DialogsInstalled&) = delete;
};

int g_window = 0;
// Only has to be non-null, as a launch without a parent asks no question.
void* const kParent = &g_window;

fs::path Document(const std::string& name, const std::string& content = "some text\n") {
    const fs::path file = Desktop().docs() / name;
    brel_test::writeFile(file, content);
    return file;
}

void WriteShortcutFile(const fs::path& file, const brel_test::ShortcutContents& contents) {
    // The bytes go over by range and not as a C string, because a shortcut holds zero bytes that
    // would cut it short.
    const std::vector<std::uint8_t> bytes = brel_test::WriteShortcut(contents);
    brel_test::writeFile(file, std::string(bytes.begin(), bytes.end()));
}

// Whether any file appeared in the working folder, where a shell would have made its canary.
bool CanaryMade() {
    // Holds only while the folder is otherwise empty, so a test that puts files there has to
    // remove them.
    return !fs::is_empty(Desktop().work());
}

// Launches and expects the recorder to run with exactly argv.
void ExpectRecorderGets(void* parent, const std::string& target, const Argv& arguments) {
    // Set up before the launch, because the recorder runs on its own and may write its record at
    // any moment after the start.
    const RecordFile record(Desktop().root() / "record");
    // A failed ASSERT leaves only this helper; the calling test goes on with its next target.
    ASSERT_EQ(VornelLaunchIt(parent, nullptr, target.c_str()), 1);
    const std::optional<Record> got = record.wait();
    ASSERT_TRUE(got) << "the recorder did not run";
    // The first word is the program itself, so callers list only what follows it.
    Argv expected{VRNL_RECORDER};
    expected.insert(expected.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(got->argv, expected);
}

// Launches and expects nothing to start.
void ExpectNothingStarted(void* parent, const std::string& target) {
    const RecordFile record(Desktop().root() / "record");
    EXPECT_EQ(VornelLaunchIt(parent, nullptr, target.c_str()), 0);
    // When nothing starts, the whole wait is spent. It is kept short because the callers loop:
    // twelve refused targets take about 2.4 seconds.
    EXPECT_FALSE(record.wait(std::chrono::milliseconds(200)));
}

TEST(VornelLaunchIt, GivesTheProgramEveryNameAsOneExactArgument) {
    // Each name holds something a careless step would change: spaces and quotes that split words,
    // text that a shell would run, and %f and %U, which must not be expanded again once the name
    // is in the argument list.
    const char* const names[] = {
        "plain.txt",         "with space.txt",      "quote\"double.txt",  "quote'single.txt",
        "semi;colon.txt",    "$(touch CANARY).txt", "`touch CANARY`.txt", "dash -rf.txt",
        "percent %f %U.txt", "caf\xC3\xA9.txt",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const fs::path file = Document(name);
        ExpectRecorderGets(nullptr, file.string(), {file.string()});
    }
    // Either touch command, had a shell run it, would have left a file in the working folder.
    EXPECT_FALSE(CanaryMade());
}

TEST(VornelLaunchIt, OpensWebAndMailAddressesWhole) {
    // An address with a space is refused before any program is chosen, so these write the space as
    // ${IFS}, which a shell would turn back into one. The commands would therefore work if a shell
    // ever saw them.
    const char* const urls[] = {
        "https://example.org/a?q=\"x\"&r='$(touch${IFS}CANARY)'",
        "http://example.org/;`touch${IFS}CANARY`",
        "mailto:anna@example.org?subject=hello%20there",
    };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        ExpectRecorderGets(nullptr, url, {url});
    }
    EXPECT_FALSE(CanaryMade());
}

TEST(VornelLaunchIt, OpensDrivePathsAndFileAddressesAsTheirFiles) {
    const fs::path onDrive = Desktop().driveC() / "Docs" / "Letter.txt";
    brel_test::writeFile(onDrive, "dear anna\n");
    const fs::path spaced = Document("a b.txt");
    // The case differs from the file on disk. The drive lookup ignores case, and the recorder must
    // get the name as it is spelled on disk, Docs/Letter.txt.
    ExpectRecorderGets(nullptr, "C:\\DOCS\\letter.TXT", {onDrive.string()});
    // The same file as an address: it is first turned into the drive path C:/DOCS/letter.TXT and
    // then looked up like the one above.
    ExpectRecorderGets(nullptr, "file:///C:/DOCS/letter.TXT", {onDrive.string()});
    ExpectRecorderGets(nullptr, "file://" + Desktop().docs().string() + "/a%20b.txt",
                       {spaced.string()});
}

TEST(VornelLaunchIt, RefusesTargetsThatMayNotBeOpened) {
    const fs::path file = Document("a.txt");
    // The dialogs would say yes and choose the recorder, so a target that merely lacked an
    // application would start it. Only a refusal ahead of the question passes.
    ScriptedDialogs script(true, VRNL_RECORDER);
    const DialogsInstalled installed(script);
    const std::string refused[] = {
        "",
        file.string() + "\ntouch CANARY",
        file.string() + "\r",
        std::string(5000, 'a') + ".txt",
        "javascript:alert(1)",
        "data:text/plain,hello",
        "smb://server/share/a.txt",
        "https://example.org/a b",
        "\\\\server\\share\\a.txt",
        "Q:\\no\\such\\drive.txt",
        "C:\\..\\..\\escape.txt",
        "file://server/share/a.txt",
    };
    for (const std::string& target : refused) {
        SCOPED_TRACE(target.substr(0, 60));
        ExpectNothingStarted(kParent, target);
    }
    EXPECT_EQ(script.questions, 0);
    // Called directly, since the helper takes a std::string, which cannot be made from a null
    // pointer.
    EXPECT_EQ(VornelLaunchIt(kParent, nullptr, nullptr), 0);
    EXPECT_FALSE(CanaryMade());
}

TEST(VornelLaunchIt, FollowsAShortcutAndPassesItsArgumentsSeparately) {
    const fs::path document = Document("report one.txt");
    const fs::path onDrive = Desktop().driveC() / "Docs" / "a.txt";
    brel_test::writeFile(onDrive, "x\n");
    const fs::path inWindows = platform::windowsFolder() / "readme.txt";
    brel_test::writeFile(inWindows, "x\n");
    brel_test::writeFile(Desktop().docs() / "sub" / "near.txt", "x\n");

    // Builds a shortcut that names its target by a full path. Without arguments the field stays
    // empty, and unicode selects how both the shortcut and its path are written.
    const auto local = [](std::string path, std::optional<std::string> arguments, bool unicode) {
        brel_test::ShortcutContents contents;
        contents.unicode = unicode;
        contents.linkInfo = brel_test::ShortcutLinkInfo{std::move(path), "", unicode};
        contents.arguments = std::move(arguments);
        return contents;
    };
    // The target comes from the %windir% text, as the id list is only filler bytes. README.TXT has
    // to find readme.txt, so case is ignored here too.
    brel_test::ShortcutContents environment;
    environment.environmentTarget = "%windir%\\README.TXT";
    environment.idList = std::string(12, '\x01');
    // Has nothing but a relative path, which counts from the folder of the shortcut and not from
    // the caller's.
    brel_test::ShortcutContents relative;
    relative.relativePath = "sub\\near.txt";

    const struct {
        const char* what;
        brel_test::ShortcutContents contents;
        // What the recorder gets after its own name: the shortcut's arguments split at spaces
        // outside quotes, then the target. "x y" stays one word, while $(touch CANARY) becomes two
        // plain words because no shell reads it.
        Argv arguments;
    } cases[] = {
        {"native path with arguments",
         local(document.string(), "/p \"x y\" $(touch CANARY)", true),
         {"/p", "x y", "$(touch", "CANARY)", document.string()}},
        {"drive path in ANSI", local("C:\\Docs\\A.TXT", std::nullopt, false), {onDrive.string()}},
        {"the Windows folder", environment, {(platform::windowsFolder() / "readme.txt").string()}},
        {"relative to the shortcut", relative, {(Desktop().docs() / "sub/near.txt").string()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The ending is in capitals, so recognising a shortcut may not depend on case. Each row
        // writes its contents to this same path.
        const fs::path link = Desktop().docs() / "shortcut.LNK";
        WriteShortcutFile(link, c.contents);
        ExpectRecorderGets(nullptr, link.string(), c.arguments);
    }
    EXPECT_FALSE(CanaryMade());
}

TEST(VornelLaunchIt, GivesARelativeTargetAsItsAbsolutePath) {
    // Relative names start at the caller's folder; one that starts with '-' must not reach the
    // program as an option.
    const fs::path dashed = Desktop().work() / "-n.txt";
    brel_test::writeFile(dashed, "x\n");
    const fs::path near = Desktop().work() / "near.txt";
    brel_test::writeFile(near, "x\n");
    brel_test::ShortcutContents relative;
    relative.relativePath = "near.txt";
    WriteShortcutFile(Desktop().work() / "near.lnk", relative);
    // In every row the recorder must get the absolute path, which starts with a slash, so even
    // -n.txt cannot be read as an option.
    const struct {
        const char* target;
        fs::path opened;
    } cases[] = {
        {"-n.txt", dashed},
        {".\\-n.txt", dashed},
        {"./-n.txt", dashed},
        {"near.lnk", near},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        ExpectRecorderGets(nullptr, c.target, {c.opened.string()});
    }
    // The working folder must be empty again, or CanaryMade would answer true in the tests that
    // follow.
    for (const fs::path& made : {dashed, near, Desktop().work() / "near.lnk"}) {
        fs::remove(made);
    }
}

// A shortcut that leads nowhere is not an error of its own: the launch falls back to the .lnk file
// as an ordinary document.
TEST(VornelLaunchIt, OpensAShortcutToNothingAsAFileOfItsOwn) {
    brel_test::ShortcutContents missing;
    missing.linkInfo =
        brel_test::ShortcutLinkInfo{(Desktop().docs() / "gone.txt").string(), "", true};
    brel_test::ShortcutContents idListOnly;
    // An id list is not followed, so a shortcut with nothing else counts as having no target.
    idListOnly.idList = std::string(40, '\x02');
    const struct {
        const char* what;
        // Kept as raw bytes so that built shortcuts and plain junk share one table. The junk row
        // gives its length because its third byte is zero.
        std::string bytes;
    } cases[] = {
        {"missing target",
         [&] {
             const auto b = brel_test::WriteShortcut(missing);
             return std::string(b.begin(), b.end());
         }()},
        {"only an id list",
         [&] {
             const auto b = brel_test::WriteShortcut(idListOnly);
             return std::string(b.begin(), b.end());
         }()},
        {"not a shortcut", std::string("\x01\x02\x00\x03", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path link = Desktop().docs() / "broken.lnk";
        brel_test::writeFile(link, c.bytes);
        // Nothing on this desktop opens shortcut files.
        ExpectNothingStarted(nullptr, link.string());
    }
}

TEST(VornelLaunchIt, AsksThroughTheCallersDialogsWhenNothingIsAssociated) {
    // Needs a document that no application claims, so both the ending and the contents are unlike
    // any known type.
    const fs::path document = Document("notes.zzunknown", std::string("\x01\x02\x00\x03", 4));
    const fs::path plain = Document("not a program.bin", "text\n");
    const struct {
        const char* what;
        void* parent;
        bool dialogs;
        bool yes;
        std::optional<std::string> program;
        // The three numbers show how far the launch got: no parent or no dialogs stops it before
        // the question, No stops it before the choice, and only a program that starts gives a
        // result of 1.
        int result;
        int questions;
        int choices;
    } cases[] = {
        {"no parent", nullptr, true, true, VRNL_RECORDER, 0, 0, 0},
        {"no dialogs", kParent, false, true, VRNL_RECORDER, 0, 0, 0},
        {"No", kParent, true, false, VRNL_RECORDER, 0, 1, 0},
        {"Yes, then Cancel", kParent, true, true, std::nullopt, 0, 1, 1},
        {"Yes, then a file that is no program", kParent, true, true, plain.string(), 0, 1, 1},
        {"Yes, then a program that does not exist", kParent, true, true, "/nonexistent/x", 0, 1, 1},
        {"Yes, then the recorder", kParent, true, true, VRNL_RECORDER, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs script(c.yes, c.program);
        // Optional, so that one row can run with no dialogs at all. It is declared after script
        // and so destroyed first, which removes the dialogs while script still exists.
        std::optional<DialogsInstalled> installed;
        if (c.dialogs) {
            installed.emplace(script);
        }
        const RecordFile record(Desktop().root() / "record");
        EXPECT_EQ(VornelLaunchIt(c.parent, nullptr, document.c_str()), c.result);
        EXPECT_EQ(script.questions, c.questions);
        EXPECT_EQ(script.choices, c.choices);
        // A row that should start the recorder allows ten seconds for a slow machine; the others
        // spend their whole wait, so it is short.
        const std::optional<Record> got =
            record.wait(c.result == 1 ? std::chrono::seconds(10) : std::chrono::milliseconds(100));
        ASSERT_EQ(got.has_value(), c.result == 1);
        if (got) {
            EXPECT_EQ(got->argv, (Argv{VRNL_RECORDER, document.string()}));
        }
        // The texts are filled in only when the dialog was shown; in the other rows they are empty
        // and there is nothing to compare.
        if (c.questions > 0) {
            EXPECT_EQ(script.text, "Error, could not find your default browser.\n"
                                   "Do you want to find the browser yourself?");
            EXPECT_EQ(script.caption, "Error");
        }
        if (c.choices > 0) {
            EXPECT_EQ(script.title, "Open With");
            EXPECT_EQ(script.filter, "Executables (*.exe)|*.exe||");
        }
    }
}

TEST(VornelLaunchIt, NeverRunsATargetThatIsAProgram) {
    const fs::path canary = Desktop().work() / "RAN";
    // Would leave the file RAN in the working folder if it were ever run. Its .txt name must not
    // hide that it is a program.
    const fs::path script = Document("run me.txt", "#!/bin/sh\ntouch '" + canary.string() + "'\n");
    // The only target here that is explicitly given the right to run, so it really could start.
    fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
    const fs::path shebang =
        Document("notes.txt.sh", "#!/bin/sh\ntouch '" + canary.string() + "'\n");
    // The literal is split because E is a hex digit: written in one piece, the escape would read
    // on as \x7FE.
    const fs::path elf = Document("tool.txt", "\x7F"
                                              "ELF rest");
    const fs::path windows = Document("SETUP.EXE", "MZ rest");
    // A shortcut may not be a way round the rule, so its target is judged as if it had been named
    // directly.
    brel_test::ShortcutContents toProgram;
    toProgram.linkInfo = brel_test::ShortcutLinkInfo{script.string(), "", true};
    const fs::path link = Desktop().docs() / "run.lnk";
    WriteShortcutFile(link, toProgram);

    for (const fs::path& target : {script, shebang, elf, windows, link}) {
        SCOPED_TRACE(target);
        // Without a parent no question can be asked, so a program target simply ends with 0.
        ExpectNothingStarted(nullptr, target.string());
        // With the dialogs it takes the question; a chosen program is given the target.
        ScriptedDialogs answers(true, VRNL_RECORDER);
        const DialogsInstalled installed(answers);
        // For the shortcut, the chosen program gets the script it points to, not the .lnk file.
        const fs::path opened = target == link ? script : target;
        ExpectRecorderGets(kParent, target.string(), {opened.string()});
        // Exactly one question: the shortcut must not ask once for itself and again for its
        // target.
        EXPECT_EQ(answers.questions, 1);
    }
    // Checked after the loop, so it covers the launches with and without dialogs.
    EXPECT_FALSE(fs::exists(canary));
}

TEST(VornelLaunchIt, OpensANamedPipeWithoutReadingIt) {
    const fs::path pipe = Desktop().docs() / "pipe.txt";
    // The docs folder may not exist yet when this test runs alone or first, and mkfifo does not
    // create folders.
    fs::create_directories(pipe.parent_path());
    // Opening a pipe for reading blocks until something writes to it. A launcher that looked into
    // the file would hang here, so the .txt name has to be enough to find the application.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ExpectRecorderGets(nullptr, pipe.string(), {pipe.string()});
}

TEST(VornelLaunchIt, AnswersZeroWhenTheEntrysProgramCannotStart) {
    // The PNG viewer is a file that cannot be run; the GIF viewer does not exist. Neither is a
    // missing association, so the caller's dialogs are not asked.
    ScriptedDialogs script(true, VRNL_RECORDER);
    const DialogsInstalled installed(script);
    // The bytes are the real PNG signature, so name and contents agree on the type and the PNG
    // entry is the one chosen.
    const fs::path png = Document("photo.png", std::string("\x89PNG\r\n\x1A\n", 8));
    const fs::path gif = Document("photo.gif", "GIF89a");
    // Run with a parent and dialogs that would start the recorder, so a 0 here shows that the
    // failed start did not turn into a question.
    ExpectNothingStarted(kParent, png.string());
    EXPECT_EQ(script.questions, 0);
    ExpectNothingStarted(nullptr, gif.string());
}

TEST(VornelLaunchIt, LeavesTheProgramNoDescriptorAndTheCallerNoChild) {
    const int open = ::open("/dev/null", O_RDONLY); // inheritable on purpose
    // Descriptors 0 to 2 are the standard streams, which the program is meant to have. The check
    // below proves something only if this one lies above them.
    ASSERT_GE(open, 3);
    const fs::path file = Document("a.txt");
    const RecordFile record(Desktop().root() / "record");
    ASSERT_EQ(VornelLaunchIt(nullptr, nullptr, file.c_str()), 1);
    const std::optional<Record> got = record.wait();
    ::close(open);
    // Comes after the close, as a failed ASSERT leaves the test at once and would keep the
    // descriptor open.
    ASSERT_TRUE(got);
    // The full list of what the recorder had open: the three standard streams and not the
    // descriptor opened above.
    EXPECT_EQ(got->fds, "0 1 2 ");
    EXPECT_EQ(got->cwd, fs::current_path().string());
    // The recorder must not be a direct child of this process, or the caller would have to collect
    // its exit status.
    EXPECT_NE(got->ppid, ::getpid());
    errno = 0;
    // Asks for any child without waiting. A result of 0 would mean one still running and a
    // positive one an ended child left to collect; -1 with ECHILD means there is none. errno is
    // cleared first so that an old value cannot pass for the answer.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace

// Single-painting files through the file dialog: the type list, the name check, Ctrl+Save and
// Ctrl+Open, and what a failed or interrupted save leaves.
#include "activities/shapelab/lab_file.h"
#include "activities/shapelab/paint_state.h"
#include "activities/shapelab/work_file.h"
#include "engine/game_calls.h"
#include "engine/prefs.h"
#include "engine/test_engine.h"
#include "platform/little_endian.h"
#include "platform/paths.h"

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A 'FIL' item: the filter, then each type's extension, offset and signature.
struct TypeSpec {
    std::string extension;
    // Where in a file the signature starts, counted in bytes from its beginning.
    std::uint8_t offset;
    std::vector<std::uint8_t> signature;
};
// Lays the item out as the filter and a zero byte, a two-byte count with the low byte first, then
// the types. The "txt" type takes nine bytes: the name and its zero, offset 0, length 3 and the
// three signature bytes.
std::vector<std::uint8_t> TypeListItem(const std::string& filter,
                                       const std::vector<TypeSpec>& types) {
    std::vector<std::uint8_t> bytes(filter.begin(), filter.end());
    bytes.push_back(0);
    bytes.push_back(static_cast<std::uint8_t>(types.size()));
    bytes.push_back(0);
    for (const TypeSpec& type : types) {
        bytes.insert(bytes.end(), type.extension.begin(), type.extension.end());
        bytes.push_back(0);
        bytes.push_back(type.offset);
        bytes.push_back(static_cast<std::uint8_t>(type.signature.size()));
        bytes.insert(bytes.end(), type.signature.begin(), type.signature.end());
    }
    return bytes;
}

// Paintings, and the texts type, whose files start with "TXT".
const std::vector<TypeSpec> kTypes = {{"rsc", 12, {0x20, 0x20, 0x43, 0x50}},
                                      {"txt", 0, {'T', 'X', 'T'}}};
// Descriptions and patterns alternate between bars, and a double bar ends the list. The filter's
// types stand in the same order as those in kTypes.
const std::string kFilter = "Paintings (*.rsc)|*.rsc|Texts (*.txt)|*.txt||";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // this returns. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::unique_ptr<WorkRecord> Painting(std::int32_t type, std::uint8_t colour) {
    auto record = std::make_unique<WorkRecord>();
    record->SetPaintType(type);
    record->SetPaletteSet(3);
    // One pixel in every seventh row, moving a column at a time, so paintings of different colours
    // differ from the top of the canvas to the bottom. The type is not checked here, which lets a
    // test make an invalid one.
    for (std::int32_t r = 0; r < kCanvasHeight; r += 7) {
        record->CanvasRow(r)[static_cast<std::size_t>(r % kCanvasWidth)] = colour;
    }
    record->SetMarkerOn(true);
    return record;
}

TEST(FileTypeListTest, ReadsTheFilterAndEachTypesSignature) {
    const auto list = FileTypeList::Parse(TypeListItem(kFilter, kTypes));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Filter(), kFilter);
    ASSERT_EQ(list->Types().size(), 2u);
    EXPECT_EQ(list->Types()[0].extension, "rsc");
    EXPECT_EQ(list->Types()[0].offset, 12);
    EXPECT_EQ(list->Types()[0].signature, kTypes[0].signature);
    EXPECT_EQ(list->Types()[1].extension, "txt");
}

// Every cut of a good item, and counts that promise more than the item holds, are refused
// without reading past its end.
TEST(FileTypeListTest, AnItemThatDoesNotHoldWhatItDeclaresIsRefused) {
    const std::vector<std::uint8_t> item = TypeListItem(kFilter, kTypes);
    // Starts at the empty item and stops one byte short of the whole, so every cut must fail.
    for (std::size_t length = 0; length < item.size(); ++length) {
        const std::vector<std::uint8_t> cut(item.begin(),
                                            item.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(FileTypeList::Parse(cut)) << length;
    }
    std::vector<std::uint8_t> tooMany = item;
    // The byte after the filter's zero is the low half of the count. It now promises a third type
    // where the item ends.
    tooMany[kFilter.size() + 1] = 3;
    EXPECT_FALSE(FileTypeList::Parse(tooMany));
    std::vector<std::uint8_t> negative = item;
    // The high half of the count. 0x80 here makes it 0x8002, which is negative as a signed 16-bit
    // number and must not pass as "no types to read".
    negative[kFilter.size() + 2] = 0x80;
    EXPECT_FALSE(FileTypeList::Parse(negative));
    // A count of zero is valid: a list may have a filter and no types.
    EXPECT_TRUE(FileTypeList::Parse(TypeListItem("All|*.*||", {})));
}

// The work files on a started engine whose lab module holds the type list.
class WorkFileTest : public enginetest::EngineFixture {
protected:
    WorkFileTest() {
        // Goes into the program folder before Start, so the engine comes up with the type list in
        // place.
        enginetest::WriteModuleFile(m_home.ProgramFolder(), 3, {},
                                    {{"FIL", 3000, TypeListItem(kFilter, kTypes)}});
        Start();
        m_engine->SetStageView(m_window);
        // The paint state is global and outlives the fixture. It is reset here and in the
        // destructor, so no test sees what another one left.
        g_paint = PaintState{};
        // A folder of its own, so a test can count its files and find anything a save left behind.
        m_folder = m_home.Path() / "documents";
        fs::create_directories(m_folder);
    }
    ~WorkFileTest() override { g_paint = PaintState{}; }

    std::string path(const std::string& name) const { return (m_folder / name).string(); }
    platform::headless::HeadlessBackend& backend() { return m_platform.backend(); }
    // The texts of all message boxes so far, oldest first. An empty result means that nothing was
    // reported.
    std::vector<std::string> boxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : backend().boxes()) {
            texts.push_back(box.request.text);
        }
        return texts;
    }
    // The child's lab file, read as it is on disk.
    std::unique_ptr<CRsrcFile> labFile() { return OpenLabFile(kLabModule, LabFileAccess::Read); }

    fs::path m_folder;
};

TEST_F(WorkFileTest, CheckFileTypeTellsTypesUnreadableAndMissingFilesApart) {
    // A scripted choice is the list of names given to one dialog, tried in turn until one is
    // accepted, and the type picked there, with 0 for no change. An empty list of names cancels.
    backend().scriptFileChoices({{{path("real.rsc")}, 0}}); // a painting file as saved
    SaveWorkToFile(*Painting(2, 140));
    WriteAll(m_folder / "notes.txt", "TXT and a little more");
    WriteAll(m_folder / "short.rsc", "0123456789");
    WriteAll(m_folder / "other.bin", std::string(40, 'x'));
    fs::create_directories(m_folder / "folder.rsc");

    auto list = FileTypeList::Parse(TypeListItem(kFilter, kTypes));
    ASSERT_TRUE(list);
    list->checksTypes = true;
    struct Case {
        const char* name;
        std::int16_t answer;
    };
    // A match answers with the type's index from 0. The failures are -1 for no matching type, -2
    // for a file that cannot be read far enough and -3 for a missing one. The rsc signature ends
    // at byte 12 + 4 = 16, so the 10 bytes of short.rsc are too few, and a folder counts as
    // unreadable too.
    for (const Case& c : {Case{"real.rsc", 0}, Case{"notes.txt", 1}, Case{"other.bin", -1},
                          Case{"short.rsc", -2}, Case{"folder.rsc", -2}, Case{"none.rsc", -3}}) {
        EXPECT_EQ(list->CheckFileType(path(c.name)), c.answer) << c.name;
    }
    // With checking off, even a missing file passes as type 0.
    list->checksTypes = false;
    EXPECT_EQ(list->CheckFileType(path("none.rsc")), 0);
}

TEST_F(WorkFileTest, APaintingSavedWithCtrlOpensAgainByteForByte) {
    const auto saved = Painting(7, 150);
    backend().scriptFileChoices({{{path("mine.rsc")}, 0}, {{path("mine.rsc")}, 0}});
    // Set beforehand to show that the save closes the browser and brings the cursor back.
    g_paint.browserOpen = true;
    SaveWorkToFile(*saved);
    EXPECT_FALSE(g_paint.browserOpen);
    EXPECT_TRUE(g_paint.cursorLive);
    ASSERT_TRUE(fs::exists(m_folder / "mine.rsc"));

    auto opened = std::make_unique<WorkRecord>();
    ASSERT_TRUE(OpenWorkFromFile(*opened));
    // The whole record is compared, so the type, palette, canvas and marker all have to survive
    // the trip through the file.
    EXPECT_EQ(opened->bytes, saved->bytes);
    EXPECT_TRUE(boxTexts().empty());

    const auto& choices = backend().fileChoices();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].request.mode, platform::FileChooserMode::Save);
    EXPECT_EQ(choices[1].request.mode, platform::FileChooserMode::Open);
    // Both dialogs get the same name pattern, extension and filters. "All Files" is not in the
    // type list but added after its types, which makes it the third choice here.
    for (const auto& choice : choices) {
        EXPECT_EQ(choice.request.fileName, "*.rsc");
        EXPECT_EQ(choice.request.defaultExtension, "rsc");
        EXPECT_EQ(choice.request.filters,
                  (std::vector<platform::FileFilter>{{"Paintings (*.rsc)", "*.rsc"},
                                                     {"Texts (*.txt)", "*.txt"},
                                                     {"All Files (*.*)", "*.*"}}));
        EXPECT_TRUE(choice.request.promptOverwrite);
    }
}

TEST_F(WorkFileTest, AWrongTypeKeepsTheDialogOpenWithItsMessage) {
    backend().scriptFileChoices({{{path("mine.rsc")}, 0}});
    SaveWorkToFile(*Painting(4, 150));
    WriteAll(m_folder / "story.doc", std::string(40, 'x'));
    WriteAll(m_folder / "tiny.rsc", "abc");
    // All four names go to a single dialog. The first three are refused, each with a message of
    // its own, and the dialog stays open until the painting is accepted.
    backend().scriptFileChoices(
        {{{path("story.doc"), path("tiny.rsc"), path("gone.rsc"), path("mine.rsc")}, 0}});
    auto opened = std::make_unique<WorkRecord>();
    ASSERT_TRUE(OpenWorkFromFile(*opened));
    EXPECT_EQ(opened->PaintType(), 4);
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{"That is an unsupported file type.",
                                        "That is not a valid file.", "That file does not exist."}));
    EXPECT_EQ(backend().fileChoices().back().accepted,
              (std::vector<bool>{false, false, false, true}));
    // Trying a missing name must not create it.
    EXPECT_FALSE(fs::exists(m_folder / "gone.rsc"));
}

TEST_F(WorkFileTest, CancelReadsAndWritesNothingAndSaysNothing) {
    backend().scriptFileChoices({{{}, 0}, {{}, 0}});
    SaveWorkToFile(*Painting(4, 150));
    // The record already holds a painting, so the comparison below would notice if a cancelled
    // dialog cleared it.
    auto opened = Painting(9, 33);
    const auto before = opened->bytes;
    EXPECT_FALSE(OpenWorkFromFile(*opened));
    EXPECT_EQ(opened->bytes, before);
    EXPECT_TRUE(fs::is_empty(m_folder));
    EXPECT_TRUE(boxTexts().empty());
}

// A type chosen in the Save dialog gives the typed name that type's extension; only the file
// name changes, never a dot in a folder's name.
TEST_F(WorkFileTest, ChoosingAnotherTypeReplacesOnlyTheFileNamesExtension) {
    fs::create_directories(m_folder / "my.work");
    struct Case {
        std::string typed;
        std::uint8_t offered; // the type the dialog opens on
        int picked;           // 0: left as offered
        std::string saved;
    };
    // The extension changes when a type other than the offered one is picked. In the second case
    // the name has no extension and the last dot of the path is in "my.work", so cutting there
    // would damage the folder's name. Type 3 is "All Files", which has no extension to give.
    const Case cases[] = {
        {"my.work/picture.txt", 2, 1, "my.work/picture.rsc"},
        {"my.work/picture", 2, 1, "my.work/picture.rsc"},
        {"my.work/picture.txt", 1, 0, "my.work/picture.txt"}, // the type was not changed
        {"my.work/picture.rsc", 1, 2, "my.work/picture.txt"},
        {"my.work/picture.rsc", 1, 3, "my.work/picture.rsc"}, // all files: no type to give
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " " + std::to_string(c.picked));
        // Starts each case with an empty folder, so the count at the end belongs to this case
        // alone.
        fs::remove_all(m_folder / "my.work");
        fs::create_directories(m_folder / "my.work");
        {
            // The block closes the lab file before the save, which needs it to look up the offered
            // type.
            auto lab = OpenLabFile(kLabModule, LabFileAccess::Write);
            const std::array<std::uint8_t, 2> offered{c.offered, 0};
            // The old value goes first, so that the chunk holds just the one written below. The
            // Save dialog's type is kept under kLabModule and the Open dialog's under kLabModule +
            // 1.
            lab->DeleteResources(kFileTypeChunk, kLabModule, kLabModule);
            ASSERT_EQ(lab->AddResourceData(offered.data(), 2, kFileTypeChunk, kLabModule), 0);
        }
        backend().scriptFileChoices({{{path(c.typed)}, c.picked}});
        SaveWorkToFile(*Painting(4, 150));
        EXPECT_TRUE(fs::exists(m_folder / c.saved));
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_folder / "my.work")) {
            ++files;
        }
        // One file means that nothing was also written under the name as typed.
        EXPECT_EQ(files, 1u);
    }
}

// The 'pup ' chunk keeps each dialog's last type; a value out of range comes back as 1.
TEST_F(WorkFileTest, TheLastTypeOfEachDialogIsKeptInTheLabFile) {
    struct Case {
        std::int16_t stored;
        int offered;
    };
    // 0, 5 and -3 are out of range and are offered as 1, while 2 and 4 are kept.
    for (const Case& c : {Case{0, 1}, Case{5, 1}, Case{-3, 1}, Case{2, 2}, Case{4, 4}}) {
        SCOPED_TRACE(c.stored);
        {
            auto lab = OpenLabFile(kLabModule, LabFileAccess::Write);
            std::array<std::uint8_t, 2> value{};
            // The cast keeps the bits of a negative number: -3 is stored as 0xFFFD and reads back
            // as -3 through ReadLeI16.
            platform::WriteLeU16(value.data(), static_cast<std::uint16_t>(c.stored));
            lab->DeleteResources(kFileTypeChunk, kLabModule + 1, kLabModule + 1);
            ASSERT_EQ(lab->AddResourceData(value.data(), 2, kFileTypeChunk, kLabModule + 1), 0);
        }
        // The dialog is cancelled, yet the type it opened on is stored. A stored 0 therefore reads
        // back as 1 below.
        backend().scriptFileChoices({{{}, 0}});
        auto record = std::make_unique<WorkRecord>();
        EXPECT_FALSE(OpenWorkFromFile(*record));
        EXPECT_EQ(backend().fileChoices().back().request.selectedFilter, c.offered);
        auto lab = labFile();
        std::array<std::uint8_t, 2> kept{};
        ASSERT_EQ(lab->ReadResource(kept.data(), 2, kFileTypeChunk, kLabModule + 1), 2);
        EXPECT_EQ(platform::ReadLeI16(kept.data()), c.offered);
    }

    // Opening a texts file makes type 2 the Open dialog's, and leaves the Save dialog's alone.
    WriteAll(m_folder / "a.txt", "TXT, long enough for every type");
    // The file passes the type check as the second type, which the dialogs count as 2, so 2 is
    // remembered even though loading fails. The loop above left 4 there, so the value must come
    // from this opening.
    backend().scriptFileChoices({{{path("a.txt")}, 0}, {{}, 0}});
    auto record = std::make_unique<WorkRecord>();
    EXPECT_FALSE(OpenWorkFromFile(*record)); // no painting in it: reported
    EXPECT_FALSE(OpenWorkFromFile(*record));
    EXPECT_EQ(backend().fileChoices().back().request.selectedFilter, 2);
    EXPECT_EQ(backend().fileChoices().back().request.fileName, "*.txt");
    // No Save dialog was shown in this test, so its entry must not exist.
    EXPECT_FALSE(labFile()->HasResource(kFileTypeChunk, kLabModule));
}

// A painting file that is not whole or sound is reported (list 986, text 11) and not loaded.
TEST_F(WorkFileTest, ADamagedPaintingFileIsReportedAndNotLoaded) {
    // Puts the data into a real container under the painting chunk. The file thus passes the
    // dialog's type check, and the fault is found when the painting itself is read.
    const auto writeFile = [&](const std::string& name, const std::vector<std::uint8_t>& data) {
        auto file = platform::File::open(path(name), platform::FileAccess::ReadWrite,
                                         platform::FileCreation::CreateAlways,
                                         platform::FileShare::DenyNone);
        ASSERT_TRUE(file);
        CRsrcFile container(LabFileHost(), kLabModule, &*file);
        ASSERT_EQ(container.AddResourceData(data.data(), static_cast<std::int32_t>(data.size()),
                                            kWorkChunk, kLabModule),
                  0);
    };
    auto bad = Painting(11, 150);
    writeFile("type11.rsc", {bad->bytes.begin(), bad->bytes.end()});
    auto good = Painting(3, 150);
    writeFile("short.rsc", {good->bytes.begin(), good->bytes.end() - 2});
    // One byte more than a record. This has its own code, -1, while too short, empty and a bad
    // paint type all give -17.
    std::vector<std::uint8_t> large(good->bytes.begin(), good->bytes.end());
    large.push_back(0);
    writeFile("large.rsc", large);
    writeFile("empty.rsc", {});

    struct Case {
        const char* name;
        const char* code;
    };
    for (const Case& c : {Case{"type11.rsc", "-17"}, Case{"short.rsc", "-17"},
                          Case{"large.rsc", "-1"}, Case{"empty.rsc", "-17"}}) {
        SCOPED_TRACE(c.name);
        const std::size_t boxes = backend().boxes().size();
        backend().scriptFileChoices({{{path(c.name)}, 0}});
        // Filled with another painting, so that a partial load would show as a change.
        auto record = Painting(5, 9);
        const auto before = record->bytes;
        EXPECT_FALSE(OpenWorkFromFile(*record));
        EXPECT_EQ(record->bytes, before);
        // Makes sure a new box has appeared. Otherwise the text checked next could be that of the
        // previous case.
        ASSERT_GT(backend().boxes().size(), boxes);
        EXPECT_NE(backend().boxes().back().request.text.find(std::string("Error: ") + c.code),
                  std::string::npos)
            << backend().boxes().back().request.text;
    }
}

// A save whose write fails after the painting was put in leaves the old painting whole.
class FailingWorkFile : public CWorkFile {
public:
    using CWorkFile::CWorkFile;
    // Runs once the painting is in the container. A code other than 0 makes Write fail with that
    // same code.
    std::int16_t AfterWrite(CRsrcFile&) override { return RsrcCause::kDiskFull; }
};

TEST_F(WorkFileTest, AFailedSaveKeepsTheOldPainting) {
    const auto old = Painting(6, 150);
    // The first choice is for the ordinary save. The other two are taken by the FailingWorkFile
    // constructors, which show the Save dialog themselves.
    backend().scriptFileChoices(
        {{{path("keep.rsc")}, 0}, {{path("keep.rsc")}, 0}, {{path("new.rsc")}, 0}});
    SaveWorkToFile(*old);
    const std::string before = ReadAll(m_folder / "keep.rsc");
    {
        FailingWorkFile file(kLabModule, kLabModule, nullptr, WorkFileMode::Create, true);
        ASSERT_EQ(file.Status(), 0);
        // Choosing an existing file must not empty it: up to Write, the old painting is still
        // there in full.
        EXPECT_TRUE(ReadAll(m_folder / "keep.rsc") == before); // untouched so far
        const auto other = Painting(1, 99);
        EXPECT_EQ(file.Write(other->bytes.data(), kWorkRecordSize), RsrcCause::kDiskFull);
    }
    // Checked after the block, so the clean-up in the destructor is covered as well as the failed
    // write.
    EXPECT_TRUE(ReadAll(m_folder / "keep.rsc") == before);
    {
        // This time there is no old file at the chosen path, so a failure has nothing to fall back
        // on and must leave nothing.
        FailingWorkFile file(kLabModule, kLabModule, nullptr, WorkFileMode::Create, true);
        const auto other = Painting(1, 99);
        EXPECT_NE(file.Write(other->bytes.data(), kWorkRecordSize), 0);
    }
    EXPECT_FALSE(fs::exists(m_folder / "new.rsc")); // a failed first save leaves no file
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_folder)) {
        ++files;
    }
    // Just keep.rsc. Any working file that the failed saves used must be gone too.
    EXPECT_EQ(files, 1u); // nothing left beside it
}

// Another program holding the chosen file: the save is retried for 50 seconds, then refused
// with the message for a file in use; the file is left as it was.
TEST_F(WorkFileTest, AFileHeldByAnotherIsRetriedThenRefused) {
    WriteAll(m_folder / "held.rsc", "old bytes");
    // Sharing is denied to writers for as long as this handle lives, which is until the test ends.
    // The save therefore meets the conflict at every retry.
    auto holder =
        platform::File::open(path("held.rsc"), platform::FileAccess::Read,
                             platform::FileCreation::OpenExisting, platform::FileShare::DenyWrite);
    ASSERT_TRUE(holder);
    backend().scriptFileChoices({{{path("held.rsc")}, 0}});
    const std::uint32_t start = platform::timeGetTime();
    SaveWorkToFile(*Painting(6, 150));
    // The clock counts milliseconds. The unsigned subtraction stays right even if it wraps round
    // during the wait.
    EXPECT_GE(platform::timeGetTime() - start, 50'000u);
    ASSERT_FALSE(backend().boxes().empty());
    // rfind from position 0 can match at the start alone, so this asks whether the text begins
    // with the message and the path. What follows them is left open.
    EXPECT_EQ(backend().boxes().back().request.text.rfind(
                  "The file is being accessed by another user. Please try again later.\n" +
                      path("held.rsc") + "\n",
                  0),
              0u);
    EXPECT_EQ(ReadAll(m_folder / "held.rsc"), "old bytes");
}

// A save killed at any moment leaves the old painting or the new one, never a broken file.
TEST_F(WorkFileTest, ASaveKilledAtAnyPointLeavesTheOldOrTheNewPainting) {
    // The two paintings differ in type and colour, so a mixture of them equals neither.
    const auto old = Painting(2, 140);
    const auto next = Painting(8, 160);
    backend().scriptFileChoices({{{path("kept.rsc")}, 0}});
    SaveWorkToFile(*old);
    const std::string oldBytes = ReadAll(m_folder / "kept.rsc");

    // How long a whole save takes in a child process.
    const auto began = std::chrono::steady_clock::now();
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, which runs no destructors, so it neither cleans up the
        // parent's folders nor goes on with the tests.
        if (child == 0) {
            backend().scriptFileChoices({{{path("kept.rsc")}, 0}});
            SaveWorkToFile(*next);
            ::_exit(0);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        // Zero means that the child ended by itself with exit code 0. A crash or a signal would
        // show here.
        ASSERT_EQ(status, 0);
    }
    // Includes starting the child and waiting for it, so it is somewhat longer than the save
    // itself.
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - began)
                          .count();
    RecordProperty("save_microseconds", static_cast<int>(took));
    // Both files have the same size, so size tells nothing about which painting a file holds. The
    // contents have to be compared.
    ASSERT_EQ(ReadAll(m_folder / "kept.rsc").size(), oldBytes.size());
    ASSERT_TRUE(ReadAll(m_folder / "kept.rsc") != oldBytes);

    // A fixed seed gives the same sequence of random numbers on each run of the test, though where
    // a kill lands still depends on the machine.
    std::mt19937 random(7);
    // Reaches a quarter beyond the measured time, so that some kills can come after the save has
    // finished. With 8000 microseconds measured, the delays run from 0 to 10000.
    std::uniform_int_distribution<long> delay(0, took + took / 4);
    int newSeen = 0;
    for (int run = 0; run < 40; ++run) {
        // Puts the old painting back, since an earlier run may have completed its save.
        WriteAll(m_folder / "kept.rsc", oldBytes);
        // If the child has already finished, the kill does no harm: its process number stays
        // reserved until waitpid collects it. That wait also makes sure the child is gone before
        // the file is read.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            backend().scriptFileChoices({{{path("kept.rsc")}, 0}});
            SaveWorkToFile(*next);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        // OpenExisting makes this fail if the file is missing, so a save may not remove the old
        // painting before the new one is in place.
        auto file = platform::File::open(path("kept.rsc"), platform::FileAccess::Read,
                                         platform::FileCreation::OpenExisting,
                                         platform::FileShare::DenyNone);
        ASSERT_TRUE(file) << "run " << run;
        auto readBack = std::make_unique<WorkRecord>();
        {
            CRsrcFile container(LabFileHost(), kLabModule, &*file);
            // The container must be readable and hold a whole painting. A file that merely exists
            // is not enough.
            ASSERT_EQ(ReadWorkChunk(container, kLabModule, *readBack), 0) << "run " << run;
        }
        const bool isOld = readBack->bytes == old->bytes;
        const bool isNew = readBack->bytes == next->bytes;
        ASSERT_TRUE(isOld || isNew) << "run " << run;
        // Counted for the report and not asserted, because how many saves finish in time depends
        // on the machine.
        newSeen += isNew ? 1 : 0;
    }
    RecordProperty("new_painting_seen", newSeen);
}

// Open is offered while saving is allowed; otherwise only when one of the first 4 x 5 slots
// holds a whole painting.
TEST_F(WorkFileTest, OpenIsOfferedWhileSavingIsAllowedOrAWholePaintingIsSaved) {
    // While saving is allowed the answer is 1 without any lab file. With it off, the answer
    // depends on what is stored.
    m_engine->Prefs()->m_savingAllowed = 1;
    EXPECT_EQ(HasSavedWork(nullptr, kLabModule, 4, 5), 1);
    m_engine->Prefs()->m_savingAllowed = 0;
    EXPECT_EQ(HasSavedWork(nullptr, kLabModule, 4, 5), 0); // no lab file yet

    struct Case {
        std::size_t slot;
        bool withData;
        std::int16_t offered;
    };
    // 4 x 5 makes 20 slots, numbered 0 to 19. Slot 19 is the last that counts and slot 20 the
    // first that does not. Slot 3 has a thumbnail but no painting data, so it is not whole.
    for (const Case& c :
         {Case{0, true, 1}, Case{19, true, 1}, Case{20, true, 0}, Case{3, false, 0}}) {
        SCOPED_TRACE(c.slot);
        auto lab = OpenLabFile(kLabModule, LabFileAccess::Write);
        // Clears what the previous case stored. A painting left over from slot 20's case would
        // make slot 3 look whole.
        lab->DeleteResources(kWorkChunk, 3000, 3019);
        lab->DeleteResources(kThumbnailChunk, 3000, 3019);
        if (c.withData) {
            ASSERT_EQ(WriteWorkChunk(*lab, 3005, *Painting(1, 140)), 0);
        }
        const std::array<std::uint8_t, 6> thumbnail{1, 0, 1, 0, 7, 0};
        ASSERT_EQ(lab->AddResourceData(thumbnail.data(), 6, kThumbnailChunk, 3005), 0);
        // All other slots stay empty. The painting keeps the number 3005 whichever slot points to
        // it.
        SlotTable table{};
        table[c.slot] = {0, 3005};
        ASSERT_EQ(StoreSlotTable(*lab, kLabModule, table), 0);
        EXPECT_EQ(HasSavedWork(lab.get(), kLabModule, 4, 5), c.offered);
        // Closes the file, so that the next call, given no open file, has to find the same answer
        // from the lab file on disk.
        lab.reset();
        EXPECT_EQ(HasSavedWork(nullptr, kLabModule, 4, 5), c.offered);
    }
}

} // namespace

// Keeping a child's saved work: a full disk and a process killed half-way through a change.
#include "rsrc_fixture.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace brel_test {
namespace {

constexpr std::uint32_t kData = ChunkType("data");
constexpr std::uint32_t kSlot = ChunkType("slot");

// Twenty 1000-byte chunks with the last one removed: its room is waste at the end, 5 per cent,
// too little to compact for. A 1500-byte chunk fits no gap, so the file must grow. The size
// limit stands in for a full disk (RLIMIT_FSIZE: writes past it fail with EFBIG): 23000 bytes
// is too little to add the chunk to the file as it is but enough once it has been compacted;
// 21000 is too little either way.
TEST_F(RsrcTest, AFullDiskIsMetByCompactingAndTryingAgainAtTheNewPlaces) {
    host.strings[{988, 1}] = "The disk is full";
    host.strings[{983, 3}] = "Adding";
    struct Case {
        rlim_t limit;
        std::int16_t answer;
    };
    for (const Case& c : {Case{23000, 0}, Case{21000, RsrcCause::kDiskFull}}) {
        SCOPED_TRACE(c.limit);
        std::filesystem::remove(userFile());
        auto file = open();
        const auto block = Filled(1000, 0x5C);
        for (std::int16_t id = 1; id <= 20; ++id) {
            ASSERT_EQ(file->AddResourceData(block.data(), 1000, kSlot, id), 0);
        }
        ASSERT_EQ(file->DeleteResources(kSlot, 20, 20), 0);
        ASSERT_EQ(bytes().size(), 20396u);

        const auto big = Filled(1500, 0xB1);
        const std::size_t boxesBefore = boxes().size();
        {
            FileSizeLimit limit(c.limit);
            EXPECT_EQ(file->AddResourceData(big.data(), 1500, kData, 1), c.answer);
        }
        if (c.answer == 0) {
            const std::int32_t found = file->FindEntry(kData, 1);
            ASSERT_GE(found, 0);
            EXPECT_EQ(file->Entries()[static_cast<std::size_t>(found)].offset, 19016u);
            EXPECT_EQ(bytes().size(), 19016u + 1500 + 20 * 20);
            EXPECT_EQ(boxes().size(), boxesBefore);
        } else {
            EXPECT_FALSE(file->HasResource(kData, 1));
            ASSERT_EQ(boxes().size(), boxesBefore + 1);
            EXPECT_EQ(boxes().back().request.text, "Error: 13.   At: Adding.  The disk is full.");
        }
        file.reset();
        file = open(true);
        auto chunks = ChunksOf(*file);
        EXPECT_EQ(chunks.size(), c.answer == 0 ? 20u : 19u);
        for (std::int16_t id = 1; id <= 19; ++id) {
            EXPECT_EQ((chunks[{kSlot, id}]), block) << id;
        }
        if (c.answer == 0) {
            EXPECT_EQ((chunks[{kData, 1}]), big);
        }
    }
}

using Chunks = std::map<std::pair<std::uint32_t, std::int16_t>, std::vector<std::uint8_t>>;

// Every kind of change, one after another.
const std::vector<std::function<void(CRsrcFile&)>>& Changes() {
    static const std::vector<std::function<void(CRsrcFile&)>> changes = {
        [](CRsrcFile& file) {
            const auto data = Filled(256 * 1024, 0xA0);
            file.AddResourceData(data.data(), static_cast<std::int32_t>(data.size()), kData, 10);
        },
        [](CRsrcFile& file) { // larger: moves
            Handle handle = file.LoadResource(kData, 1);
            SetHandleSize(handle, 128 * 1024);
            std::memset(*handle, 0xA1, 128 * 1024);
            file.WriteResource(handle);
        },
        [](CRsrcFile& file) { // smaller: in place
            Handle handle = file.LoadResource(kData, 2);
            SetHandleSize(handle, 64 * 1024);
            std::memset(*handle, 0xA2, 64 * 1024);
            file.WriteResource(handle);
        },
        [](CRsrcFile& file) { file.DeleteResources(kData, 3, 3); },
        [](CRsrcFile& file) { file.WritePicture(5, 1); },
        [](CRsrcFile& file) { // into a gap
            const auto data = Filled(500, 0xA3);
            file.AddResourceData(data.data(), 500, kData, 11);
        },
        [](CRsrcFile& file) { file.Compact(); },
    };
    return changes;
}

// A child process makes every change to the file and is killed at a random moment, 100 times;
// the file must then read as it was before or after one of the changes, never anything else.
TEST_F(RsrcTest, AProcessKilledAtAnyPointLeavesAWholeFile) {
    host.pictures[5] = PictureRows{64, 64, std::vector<std::uint8_t>(64 * 64, 0x77)};
    {
        auto file = open();
        for (std::int16_t id = 1; id <= 3; ++id) {
            const auto data =
                Filled(static_cast<std::size_t>(id) * 64 * 1024, static_cast<std::uint8_t>(id));
            ASSERT_EQ(file->AddResourceData(data.data(), id * 64 * 1024, kData, id), 0);
        }
    }
    const std::string start = bytes();

    // The states the file may be in, and how long the changes take.
    std::vector<Chunks> states;
    const auto began = std::chrono::steady_clock::now();
    {
        auto file = open();
        states.push_back(ChunksOf(*file));
        for (const auto& change : Changes()) {
            change(*file);
            states.push_back(ChunksOf(*file));
        }
    }
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - began)
                          .count();
    ASSERT_EQ(states.back().size(), 5u);

    std::mt19937 random(19);
    std::uniform_int_distribution<long> delay(0, took + took / 4);
    int halfWay = 0;
    for (int run = 0; run < 100; ++run) {
        writeFile(userFile(), start);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto file = open();
            for (const auto& change : Changes()) {
                change(*file);
            }
            file.reset();
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        auto file = open(true);
        ASSERT_EQ(file->Status(), 0) << "run " << run;
        const Chunks found = ChunksOf(*file);
        const auto state = std::find(states.begin(), states.end(), found);
        ASSERT_NE(state, states.end()) << "run " << run;
        if (state != states.begin() && state + 1 != states.end()) {
            ++halfWay;
        }
    }
    RecordProperty("killed_half_way", halfWay);
}

} // namespace
} // namespace brel_test

/*
 * Exercises HandleMemory, which gives out a fixed number of handles to resizable blocks, and the
 * byte moving and swapping helpers. Callers keep the handle and reach the bytes through it, so a
 * block can be resized while the handle stays good until it is disposed.
 */
#include "kit/handle_memory.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(HandleMemoryTest, HundredHandlesAtMostAndAFreedOneIsTakenAgain) {
    HandleMemory memory;
    std::vector<Handle> handles;
    for (int i = 0; i < HandleMemory::kMasterPointers; ++i) {
        handles.push_back(memory.NewHandle(8));
        ASSERT_NE(handles.back(), nullptr) << i;
    }
    EXPECT_EQ(memory.NewHandle(8), nullptr);

    memory.DisposeHandle(handles[41]);
    EXPECT_FALSE(memory.Owns(handles[41]));
    // The other slots are all taken, so the freed one must come back: an old copy of a disposed
    // handle can turn valid again for a different block.
    EXPECT_EQ(memory.NewHandle(3), handles[41]);
    EXPECT_EQ(memory.GetHandleSize(handles[41]), 3u);
}

TEST(HandleMemoryTest, ResizingKeepsTheBytesAndZeroKeepsAnEmptyBlock) {
    HandleMemory memory;
    Handle handle = memory.NewHandle(4);
    std::memcpy(memory.DerefHandle(handle), "abcd", 4);

    ASSERT_EQ(memory.SetHandleSize(handle, 1 << 20), 0);
    EXPECT_EQ(memory.GetHandleSize(handle), 1u << 20);
    // The bytes are read through the handle afresh, since growing a block may move it.
    EXPECT_EQ(std::memcmp(*handle, "abcd", 4), 0);

    ASSERT_EQ(memory.SetHandleSize(handle, 0), 0);
    EXPECT_TRUE(memory.Owns(handle));
    EXPECT_EQ(memory.GetHandleSize(handle), 0u);
    // Null here means an empty block, not a dead handle; Owns tells the two apart.
    EXPECT_EQ(memory.DerefHandle(handle), nullptr);
}

TEST(HandleMemoryTest, ForeignAndFreedHandlesAreRefused) {
    HandleMemory memory;
    HandleMemory other;
    Handle theirs = other.NewHandle(4);
    Handle mine = memory.NewHandle(4);
    memory.DisposeHandle(mine);

    // Null, another memory's handle and a disposed one each get the same answers.
    for (Handle handle : {Handle{nullptr}, theirs, mine}) {
        EXPECT_EQ(memory.GetHandleSize(handle), 0u);
        EXPECT_EQ(memory.SetHandleSize(handle, 16), -1);
        EXPECT_EQ(memory.DerefHandle(handle), nullptr);
        memory.DisposeHandle(handle); // ignored
    }
    EXPECT_TRUE(other.Owns(theirs));
}

TEST(HandleMemoryTest, MoveBytesHandlesOverlapAndSwapsReverseBytes) {
    char text[] = "abcdef";
    // Copying forwards byte by byte would overwrite "cd" before reading it and give "ababab".
    MoveBytes(text, text + 2, 4);
    EXPECT_STREQ(text, "ababcd");
    MoveBytes(text + 2, text, 4);
    EXPECT_STREQ(text, "abcdcd");

    std::uint16_t word = 0x1234;
    std::uint32_t longWord = 0x11223344;
    SwapBytes2(word);
    SwapBytes4(longWord);
    EXPECT_EQ(word, 0x3412);
    EXPECT_EQ(longWord, 0x44332211u);
}

} // namespace

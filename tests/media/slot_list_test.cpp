/*
 * Adds, removes and walks items of a CSlotList, which hands out slot indices and answers -1 for no
 * slot. Two helpers walk the chain from either end, so a broken link in one direction shows up.
 */
#include "media/slot_list.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<int> NewestFirst(const CSlotList& list) {
    std::vector<int> out;
    for (auto i = list.First(); i >= 0; i = list.Next(i)) {
        // The list holds untyped pointers, so these helpers work only on lists filled with
        // addresses of ints that are still alive.
        out.push_back(*static_cast<int*>(list.GetItem(i)));
    }
    return out;
}

std::vector<int> OldestFirst(const CSlotList& list) {
    std::vector<int> out;
    for (auto i = list.Last(); i >= 0; i = list.Prev(i)) {
        out.push_back(*static_cast<int*>(list.GetItem(i)));
    }
    return out;
}

TEST(SlotList, IteratesNewestFirstAndReusesFreedSlot) {
    int a = 1, b = 2, c = 3, d = 4;
    CSlotList list;
    ASSERT_TRUE(list.Init(3));
    EXPECT_EQ(list.Add(&a), 0);
    const auto slotB = list.Add(&b);
    EXPECT_EQ(list.Add(&c), 2);
    EXPECT_EQ(list.Add(&d), -1) << "full";
    EXPECT_EQ(NewestFirst(list), (std::vector<int>{3, 2, 1}));

    list.Remove(slotB);
    EXPECT_EQ(list.GetItem(slotB), nullptr);
    EXPECT_EQ(list.Add(&d), slotB);
    // The order follows the time of adding, not the index: 4 sits in the reused slot 1 but comes
    // first.
    EXPECT_EQ(NewestFirst(list), (std::vector<int>{4, 3, 1}));
    EXPECT_EQ(OldestFirst(list), (std::vector<int>{1, 3, 4}));
}

TEST(SlotList, RemovingFreeOrOutOfRangeSlotLeavesChainsIntact) {
    int a = 1, b = 2;
    CSlotList list;
    ASSERT_TRUE(list.Init(2));
    list.Add(&a);
    list.Remove(1);
    list.Remove(-1);
    list.Remove(7);
    // Slot 1 was free when it was removed, and it is still handed out as usual.
    EXPECT_EQ(list.Add(&b), 1);
    EXPECT_EQ(NewestFirst(list), (std::vector<int>{2, 1}));
    EXPECT_EQ(list.Next(1), 0);
    EXPECT_EQ(list.Next(5), -1);
}

TEST(SlotList, EmptiedListHasNoEnds) {
    int a = 1;
    CSlotList list;
    // One slot is too few; a later Init with two still succeeds.
    EXPECT_FALSE(list.Init(1));
    ASSERT_TRUE(list.Init(2));
    list.Remove(list.Add(&a));
    EXPECT_EQ(list.First(), -1);
    EXPECT_EQ(list.Last(), -1);
    list.Free();
    EXPECT_EQ(list.Add(&a), -1);
}

} // namespace

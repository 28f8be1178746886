/*
 * Checks four containers: an array that reports misuse in message boxes, an array that grows by
 * blocks together with its owning form, a ring list, and a bag that deals values in random rounds.
 * The fixtures hold a headless platform for the length of each test, and the array tests read the
 * boxes it recorded to see which calls were refused. The Elements helpers copy a container into a
 * vector, so that a whole content can be compared at once. Random results are judged by what must
 * hold for any order, never by one exact sequence.
 */
#include "kit/dyn_array.h"
#include "kit/grow_array.h"
#include "kit/ring_list.h"
#include "kit/shuffle_bag.h"

#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<int> Elements(const CDynArray<int>& array) {
    // The braces choose the vector's iterator range constructor, as the iterators do not convert
    // to int elements.
    return {array.begin(), array.end()};
}

std::vector<std::string> BoxTexts(platform::headless::HeadlessPlatform& host) {
    // Keeps the order in which the boxes were shown, which the limits test relies on.
    std::vector<std::string> texts;
    for (const auto& box : host->boxes()) {
        texts.push_back(box.request.text);
    }
    return texts;
}

class DynArrayTest : public ::testing::Test {
protected:
    platform::headless::HeadlessPlatform host;
};

TEST_F(DynArrayTest, SetSizeZeroKeepsTheBufferUnlessShrinking) {
    CDynArray<int> a;
    int fill = 9;
    a.SetSize(2, &fill);
    a.SetSize(0);
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_TRUE(a.HasBuffer());
    a.SetSize(3, &fill);
    EXPECT_EQ(Elements(a), (std::vector<int>{9, 9, 9}));
    // The third argument is what releases the buffer; a size of 0 alone does not.
    a.SetSize(0, nullptr, true);
    EXPECT_FALSE(a.HasBuffer());
}

TEST_F(DynArrayTest, GrowingKeepsElementsAndFillsTheRest) {
    CDynArray<int> a;
    a.Add(1);
    a.Add(2);
    int fill = 7;
    a.SetSize(5, &fill);
    EXPECT_EQ(Elements(a), (std::vector<int>{1, 2, 7, 7, 7}));
    a.SetSize(1);
    EXPECT_EQ(Elements(a), (std::vector<int>{1}));
}

TEST_F(DynArrayTest, AppendAndRemoveAtMoveTheTail) {
    CDynArray<int> a;
    const int values[] = {1, 2, 3, 4, 5};
    a.Append(values, 5);
    a.RemoveAt(1, 2);
    EXPECT_EQ(Elements(a), (std::vector<int>{1, 4, 5}));
    a.RemoveAt(2, 100); // cut to what is there
    EXPECT_EQ(Elements(a), (std::vector<int>{1, 4}));
    // Removing every element empties the array but keeps its buffer, which only the Free below
    // gives back.
    a.RemoveAt(0, a.GetCount());
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_TRUE(a.HasBuffer());
    a.Free(true);
    EXPECT_FALSE(a.HasBuffer());
    EXPECT_TRUE(host->boxes().empty());
}

TEST_F(DynArrayTest, AddCopiesAnElementOfItsOwnBuffer) {
    CDynArray<int> a;
    a.Add(42);
    // The argument refers into the array's own buffer. If Add let go of that buffer before copying
    // the value, it would read freed memory.
    a.Add(a[0]);
    EXPECT_EQ(Elements(a), (std::vector<int>{42, 42}));
}

// Appends where the optimiser cannot see the count: inlined with a count far past the source,
// GCC 12 at -O3 warns of the copy that the array's refusal never makes.
[[gnu::noipa]] void AppendOutOfSight(CDynArray<int>& array, const int* values, std::uint32_t n) {
    array.Append(values, n);
}

TEST_F(DynArrayTest, LimitsShowTheirMessageAndLeaveTheArrayAlone) {
    CDynArray<int> a;
    a.Add(1);
    a.Add(2);
    // Kept to show that the refused calls below neither replace the buffer nor change the
    // elements.
    const int* buffer = a.GetData();

    a.RemoveAt(2, 1); // at count: nothing, quietly
    EXPECT_TRUE(host->boxes().empty());

    // The count is 2, so position 3 is the first that counts as invalid.
    a.RemoveAt(3, 1);
    a.SetSize(0xFFFFFFFFu);
    int dummy = 0;
    // The source is a single int, so the refusal has to come before anything is read from it.
    AppendOutOfSight(a, &dummy, 0xFFFFFFFDu); // 2 + that reaches 0xFFFFFFFF

    EXPECT_EQ(BoxTexts(host), (std::vector<std::string>{"invalid CDynArray position",
                                                        "CDynArray too long",
                                                        "CDynArray too long"}));
    for (const auto& box : host->boxes()) {
        EXPECT_EQ(box.request.buttons, platform::MessageBoxButtons::Ok);
        EXPECT_EQ(box.request.icon, platform::MessageBoxIcon::Warning);
    }
    EXPECT_EQ(Elements(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(a.GetData(), buffer);
}

// A record whose buffers can be refused, as a full heap refuses them.
struct Scarce {
    int value{0};
    // Shared by all Scarce arrays, so a test must switch it off again before the next array is
    // filled.
    static inline bool refuse = false;
    // Belongs to the class, so only arrays of Scarce can fail; the vectors and strings of the test
    // still get their memory.
    static void* operator new[](std::size_t size) {
        if (refuse) {
            throw std::bad_alloc();
        }
        return ::operator new[](size);
    }
    static void operator delete[](void* block) { ::operator delete[](block); }
};

TEST_F(DynArrayTest, AFailedAllocationLeavesTheArrayAsItWas) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(CDynArray<Scarce>&);
    };
    const Case cases[] = {
        {"SetSize", [](CDynArray<Scarce>& a) { a.SetSize(6); }},
        {"Add", [](CDynArray<Scarce>& a) { a.Add(Scarce{9}); }},
        {"Append", [](CDynArray<Scarce>& a) {
             const Scarce more[] = {{8}, {9}};
             a.Append(more, 2);
         }},
        {"RemoveAt", [](CDynArray<Scarce>& a) { a.RemoveAt(1, 2); }},
    };
    for (const Case& c : cases) {
        CDynArray<Scarce> a;
        for (int v : {1, 2, 3, 4}) {
            a.Add(Scarce{v});
        }
        Scarce::refuse = true;
        // EXPECT_THROW catches the exception, so the line that lifts the refusal is reached.
        EXPECT_THROW(c.change(a), std::bad_alloc) << c.name;
        Scarce::refuse = false;
        std::vector<int> values;
        for (const Scarce& element : a) {
            values.push_back(element.value);
        }
        EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4})) << c.name;
    }
}

class GrowArrayTest : public ::testing::Test {
protected:
    platform::headless::HeadlessPlatform host;
};

std::vector<std::int16_t> Elements(const CGrowArray<std::int16_t>& array) {
    std::vector<std::int16_t> out;
    for (std::int32_t i = 0; i < array.GetCount(); ++i) {
        out.push_back(array[i]);
    }
    return out;
}

TEST_F(GrowArrayTest, InsertAtClampsTheIndex) {
    CGrowArray<std::int16_t> a(4);
    for (std::int16_t v : {1, 2, 3}) {
        // InsertAt only opens a place and returns its index; the caller stores the value. Here 99
        // is cut to the current count, which makes each call an append.
        a[a.InsertAt(99)] = v;
    }
    EXPECT_EQ(a.InsertAt(-5), 0);
    a[0] = 0;
    EXPECT_EQ(Elements(a), (std::vector<std::int16_t>{0, 1, 2, 3}));
    EXPECT_EQ(a.InsertAt(10), 4);
}

TEST_F(GrowArrayTest, GrowsAndShrinksByWholeBlocks) {
    CGrowArray<std::int16_t> a(4);
    for (std::int16_t v = 0; v < 5; ++v) {
        a[a.InsertAt(v)] = v;
        // Four elements fill the first block, and the fifth brings in a second, giving 8 places.
        EXPECT_EQ(a.Allocated(), v < 4 ? 4 : 8);
    }
    a.RemoveAt(0, true);
    EXPECT_EQ(a.Allocated(), 4);
    EXPECT_EQ(Elements(a), (std::vector<std::int16_t>{1, 2, 3, 4}));
    a.RemoveAt(3, false);
    EXPECT_EQ(a.Allocated(), 4);
    EXPECT_TRUE(a.SetCount(9));
    // Nine elements need three blocks of four.
    EXPECT_EQ(a.GetBlocks(), 3);
    EXPECT_EQ(a[2], 3);
    EXPECT_EQ(a.RemoveAll(), 0);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.Allocated(), 0);
}

TEST_F(GrowArrayTest, ShuffleKeepsTheElements) {
    CGrowArray<std::int16_t> one(4);
    one[one.InsertAt(0)] = 5;
    one.Shuffle(0, -2);
    EXPECT_EQ(Elements(one), (std::vector<std::int16_t>{5}));

    CGrowArray<std::int16_t> a(8);
    for (std::int16_t v = 0; v < 20; ++v) {
        a[a.InsertAt(v)] = v;
    }
    a.Shuffle(5, -2);
    std::vector<std::int16_t> after = Elements(a);
    for (std::int16_t v = 0; v < 5; ++v) {
        // A shuffle that starts at 5 leaves the five elements before it alone.
        EXPECT_EQ(after[static_cast<std::size_t>(v)], v);
    }
    std::multiset<std::int16_t> seen(after.begin(), after.end());
    EXPECT_EQ(seen.size(), 20u);
    // Twenty entries with twenty distinct values: none was lost or doubled by the swaps.
    EXPECT_EQ(std::set<std::int16_t>(after.begin(), after.end()).size(), 20u);
}

struct Counted {
    explicit Counted(int& live) : m_live(live) { ++m_live; }
    // Copying is ruled out so that each live object is counted exactly once.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    virtual ~Counted() { --m_live; }
    int& m_live;
};

TEST_F(GrowArrayTest, OwningFormDeletesWhatItRemoves) {
    int live = 0;
    {
        COwningGrowArray<Counted> a(2);
        for (int i = 0; i < 5; ++i) {
            a[a.InsertAt(i)] = new Counted(live);
        }
        // The index is cut to 5, the end. Removing this null entry later must not disturb the
        // count of live objects.
        a[a.InsertAt(9)] = nullptr;
        a.RemoveAt(1, true);
        EXPECT_EQ(live, 4);
        a.RemoveAll();
        EXPECT_EQ(live, 0);
        a[a.InsertAt(0)] = new Counted(live);
        // These two stay in the array on purpose, so that its destructor at the end of the block
        // has something to delete.
        a[a.InsertAt(0)] = new Counted(live);
    }
    EXPECT_EQ(live, 0);
}

class ShuffleBagTest : public ::testing::Test {
protected:
    platform::headless::HeadlessPlatform host;
};

TEST_F(ShuffleBagTest, SingleValueComesEveryTime) {
    CShuffleBag bag;
    bag.Add(7);
    for (int i = 0; i < 5; ++i) {
        // With one value the rule against repeating across rounds cannot apply, so the same value
        // has to come back.
        EXPECT_EQ(bag.Draw(), 7);
    }
}

TEST_F(ShuffleBagTest, EveryRoundDealsEachValueOnceAndNeverRepeatsAcrossTheEdge) {
    for (std::uint32_t seed : {1u, 2u, 77u, 12345u}) {
        // Fixed seeds make a failing round repeatable.
        platform::SeedRandom(seed);
        CShuffleBag bag;
        const std::int16_t values[] = {1, 2, 3};
        bag.AddShorts(values, 3);
        // Not among the values, so the very first draw passes the comparison.
        int previous = 0;
        for (int round = 0; round < 200; ++round) {
            std::multiset<int> dealt;
            for (int i = 0; i < 3; ++i) {
                int v = bag.Draw();
                // Only the first draw of a round can repeat the last one of the round before;
                // repeats inside a round are caught by comparing the whole deal.
                if (i == 0) {
                    EXPECT_NE(v, previous) << "seed " << seed << " round " << round;
                }
                dealt.insert(v);
                previous = v;
            }
            EXPECT_EQ(dealt, (std::multiset<int>{1, 2, 3})) << "seed " << seed;
        }
    }
}

TEST_F(ShuffleBagTest, AddingStartsANewCycleWithEveryValue) {
    CShuffleBag bag;
    const std::int32_t values[] = {10, 20, 30};
    bag.AddInts(values, 3);
    int first = bag.Draw();
    // One of the three values is already dealt. The new cycle must bring it back, so the next four
    // draws hold all four values.
    bag.Add(40);
    std::multiset<int> dealt;
    for (int i = 0; i < 4; ++i) {
        dealt.insert(bag.Draw());
    }
    EXPECT_EQ(dealt, (std::multiset<int>{10, 20, 30, 40})) << "first " << first;
}

TEST_F(ShuffleBagTest, EmptyBagAnswersZero) {
    CShuffleBag bag;
    EXPECT_EQ(bag.Draw(), 0);
    bag.Add(3);
    bag.Clear();
    EXPECT_EQ(bag.Draw(), 0);
    EXPECT_EQ(bag.GetCount(), 0u);
}

TEST(RingListTest, LinksBothWaysAndSteps) {
    CRingList<int> list;
    // A null position serves for the empty list, and the lone node links to itself in both
    // directions.
    auto* a = list.InsertAfter(nullptr, 1);
    EXPECT_EQ(a->next, a);
    EXPECT_EQ(a->previous, a);
    auto* b = list.InsertAfter(a, 2);
    auto* c = list.InsertAfter(b, 3);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetHead(), a);
    EXPECT_EQ(c->next, a);
    EXPECT_EQ(a->previous, c);
    EXPECT_EQ(RingListStep(a, 0, 0), a);
    // Moves by the difference of the two indexes, around the ring: 1 to 3 is two steps on, 0 to 4
    // passes the end and stops one after a, and 3 to 1 goes two steps back.
    EXPECT_EQ(RingListStep(a, 1, 3), c);
    EXPECT_EQ(RingListStep(a, 0, 4), b);
    EXPECT_EQ(RingListStep(a, 3, 1), b);
}

TEST(RingListTest, RemoveAllLeavesNothingForTheDestructor) {
    CRingList<int> list;
    auto* a = list.InsertAfter(nullptr, 1);
    list.InsertAfter(a, 2);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHead(), nullptr);
    // A second call on the empty list must do no harm, just as the destructor must not free the
    // nodes again.
    list.RemoveAll();
    list.InsertAfter(nullptr, 5); // and the list is usable again
    EXPECT_EQ(list.GetHead()->value, 5);
}

} // namespace

/*
 * Tests the id table's range removal through a subclass that logs each item offered for release
 * and can refuse some. Ids are cast straight to item pointers, so no memory is owned and nothing
 * needs freeing. Buckets must be set up before the first add; the last test shows what happens
 * without them.
 */
#include "resources/id_hash_table.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// Items are their own ids; ids in `refused` are kept when offered.
class RecordingTable : public CIdHashTable {
public:
    // Answering 1 lets the table drop the item, 0 makes it keep it. The offer is logged either
    // way.
    std::int32_t ReleaseItem(void* item) override {
        const auto id = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(item));
        offered.push_back(id);
        return refused.count(id) == 0 ? 1 : 0;
    }

    bool Add(std::int32_t id) { return AddNode(id, reinterpret_cast<void*>(std::intptr_t{id})); }
    bool Has(std::int32_t id) const { return FindNode(id) != nullptr; }

    std::vector<std::int32_t> offered;
    std::set<std::int32_t> refused;
};

TEST(IdHashTableTest, RemoveRangeOffersOnlyIdsInsideTheRange) {
    RecordingTable table;
    ASSERT_EQ(table.InitBuckets(100), 1);
    // Both ends of the range and their outer neighbours: the range is inclusive.
    for (const std::int32_t id : {1999, 2000, 2999, 3000}) {
        ASSERT_TRUE(table.Add(id));
    }
    table.RemoveRange(2000, 2999);
    EXPECT_EQ(table.offered, (std::vector<std::int32_t>{2000, 2999}));
    EXPECT_TRUE(table.Has(1999));
    EXPECT_FALSE(table.Has(2000));
    EXPECT_FALSE(table.Has(2999));
    EXPECT_TRUE(table.Has(3000));
}

TEST(IdHashTableTest, RefusedItemsStayAndTheirChainStaysIntact) {
    RecordingTable table;
    ASSERT_EQ(table.InitBuckets(10), 1);
    // One bucket holds 5, 15, 25, 35 (newest first); refusing 25 keeps it between removals.
    for (const std::int32_t id : {5, 15, 25, 35}) {
        ASSERT_TRUE(table.Add(id));
    }
    table.refused = {25};
    table.RemoveRange(0, 100);
    EXPECT_EQ(table.offered, (std::vector<std::int32_t>{35, 25, 15, 5}));
    EXPECT_TRUE(table.Has(25));
    for (const std::int32_t id : {5, 15, 35}) {
        EXPECT_FALSE(table.Has(id)) << id;
    }
    table.refused.clear();
    table.offered.clear();
    // A range of one id; this also proves that 25 is still reachable after its neighbours in the
    // chain went.
    table.RemoveRange(25, 25);
    EXPECT_EQ(table.offered, (std::vector<std::int32_t>{25}));
    EXPECT_FALSE(table.Has(25));
}

TEST(IdHashTableTest, NegativeIdsHaveABucketToo) {
    RecordingTable table;
    ASSERT_EQ(table.InitBuckets(100), 1);
    // In C++ -3991 % 100 is -91, which cannot index a bucket as it stands.
    ASSERT_TRUE(table.Add(-3991));
    ASSERT_TRUE(table.Add(3991));
    EXPECT_TRUE(table.Has(-3991));
    table.RemoveRange(-4000, -3000);
    EXPECT_EQ(table.offered, (std::vector<std::int32_t>{-3991}));
    EXPECT_TRUE(table.Has(3991));
}

TEST(IdHashTableTest, WithoutBucketsNothingIsStored) {
    RecordingTable table;
    EXPECT_FALSE(table.Add(1));
    EXPECT_FALSE(table.Has(1));
    table.RemoveRange(0, 10);
    EXPECT_EQ(table.InitBuckets(0), 0);
    EXPECT_FALSE(table.Add(1));
}

} // namespace

/*
 * Checks the order that OrderedMap and OrderedSet promise: a walk follows insertion, a new value
 * keeps its key's place, and a key erased and added again goes last. Lookups by key have to agree
 * with that walk after erasing, copying and moving.
 */
#include "game/Core/Data/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class M>
std::vector<std::string> Keys(const M& m) {
    std::vector<std::string> keys;
    for (const auto& row : m) keys.push_back(row.first);
    return keys;
}

TEST(OrderedMapTest, WalksInInsertionOrderNotKeyOrder) {
    OrderedMap<std::string, int> m{{"zebra", 1}, {"apple", 2}, {"mango", 3}};
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"zebra", "apple", "mango"}));
}

TEST(OrderedMapTest, AssignKeepsPlaceEraseClosesGapReAddGoesLast) {
    OrderedMap<std::string, int> m{{"a", 1}, {"b", 2}, {"c", 3}};
    m.insert_or_assign("a", 10);
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(m.at("a"), 10);
    // Unlike insert_or_assign, emplace leaves an existing key's value alone and reports false.
    EXPECT_FALSE(m.emplace("b", 99).second);
    EXPECT_EQ(m.at("b"), 2);
    EXPECT_TRUE(m.erase("a"));
    EXPECT_FALSE(m.erase("a"));
    m["a"] = 5;
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(m.get("missing"), nullptr);
    EXPECT_THROW((void)m.at("missing"), std::out_of_range);
}

TEST(OrderedMapTest, CopiesAreIndependentAndMovesKeepLookups) {
    OrderedMap<int, std::string> m{{3, "three"}, {1, "one"}};
    OrderedMap<int, std::string> copy = m;
    // Changes a value and removes a row in the copy, so that either kind of sharing with the
    // source would show.
    copy.at(3) = "changed";
    copy.erase(1);
    EXPECT_EQ(m.at(3), "three");
    EXPECT_TRUE(m.contains(1));
    OrderedMap<int, std::string> moved = std::move(m);
    ASSERT_NE(moved.get(1), nullptr);
    EXPECT_EQ(*moved.get(1), "one");
    EXPECT_EQ(moved.begin()->first, 3);
    // Assigns over a map that already has two rows; only the copy's single row may remain.
    moved = copy;
    EXPECT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved.at(3), "changed");
}

TEST(OrderedSetTest, KeepsOrderAndRefusesDuplicates) {
    OrderedSet<std::string> s;
    EXPECT_TRUE(s.insert("b"));
    EXPECT_TRUE(s.insert("a"));
    EXPECT_FALSE(s.insert("b"));
    EXPECT_TRUE(s.erase("b"));
    EXPECT_TRUE(s.insert("b"));
    std::vector<std::string> keys(s.begin(), s.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    OrderedSet<std::string> copy = s;
    copy.erase("a");
    EXPECT_TRUE(s.contains("a"));
}

}  // namespace

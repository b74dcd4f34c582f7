// The small keyed container the Windows backend keeps its fonts, brushes, pictures, forms and timers in.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/SmallMap.h"

namespace {

using Entries = std::vector<std::pair<int, std::string>>;

Entries EntriesOf(const ui::SmallMap<int, std::string>& map) { return Entries(map.begin(), map.end()); }

ui::SmallMap<int, std::string> MapOf(const Entries& entries) {
    ui::SmallMap<int, std::string> map;
    for (const auto& [key, value] : entries) map.Insert(key, value);
    return map;
}

TEST(SmallMap, InsertAddsANewKeyAndKeepsTheValueOfOneAlreadyThere) {
    ui::SmallMap<int, std::string> map;
    auto [first, added] = map.Insert(7, "seven");
    EXPECT_TRUE(added);
    EXPECT_EQ(*first, "seven");

    auto [again, addedAgain] = map.Insert(7, "other");
    EXPECT_FALSE(addedAgain);
    EXPECT_EQ(*again, "seven");
    EXPECT_EQ(EntriesOf(map), (Entries{{7, "seven"}}));

    map.Insert(3, "three");
    EXPECT_EQ(EntriesOf(map), (Entries{{7, "seven"}, {3, "three"}}));
}

TEST(SmallMap, FindGivesTheValueToChangeInPlaceOrNullForAnAbsentKey) {
    ui::SmallMap<int, std::string> map = MapOf({{1, "a"}, {2, "b"}});
    ASSERT_NE(map.Find(2), nullptr);
    *map.Find(2) = "changed";
    EXPECT_EQ(EntriesOf(map), (Entries{{1, "a"}, {2, "changed"}}));
    EXPECT_EQ(map.Find(3), nullptr);
    EXPECT_FALSE(map.Contains(3));
    const auto& constant = map;
    EXPECT_EQ(*constant.Find(1), "a");
}

TEST(SmallMap, EraseTakesOutOnlyThatKeyAndMovesTheLastIntoItsPlace) {
    struct Case {
        Entries before;
        int erased;
        bool found;
        Entries after;
    };
    const Case cases[] = {
        {{{1, "a"}, {2, "b"}, {3, "c"}}, 1, true, {{3, "c"}, {2, "b"}}},
        {{{1, "a"}, {2, "b"}, {3, "c"}}, 2, true, {{1, "a"}, {3, "c"}}},
        {{{1, "a"}, {2, "b"}, {3, "c"}}, 3, true, {{1, "a"}, {2, "b"}}},
        {{{1, "a"}}, 1, true, {}},
        {{{1, "a"}, {2, "b"}}, 4, false, {{1, "a"}, {2, "b"}}},
        {{}, 1, false, {}},
    };
    for (const Case& c : cases) {
        ui::SmallMap<int, std::string> map = MapOf(c.before);
        EXPECT_EQ(map.Erase(c.erased), c.found) << "erasing " << c.erased;
        EXPECT_EQ(EntriesOf(map), c.after) << "erasing " << c.erased;
        EXPECT_EQ(map.Find(c.erased), nullptr);
        EXPECT_EQ(map.Size(), c.after.size());
    }
}

TEST(SmallMap, AnErasedKeyCanComeBackWithANewValue) {
    ui::SmallMap<int, std::string> map = MapOf({{1, "a"}, {2, "b"}});
    map.Erase(1);
    EXPECT_TRUE(map.Insert(1, "again").second);
    EXPECT_EQ(EntriesOf(map), (Entries{{2, "b"}, {1, "again"}}));
}

TEST(SmallMap, PointerKeysAreAddressesNotWhatTheyPointTo) {
    int first = 5, second = 5, third = 5;
    ui::SmallMap<int*, std::string> map;
    EXPECT_TRUE(map.Insert(&first, "first").second);
    EXPECT_TRUE(map.Insert(&second, "second").second);
    EXPECT_FALSE(map.Insert(&first, "again").second);
    EXPECT_EQ(*map.Find(&first), "first");
    EXPECT_EQ(*map.Find(&second), "second");
    EXPECT_EQ(map.Find(&third), nullptr);

    EXPECT_TRUE(map.Erase(&first));
    EXPECT_FALSE(map.Contains(&first));
    EXPECT_EQ(*map.Find(&second), "second");
    EXPECT_FALSE(map.Erase(&third));
    EXPECT_EQ(map.Size(), 1u);
}

TEST(SmallSet, KeysCompareByValueNotByWhereTheyAreStored) {
    ui::SmallSet<std::string> set;
    EXPECT_TRUE(set.Insert(std::string("TForm") + "1").second);
    EXPECT_FALSE(set.Insert("TForm1").second);
    EXPECT_TRUE(set.Contains(std::string("TForm1")));
    EXPECT_FALSE(set.Contains("TForm2"));
    EXPECT_TRUE(set.Erase("TForm1"));
    EXPECT_FALSE(set.Contains("TForm1"));
    EXPECT_EQ(set.Size(), 0u);
}

}  // namespace

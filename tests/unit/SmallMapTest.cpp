// The small keyed container the Windows backend keeps its fonts, brushes, pictures, forms and timers in,
// for keys kept as words (integers, pointers) and for any other keys (strings).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/SmallMap.h"

namespace {

// Turns a row number into a key of the tested type, so one table serves int and string keys;
// distinct numbers give distinct keys.
template <typename Key>
Key KeyOf(int n);
template <>
int KeyOf<int>(int n) {
    return n;
}
template <>
std::string KeyOf<std::string>(int n) {
    return "key " + std::to_string(n);
}

using Entries = std::vector<std::pair<int, std::string>>;

template <typename Key>
class SmallMapTest : public ::testing::Test {
protected:
    using Map = ui::SmallMap<Key, std::string>;

    // Inserts in list order, which the expected iteration orders depend on.
    static Map MapOf(const Entries& entries) {
        Map map;
        for (const auto& [key, value] : entries) map.Insert(KeyOf<Key>(key), value);
        return map;
    }

    // The entries in the order the map gives them, each found again by its key.
    static ::testing::AssertionResult Holds(const Map& map, const Entries& expected) {
        std::vector<std::string> values;
        for (const auto& entry : map) values.push_back(entry.second);
        std::vector<std::string> wanted;
        for (const auto& [key, value] : expected) {
            wanted.push_back(value);
            const std::string* found = map.Find(KeyOf<Key>(key));
            if (!found || *found != value) return ::testing::AssertionFailure() << "key " << key << " lost";
        }
        // Size and order are compared too, so an extra entry or a reordered one fails even when
        // every expected key was found.
        if (values != wanted || map.Size() != expected.size())
            return ::testing::AssertionFailure() << "entries " << ::testing::PrintToString(values);
        return ::testing::AssertionSuccess();
    }
};

using KeyTypes = ::testing::Types<int, std::string>;
// Runs each TYPED_TEST once with int keys and once with std::string keys.
TYPED_TEST_SUITE(SmallMapTest, KeyTypes);

TYPED_TEST(SmallMapTest, InsertAddsANewKeyAndKeepsTheValueOfOneAlreadyThere) {
    typename TestFixture::Map map;
    // Insert returns a handle to the stored value that can be dereferenced, and whether the key
    // was new.
    auto [first, added] = map.Insert(KeyOf<TypeParam>(7), "seven");
    EXPECT_TRUE(added);
    EXPECT_EQ(*first, "seven");

    // A second insert of the same key leaves the stored value and points at it.
    auto [again, addedAgain] = map.Insert(KeyOf<TypeParam>(7), "other");
    EXPECT_FALSE(addedAgain);
    EXPECT_EQ(*again, "seven");
    EXPECT_TRUE(this->Holds(map, {{7, "seven"}}));

    map.Insert(KeyOf<TypeParam>(-3), "minus three");
    // A new key goes after the ones already there in iteration order.
    EXPECT_TRUE(this->Holds(map, {{7, "seven"}, {-3, "minus three"}}));
}

// The maker runs only for an absent key; when it throws, the exception passes through and nothing
// is stored, so the next call makes the value and the counter reaches only 2.
TYPED_TEST(SmallMapTest, FindOrMakeMakesTheValueOnlyForAnAbsentKeyAndNotAfterAFailedMaking) {
    typename TestFixture::Map map;
    int made = 0;
    auto make = [&made] { return "made " + std::to_string(++made); };
    EXPECT_EQ(map.FindOrMake(KeyOf<TypeParam>(4), make), "made 1");
    EXPECT_EQ(map.FindOrMake(KeyOf<TypeParam>(4), make), "made 1");
    EXPECT_EQ(made, 1);

    EXPECT_THROW(map.FindOrMake(KeyOf<TypeParam>(5), []() -> std::string { throw std::runtime_error("no"); }),
                 std::runtime_error);
    EXPECT_EQ(map.Find(KeyOf<TypeParam>(5)), nullptr);
    EXPECT_EQ(map.FindOrMake(KeyOf<TypeParam>(5), make), "made 2");
    EXPECT_TRUE(this->Holds(map, {{4, "made 1"}, {5, "made 2"}}));
}

TYPED_TEST(SmallMapTest, FindGivesTheValueToChangeInPlaceOrNullForAnAbsentKey) {
    auto map = this->MapOf({{1, "a"}, {2, "b"}});
    ASSERT_NE(map.Find(KeyOf<TypeParam>(2)), nullptr);
    *map.Find(KeyOf<TypeParam>(2)) = "changed";
    EXPECT_TRUE(this->Holds(map, {{1, "a"}, {2, "changed"}}));
    EXPECT_EQ(map.Find(KeyOf<TypeParam>(3)), nullptr);
    EXPECT_FALSE(map.Contains(KeyOf<TypeParam>(3)));
    // The const overload finds the same entry.
    const auto& constant = map;
    EXPECT_EQ(*constant.Find(KeyOf<TypeParam>(1)), "a");
}

// Erase reports whether the key was there and fills the gap with the last entry: erasing 1 from 1,
// 2, 3 leaves 3, 2; erasing the last just drops it; an absent key or an empty map leaves
// everything unchanged.
TYPED_TEST(SmallMapTest, EraseTakesOutOnlyThatKeyAndMovesTheLastIntoItsPlace) {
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
        auto map = this->MapOf(c.before);
        EXPECT_EQ(map.Erase(KeyOf<TypeParam>(c.erased)), c.found) << "erasing " << c.erased;
        EXPECT_TRUE(this->Holds(map, c.after)) << "erasing " << c.erased;
        EXPECT_EQ(map.Find(KeyOf<TypeParam>(c.erased)), nullptr);
    }
}

TYPED_TEST(SmallMapTest, AnErasedKeyCanComeBackWithANewValue) {
    auto map = this->MapOf({{1, "a"}, {2, "b"}});
    map.Erase(KeyOf<TypeParam>(1));
    // An erased key counts as new when inserted again and goes to the end, after 2.
    EXPECT_TRUE(map.Insert(KeyOf<TypeParam>(1), "again").second);
    EXPECT_TRUE(this->Holds(map, {{2, "b"}, {1, "again"}}));
}

// Three ints hold the same 5, yet each address is its own key; what a pointer points to is never
// compared.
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

// A string built at run time and a literal name the same key, and Contains and Erase take literals
// directly.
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

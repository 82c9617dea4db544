/*
 * Checks that an IdTable keeps its entries while it grows, that TryEmplace leaves an existing
 * value alone while Set replaces it, and that only whole ids match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/id_table.h"

namespace engine {
namespace {

TEST(IdTable, KeepsTheFirstOfAnIdUnlessSetAndFindsEveryIdAfterGrowing) {
    std::vector<std::string> ids;
    for (int i = 0; i < 5000; ++i) ids.push_back("g" + std::to_string(i) + "-crate");
    IdTable<int> table(2);  // far too small: grows many times
    for (int i = 0; i < 5000; ++i) EXPECT_TRUE(table.TryEmplace(ids[i], i).second);
    for (int i = 0; i < 5000; ++i) {
        const int* found = table.Find(ids[i]);
        ASSERT_NE(found, nullptr) << ids[i];
        EXPECT_EQ(*found, i);
    }
    // The refused insert hands back the value already stored, 7, and not the -1 offered.
    auto [kept, inserted] = table.TryEmplace(ids[7], -1);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(*kept, 7);
    table.Set(ids[7], -1);
    EXPECT_EQ(*table.Find(ids[7]), -1);
    EXPECT_FALSE(table.Contains("g5000-crate"));
    // The start of a stored id must not match it.
    EXPECT_FALSE(table.Contains("g7-crat"));

    // The empty id is an id like any other.
    std::string empty;
    EXPECT_FALSE(table.Contains(empty));
    EXPECT_TRUE(table.TryEmplace(empty, 9).second);
    EXPECT_EQ(*table.Find(""), 9);
    // A default string_view has a null data pointer, unlike "", yet it must find the same empty
    // id.
    EXPECT_FALSE(table.TryEmplace(std::string_view(), 10).second);
}

}  // namespace
}  // namespace engine

/*
 * Exercises a growing list of C strings through its create, add, find, clear and free calls,
 * reading count, capacity and items directly to see the effect. A rule checked along the way is
 * that a null pointer follows the last text in the array. Lists made by SLst_Create are held by a
 * guard, so they are freed even when a failed ASSERT leaves the test early.
 */
#include <gtest/gtest.h>

#include "slst.h"

namespace {
struct ListGuard {
    SLst* list = nullptr;
    ~ListGuard() { SLst_Free(list); }
};
} // namespace

TEST(SLst, CreateGivesAnEmptyTerminatedListOfCapacityTen) {
    ListGuard g;
    ASSERT_EQ(SLst_Create(&g.list), 1);
    EXPECT_EQ(g.list->count, 0);
    EXPECT_EQ(g.list->capacity, 10);
    ASSERT_NE(g.list->items, nullptr);
    EXPECT_EQ(g.list->items[0], nullptr);
}

TEST(SLst, EleventhTextGrowsCapacityToTwentyAndStaysTerminated) {
    ListGuard g;
    ASSERT_EQ(SLst_Create(&g.list), 1);
    for (int i = 0; i < 11; ++i) {
        std::string text = "T" + std::to_string(i);
        ASSERT_EQ(SLst_Add(text.c_str(), g.list), 1);
        // Capacity counts texts without the terminator: the tenth (i = 9) still fits in 10, and
        // the eleventh (i = 10) raises it to 20.
        EXPECT_EQ(g.list->capacity, i < 10 ? 10 : 20);
        EXPECT_EQ(g.list->items[g.list->count], nullptr);
    }
    EXPECT_EQ(g.list->count, 11);
    EXPECT_STREQ(g.list->items[0], "T0");
    EXPECT_STREQ(g.list->items[10], "T10");
}

TEST(SLst, AddKeepsItsOwnCopy) {
    ListGuard g;
    ASSERT_EQ(SLst_Create(&g.list), 1);
    char text[] = "HOG";
    SLst_Add(text, g.list);
    // Had the list kept the caller's pointer, its text would now read "DOG".
    text[0] = 'D';
    EXPECT_STREQ(g.list->items[0], "HOG");
    EXPECT_NE(g.list->items[0], text);
}

TEST(SLst, AddDistinctComparesByteForByte) {
    ListGuard g;
    ASSERT_EQ(SLst_Create(&g.list), 1);
    ASSERT_EQ(SLst_AddDistinct("ABC", g.list), 1);
    // A duplicate also returns 1, so the result means success, not that a text was added; count
    // tells the two apart.
    EXPECT_EQ(SLst_AddDistinct("ABC", g.list), 1);
    EXPECT_EQ(g.list->count, 1);
    EXPECT_EQ(SLst_AddDistinct("abc", g.list), 1);
    EXPECT_EQ(g.list->count, 2);
    // Windows-1252 E-acute upper and lower case are different texts too.
    SLst_AddDistinct("\xC9", g.list);
    SLst_AddDistinct("\xE9", g.list);
    EXPECT_EQ(g.list->count, 4);
    EXPECT_EQ(SLst_Find(g.list, "abc"), 1);
    EXPECT_EQ(SLst_Find(g.list, "\xE9"), 3);
    EXPECT_EQ(SLst_Find(g.list, "AB"), -1);
}

TEST(SLst, FindOnAListWithoutArrayGivesMinusOne) {
    SLst bare{0, 0, nullptr};
    EXPECT_EQ(SLst_Find(&bare, "X"), -1);
}

TEST(SLst, ClearKeepsCapacityAndFreeReleasesAll) {
    ListGuard g;
    ASSERT_EQ(SLst_Create(&g.list), 1);
    // Fifteen texts force one growth, so the 20 below can only be a kept capacity, not the initial
    // 10.
    for (int i = 0; i < 15; ++i) SLst_Add("X", g.list);
    SLst_Clear(g.list);
    EXPECT_EQ(g.list->count, 0);
    EXPECT_EQ(g.list->capacity, 20);
    EXPECT_EQ(g.list->items[0], nullptr);
    EXPECT_EQ(SLst_Find(g.list, "X"), -1);
    ASSERT_EQ(SLst_Add("Y", g.list), 1);
    EXPECT_EQ(SLst_Find(g.list, "Y"), 0);
}

/*
 * Exercises a growable array of fixed-size elements, mostly int32_t, through its ALst_ functions.
 * A test creates a list, hands it to a ListGuard that frees it at scope exit, then checks
 * contents, capacity, return codes or printed output. Items reads a whole list back through
 * ALst_Count and ALst_Get, so that order is compared in one step. CompareInt supplies the order
 * for searching and sorting; tests that pass nullptr instead get the list's default comparison.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "alst.h"
#include "tempdir.h"

namespace {

// Compares instead of returning x - y, which would overflow for values far apart, such as
// INT32_MIN and 1.
int CompareInt(const void* a, const void* b) {
    int32_t x = *static_cast<const int32_t*>(a), y = *static_cast<const int32_t*>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

std::vector<int32_t> Items(ALst* list) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < ALst_Count(list); ++i)
        out.push_back(*static_cast<int32_t*>(ALst_Get(list, i)));
    return out;
}

// An ASSERT that fails returns from the test at once; the destructor still frees the list then,
// where a call at the end would be skipped.
struct ListGuard {
    ALst* list;
    ~ListGuard() { ALst_Free(list); }
};

} // namespace

TEST(ALst, CreateNormalisesGrowStepAndStartsEmpty) {
    // A step of zero and a negative one must both come out as 1.
    for (int32_t step : {0, -5}) {
        ALst* list = ALst_Create(CompareInt, CompareInt, sizeof(int32_t), step);
        ListGuard guard{list};
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->growStep, 1);
        EXPECT_EQ(list->capacity, 0);
        EXPECT_EQ(list->items, nullptr);
        // Growth 1: each insertion adds exactly one slot.
        for (int32_t i = 0; i < 3; ++i) {
            ASSERT_EQ(ALst_Append(list, &i), 1);
            EXPECT_EQ(list->capacity, i + 1);
        }
    }
}

TEST(ALst, GrowsByItsStep) {
    ALst* list = ALst_Create(nullptr, nullptr, sizeof(int32_t), 100);
    ListGuard guard{list};
    for (int32_t i = 0; i < 100; ++i) ASSERT_EQ(ALst_Append(list, &i), 1);
    EXPECT_EQ(list->capacity, 100);
    int32_t extra = 100;
    // The 101st element finds all 100 slots taken, so capacity rises by a whole step to 200.
    ASSERT_EQ(ALst_Insert(list, &extra, list->count), 1); // at count: appends
    EXPECT_EQ(list->capacity, 200);
    EXPECT_EQ(ALst_Count(list), 101);
    EXPECT_EQ(*static_cast<int32_t*>(ALst_Get(list, 100)), 100);
}

TEST(ALst, InsertMovesLaterElementsUp) {
    ALst* list = ALst_Create(CompareInt, CompareInt, sizeof(int32_t), 2);
    ListGuard guard{list};
    for (int32_t v : {1, 2, 4}) ALst_Append(list, &v);
    int32_t three = 3, zero = 0;
    // The 4 moves from index 2 to 3 for the first insertion; the second then shifts all four
    // elements.
    ASSERT_EQ(ALst_Insert(list, &three, 2), 1);
    ASSERT_EQ(ALst_Insert(list, &zero, 0), 1);
    EXPECT_EQ(Items(list), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(ALst, InsertOutsideTheListIsRefused) {
    ScopedTempCwd cwd; // the refusal is logged
    ALst* list = ALst_Create(CompareInt, CompareInt, sizeof(int32_t), 2);
    ListGuard guard{list};
    int32_t v = 7;
    // In an empty list index 0 is the one valid place, so 1 and -1 both give -2.
    EXPECT_EQ(ALst_Insert(list, &v, 1), -2);
    EXPECT_EQ(ALst_Insert(list, &v, -1), -2);
    EXPECT_EQ(ALst_Count(list), 0);
}

TEST(ALst, GetOutsideTheListGivesNone) {
    ALst* list = ALst_Create(CompareInt, CompareInt, sizeof(int32_t), 10);
    ListGuard guard{list};
    EXPECT_EQ(ALst_Get(list, 0), nullptr);
    int32_t v = 5;
    ALst_Append(list, &v);
    EXPECT_NE(ALst_Get(list, 0), nullptr);
    // An index equal to the count is accepted by ALst_Insert but gives nothing here.
    EXPECT_EQ(ALst_Get(list, ALst_Count(list)), nullptr);
    EXPECT_EQ(ALst_Get(list, -1), nullptr);
}

TEST(ALst, FindSortAndBinarySearch) {
    ALst* list = ALst_Create(CompareInt, CompareInt, sizeof(int32_t), 3);
    ListGuard guard{list};
    for (int32_t v : {9, 3, 7, 1, 5, 3}) ALst_Append(list, &v);
    int32_t key = 3;
    // The value 3 sits at indexes 1 and 5, so comparing addresses shows which one was found.
    EXPECT_EQ(ALst_Find(list, &key), ALst_Get(list, 1)); // the first match
    // The binary search below needs this order; ALst_Find above worked on the unsorted list.
    ALst_Sort(list);
    EXPECT_EQ(Items(list), (std::vector<int32_t>{1, 3, 3, 5, 7, 9}));
    for (int32_t k : {1, 5, 9}) {
        auto* found = static_cast<int32_t*>(ALst_BSearch(list, &k));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, k);
    }
    int32_t missing = 4;
    EXPECT_EQ(ALst_BSearch(list, &missing), nullptr);
    EXPECT_EQ(ALst_Find(list, &missing), nullptr);
}

TEST(ALst, EmptyListSearchesAndSortsSafely) {
    ALst* list = ALst_Create(CompareInt, CompareInt, sizeof(int32_t), 3);
    ListGuard guard{list};
    int32_t key = 1;
    EXPECT_EQ(ALst_BSearch(list, &key), nullptr);
    EXPECT_EQ(ALst_Find(list, &key), nullptr);
    ALst_Sort(list);
    EXPECT_EQ(ALst_Count(list), 0);
}

TEST(ALst, DefaultCompareFindsNothingAndComplainsAtEveryComparison) {
    ALst* list = ALst_Create(nullptr, nullptr, sizeof(int32_t), 3);
    ListGuard guard{list};
    for (int32_t v : {1, 2, 3}) ALst_Append(list, &v);
    int32_t key = 2;
    testing::internal::CaptureStdout();
    void* found = ALst_Find(list, &key);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(found, nullptr);
    const std::string message = "Hey Man!!! Define a compare function in the ALst_Create call!\n";
    // No comparison matches, so the scan visits all three elements and prints the message once for
    // each.
    EXPECT_EQ(out, message + message + message);
}

TEST(ALst, ElementsAreCopiedByValue) {
    struct Rec {
        int32_t id;
        char text[5];
    };
    ALst* list = ALst_Create(nullptr, nullptr, sizeof(Rec), 1);
    ListGuard guard{list};
    Rec r{42, "abcd"};
    ALst_Append(list, &r);
    // Changes the source after the append; the stored element must still read 42 and "abcd".
    r.id = 0;
    r.text[0] = 'z';
    auto* stored = static_cast<Rec*>(ALst_Get(list, 0));
    EXPECT_EQ(stored->id, 42);
    EXPECT_STREQ(stored->text, "abcd");
}

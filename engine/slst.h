// SLst: growable, terminated array of heap copies of texts.
#pragma once

#include <cstdint>
#include <memory>

struct SLst {
    int32_t count;
    int32_t capacity;
    char** items; // capacity + 1 pointers, items[count] is null
};

int SLst_Create(SLst** list);                      // 1, or -2 "Out of memory!"
int SLst_Add(const char* text, SLst* list);        // 1, or -2
int SLst_Find(const SLst* list, const char* text); // index or -1
int SLst_AddDistinct(const char* text, SLst* list);
void SLst_Clear(SLst* list);
void SLst_Free(SLst* list);

// Owner: a list held by one is freed on every path out of its scope.
struct SLstRelease {
    void operator()(SLst* list) const { SLst_Free(list); }
};
using SLstOwner = std::unique_ptr<SLst, SLstRelease>;
// SLst_Create into an owner (empty on failure): 1, or -2 "Out of memory!".
int SLst_Create(SLstOwner& owner);

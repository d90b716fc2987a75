// ALst: growable array of fixed-size elements copied by value.
#pragma once

#include <cstdint>
#include <memory>

typedef int (*ALst_Compare)(const void* a, const void* b);

struct ALst {
    int32_t capacity;
    int32_t count;
    int32_t elemSize;
    int32_t growStep;
    void* items;
    ALst_Compare sortCompare;
    ALst_Compare searchCompare; // (key, element): 0 when the element matches
    uint32_t mode;              // 0 plain
    void* constructor;          // unused in plain mode
};

ALst* ALst_Create(ALst_Compare sortCompare, ALst_Compare searchCompare, int32_t elemSize,
                  int32_t growStep);
int ALst_Insert(ALst* list, const void* element, int32_t position); // 1 or -2
int ALst_Append(ALst* list, const void* element);                   // 1 or -2
void* ALst_Get(ALst* list, int32_t index);
int32_t ALst_Count(const ALst* list);
void* ALst_Find(ALst* list, const void* key);
void* ALst_BSearch(ALst* list, const void* key);
void ALst_Sort(ALst* list);
void ALst_Free(ALst* list);
// Resizes *block to capacity elements; 1, or -2 with "Out of memory!" (block unchanged).
int ALst_Reserve(void** block, int32_t elemSize, int32_t capacity);
int ALst_DefaultCompare(const void* a, const void* b);

// Owners: a list held by one of these is freed on every path out of its
// scope. Free is the function that releases the list, with what its
// elements own when they own anything (ALst_Free for plain elements).
template <void (*Free)(ALst*)> struct ALstRelease {
    void operator()(ALst* list) const { Free(list); }
};
template <void (*Free)(ALst*)> using ALstOwnerOf = std::unique_ptr<ALst, ALstRelease<Free>>;
using ALstOwner = ALstOwnerOf<ALst_Free>;

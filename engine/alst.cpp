// ALst: a growable array of fixed-size elements, copied in and out by value.
#include "alst.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qorlib.h"
#include "util_log.h"

// Keeps elements of one size side by side in a single heap block that is absent until the first
// insert and then grows by growStep slots. Since growing may move the block and inserting shifts
// elements, a pointer from ALst_Get or a search is good only until the next insert, sort or free.
// ALst_BSearch depends on the order ALst_Sort leaves, so sort after the last insert, with compares
// that agree. A null compare is replaced by one that never reports a match.
ALst* ALst_Create(ALst_Compare sortCompare, ALst_Compare searchCompare, int32_t elemSize,
                  int32_t growStep) {
    if (elemSize <= 0) {
        QOR_LOG_FAILURE(__FILE__);
        return nullptr;
    }
    ALst* list = static_cast<ALst*>(std::calloc(1, sizeof(ALst)));
    if (!list) {
        QOR_LOG_NOMEMORY(__FILE__);
        return nullptr;
    }
    list->elemSize = elemSize;
    list->growStep = growStep <= 0 ? 1 : growStep;
    list->sortCompare = sortCompare ? sortCompare : ALst_DefaultCompare;
    list->searchCompare = searchCompare ? searchCompare : ALst_DefaultCompare;
    return list;
}

int ALst_Reserve(void** block, int32_t elemSize, int32_t capacity) {
    if (!block || elemSize <= 0 || capacity < 0) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    // Widened before multiplying, as the product can exceed int32_t: 1000 bytes times 3000000
    // elements is 3000000000.
    size_t bytes = static_cast<size_t>(elemSize) * static_cast<size_t>(capacity);
    // realloc with size 0 may free the block and return null, which would read as a failure here,
    // so at least one byte is requested.
    void* grown = std::realloc(*block, bytes ? bytes : 1);
    if (!grown) {
        // The old block stays valid and stays the list's.
        QOR_LOG_NOMEMORY(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    *block = grown;
    return QOR_STATUS_DONE;
}

// The element must not lie inside this list, because growing may release the old block before the
// copy.
int ALst_Insert(ALst* list, const void* element, int32_t position) {
    if (!list || !element || position < 0 || position > list->count) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    if (list->count == list->capacity) {
        // Tested by subtraction, since the sum itself would overflow.
        if (list->capacity > INT32_MAX - list->growStep) {
            QOR_LOG_NOMEMORY(__FILE__);
            return QOR_STATUS_FAILURE;
        }
        int32_t capacity = list->capacity + list->growStep;
        if (ALst_Reserve(&list->items, list->elemSize, capacity) != QOR_STATUS_DONE)
            return QOR_STATUS_FAILURE;
        list->capacity = capacity;
    }
    char* base = static_cast<char*>(list->items);
    size_t size = static_cast<size_t>(list->elemSize);
    // The ranges overlap, hence memmove: with count 5 and position 2, elements 2 to 4 move to 3 to
    // 5. An append moves nothing.
    if (position < list->count)
        std::memmove(base + (position + 1) * size, base + position * size,
                     (list->count - position) * size);
    std::memcpy(base + position * size, element, size);
    ++list->count;
    return QOR_STATUS_DONE;
}

int ALst_Append(ALst* list, const void* element) {
    return ALst_Insert(list, element, list ? list->count : 0);
}

void* ALst_Get(ALst* list, int32_t index) {
    if (!list || index < 0 || index >= list->count) return nullptr;
    return static_cast<char*>(list->items) + static_cast<size_t>(index) * list->elemSize;
}

int32_t ALst_Count(const ALst* list) { return list ? list->count : 0; }

void* ALst_Find(ALst* list, const void* key) {
    if (!list) return nullptr;
    for (int32_t i = 0; i < list->count; ++i) {
        void* element = ALst_Get(list, i);
        if (list->searchCompare(key, element) == 0) return element;
    }
    return nullptr;
}

void* ALst_BSearch(ALst* list, const void* key) {
    if (!list || list->count == 0) return nullptr;
    return std::bsearch(key, list->items, static_cast<size_t>(list->count),
                        static_cast<size_t>(list->elemSize), list->searchCompare);
}

void ALst_Sort(ALst* list) {
    if (!list || list->count < 2) return;
    std::qsort(list->items, static_cast<size_t>(list->count), static_cast<size_t>(list->elemSize),
               list->sortCompare);
}

void ALst_Free(ALst* list) {
    if (!list) return;
    // Capacity leaves 0 only after a successful ALst_Reserve, so it tells whether a block exists.
    if (list->capacity > 0) std::free(list->items);
    std::free(list);
}

int ALst_DefaultCompare(const void*, const void*) {
    std::fputs("Hey Man!!! Define a compare function in the ALst_Create call!\n", stdout);
    return 1;
}

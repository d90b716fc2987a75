// SLst: a growable, null-terminated array of heap copies of texts.
#include "slst.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qorlib.h"
#include "util_log.h"

namespace {
// Slots added at each growth. Every array is allocated one pointer longer than its capacity, so
// the closing null has room: 10 texts in 11 pointers, then 20 in 21.
const int32_t kGrowth = 10;
}

int SLst_Create(SLst** list) {
    if (!list) return QOR_STATUS_FAILURE;
    *list = nullptr;
    // calloc sets count to 0 and the pointers to null, so a new list is already terminated.
    SLst* created = static_cast<SLst*>(std::calloc(1, sizeof(SLst)));
    char** items = static_cast<char**>(std::calloc(kGrowth + 1, sizeof(char*)));
    // Either allocation may have failed alone; free accepts null, so both can be released without
    // asking which.
    if (!created || !items) {
        std::free(created);
        std::free(items);
        QOR_LOG_NOMEMORY(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    created->capacity = kGrowth;
    created->items = items;
    *list = created;
    return QOR_STATUS_DONE;
}

// reset also frees a list that the owner held before, even when the creation fails.
int SLst_Create(SLstOwner& owner) {
    SLst* list = nullptr;
    const int status = SLst_Create(&list);
    owner.reset(list);
    return status;
}

int SLst_Add(const char* text, SLst* list) {
    if (!list || !text) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    // An eleventh text raises the capacity from 10 to 20. A list without an array takes the same
    // path, since realloc of null allocates.
    if (!list->items || list->count == list->capacity) {
        int32_t capacity = list->items ? list->capacity + kGrowth : kGrowth;
        char** grown = static_cast<char**>(
            std::realloc(list->items, (static_cast<size_t>(capacity) + 1) * sizeof(char*)));
        if (!grown) {
            // The list keeps its old array and stays usable.
            QOR_LOG_NOMEMORY(__FILE__);
            return QOR_STATUS_FAILURE;
        }
        if (!list->items) list->count = 0;
        list->items = grown;
        list->capacity = capacity;
    }
    char* copy = ::strdup(text); // freed by SLst_Clear
    if (!copy) {
        QOR_LOG_NOMEMORY(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    list->items[list->count++] = copy;
    // realloc does not clear the slots it adds, so the terminator is written again after each
    // text.
    list->items[list->count] = nullptr;
    return QOR_STATUS_DONE;
}

int SLst_Find(const SLst* list, const char* text) {
    if (!list || !list->items || !text) return -1;
    for (int32_t i = 0; i < list->count; ++i)
        if (std::strcmp(list->items[i], text) == 0) return i;
    return -1;
}

// A text already present counts as success and leaves the list unchanged. The comparison is by
// exact bytes, so case matters.
int SLst_AddDistinct(const char* text, SLst* list) {
    if (SLst_Find(list, text) >= 0) return QOR_STATUS_DONE;
    if (SLst_Add(text, list) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    return QOR_STATUS_DONE;
}

// The array and its capacity stay, so the list can be filled again.
void SLst_Clear(SLst* list) {
    if (!list || !list->items) return;
    for (int32_t i = 0; i < list->count; ++i) std::free(list->items[i]);
    list->items[0] = nullptr;
    list->count = 0;
}

void SLst_Free(SLst* list) {
    if (!list) return;
    SLst_Clear(list);
    std::free(list->items);
    std::free(list);
}

// A text table compiled into a program: entries in ascending id order,
// looked up by binary search. Each client build and the launcher compile
// their own table from an .inc file of ORVEN_TEXT(id, text) lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

struct TextEntry {
    int16_t id;
    const char* text;  // UTF-8
};

template <std::size_t N>
constexpr bool SortedUnique(const TextEntry (&table)[N]) {
    for (std::size_t i = 1; i < N; ++i)
        if (table[i - 1].id >= table[i].id) return false;
    return true;
}

// The text of id, or nullptr when the table lacks it.
template <std::size_t N>
const char* FindText(const TextEntry (&table)[N], int16_t id) {
    const TextEntry* end = table + N;
    const TextEntry* it = std::lower_bound(
        table, end, id, [](const TextEntry& e, int16_t key) { return e.id < key; });
    return it != end && it->id == id ? it->text : nullptr;
}

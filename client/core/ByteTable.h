// The byte tables that the data-access wrappers exchange with the adapter:
// reading and writing their slots. None is guarded: failures go to the caller.
#pragma once

#include <QString>

#include <cstdint>

// A byte table of `count` slots of `width` bytes, slot j (1-based) at byte
// (j-1)*width: the layout of the adapter's slot blocks. A view over memory
// that its owner provides.
struct ByteTable {
    char* data;
    int width;
    int count;  // number of slots
};

// The slot's width bytes as text, blanks trimmed at both ends (NULs kept).
QString ByteRowToString(const ByteTable& table, int16_t slot);
// At most width-1 characters of text into the slot, then a NUL.
void StringToByteRow(const QString& text, ByteTable& table, int16_t slot);
void ClearByteTable(ByteTable& table);

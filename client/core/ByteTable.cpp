// Slots of the adapter's byte tables, read and written as Windows-1252 text.
#include "ByteTable.h"

#include "AnsiText.h"
#include "ClientError.h"
#include "TextLists.h"

#include <algorithm>
#include <cstring>

// Slots count from 1, so slot 0 and a table without data are refused before any address is
// computed.
static void CheckSlot(const ByteTable& table, int16_t slot) {
    if (!table.data || slot < 1 || slot > table.count) throw ClientError::Subscript();
}

QString ByteRowToString(const ByteTable& table, int16_t slot) {
    CheckSlot(table, slot);
    // With a width of 41, slot 3 starts at byte 82.
    const char* start = table.data + static_cast<size_t>(slot - 1) * table.width;
    return TrimBlanks(TextFromAnsi(QByteArray(start, table.width)));
}

void StringToByteRow(const QString& text, ByteTable& table, int16_t slot) {
    CheckSlot(table, slot);  // before anything is written
    const QByteArray bytes = AnsiFromText(text);
    // One byte is kept for the terminator: a width of 41 holds 40 characters, and longer text is
    // cut. Bytes after the terminator keep their old content.
    const qsizetype n = std::min<qsizetype>(bytes.size(), table.width - 1);
    char* start = table.data + static_cast<size_t>(slot - 1) * table.width;
    std::memcpy(start, bytes.constData(), static_cast<size_t>(n));
    start[n] = '\0';
}

void ClearByteTable(ByteTable& table) {
    if (table.data)
        std::memset(table.data, 0, static_cast<size_t>(table.width) * table.count);
}

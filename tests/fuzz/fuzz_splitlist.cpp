// The client's list and slot routines with arbitrary texts: SplitList and
// StripQuotes compared with their rules, JoinList followed by SplitList
// giving the items back, and the byte-table routines on exactly allocated
// slots of any width (a NUL always inside the slot, nothing written outside).
#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QStringList>

#include <cstring>
#include <vector>

#include "ClientError.h"
#include "Utility.h"
#include "fuzz_client_text.h"
#include "fuzz_common_min.h"

namespace {

// Takes off one pair of quotes at most, and only when both ends have it. With the quote ", the
// text ""a"" becomes "a", the text "" becomes empty, and a lone " stays because it is a single
// character.
QString ModelStrip(const QString& t, const QString& quote) {
    if (t.size() <= 1 || quote.isEmpty()) return t;
    if (t.front() == quote.front() && t.back() == quote.front()) return t.mid(1, t.size() - 2);
    return t;
}

// Quotes do not protect a separator: with a comma, "a,b" in quotes splits into "a and b", each
// keeping its one quote.
QStringList ModelSplit(const QString& text, const QString& quote, QChar separator) {
    QStringList out;
    qsizetype start = 0;
    for (;;) {
        const qsizetype p = text.indexOf(separator, start);
        const QString piece = ModelStrip(p < 0 ? text.mid(start) : text.mid(start, p - start),
                                         quote);
        // Tested after stripping, so a piece made of just two quotes is dropped like an empty one.
        if (!piece.isEmpty()) out << piece;
        if (p < 0) break;
        // After a separator at the very end, start equals the text's size; the next round takes an
        // empty piece, drops it and stops.
        start = p + 1;
    }
    return out;
}

void CheckSplit(FuzzedDataProvider& in) {
    const QString text = FuzzQString(in, 400);
    // Gives one character or none, so the calls without a quote or without a separator are tried
    // too.
    const QString quote = FuzzQString(in, 4).left(1);
    const QString separator = FuzzQString(in, 4).left(1);
    // An item already in the list shows that SplitList appends and does not clear what it is
    // given.
    QStringList list{QStringLiteral("kept")};
    SplitList(text, list, quote, separator);
    if (list.isEmpty() || list.front() != QStringLiteral("kept"))
        FUZZ_FAIL("SplitList did not append");
    list.removeFirst();
    // The model needs a separator character, so with an empty separator only the appending and the
    // absence of empty pieces are checked.
    if (!separator.isEmpty() && list != ModelSplit(text, quote, separator.front()))
        FUZZ_FAIL("SplitList differs from its rule");
    for (const QString& piece : list)
        if (piece.isEmpty()) FUZZ_FAIL("empty piece kept");
    if (StripQuotes(text, quote) != ModelStrip(text, quote)) FUZZ_FAIL("StripQuotes");
}

void CheckJoinThenSplit(FuzzedDataProvider& in) {
    QStringList items;
    const int n = in.ConsumeIntegralInRange<int>(0, 12);
    for (int i = 0; i < n; ++i) items << FuzzQString(in, 40);
    QString text;
    // JoinList hands its result back twice, as the return value and through text, and the two must
    // agree.
    const QString joined = JoinList(items, text, QString(), QStringLiteral(","));
    if (joined != text) FUZZ_FAIL("JoinList's result and its text differ");
    QStringList back;
    SplitList(joined, back, QString(), QStringLiteral(","));
    // The items come back as the non-empty pieces of their own commas.
    QStringList expected;
    // Items "a,b", an empty one and "c" are expected back as a, b and c.
    for (const QString& item : items)
        for (const QString& piece : item.split(QLatin1Char(',')))
            if (!piece.isEmpty()) expected << piece;
    if (back != expected) FUZZ_FAIL("JoinList then SplitList lost or changed items");
}

void CheckByteRows(FuzzedDataProvider& in) {
    const int width = in.ConsumeIntegralInRange<int>(1, 300);
    const int count = in.ConsumeIntegralInRange<int>(1, 12);
    // Slots count from 1, so the range reaches two values below the first slot and one above the
    // last.
    const int16_t slot = static_cast<int16_t>(in.ConsumeIntegralInRange<int>(-1, count + 1));
    const char fill = in.ConsumeIntegral<char>();
    const QString text = FuzzQString(in, 600);
    // Exactly width x count bytes: a byte outside the table is a report.
    std::vector<char> bytes(static_cast<size_t>(width) * static_cast<size_t>(count), fill);
    // The table points into bytes, which therefore must not be resized while the table is in use.
    ByteTable table{bytes.data(), width, count};
    const std::vector<char> before = bytes;
    bool refused = false;
    try {
        StringToByteRow(text, table, slot);
    } catch (const ClientError&) {
        refused = true;
    }
    const bool inside = slot >= 1 && slot <= count;
    // Fails both ways: a valid slot that was refused, or an invalid one that was accepted.
    if (refused == inside) FUZZ_FAIL("slot %d of %d: refused %d", slot, count, refused);
    if (refused && bytes != before) FUZZ_FAIL("a refused slot wrote bytes");
    if (inside) {
        // With a width of 10, slot 3 covers bytes 20 to 29.
        const char* s = bytes.data() + static_cast<size_t>(slot - 1) * static_cast<size_t>(width);
        const void* nul = std::memchr(s, '\0', static_cast<size_t>(width));
        if (!nul) FUZZ_FAIL("no NUL inside the slot");
        // The text may be cut to fit, but a character must not take more than one byte before the
        // first NUL.
        if (static_cast<qsizetype>(static_cast<const char*>(nul) - s) > text.size())
            FUZZ_FAIL("more bytes than characters written");
        for (size_t b = 0; b < bytes.size(); ++b) {
            const bool inSlot = b >= static_cast<size_t>(s - bytes.data()) &&
                                b < static_cast<size_t>(s - bytes.data() + width);
            if (!inSlot && bytes[b] != before[b]) FUZZ_FAIL("byte %zu outside the slot", b);
        }
        const QString read = ByteRowToString(table, slot);
        if (read.startsWith(QLatin1Char(' ')) || read.endsWith(QLatin1Char(' ')))
            FUZZ_FAIL("ByteRowToString left a blank at an end");
        const QString cut = CutAtNul(read);
        if (cut.contains(QChar(u'\0'))) FUZZ_FAIL("CutAtNul kept a NUL");
    } else {
        try {
            ByteRowToString(table, slot);
            // Reached only when no ClientError was thrown, that is, when a slot outside the table
            // was read.
            FUZZ_FAIL("ByteRowToString read slot %d of %d", slot, count);
        } catch (const ClientError&) {
        }
    }
    // Runs after refused slots too, when the table still holds nothing but the fill byte.
    ClearByteTable(table);
    for (char c : bytes)
        if (c != '\0') FUZZ_FAIL("ClearByteTable left a byte");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // One input exercises one routine group, so its remaining bytes all go to that group's
    // arguments.
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: CheckSplit(in); break;
    case 1: CheckJoinThenSplit(in); break;
    default: CheckByteRows(in); break;
    }
    return 0;
}

// Cutting, trimming, joining and splitting texts.
#include "TextLists.h"

// Stateless text helpers. JoinList quotes and joins items, and SplitList cuts such a text up
// again, passing each piece through StripQuotes.
QString CutAtNul(const QString& text) {
    const qsizetype at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}

// Appends to what text already holds: "a" with items b and c, quote ' and separator , becomes
// a,'b','c'.
QString JoinList(const QStringList& list, QString& text, const QString& quote,
                 const QString& separator) {
    for (const QString& item : list) {
        if (!text.isEmpty()) text += separator;
        text += quote + item + quote;
    }
    return text;
}

void SplitList(const QString& text, QStringList& list, const QString& quote,
               const QString& separator) {
    auto add = [&](const QString& piece) {
        // Quotes come off before the empty test, so a quoted empty piece is dropped too: 'a','',b
        // gives a and b.
        const QString p = StripQuotes(piece, quote);
        if (!p.isEmpty()) list << p;
    };
    if (separator.isEmpty()) {  // nothing to split on: the whole text is one piece
        add(text);
        return;
    }
    qsizetype start = 0;
    for (;;) {
        const qsizetype p = text.indexOf(separator.at(0), start);
        if (p < 0) break;
        add(text.mid(start, p - start));
        start = p + 1;
    }
    add(text.mid(start));
}

QString StripQuotes(const QString& text, const QString& quote) {
    if (text.size() <= 1 || quote.isEmpty()) return text;
    // The size test keeps the two quotes from overlapping: three characters with a two-character
    // quote would give mid a length of -1, meaning everything to the end.
    if (text.startsWith(quote) && text.endsWith(quote) && text.size() >= 2 * quote.size())
        return text.mid(quote.size(), text.size() - 2 * quote.size());
    return text;
}

QString TrimBlanks(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

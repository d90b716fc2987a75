#include "Utility.h"

#include "ClientError.h"
#include "DatabaseAccessFunction.h"
#include "Globals.h"
#include "PlatformServices.h"

#include <cstring>

void RestoreFormPosition(PositionedWindow& window) {
    const QSize screen = Platform().screenSizeTwips();
    const int screenHeight = screen.height();
    const int screenWidth = screen.width();
    const int height = window.heightTwips();
    const int width = window.widthTwips();
    const QString app = goGlobals().ApplicationName();
    const int32_t top = ToLong(Platform().getSetting(app, window.windowName(),
                                                     QStringLiteral("top"), QStringLiteral("100")));
    const int32_t left = ToLong(Platform().getSetting(app, window.windowName(),
                                                      QStringLiteral("left"), QStringLiteral("100")));
    if (top >= 100 && top <= screenHeight - height) {
        window.setTopTwips(top);
        if (left >= 100 && left <= screenWidth - width) {
            window.setLeftTwips(left);
            return;
        }
    }
    window.setLeftTwips((screenWidth - width) / 2);
    window.setTopTwips((screenHeight - height) / 2);
}

void SaveFormPosition(PositionedWindow& window) {
    const QString app = goGlobals().ApplicationName();
    Platform().saveSetting(app, window.windowName(), QStringLiteral("top"),
                           QString::number(window.topTwips()));
    Platform().saveSetting(app, window.windowName(), QStringLiteral("left"),
                           QString::number(window.leftTwips()));
}

static void CheckSlot(const ByteTable& table, int16_t slot) {
    if (!table.data || slot < 1 || slot > table.count) throw ClientError::Subscript();
}

QString ByteRowToString(const ByteTable& table, int16_t slot) {
    CheckSlot(table, slot);
    const char* start = table.data + static_cast<size_t>(slot - 1) * table.width;
    return TrimBlanks(TextFromAnsi(QByteArray(start, table.width)));
}

void StringToByteRow(const QString& text, ByteTable& table, int16_t slot) {
    CheckSlot(table, slot);  // before anything is written
    const QByteArray bytes = AnsiFromText(text);
    const qsizetype n = std::min<qsizetype>(bytes.size(), table.width - 1);
    char* start = table.data + static_cast<size_t>(slot - 1) * table.width;
    std::memcpy(start, bytes.constData(), static_cast<size_t>(n));
    start[n] = '\0';
}

void ClearByteTable(ByteTable& table) {
    if (table.data)
        std::memset(table.data, 0, static_cast<size_t>(table.width) * table.count);
}

QString CutAtNul(const QString& text) {
    const qsizetype at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}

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

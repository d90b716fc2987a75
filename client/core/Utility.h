// Small routines shared by the client: window positions in the settings
// store, the rows of the byte tables exchanged with the adapter library, and
// comma-separated lists. None is guarded: failures go to the caller.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// A window as far as its saved position goes; places and sizes in twips.
class PositionedWindow {
public:
    virtual ~PositionedWindow() = default;
    virtual QString windowName() const = 0;  // the settings section: "frmSearch" ...
    virtual int topTwips() const = 0;
    virtual int leftTwips() const = 0;
    virtual int widthTwips() const = 0;
    virtual int heightTwips() const = 0;
    virtual void setTopTwips(int top) = 0;
    virtual void setLeftTwips(int left) = 0;
};

void RestoreFormPosition(PositionedWindow& window);
void SaveFormPosition(PositionedWindow& window);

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
QString CutAtNul(const QString& text);

QString JoinList(const QStringList& list, QString& text, const QString& quote,
                 const QString& separator);
void SplitList(const QString& text, QStringList& list, const QString& quote,
               const QString& separator);
QString StripQuotes(const QString& text, const QString& quote);

// Blanks (spaces only) trimmed at both ends, as the legacy Trim does.
QString TrimBlanks(const QString& text);

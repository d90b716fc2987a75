// The settings files' INI text, worked out in memory: the form in which the
// settings code (QSettings' INI format) writes a text value, so that a line
// it wrote can be told from one typed by hand without writing anything, and
// a whole file of such values for a file written afresh.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace ini_text {

// The bytes after "key=" on the line written for the text: tagged where it
// holds a NUL or starts with '@', quoted where it holds ',', ';' or '=' or
// starts or ends with a blank, control characters, '"' and '\' escaped, the
// rest in UTF-8.
QByteArray EscapedValue(const QString& value);

// That line's value as a reader of the file finds it after '=': the bytes
// read as UTF-8, blanks around them dropped.
QString WrittenValue(const QString& value);

// A file that holds only values (pairs of a "section/key" path and its text),
// sections in the order they first come, each key in the order given.
QByteArray FileText(const QList<QPair<QString, QString>>& values);

}  // namespace ini_text

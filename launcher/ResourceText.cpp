// The launcher's text table, compiled in, and its loader. Unlike the
// client's loader it gives no id a stand-in: every id is its own text.
#include "ResourceText.h"

#include "ClientError.h"
#include "TextTable.h"

namespace {
constexpr TextEntry kTable[] = {
#define ORVEN_TEXT(id, text) {id, text},
#include "texts_launcher.inc"
#undef ORVEN_TEXT
};

static_assert(SortedUnique(kTable), "launcher text ids must be ascending and unique");

// Replaces every occurrence of placeholder, never searching a value it
// inserted.
void ReplaceAll(QString& s, const QString& placeholder, const QString& value) {
    if (placeholder.isEmpty()) return;  // nothing to look for
    for (qsizetype at = s.indexOf(placeholder); at >= 0;
         at = s.indexOf(placeholder, at + value.size())) {
        s.replace(at, placeholder.size(), value);
    }
}
}  // namespace

QString GetResourceText(int16_t id, std::initializer_list<QVariant> pairs) {
    return GetResourceText(id, QList<QVariant>(pairs));
}

QString GetResourceText(int16_t id, const QList<QVariant>& pairs) {
    const char* raw = FindText(kTable, id);
    if (!raw) throw ClientError::TextNotFound(id);
    QString s = QString::fromUtf8(raw);
    QString value;  // a pair without its own value keeps the one before
    for (qsizetype k = 0; k < pairs.size(); k += 2) {
        if (k + 1 < pairs.size()) value = pairs[k + 1].toString();
        ReplaceAll(s, pairs[k].toString(), value);
    }
    return s;
}

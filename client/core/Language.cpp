// The text loader: a text of the build's own table by number, with its
// placeholders filled in.
#include "Language.h"

#include "ClientError.h"
#include "TestHooks.h"

static QString ValueText(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return BooleanText(v.toBool());
    return v.toString();  // numbers as decimal text, texts as they are
}

static int16_t gHiddenText = 0;

void HideTextForTests(int16_t id) { gHiddenText = id; }

QString LoadText(int16_t id, std::initializer_list<QVariant> items) {
    return LoadText(id, QList<QVariant>(items));
}

QString LoadText(int16_t id, const QList<QVariant>& list) {
    if (id == 4900) id = 4902;  // the closing advice is always shown as 4902
    const char* raw = id == gHiddenText && id != 0 ? nullptr : build::TableText(id);
    if (!raw) throw ClientError::TextNotFound(id);
    QString s = QString::fromUtf8(raw);

    QString previousValue;
    for (qsizetype k = 0; k < list.size(); k += 2) {
        const QString placeholder = ValueText(list[k]);
        // With an odd count the last placeholder takes the value before it.
        const QString value = k + 1 < list.size() ? ValueText(list[k + 1]) : previousValue;
        previousValue = value;
        if (placeholder.isEmpty()) continue;  // nothing to look for
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = s.indexOf(placeholder, from, Qt::CaseSensitive);
            if (at < 0) break;
            s.replace(at, placeholder.size(), value);
            from = at + value.size();  // never search the inserted value
        }
    }
    return s;
}

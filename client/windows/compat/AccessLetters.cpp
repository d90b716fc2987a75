// Bare letters of access keys, by the characters' canonical decompositions.
#include "AccessLetters.h"

#include <QKeySequence>
#include <QString>

namespace compat {

QChar BareLetter(QChar c) {
    // À is A and a grave accent; Ǘ is Ü and an acute, Ü is U and a diaeresis.
    while (c.decompositionTag() == QChar::Canonical) {
        const QString parts = c.decomposition();
        if (parts.isEmpty() || parts.at(0) == c) break;
        c = parts.at(0);
    }
    return c.toUpper();
}

bool AnswersByBareLetter(const QString& caption, QChar typed) {
    // The access key as Qt reads it from the caption: upper case, in the
    // key sequence's key.
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty()) return false;
    const int key = mnemonic[0].key();
    if (key <= 0 || key > 0xFFFF) return false;
    const QChar access(static_cast<char16_t>(key));
    const QChar bare = BareLetter(access);
    return access.isLetter() && bare != access && typed.toUpper() != access && BareLetter(typed) == bare;
}

}  // namespace compat

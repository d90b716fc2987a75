// The client's policy over the shared Windows-1252 table: nothing is lost
// coming in, nothing becomes a wildcard going out, and text goes out as it
// shows.
#include "AnsiText.h"

#include "cp1252.h"

#include <QList>

namespace {

// Characters that draw nothing and join or part the letters around them.
bool ShowsNothing(char16_t u) {
    switch (u) {
    case 0x200B:  // zero-width space
    case 0x200C:  // zero-width non-joiner
    case 0x200D:  // zero-width joiner
    case 0x2060:  // word joiner
    case 0xFEFF:  // byte order mark, zero-width no-break space
        return true;
    default:
        return false;
    }
}

// A character that composing would turn into several (a composition
// exclusion: Devanagari qa, Hebrew presentation forms, U+0344) is none of
// Windows-1252's either way: it stays one character, so that the text never
// grows on its way out (a slot holds at most as many bytes as it had).
QString WithoutSplits(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const char32_t u : text.toUcs4()) {
        const QString one = QString::fromUcs4(&u, 1);
        const bool splits = u >= 0x80 && one.normalized(QString::NormalizationForm_C).size() > one.size();
        out += splits ? QString(QChar(0xFFFD)) : one;
    }
    return out;
}

}  // namespace

QString TextFromAnsi(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += QChar(static_cast<char16_t>(Cp1252ToUnicode(b).value_or(b)));
    }
    return out;
}

QByteArray AnsiFromText(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    // Dropped before composing, so that they part no letter from its accent
    // (all of them are single UTF-16 units).
    QString shown = text;
    shown.removeIf([](QChar c) { return ShowsNothing(c.unicode()); });
    const QString composed = WithoutSplits(shown).normalized(QString::NormalizationForm_C);
    for (const char32_t u : composed.toUcs4()) {
        if (const std::optional<unsigned char> b = Cp1252FromUnicode(u))
            out += static_cast<char>(*b);
        else if (u >= 0x80 && u <= 0x9F && !Cp1252ToUnicode(static_cast<unsigned char>(u)))
            out += static_cast<char>(u);  // an undefined byte that came in as its C1 control
        else
            out += ' ';
    }
    return out;
}

QString TextAsSent(const QString& text) { return TextFromAnsi(AnsiFromText(text)); }

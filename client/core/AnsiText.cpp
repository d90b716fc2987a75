// The client's policy over the shared Windows-1252 table: nothing is lost
// coming in, nothing becomes a wildcard going out.
#include "AnsiText.h"

#include "cp1252.h"

#include <QList>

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
    for (const char32_t u : text.toUcs4()) {
        if (const std::optional<unsigned char> b = Cp1252FromUnicode(u))
            out += static_cast<char>(*b);
        else if (u >= 0x80 && u <= 0x9F && !Cp1252ToUnicode(static_cast<unsigned char>(u)))
            out += static_cast<char>(u);  // an undefined byte that came in as its C1 control
        else
            out += ' ';
    }
    return out;
}

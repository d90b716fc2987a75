// The INI text of the settings files as QSettings writes it, worked out in
// memory (each rule below is one of that format's).
#include "IniText.h"

#include <QStringEncoder>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace ini_text {

namespace {
bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The control characters that have an escape letter of their own.
constexpr std::pair<char16_t, char> kLetterEscapes[] = {
    {u'\a', 'a'}, {u'\b', 'b'}, {u'\f', 'f'}, {u'\n', 'n'}, {u'\r', 'r'}, {u'\t', 't'}, {u'\v', 'v'},
};

// A key or section name: letters, digits, '_', '-' and '.' as they are, '/'
// as '\', every other character by its code.
QByteArray EscapedKey(const QString& key) {
    QByteArray out;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u == u'/')
            out += '\\';
        else if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                 u == u'_' || u == u'-' || u == u'.')
            out += char(u);
        else if (u <= 0xFF)
            out += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        else
            out += "%U" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
    }
    return out;
}

// Keys without a section stand under [General]; a section of that name is
// told from them by a '%'.
QByteArray SectionLine(const QString& section) {
    if (section.isEmpty()) return QByteArrayLiteral("[General]");
    const QByteArray name = EscapedKey(section);
    if (name.compare("general", Qt::CaseInsensitive) == 0) return QByteArrayLiteral("[%General]");
    return '[' + name + ']';
}
}  // namespace

QByteArray EscapedValue(const QString& value) {
    // A NUL would end the text for a reader, and a first '@' would make it
    // one of the tagged values ("@Invalid()" ...).
    QString text = value;
    if (text.contains(QChar::Null))
        text = QStringLiteral("@String(") + text + QLatin1Char(')');
    else if (text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('@'));

    QByteArray out;
    bool quoted = false;
    // After a NUL or a code escape a hex digit would lengthen the code: it
    // goes as a code of its own.
    bool codeBefore = false;
    // One encoder for the whole text, so that a surrogate pair stays one
    // character.
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u';' || u == u',' || u == u'=') quoted = true;
        if (codeBefore && IsHexDigit(u)) {
            out += "\\x" + QByteArray::number(u, 16);
            continue;
        }
        codeBefore = false;
        const auto letter = std::find_if(std::begin(kLetterEscapes), std::end(kLetterEscapes),
                                         [u](const auto& e) { return e.first == u; });
        if (letter != std::end(kLetterEscapes)) {
            out += '\\';
            out += letter->second;
        } else if (u == u'"' || u == u'\\') {
            out += '\\';
            out += char(u);
        } else if (u == 0) {
            out += "\\0";
            codeBefore = true;
        } else if (u < 0x20) {
            out += "\\x" + QByteArray::number(u, 16);
            codeBefore = true;
        } else {
            out += QByteArray(utf8(QStringView(&c, 1)));
        }
    }
    if (quoted || out.startsWith(' ') || out.endsWith(' ')) out = '"' + out + '"';
    return out;
}

QString WrittenValue(const QString& value) { return QString::fromUtf8(EscapedValue(value)).trimmed(); }

QByteArray FileText(const QList<QPair<QString, QString>>& values) {
    // Each section with its keys and texts; a key given twice keeps its
    // first place and its last text.
    std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> sections;
    for (const auto& [path, text] : values) {
        const qsizetype slash = path.indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : path.left(slash);
        const QString key = slash < 0 ? path : path.mid(slash + 1);
        auto s = std::find_if(sections.begin(), sections.end(),
                              [&](const auto& known) { return known.first == section; });
        if (s == sections.end()) s = sections.insert(sections.end(), {section, {}});
        auto k = std::find_if(s->second.begin(), s->second.end(),
                              [&](const auto& known) { return known.first == key; });
        if (k == s->second.end())
            s->second.emplace_back(key, text);
        else
            k->second = text;
    }
    QByteArray file;
    for (const auto& [section, keys] : sections) {
        if (!file.isEmpty()) file += '\n';  // an empty line between sections
        file += SectionLine(section) + '\n';
        for (const auto& [key, text] : keys) file += EscapedKey(key) + '=' + EscapedValue(text) + '\n';
    }
    return file;
}

}  // namespace ini_text

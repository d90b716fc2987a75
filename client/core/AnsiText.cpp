// The client's policy over the shared Windows-1252 table: nothing is lost
// coming in, nothing becomes a wildcard going out, and text goes out as it
// shows.
#include "AnsiText.h"

#include "cp1252.h"

#include <QStringView>

#include <limits>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>

namespace {

// Unicode's composer (NFC) from ICU, whose data Qt loads anyway; none where
// ICU cannot give it, and then nothing is composed.
const UNormalizer2* Composer() {
    static const UNormalizer2* const nfc = [] {
        UErrorCode status = U_ZERO_ERROR;
        const UNormalizer2* n = unorm2_getNFCInstance(&status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return nfc;
}

// Characters that draw nothing (zero-width spaces and joiners, soft hyphen,
// direction marks, variation selectors, tags...): inside a word they would
// cut it in two for the engine. Unicode names them all, so no list of ours.
bool ShowsNothing(char32_t u) {
    return u_hasBinaryProperty(static_cast<UChar32>(u), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// The code point at i, i moved past it; a lone surrogate is U+FFFD.
char32_t NextCodePoint(QStringView s, qsizetype& i) {
    const QChar c = s[i++];
    if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, s[i++]);
    return c.isSurrogate() ? char32_t{QChar::ReplacementCharacter} : char32_t{c.unicode()};
}

// Where the cluster that begins at start ends: a character that composing
// never joins to what stands before it begins the next one. A letter and
// its marks are one cluster, and each cluster composes on its own.
qsizetype ClusterEnd(const UNormalizer2* nfc, QStringView s, qsizetype start) {
    qsizetype end = start;
    NextCodePoint(s, end);
    while (end < s.size()) {
        qsizetype next = end;
        const char32_t u = NextCodePoint(s, next);
        if (!nfc || unorm2_hasBoundaryBefore(nfc, static_cast<UChar32>(u))) break;
        end = next;
    }
    return end;
}

// The cluster composed, in buffer (kept from one cluster to the next); the
// cluster itself where there is no composer, or where it is too long for
// ICU's lengths (a letter with some hundred million marks).
QStringView Composed(const UNormalizer2* nfc, QStringView cluster, QString& buffer) {
    if (!nfc || cluster.size() > std::numeric_limits<int32_t>::max() / 4) return cluster;
    const auto* src = reinterpret_cast<const UChar*>(cluster.utf16());
    const auto length = static_cast<int32_t>(cluster.size());
    buffer.resize(cluster.size() * 3 + 1);
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = unorm2_normalize(nfc, src, length, reinterpret_cast<UChar*>(buffer.data()),
                                 static_cast<int32_t>(buffer.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        buffer.resize(n);
        status = U_ZERO_ERROR;
        n = unorm2_normalize(nfc, src, length, reinterpret_cast<UChar*>(buffer.data()), n, &status);
    }
    if (U_FAILURE(status)) return cluster;
    return QStringView(buffer).first(n);
}

char ByteOf(char32_t u) {
    if (const std::optional<unsigned char> b = Cp1252FromUnicode(u)) return static_cast<char>(*b);
    if (u >= 0x80 && u <= 0x9F && !Cp1252ToUnicode(static_cast<unsigned char>(u)))
        return static_cast<char>(u);  // an undefined byte that came in as its C1 control
    return ' ';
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
    // Dropped before composing, so that they part no letter from its
    // accent; by code point, so that those beyond 16 bits (variation
    // selectors U+E0100.., tags) go whole.
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = i;
        if (!ShowsNothing(NextCodePoint(text, i))) shown += QStringView(text).sliced(at, i - at);
    }

    const UNormalizer2* nfc = Composer();
    QByteArray out;
    out.reserve(shown.size());
    QString buffer;
    for (qsizetype start = 0; start < shown.size();) {
        const qsizetype end = ClusterEnd(nfc, shown, start);
        const QStringView typed = QStringView(shown).sliced(start, end - start);
        const QStringView composed = Composed(nfc, typed, buffer);
        // One byte a character. Where composing would lengthen the cluster
        // (marks reordered, a character that composing splits) its
        // characters go out one by one, as they came: the text never has
        // more bytes than it had characters.
        const QStringView sent = composed.size() <= typed.size() ? composed : typed;
        for (qsizetype i = 0; i < sent.size();) out += ByteOf(NextCodePoint(sent, i));
        start = end;
    }
    return out;
}

QString TextAsSent(const QString& text) { return TextFromAnsi(AnsiFromText(text)); }

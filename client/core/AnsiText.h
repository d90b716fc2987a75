// The client's texts as the Windows-1252 bytes of the engine and the adapter,
// and back: the only place where the client meets the code page.
#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 bytes as text. The five bytes that the code page leaves
// undefined become the C1 controls of the same number, so they round-trip.
QString TextFromAnsi(const QByteArray& bytes);
// Text as Windows-1252 bytes, as it shows: without the characters that show
// nothing (Unicode's default-ignorable ones: zero-width spaces and joiners,
// the soft hyphen, direction marks, variation selectors...), which would cut
// a word in two, then composed (Unicode NFC, so that a letter and a
// combining accent, as text pasted from some programs comes, become the
// accented letter). A letter whose marks would compose into more characters
// than were typed goes out uncomposed: never more bytes than the text had
// characters, so a slot holds what the box held. A character that
// Windows-1252 cannot hold then becomes a blank, never '?': the engine reads
// '?' as a wildcard.
QByteArray AnsiFromText(const QString& text);
// The text as the engine receives it: AnsiFromText read back.
QString TextAsSent(const QString& text);

// The client's texts as the Windows-1252 bytes of the engine and the adapter,
// and back: the only place where the client meets the code page.
#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 bytes as text. The five bytes that the code page leaves
// undefined become the C1 controls of the same number, so they round-trip.
QString TextFromAnsi(const QByteArray& bytes);
// Text as Windows-1252 bytes, as it shows: composed first (Unicode NFC, so
// that a letter and a combining accent, as text pasted from some programs
// comes, become the accented letter), without the characters that show
// nothing (zero-width space, zero-width non-joiner and joiner, word joiner,
// byte order mark), which would cut a word in two. A character that
// Windows-1252 cannot hold then becomes a blank, never '?': the engine reads
// '?' as a wildcard.
QByteArray AnsiFromText(const QString& text);
// The text as the engine receives it: AnsiFromText read back.
QString TextAsSent(const QString& text);

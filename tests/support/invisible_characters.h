// Characters that draw nothing, as text pasted from web pages, word
// processors and emoji pickers brings them, for the tests that put them
// inside a word (header only: the support library itself has no Qt).
#pragma once

#include <QString>

#include <string>
#include <vector>

// One each of the kinds: soft hyphen, joiners, direction marks, embeddings
// and isolates, invisible operators, fillers, variation selectors, format
// characters beyond 16 bits and tags.
inline std::vector<QString> InvisibleCharacters() {
    const char32_t codes[] = {
        0x00AD,                                        // soft hyphen (Windows-1252 has a byte for it)
        0x034F,                                        // combining grapheme joiner
        0x061C,                                        // Arabic letter mark
        0x115F, 0x1160, 0x3164, 0xFFA0,                // Hangul fillers
        0x17B4, 0x17B5,                                // Khmer inherent vowels
        0x180B, 0x180E, 0x180F,                        // Mongolian selectors and vowel separator
        0x200B, 0x200C, 0x200D,                        // zero-width space, non-joiner, joiner
        0x200E, 0x200F,                                // left-to-right and right-to-left marks
        0x202A, 0x202B, 0x202C, 0x202D, 0x202E,        // bidi embeddings and overrides
        0x2060, 0x2061, 0x2062, 0x2063, 0x2064,        // word joiner, invisible operators
        0x2066, 0x2067, 0x2068, 0x2069,                // bidi isolates
        0x206A, 0x206F,                                // deprecated format characters
        0xFE00, 0xFE0F,                                // variation selectors (FE0F after emoji)
        0xFEFF,                                        // byte order mark
        0x1BCA0,                                       // shorthand format letter overlap
        0x1D173,                                       // musical symbol begin beam
        0xE0001, 0xE0020, 0xE007F,                     // language tag, tag space, cancel tag
        0xE0100, 0xE01EF,                              // variation selectors 17 and 256
    };
    std::vector<QString> out;
    for (const char32_t c : codes) out.push_back(QString::fromUcs4(&c, 1));
    return out;
}

// "U+00AD" and the like, for the failure messages.
inline std::string CodeName(const QString& text) {
    std::string name;
    for (const uint c : text.toUcs4())
        name += (name.empty() ? "" : " ") + QString("U+%1").arg(c, 4, 16, QChar('0')).toUpper().toStdString();
    return name;
}

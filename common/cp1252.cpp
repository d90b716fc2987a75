// The Windows-1252 table and the UTF-8 reading of the builder's sources.
#include "cp1252.h"

#include <cstdint>
#include <cstdio>

namespace {

// Windows-1252 bytes 0x80-0x9F; 0 where the code page has no character.
// Every other byte is the Unicode character of the same number.
const char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The int result leaves room for -1 as "no byte", since 0 is a real result: U+0000 maps to byte 0.
int ToCp1252(uint32_t cp) {
    const std::optional<unsigned char> b = Cp1252FromUnicode(cp);
    return b ? *b : -1;
}

std::string Hex(uint32_t cp) {
    // Even eight hex digits fit: with "U+" and the closing zero they take 11 of the 16 chars.
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", cp);
    return buf;
}

} // namespace

std::optional<char32_t> Cp1252ToUnicode(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const char32_t c = kHigh[byte - 0x80];
    if (c == 0) return std::nullopt;
    return c;
}

std::optional<unsigned char> Cp1252FromUnicode(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    // U+0080 to U+009F also get here and match nothing, as the table holds no value that low.
    // U+20AC matches at index 0 and gives 0x80.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

bool Cp1252FromUtf8(const std::string& s, std::string& out, std::string& error, size_t& at) {
    out.clear();
    out.reserve(s.size());
    size_t i = 0;
    // i advances only once a character is stored, so at names the first byte of the failing
    // sequence, even when a later byte is the bad one.
    auto fail = [&](const std::string& message) {
        error = message;
        at = i;
        return false;
    };
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t len;
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else return fail("invalid UTF-8");
        // Must come before the loop, which reads up to s[i + len - 1].
        if (i + len > s.size()) return fail("invalid UTF-8");
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return fail("invalid UTF-8");
            // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, stored as byte
            // 0x80.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point per sequence length. C0 80 decodes to 0, below 0x80, so it fails
        // here and not as a NUL.
        static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return fail("invalid UTF-8");
        int b = ToCp1252(cp);
        if (b < 0) return fail("character " + Hex(cp) + " cannot be written in Windows-1252");
        if (b == 0) return fail("NUL character in a text");
        out.push_back(static_cast<char>(b));
        i += len;
    }
    return true;
}

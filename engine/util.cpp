// Text routines shared by the look-ups and both searches: bounded copies,
// trimming, upper-casing, SQL list building, the tokeniser and the composer.
// Texts are Windows-1252 bytes, NUL-terminated.
#include "util.h"

#include <cstdlib>
#include <cstring>

#include "qorlib.h"
#include "slst.h"
#include "util_log.h"

namespace {

// Tokeniser state: the mapped window of the current text and the position
// of the next word in it. One tokenisation runs at a time.
const int kWindow = 256;
char mTokenBuffer[kWindow + 1];
char* mTokenNext = nullptr;

} // namespace

// Both folding tables map a byte to the byte that replaces it: digits and
// letters kept (letters upper-cased), the accented Latin letters folded to
// their base letter, every other byte a blank. They differ only at '*' (0x2A)
// and '?' (0x3F), which the macro takes as STAR and QMARK.
// clang-format off
#define QOR_FOLDING_TABLE(STAR, QMARK) {                                                         \
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', /* 0x00 */   \
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', /* 0x10 */   \
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', STAR, ' ', ' ', ' ', ' ', ' ', /* 0x20 */  \
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ' ', ' ', ' ', ' ', ' ', QMARK, /* 0x30 */ \
    ' ', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', /* 0x40 */   \
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', ' ', ' ', ' ', ' ', ' ', /* 0x50 */   \
    ' ', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', /* 0x60 */   \
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', ' ', ' ', ' ', ' ', ' ', /* 0x70 */   \
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', /* 0x80 */   \
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', /* 0x90 */   \
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', /* 0xA0 */   \
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', /* 0xB0 */   \
    'A', 'A', 'A', 'A', 'A', 'A', ' ', 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I', /* 0xC0 */   \
    ' ', 'N', 'O', 'O', 'O', 'O', 'O', ' ', ' ', 'U', 'U', 'U', 'U', ' ', ' ', ' ', /* 0xD0 */   \
    'A', 'A', 'A', 'A', 'A', 'A', ' ', 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I', /* 0xE0 */   \
    ' ', 'N', 'O', 'O', 'O', 'O', 'O', ' ', ' ', 'U', 'U', 'U', 'U', ' ', ' ', ' ', /* 0xF0 */   \
}
// clang-format on

// Search folding table: the user's words; keeps the wildcards '*' and '?'.
const unsigned char Util_SearchFoldingTable[256] = QOR_FOLDING_TABLE('*', '?');
// Text folding table: the words of stored descriptions; '*' and '?' are blanks.
const unsigned char Util_TextFoldingTable[256] = QOR_FOLDING_TABLE(' ', ' ');
#undef QOR_FOLDING_TABLE

char* Util_CopyBounded(char* dst, const char* src, int width) {
    if (width < 1) return dst; // no room even for the NUL
    if (width < 2 || !src) {
        dst[0] = '\0';
        return dst;
    }
    std::strncpy(dst, src, static_cast<size_t>(width - 1));
    dst[width - 1] = '\0';
    return dst;
}

char* Util_TrimRight(char* text) {
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') --n;
    text[n] = '\0';
    return text;
}

char* Util_CutTrim(char* buffer, int width) {
    if (width >= 0) buffer[width] = '\0';
    return Util_TrimRight(buffer);
}

char* Util_ToUpper(char* dst, const char* src) {
    // a to z only, whatever the process locale: a client may run under a
    // Latin-1 locale in which toupper would turn 0xE9 into 0xC9.
    size_t i = 0;
    for (; src[i]; ++i) {
        unsigned char c = static_cast<unsigned char>(src[i]);
        dst[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    dst[i] = '\0';
    return dst;
}

std::string Util_DoubleChar(const char* src, char ch) {
    std::string out;
    if (!src) return out;
    for (const char* p = src; *p; ++p) {
        out.push_back(*p);
        if (*p == ch) out.push_back(*p);
    }
    return out;
}

char* Util_CopyName(char* dst, const char* src) {
    Util_CopyBounded(dst, src ? src : "", QOR_CLASSIFICATIONNAME_FIELD);
    Util_TrimRight(dst);
    return Util_ToUpper(dst, dst);
}

char* Util_CopyCode(char* dst, const char* src) {
    Util_CopyBounded(dst, src ? src : "", QOR_CODE_FIELD);
    return Util_TrimRight(dst);
}

char* Util_Wildcards(char* text) {
    for (char* p = text; *p; ++p) {
        if (*p == '*') *p = '%';
        else if (*p == '?') *p = '_';
    }
    return text;
}

std::string Util_JoinList(const SLst* list, const char* separator, const char* quote) {
    std::string out;
    if (!list || !list->items) return out;
    // A one-character quote inside a text is doubled, so a text can never
    // end its quoted SQL value early (search words hold none anyway).
    const bool doubling = quote && quote[0] && !quote[1];
    for (int32_t i = 0; i < list->count; ++i) {
        if (i > 0) out += separator;
        out += quote;
        out += doubling ? Util_DoubleChar(list->items[i], quote[0]) : list->items[i];
        out += quote;
    }
    return out;
}

std::string Util_LikeList(const char* column, SLst* list) {
    std::string out;
    if (!list || !list->items) return out;
    for (int32_t i = 0; i < list->count; ++i) {
        if (i > 0) out += " or ";
        out += column;
        out += " like '";
        out += Util_Quote(Util_Wildcards(list->items[i]));
        out += "'";
    }
    return out;
}

char* Util_StrDup(const char* text) {
    size_t n = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (copy) std::memcpy(copy, text, n + 1);
    return copy;
}

char* Util_PackDate(char* dst, const char* src) {
    // YYYY-MM-DD hh:mm:ss -> YYYYMMDDhhmmss; a shorter text gives only the
    // characters it has.
    static const int kPositions[14] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    size_t length = src ? std::strlen(src) : 0;
    int n = 0;
    for (int position : kPositions)
        if (static_cast<size_t>(position) < length) dst[n++] = src[position];
    dst[n] = '\0';
    return dst;
}

namespace {

// Reads the whole text as a whole number within int32; false otherwise.
bool ReadId(const char* text, int32_t* id) {
    const char* p = text;
    while (*p == ' ') ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p < '0' || *p > '9') return false;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<int64_t>(INT32_MAX) + 1) return false;
    }
    if (*p == '.')
        for (++p; *p == '0'; ++p) {
        }
    while (*p == ' ') ++p;
    if (*p) return false;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    *id = static_cast<int32_t>(value);
    return true;
}

} // namespace

int32_t Util_ConcordanceId(const char* text, int32_t badId, const char* file, int line) {
    int32_t id = 0;
    if (text && ReadId(text, &id)) return id;
    std::string message = "BAD " + std::to_string(badId) + ": CONCORDANCE_ID ";
    message += text ? "'" + std::string(text) + "' is no valid id" : std::string("is NULL");
    message += "; it reads as 0.";
    Util_LogError(file, line, message);
    return 0;
}

bool Util_IsLanguage(int32_t value) { return value == 0 || value == 1; }

bool Util_IsOption(int32_t value) { return value == 0 || value == 1; }

size_t Util_StripPlural(char* word) {
    size_t n = std::strlen(word);
    if (n > 1 && word[n - 1] == 'S' && word[n - 2] != 'S') word[n - 1] = '\0';
    return n;
}

int Util_NextToken(const char* text, char* dst, int width, int tableSelector) {
    if (text) {
        const unsigned char* table = tableSelector == 1 ? Util_TextFoldingTable
                                                        : Util_SearchFoldingTable;
        int n = 0;
        for (; n < kWindow && text[n]; ++n)
            mTokenBuffer[n] = static_cast<char>(table[static_cast<unsigned char>(text[n])]);
        mTokenBuffer[n] = '\0';
        mTokenNext = mTokenBuffer;
    }
    char* word = nullptr;
    if (mTokenNext) {
        while (*mTokenNext == ' ') ++mTokenNext;
        if (*mTokenNext) {
            word = mTokenNext;
            while (*mTokenNext && *mTokenNext != ' ') ++mTokenNext;
            if (*mTokenNext) *mTokenNext++ = '\0';
        } else {
            mTokenNext = nullptr;
        }
    }
    if (!word) {
        if (width >= 1) dst[0] = '\0';
        return 0;
    }
    Util_StripPlural(word);
    Util_CopyBounded(dst, word, width);
    return 1;
}

int Util_Tokenise(const char* text, SLst* list, int tableSelector) {
    char word[kWindow];
    for (int more = Util_NextToken(text, word, sizeof word, tableSelector); more;
         more = Util_NextToken(nullptr, word, sizeof word, tableSelector)) {
        if (SLst_AddDistinct(word, list) != QOR_STATUS_DONE) {
            QOR_LOG_FAILURE(__FILE__);
            return QOR_STATUS_FAILURE;
        }
    }
    return QOR_STATUS_DONE;
}

char* Util_Compose(char* dst, const char* description, const char* exclusion, const char* separator,
                   int width) {
    if (width < 1) return dst;
    if (!description) description = "";
    // Signed on purpose: a description longer than the width gives a negative
    // room, which must fall into the "no room" case.
    const long w = width;
    const long L = static_cast<long>(std::strlen(description));
    const char kDots[] = "...";

    auto cutWithDots = [&]() {
        if (w < 4) {
            Util_CopyBounded(dst, description, width);
            return;
        }
        std::memcpy(dst, description, static_cast<size_t>(w - 4));
        std::memcpy(dst + (w - 4), kDots, 4);
    };

    std::strncpy(dst, description, static_cast<size_t>(width));
    if (L >= w) cutWithDots();
    if (!exclusion || !*exclusion) return dst;

    if (!separator) separator = "";
    std::string tail(separator, strnlen(separator, QOR_STRING_SIZE));
    tail.append(exclusion, strnlen(exclusion, QOR_STRING_SIZE));
    const long T = static_cast<long>(tail.size());

    if (L + T < w) {
        std::memcpy(dst + L, tail.c_str(), static_cast<size_t>(T) + 1);
        return dst;
    }
    const long room = w - L;
    if (room > 10) {
        std::memcpy(dst + L, tail.data(), static_cast<size_t>(room - 4));
        std::memcpy(dst + L + (room - 4), kDots, 4);
    } else if (room >= 4) {
        std::memcpy(dst + L, kDots, 4);
    } else {
        cutWithDots();
    }
    return dst;
}

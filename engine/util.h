// Text utilities shared by the look-ups and both searches: bounded copies,
// trimming, upper-casing, SQL list building, the tokeniser and the composer.
// Texts are Windows-1252 bytes, NUL-terminated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct SLst;

// ---- Text routines ----
char* Util_CopyBounded(char* dst, const char* src, int width);
char* Util_TrimRight(char* text);
char* Util_CutTrim(char* buffer, int width);
// Upper-cases a to z only, on unsigned bytes (never locale-dependent).
char* Util_ToUpper(char* dst, const char* src);
// src with every occurrence of ch written twice.
std::string Util_DoubleChar(const char* src, char ch);
// Quote doubling for a value put between single quotes in SQL.
inline std::string Util_Quote(const char* src) { return Util_DoubleChar(src, '\''); }
// A caller's classification or major-activity name: its first 30
// characters, trailing blanks cut, a to z upper-cased (dst: 31 bytes).
char* Util_CopyName(char* dst, const char* src);
// A caller's code: its first 10 characters, trailing blanks cut (dst: 11 bytes).
char* Util_CopyCode(char* dst, const char* src);
char* Util_Wildcards(char* text);
// The texts of a list, each between two quote strings, joined by separator
// (a one-character quote inside a text is doubled).
std::string Util_JoinList(const SLst* list, const char* separator, const char* quote);
// column like '<text>' or ... for each text (wildcards mapped, quotes doubled).
std::string Util_LikeList(const char* column, SLst* list);
char* Util_StrDup(const char* text);
char* Util_PackDate(char* dst /* 15 */, const char* src);
// A BAD row's CONCORDANCE_ID, fetched as text (null for NULL): the id it
// holds when it is a whole number within int32 (blanks around it and a
// fraction of zeros allowed, as SQLite writes a REAL), else 0 after one
// error-log entry that names the BAD (reported as file and line).
int32_t Util_ConcordanceId(const char* text, int32_t badId, const char* file, int line);
// Width of the text buffer a concordance id is fetched into.
constexpr int QOR_ID_FIELD = 32;
bool Util_IsLanguage(int32_t value);
bool Util_IsOption(int32_t value);
size_t Util_StripPlural(char* word);

// Tokeniser. Table selector 1 = text folding table, any other = search folding table.
int Util_NextToken(const char* text /* or null to go on */, char* dst, int width,
                   int tableSelector);
// 1, or -2 after "A subroutine failed".
int Util_Tokenise(const char* text, SLst* list, int tableSelector);
// A description and its exclusion joined into width bytes: the description,
// then separator (at most 255 characters of it) and the exclusion, cut with
// "..." when they do not fit. The separator is not read when the exclusion
// is empty.
char* Util_Compose(char* dst, const char* description, const char* exclusion, const char* separator,
                   int width);
extern const unsigned char Util_SearchFoldingTable[256];
extern const unsigned char Util_TextFoldingTable[256];

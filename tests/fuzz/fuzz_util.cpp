// The engine's text routines with arbitrary bytes and widths: the tokeniser,
// the composer, quote doubling and the SQL list builders. Every output buffer
// is exactly as wide as the routine is told, so a byte written past it is an
// AddressSanitizer report; the results are compared with a plain model of
// each routine, and every quoted text is read back by SQLite to show that no
// byte can end a quoted value early.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cache.h"
#include "fuzz_common.h"
#include "qorlib.h"
#include "slst.h"
#include "util.h"

namespace {

sqlite3* gMemoryDb = nullptr;

// The model of the tokeniser: the first 256 bytes mapped, split at blanks,
// each word without its plural S.
std::vector<std::string> ModelWords(const std::string& text, int selector) {
    const unsigned char* table =
        selector == 1 ? Util_TextFoldingTable : Util_SearchFoldingTable;
    std::string mapped;
    for (size_t i = 0; i < text.size() && i < 256; ++i)
        mapped.push_back(static_cast<char>(table[static_cast<unsigned char>(text[i])]));
    std::vector<std::string> words;
    size_t i = 0;
    while (i < mapped.size()) {
        while (i < mapped.size() && mapped[i] == ' ') ++i;
        size_t j = i;
        while (j < mapped.size() && mapped[j] != ' ') ++j;
        if (j > i) {
            std::string w = mapped.substr(i, j - i);
            if (w.size() > 1 && w.back() == 'S' && w[w.size() - 2] != 'S') w.pop_back();
            words.push_back(w);
        }
        i = j;
    }
    return words;
}

// The model of the composer for widths of 4 and more.
std::string ModelCompose(const std::string& d, const std::string& exclusion,
                         const std::string& separator, size_t w) {
    const size_t L = d.size();
    auto cut = [&] { return d.substr(0, w - 4) + "..."; };
    std::string out = L >= w ? cut() : d;
    if (exclusion.empty()) return out;
    const std::string tail = separator + exclusion.substr(0, QOR_STRING_SIZE);
    const size_t T = tail.size();
    if (L + T < w) return d + tail;
    if (L >= w) return cut();
    const size_t room = w - L;
    if (room > 10) return d + tail.substr(0, room - 4) + "...";
    if (room >= 4) return d + "...";
    return cut();
}

// Runs sql and returns the texts of its single row; the whole text must be
// one statement.
std::vector<std::string> SqliteRow(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(gMemoryDb, sql.c_str(), static_cast<int>(sql.size()), &stmt,
                           &tail) != SQLITE_OK)
        FUZZ_FAIL("SQLite refuses the statement: %s\n%s", sqlite3_errmsg(gMemoryDb),
                  sql.c_str());
    if (tail && *tail) FUZZ_FAIL("text after the statement: %s", sql.c_str());
    std::vector<std::string> row;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const unsigned char* t = sqlite3_column_text(stmt, c);
            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "",
                             static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
        }
    }
    sqlite3_finalize(stmt);
    return row;
}

void CheckTokeniser(const std::string& text, int selector, int width) {
    const std::vector<std::string> model = ModelWords(text, selector);
    std::vector<char> dst(static_cast<size_t>(width));
    size_t n = 0;
    for (int more = Util_NextToken(text.c_str(), dst.data(), width, selector); more;
         more = Util_NextToken(nullptr, dst.data(), width, selector), ++n) {
        if (n >= model.size()) FUZZ_FAIL("more words than the text holds");
        const std::string expected = model[n].substr(0, static_cast<size_t>(width - 1));
        if (!NulWithin(dst.data(), width) || expected != dst.data())
            FUZZ_FAIL("word %zu: expected '%s'", n, expected.c_str());
    }
    if (n != model.size()) FUZZ_FAIL("%zu words instead of %zu", n, model.size());

    SLst* list = nullptr;
    if (SLst_Create(&list) != 1) FUZZ_FAIL("SLst_Create");
    if (Util_Tokenise(text.c_str(), list, selector) != 1) FUZZ_FAIL("Util_Tokenise");
    // Util_Tokenise takes its words through a 256-byte field: 255 characters.
    std::vector<std::string> distinct;
    for (const auto& word : model) {
        const std::string w = word.substr(0, 255);
        bool seen = false;
        for (const auto& d : distinct) seen = seen || d == w;
        if (!seen) distinct.push_back(w);
    }
    if (static_cast<size_t>(list->count) != distinct.size()) FUZZ_FAIL("distinct words");
    for (int32_t i = 0; i < list->count; ++i)
        if (distinct[static_cast<size_t>(i)] != list->items[i]) FUZZ_FAIL("word order");
    SLst_Free(list);
}

void CheckComposer(const std::string& description, const std::string& exclusion,
                   int32_t language, int width) {
    // Exactly width bytes, pre-filled so that a missing NUL shows.
    std::vector<char> dst(static_cast<size_t>(width), '#');
    Cache_Compose(dst.data(), description.c_str(), exclusion.c_str(), language, width);
    if (!NulWithin(dst.data(), width)) FUZZ_FAIL("composed text without NUL in %d", width);
    if (width < 4) return;
    char separator[QOR_STRING_SIZE + 1];
    Cache_ExclusionSeparator(language, separator);
    separator[QOR_STRING_SIZE] = '\0';
    const std::string expected =
        ModelCompose(description, exclusion, separator, static_cast<size_t>(width));
    if (expected != dst.data())
        FUZZ_FAIL("composed '%s', expected '%s'", dst.data(), expected.c_str());
}

void CheckQuoting(const std::string& text, char ch, const std::string& second) {
    const std::string doubled = Util_DoubleChar(text.c_str(), ch);
    std::string model;
    for (char c : text) {
        model.push_back(c);
        if (c == ch) model.push_back(c);
    }
    if (doubled != model) FUZZ_FAIL("Util_DoubleChar");

    // A quoted value reads back as the text itself, whatever it holds.
    const std::vector<std::string> one = SqliteRow("select '" + Util_Quote(text.c_str()) + "'");
    if (one.size() != 1 || one[0] != text) FUZZ_FAIL("quoted text read back differently");

    // A list of quoted texts is that many values, each the text itself.
    SLst* list = nullptr;
    if (SLst_Create(&list) != 1) FUZZ_FAIL("SLst_Create");
    SLst_Add(text.c_str(), list);
    SLst_Add(second.c_str(), list);
    const std::string joined = Util_JoinList(list, ",", "'");
    const std::vector<std::string> row = SqliteRow("select " + joined);
    if (row.size() != 2 || row[0] != text || row[1] != second)
        FUZZ_FAIL("joined list read back differently: %s", joined.c_str());

    // Like terms stay terms of one condition.
    const std::string like = Util_LikeList("WORD", list);
    SqliteRow("select count (*) from (select 'A' as WORD) where (" + like + ")");
    SLst_Free(list);
}

void CheckSmallRoutines(const std::string& text, int width) {
    std::vector<char> dst(static_cast<size_t>(width), '#');
    Util_CopyBounded(dst.data(), text.c_str(), width);
    if (!NulWithin(dst.data(), width)) FUZZ_FAIL("Util_CopyBounded without NUL");
    if (width >= 2 && text.substr(0, static_cast<size_t>(width - 1)) != dst.data())
        FUZZ_FAIL("Util_CopyBounded");

    std::string copy = text;
    Util_ToUpper(copy.data(), copy.c_str());
    Util_TrimRight(copy.data());
    Util_Wildcards(copy.data());
    char date[15];
    Util_PackDate(date, text.c_str());
    if (!NulWithin(date, 15)) FUZZ_FAIL("Util_PackDate");
    std::string word = text;
    if (Util_StripPlural(word.data()) != text.size()) FUZZ_FAIL("Util_StripPlural length");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The composer reads the exclusion separators of the test database.
    ConnectToTestDatabase("orven-fuzz-util", argc, argv);
    if (sqlite3_open(":memory:", &gMemoryDb) != SQLITE_OK) FUZZ_FAIL("sqlite3_open");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int width = in.ConsumeIntegralInRange<int>(1, 300);
    const int selector = in.ConsumeIntegralInRange<int>(0, 2);
    const int32_t language = in.ConsumeIntegralInRange<int32_t>(-1, 2);
    const char ch = in.ConsumeIntegral<char>();
    const std::string a = CutAtNul(in.ConsumeRandomLengthString(600));
    const std::string b = CutAtNul(in.ConsumeRandomLengthString(600));
    const std::string c = CutAtNul(in.ConsumeRemainingBytesAsString());

    CheckTokeniser(a, selector, width);
    CheckComposer(a, b, language, width);
    CheckQuoting(b, ch == '\0' ? '\'' : ch, c);
    CheckSmallRoutines(c, width);
    return 0;
}

/*
 * Checks the text helpers, the tokeniser and the composing of descriptions, then turns the
 * tokeniser on the shared test database. The tokeniser tests pin down folding, plural stripping,
 * cutting and distinct words on literal input. The database tests rely on those rules: they split
 * the stored descriptions again and compare the outcome with the stored word indexes and weights,
 * so a change in the tokeniser can fail both groups. Tests that cause log, script or database
 * files to be written first enter a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "cache.h"
#include "slst.h"
#include "tempdir.h"
#include "testdb.h"
#include "util.h"
#include "util_names.h"

namespace {

// Collects the words of one text. The first call passes the text and later ones pass null to go on
// with it; as no handle is passed, the position is kept by the tokeniser itself and a second scan
// must not start before this one has ended.
std::vector<std::string> Tokens(const std::string& text, int table) {
    std::vector<std::string> out;
    char word[256];
    for (int more = Util_NextToken(text.c_str(), word, sizeof word, table); more;
         more = Util_NextToken(nullptr, word, sizeof word, table))
        out.push_back(word);
    return out;
}

// Creates the list at once, so a test can pass it straight to the helpers, and frees it at the end
// of the scope. Declared inside a loop, it gives each pass an empty list.
struct ListGuard {
    SLst* list = nullptr;
    ListGuard() { SLst_Create(&list); }
    ~ListGuard() { SLst_Free(list); }
};

// Copies the texts by count, not up to the null terminator, so that a whole list can be compared
// with expected words by value and in order.
std::vector<std::string> Texts(const SLst* list) {
    return std::vector<std::string>(list->items, list->items + list->count);
}

// Composes into a buffer larger than width whose tail must stay untouched.
std::string Compose(const std::string& description, const std::string& exclusion, int width) {
    // The 32 extra bytes hold a filler, so a write past the width shows as a changed byte instead
    // of damaging other memory.
    std::vector<char> buffer(width + 32, '\x7F');
    Cache_Compose(buffer.data(), description.c_str(), exclusion.c_str(), 0, width);
    for (int i = width; i < width + 32; ++i)
        EXPECT_EQ(buffer[i], '\x7F') << "written past the width at " << i;
    // Reading stops at the width even if no terminator was written. Such a result would be 151
    // characters long at width 151 and so break the callers' expectations.
    return std::string(buffer.data(), strnlen(buffer.data(), width));
}

} // namespace

TEST(UtilText, CopyBounded) {
    char dst[64];
    std::memset(dst, 'x', sizeof dst);
    // The size includes the terminator: 1 leaves room for the terminator alone, and 31 below for
    // 30 characters.
    Util_CopyBounded(dst, "abc", 1);
    EXPECT_STREQ(dst, "");
    std::string forty(40, 'n');
    Util_CopyBounded(dst, forty.c_str(), 31);
    EXPECT_EQ(std::string(dst), std::string(30, 'n'));
    Util_CopyBounded(dst, "short", 31);
    EXPECT_STREQ(dst, "short");
    dst[0] = 'q';
    Util_CopyBounded(dst, "abc", 0); // no room at all: nothing written
    EXPECT_EQ(dst[0], 'q');
}

TEST(UtilText, TrimRightCutsBlanksOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"ABC   ", "ABC"}, {"   ", ""}, {"A B ", "A B"}, {"AB\t", "AB\t"},
                 {" AB", " AB"}, {"", ""}};
    // Blanks go from the right end only; a leading blank and a trailing tab both stay. The text is
    // copied first because the function changes its argument.
    for (const auto& c : cases) {
        char buffer[16];
        std::strcpy(buffer, c.in);
        EXPECT_STREQ(Util_TrimRight(buffer), c.out) << "'" << c.in << "'";
    }
    char buffer[16] = "ABCDEFG  XYZ";
    // The first 9 bytes are "ABCDEFG" and two blanks: the cut removes "XYZ", then the trim removes
    // the blanks.
    EXPECT_STREQ(Util_CutTrim(buffer, 9), "ABCDEFG");
}

TEST(UtilText, ToUpperChangesAToZOnly) {
    // Under a Latin-1 locale toupper would turn 0xE9 into 0xC9; ours never.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the string that setlocale returned, so the name is
    // copied before the loop changes the locale.
    std::string saved = previous ? previous : "C";
    // Systems spell the Latin-1 locale differently, so the first accepted name wins. "C" ends the
    // list because it exists everywhere, though toupper leaves 0xE9 alone there too.
    for (const char* name : {"fr_FR.ISO-8859-1", "fr_FR.iso88591", "en_US.ISO-8859-1", "C"})
        if (std::setlocale(LC_ALL, name)) break;
    char dst[32];
    Util_ToUpper(dst, "naics02 caf\xE9 \xFF-z");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_STREQ(dst, "NAICS02 CAF\xE9 \xFF-Z");
    char same[] = "sic-e80";
    EXPECT_STREQ(Util_ToUpper(same, same), "SIC-E80"); // in place
}

TEST(UtilText, DoubleCharDoublesEveryOccurrence) {
    EXPECT_EQ(Util_DoubleChar("O'Brien's", '\''), "O''Brien''s");
    EXPECT_EQ(Util_DoubleChar("''", '\''), "''''");
    EXPECT_EQ(Util_DoubleChar("", '\''), "");
    EXPECT_EQ(Util_DoubleChar("no quote", '\''), "no quote");
    // The worst case for growth: every character is doubled, so 300 become 600 and nothing may be
    // cut off.
    std::string allQuotes(300, '\'');
    EXPECT_EQ(Util_Quote(allQuotes.c_str()), std::string(600, '\''));
}

TEST(UtilText, JoinAndLikeLists) {
    ListGuard empty;
    // An empty list gives an empty string with neither quotes nor separator, so a caller building
    // SQL has to handle that case before writing a condition around it.
    EXPECT_EQ(Util_JoinList(empty.list, ",", "'"), "");
    EXPECT_EQ(Util_LikeList("WORD", empty.list), "");

    ListGuard plain;
    SLst_Add("HOG", plain.list);
    SLst_Add("FARM", plain.list);
    EXPECT_EQ(Util_JoinList(plain.list, ",", "'"), "'HOG','FARM'");
    EXPECT_EQ(Util_JoinList(plain.list, ", ", ""), "HOG, FARM");
    // When a quote is given, the same character inside a text is doubled, as an SQL literal needs:
    // O'NEIL becomes 'O''NEIL'.
    SLst_Add("O'NEIL", plain.list);
    EXPECT_EQ(Util_JoinList(plain.list, ",", "'"), "'HOG','FARM','O''NEIL'");

    ListGuard wild;
    SLst_Add("FARM*", wild.list);
    SLst_Add("H?G", wild.list);
    // The user's wildcards become those of SQL: * turns into % for any run of characters and ?
    // into _ for exactly one.
    EXPECT_EQ(Util_LikeList("WORD", wild.list), "WORD like 'FARM%' or WORD like 'H_G'");
    EXPECT_STREQ(wild.list->items[0], "FARM%"); // the list's texts are mapped in place

    char text[] = "*A?B*";
    EXPECT_STREQ(Util_Wildcards(text), "%A_B%");
}

TEST(UtilText, PackDate) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"2001-02-03 04:05:06", "20010203040506"},
        {"2003-05-17 14:02:09", "20030517140209"},
        {"2003-05-17 14:02:09.000", "20030517140209"},
        {"", ""},
        {"2001-02-03", "20010203"},  // shorter source: only what exists
        {"2001-02-03 04:0", "20010203040"},
        {"2001", "2001"},
    };
    for (const auto& c : cases) {
        // Fifteen bytes hold the 14 digits of a full date and time plus the terminator; the other
        // eight are filler to catch an overrun.
        char dst[15 + 8];
        std::memset(dst, '\x7F', sizeof dst);
        Util_PackDate(dst, c.in);
        EXPECT_STREQ(dst, c.out) << c.in;
        // The case ending in ".000" has digits beyond the seconds, which must be neither copied
        // nor written past byte 14.
        for (size_t i = 15; i < sizeof dst; ++i) EXPECT_EQ(dst[i], '\x7F');
    }
}

TEST(UtilText, LanguageAndOptionChecks) {
    for (int v : {0, 1}) {
        EXPECT_TRUE(Util_IsLanguage(v));
        EXPECT_TRUE(Util_IsOption(v));
    }
    for (int v : {-1, 2, 5}) {
        EXPECT_FALSE(Util_IsLanguage(v));
        EXPECT_FALSE(Util_IsOption(v));
    }
}

TEST(UtilTokeniser, StripPlural) {
    // A final S goes only when the word is longer than one letter and the letter before it is not
    // an S. So HOGS becomes HOG, while S, SS and GLASS stay. The rule knows no exceptions, which
    // is why BUS becomes BU.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"S", "S"}, {"SS", "SS"}, {"GLASS", "GLASS"}, {"BUS", "BU"},
                 {"HOGS", "HOG"}, {"AS", "A"}, {"HOG", "HOG"}, {"", ""}};
    for (const auto& c : cases) {
        char word[16];
        std::strcpy(word, c.in);
        // The result is the length before stripping: 4 for HOGS, although the word left behind has
        // 3 letters.
        EXPECT_EQ(Util_StripPlural(word), std::strlen(c.in));
        EXPECT_STREQ(word, c.out) << c.in;
    }
}

TEST(UtilTokeniser, WordsOfTheTwoTables) {
    // Table 1 turns * and ? into blanks, table 0 keeps them as part of the word. In all other
    // respects the two split alike.
    const int kText = 1, kSearch = 0;
    // Folding comes first and plural stripping works on the words it leaves. In "Zo\xEB's" the
    // apostrophe becomes a blank, so the S is a word of its own and, being a single letter, is
    // kept.
    struct Case {
        std::string text;
        int table;
        std::vector<std::string> words;
    } cases[] = {
        {"HOGS GLASS BUS AS S", kSearch, {"HOG", "GLASS", "BU", "A", "S"}},
        {"Zo\xEB's caf\xE9-bar", kText, {"ZOE", "S", "CAFE", "BAR"}},
        {"Caf\xE9-bar's", kSearch, {"CAFE", "BAR", "S"}},
        {"FARM*", kSearch, {"FARM*"}},
        {"FARM*", kText, {"FARM"}},
        {"AB? h*g", kSearch, {"AB?", "H*G"}},
        {"\xC0\xC5\xC7\xC8\xCC\xD1\xD2\xD9 \xE0\xE7\xEB\xEF\xF1\xF6\xFC", kText,
         {"AACEINOU", "ACEINOU"}},
        // Letters without a folding become blanks and split the word.
        {"\xC6on \xD8re \xDF\xFF x\x9Cy", kText, {"ON", "RE", "X", "Y"}},
        {"O'Brien's 12-b", kText, {"O", "BRIEN", "S", "12", "B"}},
        {"   ", kText, {}},
        {"", kSearch, {}},
        // Tokens are not made distinct by NextToken itself.
        {"hog HOG", kText, {"HOG", "HOG"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Tokens(c.text, c.table), c.words) << c.text;
}

TEST(UtilTokeniser, ReadsOnlyTheFirst256Bytes) {
    std::string text = std::string(250, 'X') + " ABCDEFGHIJ KLM";
    // The second word starts at byte 251 and is cut after byte 255.
    EXPECT_EQ(Tokens(text, 1), (std::vector<std::string>{std::string(250, 'X'), "ABCDE"}));
    // A word of the whole window arrives cut to the 255 characters of a
    // 256-byte destination.
    std::string longWord(300, 'Q');
    EXPECT_EQ(Tokens(longWord, 1), (std::vector<std::string>{std::string(255, 'Q')}));
}

TEST(UtilTokeniser, NextTokenCutsToWidthAndStopsCleanly) {
    // Room for three letters and the terminator. The rest of a cut word is dropped, not handed out
    // as the next token: after "ABC" comes "HI", never "DEFG".
    char word[4];
    ASSERT_EQ(Util_NextToken("ABCDEFG HI", word, sizeof word, 1), 1);
    EXPECT_STREQ(word, "ABC");
    ASSERT_EQ(Util_NextToken(nullptr, word, sizeof word, 1), 1);
    EXPECT_STREQ(word, "HI");
    // At the end the call gives 0 and empties the buffer, so no old word is left to be taken for a
    // new one. Asking again must give 0 once more.
    EXPECT_EQ(Util_NextToken(nullptr, word, sizeof word, 1), 0);
    EXPECT_STREQ(word, "");
    EXPECT_EQ(Util_NextToken(nullptr, word, sizeof word, 1), 0);
}

TEST(UtilTokeniser, TokeniseAddsEachWordOnceInOrder) {
    ListGuard g;
    // Words are compared after folding and stripping, so hog, HOGS and Hog all count as HOG and
    // the first one fixes its place in the list.
    ASSERT_EQ(Util_Tokenise("hog HOGS Hog farm, FARMS; pig", g.list, 1), 1);
    EXPECT_EQ(Texts(g.list), (std::vector<std::string>{"HOG", "FARM", "PIG"}));
    // Adds to what the list holds.
    ASSERT_EQ(Util_Tokenise("pig swine", g.list, 1), 1);
    EXPECT_EQ(Texts(g.list), (std::vector<std::string>{"HOG", "FARM", "PIG", "SWINE"}));
}

TEST(UtilTokeniser, FoldingTablesDifferOnlyAtTheWildcards) {
    for (int c = 0; c < 256; ++c) {
        // These two bytes are the only difference allowed. A change to one table must therefore be
        // made in the other as well, or searched words would no longer equal indexed ones.
        if (c == '*' || c == '?') {
            EXPECT_EQ(Util_SearchFoldingTable[c], c);
            EXPECT_EQ(Util_TextFoldingTable[c], ' ');
        } else {
            EXPECT_EQ(Util_SearchFoldingTable[c], Util_TextFoldingTable[c]) << c;
        }
        unsigned char out = Util_TextFoldingTable[c];
        // Every entry is a blank, a digit, an upper-case letter or a wildcard.
        EXPECT_TRUE(out == ' ' || (out >= '0' && out <= '9') || (out >= 'A' && out <= 'Z')) << c;
    }
    // The punctuation and the letters without a folding.
    for (int c : {0x00, 0x09, 0x20, 0x27, 0x2D, 0x2C, 0x7B, 0x80, 0x9C, 0xBF, 0xC6, 0xD0, 0xD7,
                  0xD8, 0xDD, 0xDE, 0xDF, 0xE6, 0xF0, 0xF7, 0xF8, 0xFD, 0xFE, 0xFF})
        EXPECT_EQ(Util_TextFoldingTable[c], ' ') << c;
    EXPECT_EQ(Util_TextFoldingTable['q'], 'Q');
    EXPECT_EQ(Util_TextFoldingTable['7'], '7');
}

// Without a connection the LANGUAGE table cannot be read, so the separator
// is ", " and the tail is ", " followed by the exclusion.
class UtilCompose : public testing::Test {
protected:
    ScopedTempCwd cwd; // the failed language load writes server.log here
};

// Width 151 holds 150 characters and the terminator. Room is 151 less the description's length L;
// T is the length of the tail, ", " plus the exclusion. If L + T is at most 150, all is kept.
// Otherwise, a room above 10 takes room - 4 characters of the tail and "...": L = 140 leaves 11,
// so 7 characters, ", eeeee". A room of 4 to 10 takes only "...", and a smaller one cuts the
// description itself to 147 characters.
TEST_F(UtilCompose, RoomCasesAtWidth151) {
    const std::string d100(100, 'd'), e60(60, 'e');
    struct Case {
        std::string description, exclusion, expected;
    } cases[] = {
        // Longer than the width: its first 147 characters and "...", also
        // with an exclusion (a negative room).
        {std::string(200, 'd'), "exclusion", std::string(147, 'd') + "..."},
        {std::string(200, 'd'), "", std::string(147, 'd') + "..."},
        // T = 62: the description, 47 characters of the tail, "...".
        {d100, e60, d100 + (", " + e60).substr(0, 47) + "..."},
        // Fits exactly: L + T = 150.
        {d100, std::string(48, 'e'), d100 + ", " + std::string(48, 'e')},
        // L + T = 151: no longer fits, room 51.
        {d100, std::string(49, 'e'), d100 + (", " + std::string(49, 'e')).substr(0, 47) + "..."},
        // room 11 and room 10
        {std::string(140, 'd'), e60, std::string(140, 'd') + ", eeeee..."},
        {std::string(141, 'd'), e60, std::string(141, 'd') + "..."},
        // room 6 and room 4: the description and "..."
        {std::string(145, 'd'), e60, std::string(145, 'd') + "..."},
        {std::string(147, 'd'), e60, std::string(147, 'd') + "..."},
        // A short exclusion that fits is appended whole.
        {std::string(145, 'd'), "x", std::string(145, 'd') + ", x"},
        // room 3 and room 2: its first 147 characters and "..."
        {std::string(148, 'd'), "x", std::string(147, 'd') + "..."},
        {std::string(149, 'd'), e60, std::string(147, 'd') + "..."},
        // An empty exclusion gives the description alone.
        {std::string(150, 'd'), "", std::string(150, 'd')},
        {std::string(151, 'd'), "", std::string(147, 'd') + "..."},
        {"Hog farms", "", "Hog farms"},
        {"Hog farms", "breeding", "Hog farms, breeding"},
        {"", "breeding", ", breeding"},
    };
    for (const auto& c : cases) {
        std::string got = Compose(c.description, c.exclusion, 151);
        EXPECT_EQ(got, c.expected) << "L=" << c.description.size()
                                   << " exclusion=" << c.exclusion.size();
        // A bound of its own, so that a wrong expected text in the table cannot let an overlong
        // result through.
        EXPECT_LE(got.size(), 150u);
    }
}

TEST_F(UtilCompose, Width256) {
    // 255 characters fill the width exactly. With an exclusion the room is 1, so the description
    // is cut to 252 and "..." added; without one there is no tail and it stays whole.
    std::string d255(255, 'd');
    EXPECT_EQ(Compose(d255, "anything else", 256), std::string(252, 'd') + "...");
    EXPECT_EQ(Compose(d255, "", 256), d255);
    std::string d200(200, 'd'), e255(255, 'e');
    // room 56: 52 characters of the tail
    EXPECT_EQ(Compose(d200, e255, 256), d200 + (", " + e255).substr(0, 52) + "...");
}

TEST_F(UtilCompose, NoLanguageTableGivesCommaBlank) {
    EXPECT_EQ(Compose("A", "B", 151), "A, B");
    // The fallback is not silent: the failed attempt to read the table must leave its line in the
    // log.
    EXPECT_NE(ReadFile(cwd.file("server.log")).find("SQLAllocStmt (gHDBC, &HStmt): "),
              std::string::npos);
}

TEST(UtilClassificationExists, FailsWithoutConnection) {
    // Must come before the call, because server.log is written to the current folder and is looked
    // for here afterwards.
    ScopedTempCwd cwd;
    EXPECT_EQ(Util_ClassificationExists("NAICS02"), -2);
    EXPECT_NE(ReadFile(cwd.file("server.log")).find("A subroutine failed"), std::string::npos);
}

// The shared test database's word indexes must be what the tokeniser makes of
// its BAD descriptions, or every search test built on it tests the data.
TEST(UtilTestDatabase, WordIndexesMatchTheTokeniser) {
    ScopedTempCwd cwd;
    std::string path = BuildTestDatabase(cwd.path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Rows kept for the engine's edge cases; no description holds them.
    const std::set<std::string> indexOnly = {"PADDED", "NOIDS"};
    // Both languages go through the same checks; only the column and the index table differ.
    struct Lang {
        const char* column;
        const char* table;
    } langs[] = {{"ENGLISH_DESCRIPTION", "ENGLISH_BAD_WORD"},
                 {"FRENCH_DESCRIPTION", "FRENCH_BAD_WORD"}};
    for (const auto& lang : langs) {
        // Maps each word to the BADs whose description holds it. Tokenise gives a word once per
        // description and the ids form a set, so a word repeated in one description counts once.
        std::map<std::string, std::set<long>> expected;
        std::string sql = std::string("select BAD_ID, ") + lang.column + " from BAD";
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 1);
            // A BAD without a description in this language adds no words.
            if (!text) continue;
            ListGuard words;
            ASSERT_EQ(Util_Tokenise(reinterpret_cast<const char*>(text), words.list, 1), 1);
            for (const auto& w : Texts(words.list)) expected[w].insert(sqlite3_column_int64(st, 0));
        }
        // Finalised before st is used for the next query; sqlite3_close would also refuse to close
        // while a statement is open.
        sqlite3_finalize(st);

        std::map<std::string, std::set<long>> actual;
        sql = std::string("select WORD, WORD_COUNT, BAD_IDS, typeof(WORD_COUNT) from ") + lang.table;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string word = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // typeof gives the storage class of the value itself. A count stored as text would
            // compare as text, with "100" before "99".
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), "integer");
            // Skipped only after the type check, so these rows too must hold a numeric count.
            if (indexOnly.count(word)) continue;
            std::string ids = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            // The engine's reading: pieces between ',' that are empty or
            // begin with a blank carry no id.
            std::set<long> listed;
            // Splits the list by hand: "3,,7, 9" gives the pieces "3", "", "7" and " 9", of which
            // 3 and 7 are ids. The loop also runs with start equal to the size, where a trailing
            // comma leaves one empty piece; end + 1 then passes the size and ends it.
            size_t start = 0;
            while (start <= ids.size()) {
                size_t end = ids.find(',', start);
                if (end == std::string::npos) end = ids.size();
                std::string piece = ids.substr(start, end - start);
                if (!piece.empty() && piece[0] != ' ') listed.insert(std::stol(piece));
                start = end + 1;
            }
            // The count is checked against the descriptions, not against the ids listed beside it,
            // so that a count and a list wrong in the same way do not confirm each other.
            EXPECT_EQ(sqlite3_column_int64(st, 1), static_cast<long>(expected[word].size()))
                << lang.table << " " << word;
            actual[word] = listed;
        }
        sqlite3_finalize(st);
        for (const auto& [word, ids] : expected) {
            // Leaves the test when a word is missing, because actual[word] below would otherwise
            // insert an empty set for it.
            ASSERT_TRUE(actual.count(word)) << lang.table << " lacks " << word;
            EXPECT_EQ(actual[word], ids) << lang.table << " " << word;
        }
        for (const auto& [word, ids] : actual)
            EXPECT_TRUE(expected.count(word)) << lang.table << " has no BAD for " << word;
    }
    sqlite3_close(db);
}

TEST(UtilTestDatabase, ScriptsAreStoredAsWindows1252) {
    // Each sequence becomes one byte: the two bytes of e-acute give E9, the three of the euro sign
    // 80 and the two of the oe ligature 9C.
    EXPECT_EQ(Utf8ToCp1252("caf\xC3\xA9 \xE2\x82\xAC \xC5\x93"), "caf\xE9 \x80 \x9C");
    EXPECT_EQ(Utf8ToCp1252("plain"), "plain");
    // No Windows-1252 byte: an arrow, a C1 control, a character beyond the BMP.
    for (const char* bad : {"\xE2\x86\x92", "\xC2\x81", "\xF0\x9F\x98\x80"})
        EXPECT_THROW(Utf8ToCp1252(bad), std::runtime_error) << bad;
    // Not UTF-8 at all.
    for (const char* bad : {"\xE9", "\xC3", "\xC3\x28"})
        EXPECT_THROW(Utf8ToCp1252(bad), std::runtime_error);
}

TEST(UtilTestDatabase, AFailingScriptLeavesNoDatabase) {
    ScopedTempCwd cwd;
    // The SQL is well formed but names a table that does not exist, so the failure comes when the
    // script is run.
    WriteFile(cwd.file("bad.sql"), "insert into NO_SUCH_TABLE values (1);");
    std::string path = cwd.file("bad.mdb");
    try {
        BuildDatabase(path, {cwd.file("bad.sql")});
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // The message must name both the script and the table, or a mistake in one of several
        // scripts would be hard to find.
        EXPECT_NE(std::string(e.what()).find("bad.sql"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("NO_SUCH_TABLE"), std::string::npos) << e.what();
    }
    // A half-filled file left behind could be opened later as if it were complete.
    EXPECT_FALSE(FileExists(path));
    // The second way to fail: the statement itself is valid, but the arrow has no Windows-1252
    // byte. The path must again be left without a file.
    WriteFile(cwd.file("arrow.sql"), "insert into PARAMETER values ('X', '\xE2\x86\x92');");
    EXPECT_THROW(BuildDatabase(path, {cwd.file("arrow.sql")}), std::runtime_error);
    EXPECT_FALSE(FileExists(path));
}

// What the schema's affinities keep: a code keeps its leading zero and a
// count compares as a number.
TEST(UtilTestDatabase, SchemaKeepsCodesAsTextAndCountsAsNumbers) {
    ScopedTempCwd cwd;
    std::string path = BuildTestDatabase(cwd.path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Runs a query and gives the first column of its first row as text, so numbers are compared as
    // strings such as "4". No row and a null both give "", as does a query that fails to prepare,
    // which is reported as well.
    auto one = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sql;
        std::string value;
        if (st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return value;
    };
    // Kept as a number, this code would come back as "111".
    EXPECT_EQ(one("select SICE1980 from CONCORDANCE where CONCORDANCE_ID = 16"), "0111");
    EXPECT_EQ(one("select count(*) from ENGLISH_BAD_WORD where WORD_COUNT <= 100 and WORD_COUNT > 99"),
              "1"); // DELUXE only: compared as numbers, not as texts
    // As texts, a count such as "101" would sort before "99" and be taken for the minimum.
    EXPECT_EQ(one("select min(WORD_COUNT) from ENGLISH_BAD_WORD where WORD in ('SERVICE', 'GIZMO')"),
              "99");
    EXPECT_EQ(one("select count(*) from PARAMETER where PARAMETER_NAME in ('NoiseLevel', "
                  "'SearchBADTooManyHits', 'WeightWordMatch', 'WeightNoiseWordMatch')"),
              "4");
    // 19 is the length of a full date and time such as "2001-02-03 04:05:06". Rows without a date
    // are left out.
    EXPECT_EQ(one("select count(*) from BAD where DATE_CHANGED is not null and length(DATE_CHANGED) <> 19"),
              "0");
    sqlite3_close(db);
}

// MAX_WEIGHT is the weight a search for the BAD's own description gives it:
// each word below NoiseLevel adds WeightWordMatch + NoiseLevel - WORD_COUNT,
// each noise word WeightNoiseWordMatch. BAD 14 keeps 0 on purpose (ratio 0).
TEST(UtilTestDatabase, MaxWeightsMatchTheWordIndexes) {
    ScopedTempCwd cwd;
    std::string path = BuildTestDatabase(cwd.path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::map<std::string, long> parameter;
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "select PARAMETER_NAME, VALUE from PARAMETER", -1, &st, nullptr),
              SQLITE_OK);
    // Every row is converted, not just the three used below, so a parameter whose value does not
    // begin with a number would make std::stol throw and fail this test.
    while (sqlite3_step(st) == SQLITE_ROW)
        parameter[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            std::stol(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    // operator[] gives 0 for a name that is not there, so a missing parameter would show up here
    // only as wrong weights.
    const long noise = parameter["NoiseLevel"], word = parameter["WeightWordMatch"],
               noiseWord = parameter["WeightNoiseWordMatch"];
    struct Lang {
        const char *description, *maxWeight, *table;
    } langs[] = {{"ENGLISH_DESCRIPTION", "ENGLISH_MAX_WEIGHT", "ENGLISH_BAD_WORD"},
                 {"FRENCH_DESCRIPTION", "FRENCH_MAX_WEIGHT", "FRENCH_BAD_WORD"}};
    for (const auto& lang : langs) {
        // Holds the WORD_COUNT of each indexed word, read in advance so that the loop over the
        // BADs can look words up without a query for each.
        std::map<std::string, long> counts;
        std::string sql = std::string("select WORD, WORD_COUNT from ") + lang.table;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW)
            counts[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        sql = std::string("select BAD_ID, ") + lang.description + ", " + lang.maxWeight +
              " from BAD where BAD_ID <> 14";
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Stays 0 for a BAD without a description, whose stored weight must then be 0 too. As
            // an example of the sum, with a noise level of 100 and a word weight of 10, a word
            // counted 3 times adds 10 + 100 - 3 = 107.
            long expected = 0;
            if (const unsigned char* text = sqlite3_column_text(st, 1)) {
                ListGuard words;
                // Table 0, since the weight is the one a search would give. It yields the indexed
                // words as long as no description contains * or ?, which this table would leave in
                // the word.
                ASSERT_EQ(Util_Tokenise(reinterpret_cast<const char*>(text), words.list, 0), 1);
                for (const auto& w : Texts(words.list)) {
                    // at throws for a word the index lacks. A default of 0 would instead pass it
                    // off as the rarest word and add the highest weight.
                    long c = counts.at(w);
                    // The rarer the word, the more it adds. One counted exactly NoiseLevel times
                    // takes neither branch and adds nothing.
                    if (c < noise) expected += word + noise - c;
                    else if (c > noise) expected += noiseWord;
                }
            }
            EXPECT_EQ(sqlite3_column_int64(st, 2), expected)
                << lang.maxWeight << " of BAD " << sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

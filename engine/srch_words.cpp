// The words of a description and the word index: the tokenised words, the
// WORD condition, the three queries on the word table of the search
// language, and the matched words with the ids they list.
#include "srch_words.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cache.h"
#include "dbsql.h"
#include "parm.h"
#include "qorlib.h"
#include "slst.h"
#include "util.h"
#include "util_log.h"

namespace {

// Looks up the word table of a language; 1, or -2 after "A subroutine failed".
int WordTable(int32_t language, char* table /* 31 */) {
    if (Cache_TableName("BAD_WORD", language, table) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    return QOR_STATUS_DONE;
}

// Reads an unsigned integer column bound with its indicator: NULL gives
// nullValue (this driver would leave 0 there).
int64_t Unsigned(uint32_t value, SQLLEN indicator, int64_t nullValue) {
    return indicator == SQL_NULL_DATA ? nullValue : static_cast<int64_t>(value);
}

// "select <columns> from <word table> where (<condition>)"
std::string WordSql(const char* columns, const char* table, const std::string& condition) {
    return std::string("select ") + columns + " from " + table + " where (" + condition + ")";
}

// count (*) and min (WORD_COUNT) of the words: 2 none found, 20 only noise
// words (or words at NoiseLevel), 1 some word below NoiseLevel, -2.
int CountWords(const char* table, const std::string& condition) {
    const std::string sql = WordSql("count (*), min (WORD_COUNT)", table, condition);

    DbStmt stmt;
    if (!stmt.Run(sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    uint32_t count = 0, min = 0;
    SQLLEN countLength = 0, minLength = 0;
    const std::vector<DbColumn> columns{
        {SQL_C_ULONG, &count, 0, &countLength,
         "SQLBindCol (HStmt, 1, SQL_C_ULONG, &Count, 0, &CountLength): "},
        {SQL_C_ULONG, &min, 0, &minLength,
         "SQLBindCol (HStmt, 2, SQL_C_ULONG, &Min, 0, &MinLength): "},
    };
    if (!stmt.BindAll(columns, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    SQLRETURN rc = SQLFetch(stmt.get());
    if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    const bool row = rc != SQL_NO_DATA;
    if (!stmt.Drop(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;

    const int64_t found = row ? Unsigned(count, countLength, 0) : 0;
    if (found == 0) return QOR_STATUS_NOT_FOUND;
    int32_t noiseLevel = 0;
    if (Parm_GetNoiseLevel(&noiseLevel) != QOR_STATUS_DONE) return QOR_STATUS_FAILURE;
    // Only NULL counts among the words: they stand at NoiseLevel.
    const int64_t minimum = Unsigned(min, minLength, noiseLevel);
    char line[96];
    std::snprintf(line, sizeof line, "Min=%lld Count=%lld\n", static_cast<long long>(minimum),
                  static_cast<long long>(found));
    Util_Debug(line);
    return minimum < noiseLevel ? QOR_STATUS_DONE : QOR_STATUS_ONLY_NOISE_WORDS;
}

// sum (WORD_COUNT) of the words up to NoiseLevel: 1, 2 when NULL, -2.
int SumWordCounts(const char* table, const std::string& condition, int64_t* sum) {
    int32_t noiseLevel = 0;
    if (Parm_GetNoiseLevel(&noiseLevel) != QOR_STATUS_DONE) return QOR_STATUS_FAILURE;
    std::string sql = "select sum (WORD_COUNT) from ";
    sql += table;
    sql += " where ((WORD_COUNT <= ";
    sql += std::to_string(noiseLevel);
    sql += ") and (";
    sql += condition;
    sql += "))";

    DbStmt stmt;
    if (!stmt.Run(sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    uint32_t badIdsCount = 0;
    SQLLEN badIdsCountLength = 0;
    const std::vector<DbColumn> columns{
        {SQL_C_ULONG, &badIdsCount, 0, &badIdsCountLength,
         "SQLBindCol (HStmt, 1, SQL_C_ULONG, BADIdsCount, 0, &BADIdsCountLength): "},
    };
    if (!stmt.BindAll(columns, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    SQLRETURN rc = SQLFetch(stmt.get());
    if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    if (rc == SQL_NO_DATA) badIdsCountLength = SQL_NULL_DATA;
    if (!stmt.Drop(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;

    *sum = Unsigned(badIdsCount, badIdsCountLength, 0);
    char line[96];
    std::snprintf(line, sizeof line, "BADIdsCountLength=%ld BADIdsCount=%lld\n",
                  static_cast<long>(badIdsCountLength), static_cast<long long>(*sum));
    Util_Debug(line);
    return badIdsCountLength == SQL_NULL_DATA ? QOR_STATUS_NOT_FOUND : QOR_STATUS_DONE;
}

// Reads column 3 (BAD_IDS) of the current row whole, piece after piece, so
// that a list longer than one piece is never cut inside an id.
bool ReadBADIds(DbStmt& stmt, const std::string& sql, std::string& ids) {
    ids.clear();
    char piece[BAD_IDS_SIZE];
    for (;;) {
        SQLLEN length = 0;
        SQLRETURN rc = SQLGetData(stmt.get(), 3, SQL_C_CHAR, piece, sizeof piece, &length);
        if (rc == SQL_NO_DATA) return true;
        if (!stmt.Check(rc,
                        "SQLGetData (HStmt, 3, SQL_C_CHAR, BADIds, BAD_IDS_SIZE, "
                        "&BADIdsLength): ",
                        &sql, __FILE__, __LINE__))
            return false;
        if (length == SQL_NULL_DATA) return true;
        const bool cut = length == SQL_NO_TOTAL || length >= static_cast<SQLLEN>(sizeof piece);
        const size_t n = cut ? sizeof piece - 1 : strnlen(piece, static_cast<size_t>(length));
        ids.append(piece, n);
        if (!cut || rc == SQL_SUCCESS) return true;
    }
}

// Appends a record for a fetched word; ids is its id list, which the list
// of words owns from then on.
int AppendMatchedWord(ALst* matchedWords, const char* word, int64_t wordCount, ALst** ids) {
    std::unique_ptr<char, void (*)(void*)> copy(Util_StrDup(word), std::free);
    ALstOwner badIds(ALst_Create(nullptr, nullptr, sizeof(int32_t), 100));
    if (!copy || !badIds) {
        QOR_LOG_NOMEMORY(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    MatchedWord record{copy.get(), wordCount, badIds.get()};
    if (ALst_Append(matchedWords, &record) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    copy.release();
    *ids = badIds.release();
    return QOR_STATUS_DONE;
}

// The word query: one MatchedWord per row; 1 when some id was found, else 2.
int ReadWords(const char* table, const std::string& condition, ALst* matchedWords) {
    const std::string sql = WordSql("WORD, WORD_COUNT, BAD_IDS", table, condition);

    DbStmt stmt;
    if (!stmt.Run(sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    char word[QOR_STRING_SIZE + 1] = {};
    uint32_t wordCount = 0;
    SQLLEN wordLength = 0, wordCountLength = 0;
    const std::vector<DbColumn> columns{
        {SQL_C_CHAR, word, sizeof word, &wordLength,
         "SQLBindCol (HStmt, 1, SQL_C_CHAR, Word, QOR_STRING_SIZE+1, &WordLength): "},
        {SQL_C_ULONG, &wordCount, 0, &wordCountLength,
         "SQLBindCol (HStmt, 2, SQL_C_ULONG, &WordCount, 0, &WordCountLength): "},
    };
    if (!stmt.BindAll(columns, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;

    bool found = false;
    std::string ids;
    for (;;) {
        SQLRETURN rc = SQLFetch(stmt.get());
        if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__))
            return QOR_STATUS_FAILURE;
        if (rc == SQL_NO_DATA) break;
        if (rc == SQL_SUCCESS_WITH_INFO) DbSql_LogErrors(gHENV, gHDBC, stmt.get());

        int32_t noiseLevel = 0;
        if (Parm_GetNoiseLevel(&noiseLevel) != QOR_STATUS_DONE) {
            QOR_LOG_FAILURE(__FILE__);
            return QOR_STATUS_FAILURE;
        }
        if (wordLength == SQL_NULL_DATA) word[0] = '\0';
        word[QOR_STRING_SIZE] = '\0';
        // A NULL count is taken as NoiseLevel: the word matched, but the sum
        // check never counted it, so its ids must not weigh.
        const int64_t count = Unsigned(wordCount, wordCountLength, noiseLevel);
        ALst* list = nullptr;
        if (AppendMatchedWord(matchedWords, word, count, &list) != QOR_STATUS_DONE)
            return QOR_STATUS_FAILURE;
        if (count < noiseLevel) {
            if (!ReadBADIds(stmt, sql, ids)) return QOR_STATUS_FAILURE;
            if (Srch_ParseBADIds(ids, list, &found) != QOR_STATUS_DONE) {
                QOR_LOG_FAILURE(__FILE__);
                return QOR_STATUS_FAILURE;
            }
        }
    }
    if (!stmt.Drop(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    return found ? QOR_STATUS_DONE : QOR_STATUS_NOT_FOUND;
}

} // namespace

int Srch_ParseBADIds(const std::string& ids, ALst* list, bool* found) {
    const char* p = ids.c_str();
    const char* end = p + ids.size();
    while (p < end) {
        const char* comma = static_cast<const char*>(std::memchr(p, ',', end - p));
        const char* pieceEnd = comma ? comma : end;
        // Empty pieces (",,", a trailing ",") are no pieces, as with strtok.
        if (pieceEnd > p && *p != ' ') {
            // The reading stops at the first character that is no digit, so
            // the comma ends it as the end of the piece would.
            int32_t id = Parm_ToInt(p);
            if (ALst_Append(list, &id) != QOR_STATUS_DONE) return QOR_STATUS_FAILURE;
            *found = true;
        }
        p = pieceEnd + 1;
    }
    return QOR_STATUS_DONE;
}

std::unordered_map<std::string_view, int64_t> Srch_NoiseWords(ALst* words, int32_t noiseLevel) {
    std::unordered_map<std::string_view, int64_t> noiseWords;
    for (int32_t w = 0; w < ALst_Count(words); ++w) {
        auto* word = static_cast<MatchedWord*>(ALst_Get(words, w));
        if (word->WordCount > noiseLevel) ++noiseWords[word->Word];
    }
    return noiseWords;
}

bool Srch_HasWildcard(const char* text) { return std::strpbrk(text, "*?") != nullptr; }

ALst* Srch_CreateWordList() { return ALst_Create(nullptr, nullptr, sizeof(MatchedWord), 100); }

void Srch_FreeWords(ALst* words) {
    if (!words) return;
    for (int32_t i = 0; i < ALst_Count(words); ++i) {
        auto* w = static_cast<MatchedWord*>(ALst_Get(words, i));
        std::free(w->Word);
        ALst_Free(w->BADIds);
    }
    ALst_Free(words);
}

int Srch_BuildWordCondition(const SLst* words, std::string& condition) {
    SLstOwner wildcards;
    if (SLst_Create(wildcards) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    // Words hold only A-Z, 0-9, '*' and '?'; their quotes are doubled all
    // the same, so the text can never leave its quotes.
    std::string plain;
    for (int32_t i = 0; i < words->count; ++i) {
        const char* word = words->items[i];
        if (Srch_HasWildcard(word)) {
            if (SLst_Add(word, wildcards.get()) != QOR_STATUS_DONE) {
                QOR_LOG_FAILURE(__FILE__);
                return QOR_STATUS_FAILURE;
            }
        } else {
            if (!plain.empty()) plain += ",";
            plain += "'";
            plain += Util_Quote(word);
            plain += "'";
        }
    }
    const std::string like = Util_LikeList("WORD", wildcards.get());
    if (!like.empty() && !plain.empty())
        condition = "(" + like + ") or (WORD in (" + plain + "))";
    else if (!plain.empty())
        condition = "WORD in (" + plain + ")";
    else
        condition = like;
    return QOR_STATUS_DONE;
}

int Srch_ReadWordIndex(const SLst* words, int32_t language, ALst* matchedWords) {
    std::string condition;
    if (Srch_BuildWordCondition(words, condition) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    char table[QOR_CLASSIFICATIONNAME_FIELD] = {};
    if (WordTable(language, table) != QOR_STATUS_DONE) return QOR_STATUS_FAILURE;

    int status = CountWords(table, condition);
    if (status == QOR_STATUS_FAILURE) QOR_LOG_FAILURE(__FILE__);
    if (status != QOR_STATUS_DONE) return status;

    int64_t sum = 0;
    status = SumWordCounts(table, condition, &sum);
    if (status == QOR_STATUS_FAILURE) QOR_LOG_FAILURE(__FILE__);
    if (status != QOR_STATUS_DONE) return status;

    int32_t tooManyHits = 0;
    if (Parm_GetSearchBADTooManyHits(&tooManyHits) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    if (sum > tooManyHits) return QOR_STATUS_TOO_MANY_HITS;

    if (WordTable(language, table) != QOR_STATUS_DONE) return QOR_STATUS_FAILURE;
    return ReadWords(table, condition, matchedWords);
}

int Srch_GetWords(const char* description, int32_t language, ALst* matchedWords) {
    SLstOwner words;
    if (SLst_Create(words) != QOR_STATUS_DONE ||
        Util_Tokenise(description, words.get(), 0) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    if (words->count == 0) return QOR_STATUS_NOT_FOUND;
    if (SLst_Find(words.get(), "*") >= 0) return QOR_STATUS_TOO_MANY_HITS;
    const int status = Srch_ReadWordIndex(words.get(), language, matchedWords);
    if (status == QOR_STATUS_FAILURE) QOR_LOG_FAILURE(__FILE__);
    return status;
}

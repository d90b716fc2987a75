// Search of BADs by the words of a description: the driver, the argument
// checks, the words of the description and the word index, then the
// candidate BADs, their weights, the And filter, the ratios, the order and
// the page.
#include "srch.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "alst.h"
#include "cache.h"
#include "dbsql.h"
#include "lib.h"
#include "parm.h"
#include "slst.h"
#include "srch_internal.h"
#include "util.h"

namespace {

const char kAllActivities[] = "(ALL)";

bool HasWildcard(const char* text) { return std::strpbrk(text, "*?") != nullptr; }

// Looks up the word table of a language; 1, or -2 after "A subroutine failed".
int WordTable(int32_t language, char* table /* 31 */) {
    if (Cache_TableName("BAD_WORD", language, table) != 1) {
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }
    return 1;
}

// Reads an unsigned integer column bound with its indicator: NULL gives
// nullValue (this driver would leave 0 there).
int64_t Unsigned(uint32_t value, SQLLEN indicator, int64_t nullValue) {
    return indicator == SQL_NULL_DATA ? nullValue : static_cast<int64_t>(value);
}

// count (*) and min (WORD_COUNT) of the words: 2 none found, 20 only noise
// words (or words at NoiseLevel), 1 some word below NoiseLevel, -2.
int CountWords(const char* table, const std::string& condition) {
    std::string sql = "select count (*), min (WORD_COUNT) from ";
    sql += table;
    sql += " where (";
    sql += condition;
    sql += ")";

    DbStmt stmt;
    if (!stmt.Run(sql, __FILE__, __LINE__)) return -2;
    uint32_t count = 0, min = 0;
    SQLLEN countLength = 0, minLength = 0;
    if (!stmt.Check(SQLBindCol(stmt.get(), 1, SQL_C_ULONG, &count, 0, &countLength),
                    "SQLBindCol (HStmt, 1, SQL_C_ULONG, &Count, 0, &CountLength): ", nullptr,
                    __FILE__, __LINE__))
        return -2;
    if (!stmt.Check(SQLBindCol(stmt.get(), 2, SQL_C_ULONG, &min, 0, &minLength),
                    "SQLBindCol (HStmt, 2, SQL_C_ULONG, &Min, 0, &MinLength): ", nullptr,
                    __FILE__, __LINE__))
        return -2;
    SQLRETURN rc = SQLFetch(stmt.get());
    if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__)) return -2;
    const bool row = rc != SQL_NO_DATA;
    if (!stmt.Drop(__FILE__, __LINE__)) return -2;

    const int64_t found = row ? Unsigned(count, countLength, 0) : 0;
    if (found == 0) return 2;
    int32_t noiseLevel = 0;
    if (Parm_GetNoiseLevel(&noiseLevel) != 1) return -2;
    // Only NULL counts among the words: they stand at NoiseLevel.
    const int64_t minimum = Unsigned(min, minLength, noiseLevel);
    char line[96];
    std::snprintf(line, sizeof line, "Min=%lld Count=%lld\n", static_cast<long long>(minimum),
                  static_cast<long long>(found));
    DbSql_Debug(line);
    return minimum < noiseLevel ? 1 : 20;
}

// sum (WORD_COUNT) of the words up to NoiseLevel: 1, 2 when NULL, -2.
int SumWordCounts(const char* table, const std::string& condition, int64_t* sum) {
    int32_t noiseLevel = 0;
    if (Parm_GetNoiseLevel(&noiseLevel) != 1) return -2;
    std::string sql = "select sum (WORD_COUNT) from ";
    sql += table;
    sql += " where ((WORD_COUNT <= ";
    sql += std::to_string(noiseLevel);
    sql += ") and (";
    sql += condition;
    sql += "))";

    DbStmt stmt;
    if (!stmt.Run(sql, __FILE__, __LINE__)) return -2;
    uint32_t badIdsCount = 0;
    SQLLEN badIdsCountLength = 0;
    if (!stmt.Check(SQLBindCol(stmt.get(), 1, SQL_C_ULONG, &badIdsCount, 0, &badIdsCountLength),
                    "SQLBindCol (HStmt, 1, SQL_C_ULONG, BADIdsCount, 0, &BADIdsCountLength): ",
                    nullptr, __FILE__, __LINE__))
        return -2;
    SQLRETURN rc = SQLFetch(stmt.get());
    if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__)) return -2;
    if (rc == SQL_NO_DATA) badIdsCountLength = SQL_NULL_DATA;
    if (!stmt.Drop(__FILE__, __LINE__)) return -2;

    *sum = Unsigned(badIdsCount, badIdsCountLength, 0);
    char line[96];
    std::snprintf(line, sizeof line, "BADIdsCountLength=%ld BADIdsCount=%lld\n",
                  static_cast<long>(badIdsCountLength), static_cast<long long>(*sum));
    DbSql_Debug(line);
    return badIdsCountLength == SQL_NULL_DATA ? 2 : 1;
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
        if (!stmt.Check(rc, "SQLGetData (HStmt, 3, SQL_C_CHAR, BADIds, BAD_IDS_SIZE, "
                            "&BADIdsLength): ",
                        &sql, __FILE__, __LINE__))
            return false;
        if (length == SQL_NULL_DATA) return true;
        const bool cut = length == SQL_NO_TOTAL || length >= static_cast<SQLLEN>(sizeof piece);
        const size_t n = cut ? sizeof piece - 1
                             : strnlen(piece, static_cast<size_t>(length));
        ids.append(piece, n);
        if (!cut || rc == SQL_SUCCESS) return true;
    }
}

int AppendMatchedWord(ALst* matchedWords, const char* word, int64_t wordCount, ALst** ids) {
    MatchedWord record{};
    record.WordCount = wordCount;
    record.Word = Util_StrDup(word);
    record.BADIds = ALst_Create(nullptr, nullptr, sizeof(int32_t), 100);
    if (!record.Word || !record.BADIds) {
        std::free(record.Word);
        ALst_Free(record.BADIds);
        QOR_LOG_NOMEMORY(__FILE__);
        return -2;
    }
    if (ALst_Append(matchedWords, &record) != 1) {
        std::free(record.Word);
        ALst_Free(record.BADIds);
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }
    *ids = record.BADIds;
    return 1;
}

// The word query: one MatchedWord per row; 1 when some id was found, else 2.
int ReadWords(const char* table, const std::string& condition, ALst* matchedWords) {
    std::string sql = "select WORD, WORD_COUNT, BAD_IDS from ";
    sql += table;
    sql += " where (";
    sql += condition;
    sql += ")";

    DbStmt stmt;
    if (!stmt.Run(sql, __FILE__, __LINE__)) return -2;
    char word[QOR_STRING_SIZE + 1] = {};
    uint32_t wordCount = 0;
    SQLLEN wordLength = 0, wordCountLength = 0;
    if (!stmt.Check(SQLBindCol(stmt.get(), 1, SQL_C_CHAR, word, sizeof word, &wordLength),
                    "SQLBindCol (HStmt, 1, SQL_C_CHAR, Word, QOR_STRING_SIZE+1, &WordLength): ",
                    nullptr, __FILE__, __LINE__))
        return -2;
    if (!stmt.Check(SQLBindCol(stmt.get(), 2, SQL_C_ULONG, &wordCount, 0, &wordCountLength),
                    "SQLBindCol (HStmt, 2, SQL_C_ULONG, &WordCount, 0, &WordCountLength): ",
                    nullptr, __FILE__, __LINE__))
        return -2;

    bool found = false;
    std::string ids;
    for (;;) {
        SQLRETURN rc = SQLFetch(stmt.get());
        if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__)) return -2;
        if (rc == SQL_NO_DATA) break;
        if (rc == SQL_SUCCESS_WITH_INFO) DbSql_LogErrors(gHENV, gHDBC, stmt.get());

        int32_t noiseLevel = 0;
        if (Parm_GetNoiseLevel(&noiseLevel) != 1) {
            QOR_LOG_FAILURE(__FILE__);
            return -2;
        }
        if (wordLength == SQL_NULL_DATA) word[0] = '\0';
        word[QOR_STRING_SIZE] = '\0';
        // A NULL count is taken as NoiseLevel: the word matched, but the sum
        // check never counted it, so its ids must not weigh.
        const int64_t count = Unsigned(wordCount, wordCountLength, noiseLevel);
        ALst* list = nullptr;
        if (AppendMatchedWord(matchedWords, word, count, &list) != 1) return -2;
        if (count < noiseLevel) {
            if (!ReadBADIds(stmt, sql, ids)) return -2;
            if (Srch_ParseBADIds(ids, list, &found) != 1) {
                QOR_LOG_FAILURE(__FILE__);
                return -2;
            }
        }
    }
    if (!stmt.Drop(__FILE__, __LINE__)) return -2;
    return found ? 1 : 2;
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
            if (ALst_Append(list, &id) != 1) return -2;
            *found = true;
        }
        p = pieceEnd + 1;
    }
    return 1;
}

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

int Srch_ActivityExists(const char* internalName, const char* majorActivity) {
    std::string sql = "select null from MAJOR_ACTIVITY where CLASSIFICATION_INTERNAL_NAME = '";
    sql += Util_Quote(internalName);
    sql += "' and MAJOR_ACTIVITY_NAME = '";
    sql += Util_Quote(majorActivity);
    sql += "'";

    DbStmt stmt;
    if (!stmt.Run(sql, __FILE__, __LINE__)) return -2;
    SQLRETURN rc = SQLFetch(stmt.get());
    if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__)) return -2;
    if (!stmt.Drop(__FILE__, __LINE__)) return -2;
    return rc == SQL_NO_DATA ? 2 : 1;
}

int Srch_Validate(const char* description, const char* classificationName,
                  const char* majorActivity, int32_t searchLanguage, int32_t outputLanguage,
                  int32_t start, int32_t max, int32_t option) {
    if (start < 0) return 23;
    if (max < 1 || max > 100) return 22;
    if (description[0] == '\0') return 101;
    if (classificationName[0] != '\0') {
        char internalName[QOR_CLASSIFICATIONNAME_FIELD + 1] = {};
        int status = Cache_InternalName(classificationName, internalName);
        if (status == 2) return 3;
        if (status != 1) {
            QOR_LOG_FAILURE(__FILE__);
            return -2;
        }
        status = Srch_ActivityExists(internalName, majorActivity);
        if (status == 2) return 10;
        if (status != 1) {
            QOR_LOG_FAILURE(__FILE__);
            return -2;
        }
    }
    if (!Util_IsLanguage(searchLanguage) || !Util_IsLanguage(outputLanguage)) return 11;
    if (!Util_IsOption(option)) return 6;
    if (option == 0 && HasWildcard(description)) return 7;
    return 1;
}

int Srch_BuildWordCondition(const SLst* words, std::string& condition) {
    SLst* wildcards = nullptr;
    if (SLst_Create(&wildcards) != 1) {
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }
    // Words hold only A-Z, 0-9, '*' and '?'; their quotes are doubled all
    // the same, so the text can never leave its quotes.
    std::string plain;
    for (int32_t i = 0; i < words->count; ++i) {
        const char* word = words->items[i];
        if (HasWildcard(word)) {
            if (SLst_Add(word, wildcards) != 1) {
                SLst_Free(wildcards);
                QOR_LOG_FAILURE(__FILE__);
                return -2;
            }
        } else {
            if (!plain.empty()) plain += ",";
            plain += "'";
            plain += Util_Quote(word);
            plain += "'";
        }
    }
    std::string like = Util_LikeList("WORD", wildcards);
    SLst_Free(wildcards);
    if (!like.empty() && !plain.empty())
        condition = "(" + like + ") or (WORD in (" + plain + "))";
    else if (!plain.empty())
        condition = "WORD in (" + plain + ")";
    else
        condition = like;
    return 1;
}

int Srch_ReadWordIndex(const SLst* words, int32_t language, ALst* matchedWords) {
    std::string condition;
    if (Srch_BuildWordCondition(words, condition) != 1) {
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }
    char table[QOR_CLASSIFICATIONNAME_FIELD] = {};
    if (WordTable(language, table) != 1) return -2;

    int status = CountWords(table, condition);
    if (status == -2) QOR_LOG_FAILURE(__FILE__);
    if (status != 1) return status;

    int64_t sum = 0;
    status = SumWordCounts(table, condition, &sum);
    if (status == -2) QOR_LOG_FAILURE(__FILE__);
    if (status != 1) return status;

    int32_t tooManyHits = 0;
    if (Parm_GetSearchBADTooManyHits(&tooManyHits) != 1) {
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }
    if (sum > tooManyHits) return 9;

    if (WordTable(language, table) != 1) return -2;
    return ReadWords(table, condition, matchedWords);
}

int Srch_GetWords(const char* description, int32_t language, ALst* matchedWords) {
    SLst* words = nullptr;
    if (SLst_Create(&words) != 1) {
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }
    int status = 1;
    if (Util_Tokenise(description, words, 0) != 1) {
        QOR_LOG_FAILURE(__FILE__);
        status = -2;
    } else if (words->count == 0) {
        status = 2;
    } else if (SLst_Find(words, "*") >= 0) {
        status = 9;
    } else {
        status = Srch_ReadWordIndex(words, language, matchedWords);
        if (status == -2) QOR_LOG_FAILURE(__FILE__);
    }
    SLst_Free(words);
    return status;
}

// ---------------------------------------------------------------------------
// Candidates, weights, order and page.

namespace {

// Adds without ever overflowing: a sum past the range stays at its end.
void AddWeight(int64_t& weight, int64_t amount) {
    int64_t sum = 0;
    if (__builtin_add_overflow(weight, amount, &sum))
        sum = amount > 0 ? INT64_MAX : INT64_MIN;
    weight = sum;
}

// The columns of the candidate query, bound once per statement.
struct CandidateRow {
    uint32_t badId = 0, concordanceId = 0, maxWeight = 0;
    SQLLEN badIdLength = 0, concordanceIdLength = 0, maxWeightLength = 0;
    char outDescription[QOR_STRING_SIZE + 1] = {};
    char outExclusion[QOR_STRING_SIZE + 1] = {};
    char inDescription[QOR_STRING_SIZE + 1] = {};
    SQLLEN outDescriptionLength = 0, outExclusionLength = 0, inDescriptionLength = 0;
};

// Allocates, traces, executes and binds the candidate query.
bool OpenCandidates(DbStmt& stmt, const std::string& sql, bool sixColumns, CandidateRow& row) {
    if (!stmt.Run(sql, __FILE__, __LINE__)) return false;
    std::vector<DbColumn> columns = {
        {SQL_C_ULONG, &row.badId, 0, &row.badIdLength,
         "SQLBindCol (HStmt, 1, SQL_C_ULONG, &BADId, 0, &BADIdLength): "},
        {SQL_C_ULONG, &row.concordanceId, 0, &row.concordanceIdLength,
         "SQLBindCol (HStmt, 2, SQL_C_ULONG, &ConcordanceId, 0, &ConcordanceIdLength): "},
        {SQL_C_ULONG, &row.maxWeight, 0, &row.maxWeightLength,
         "SQLBindCol (HStmt, 3, SQL_C_ULONG, &MaxWeight, 0, &MaxWeightLength): "},
        {SQL_C_CHAR, row.outDescription, sizeof row.outDescription, &row.outDescriptionLength,
         "SQLBindCol (HStmt, 4, SQL_C_CHAR, OutDescription, QOR_STRING_SIZE+1, "
         "&OutDescriptionLength): "},
        {SQL_C_CHAR, row.outExclusion, sizeof row.outExclusion, &row.outExclusionLength,
         "SQLBindCol (HStmt, 5, SQL_C_CHAR, OutExclusion, QOR_STRING_SIZE+1, "
         "&OutExclusionLength): "},
    };
    if (sixColumns)
        columns.push_back({SQL_C_CHAR, row.inDescription, sizeof row.inDescription,
                           &row.inDescriptionLength,
                           "SQLBindCol (HStmt, 6, SQL_C_CHAR, InDescription, QOR_STRING_SIZE+1, "
                           "&InDescriptionLength): "});
    return stmt.BindAll(columns, __FILE__, __LINE__);
}

// A bound text column as the record keeps it: "" for NULL, cut to its buffer.
const char* Text(char* buffer, size_t size, SQLLEN length) {
    if (length == SQL_NULL_DATA) return "";
    buffer[size - 1] = '\0';
    return buffer;
}

int AppendCandidate(ALst* candidates, CandidateRow& row, bool sixColumns) {
    Candidate c{};
    // NULL is not expected in these columns; the driver would leave 0, and
    // 0 is what they stand for here (MaxWeight 0 gives the ratio 0).
    c.BADId = row.badIdLength == SQL_NULL_DATA ? 0 : static_cast<int32_t>(row.badId);
    c.ConcordanceId =
        row.concordanceIdLength == SQL_NULL_DATA ? 0 : static_cast<int32_t>(row.concordanceId);
    c.MaxWeight = row.maxWeightLength == SQL_NULL_DATA ? 0 : row.maxWeight;
    c.Weight = 0;
    c.Ratio = 0.0f;
    c.Sequence = ALst_Count(candidates);
    c.OutDescription = Util_StrDup(
        Text(row.outDescription, sizeof row.outDescription, row.outDescriptionLength));
    c.OutExclusion =
        Util_StrDup(Text(row.outExclusion, sizeof row.outExclusion, row.outExclusionLength));
    bool ok = c.OutDescription && c.OutExclusion;
    if (ok && sixColumns) {
        c.InDescription = Util_StrDup(
            Text(row.inDescription, sizeof row.inDescription, row.inDescriptionLength));
        ok = c.InDescription != nullptr;
    }
    if (!ok) {
        std::free(c.OutDescription);
        std::free(c.OutExclusion);
        std::free(c.InDescription);
        QOR_LOG_NOMEMORY(__FILE__);
        return -2;
    }
    if (ALst_Append(candidates, &c) != 1) {
        std::free(c.OutDescription);
        std::free(c.OutExclusion);
        std::free(c.InDescription);
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }
    return 1;
}

Candidate* At(ALst* list, int32_t i) { return static_cast<Candidate*>(ALst_Get(list, i)); }

} // namespace

ALst* Srch_CreateCandidateList() {
    return ALst_Create(Srch_CompareCandidates, Srch_CompareBADId, sizeof(Candidate), 100);
}

void Srch_FreeCandidates(ALst* candidates) {
    if (!candidates) return;
    for (int32_t i = 0; i < ALst_Count(candidates); ++i) {
        Candidate* c = At(candidates, i);
        std::free(c->InDescription);
        std::free(c->OutDescription);
        std::free(c->OutExclusion);
    }
    ALst_Free(candidates);
}

int Srch_CompareCandidates(const void* a, const void* b) {
    const auto* x = static_cast<const Candidate*>(a);
    const auto* y = static_cast<const Candidate*>(b);
    if (x->Weight != y->Weight) return x->Weight > y->Weight ? -1 : 1;
    if (x->Ratio != y->Ratio) return x->Ratio > y->Ratio ? -1 : 1;
    // Equal on both keys: the fetch order, so the order is the same on
    // every rerun of the search (qsort alone is not stable).
    if (x->Sequence != y->Sequence) return x->Sequence < y->Sequence ? -1 : 1;
    return 0;
}

int Srch_CompareBADId(const void* key, const void* element) {
    const int32_t k = static_cast<const Candidate*>(key)->BADId;
    const int32_t e = static_cast<const Candidate*>(element)->BADId;
    return e > k ? 1 : (e < k ? -1 : 0);
}

bool Srch_HasActivityFilter(const char* internalName, const char* majorActivity) {
    return internalName[0] != '\0' && majorActivity[0] != '\0' &&
           std::strcmp(majorActivity, kAllActivities) != 0;
}

int Srch_GetActivityRange(const char* internalName, const char* majorActivity, char* fromCode,
                          char* toCode) {
    std::string sql =
        "select FROM_CODE, TO_CODE from MAJOR_ACTIVITY where CLASSIFICATION_INTERNAL_NAME = '";
    sql += Util_Quote(internalName);
    sql += "' and MAJOR_ACTIVITY_NAME = '";
    sql += Util_Quote(majorActivity);
    sql += "'";

    DbStmt stmt;
    if (!stmt.Run(sql, __FILE__, __LINE__)) return -2;
    char from[QOR_CODE_SIZE + 1] = {}, to[QOR_CODE_SIZE + 1] = {};
    SQLLEN fromLength = 0, toLength = 0;
    if (!stmt.Check(SQLBindCol(stmt.get(), 1, SQL_C_CHAR, from, sizeof from, &fromLength),
                    "SQLBindCol (HStmt, 1, SQL_C_CHAR, FromCode, QOR_CODE_SIZE+1, "
                    "&FromCodeLength): ",
                    nullptr, __FILE__, __LINE__))
        return -2;
    if (!stmt.Check(SQLBindCol(stmt.get(), 2, SQL_C_CHAR, to, sizeof to, &toLength),
                    "SQLBindCol (HStmt, 2, SQL_C_CHAR, ToCode, QOR_CODE_SIZE+1, "
                    "&ToCodeLength): ",
                    nullptr, __FILE__, __LINE__))
        return -2;
    SQLRETURN rc = SQLFetch(stmt.get());
    if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__)) return -2;
    if (!stmt.Drop(__FILE__, __LINE__)) return -2;
    if (rc == SQL_NO_DATA) return 2;
    Util_CopyBounded(fromCode, Text(from, sizeof from, fromLength), QOR_CODE_SIZE + 1);
    Util_CopyBounded(toCode, Text(to, sizeof to, toLength), QOR_CODE_SIZE + 1);
    return 1;
}

int Srch_BuildWhere(ALst* words, const char* internalName, const char* majorActivity,
                    std::string& where) {
    where = "BAD.BAD_ID in (";
    bool any = false;
    char number[16];
    for (int32_t w = 0; w < ALst_Count(words); ++w) {
        ALst* ids = static_cast<MatchedWord*>(ALst_Get(words, w))->BADIds;
        const int32_t n = ALst_Count(ids);
        const auto* items = static_cast<const int32_t*>(ids->items);
        for (int32_t i = 0; i < n; ++i) {
            auto end = std::to_chars(number, number + sizeof number, items[i]).ptr;
            where.append(number, end);
            where += ',';
            any = true;
        }
    }
    if (any) where.back() = ')';
    else where += ')';

    if (Srch_HasActivityFilter(internalName, majorActivity)) {
        char fromCode[QOR_CODE_SIZE + 1] = {}, toCode[QOR_CODE_SIZE + 1] = {};
        if (Srch_GetActivityRange(internalName, majorActivity, fromCode, toCode) != 1) {
            QOR_LOG_FAILURE(__FILE__);
            return -2;
        }
        // The codes come from the database, but are texts between quotes all
        // the same: a quote in a code must not end them.
        where += " and BAD.CONCORDANCE_ID = CONCORDANCE.CONCORDANCE_ID and CONCORDANCE.";
        where += internalName;
        where += " between '";
        where += Util_Quote(fromCode);
        where += "' and '";
        where += Util_Quote(toCode);
        where += "'";
    }
    return 1;
}

std::string Srch_BuildFrom(const char* internalName, const char* majorActivity) {
    return Srch_HasActivityFilter(internalName, majorActivity) ? "BAD, CONCORDANCE" : "BAD";
}

int Srch_GetCandidates(ALst* words, const char* internalName, const char* majorActivity,
                       int32_t searchLanguage, int32_t outputLanguage, ALst* candidates) {
    std::string where;
    if (Srch_BuildWhere(words, internalName, majorActivity, where) != 1) {
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }
    const bool differ = searchLanguage != outputLanguage;
    char outDescription[QOR_CLASSIFICATIONNAME_FIELD] = {};
    char outExclusion[QOR_CLASSIFICATIONNAME_FIELD] = {};
    char maxWeight[QOR_CLASSIFICATIONNAME_FIELD] = {};
    char inDescription[QOR_CLASSIFICATIONNAME_FIELD] = {};
    if (Cache_ColumnName("BAD", "DESCRIPTION", outputLanguage, outDescription) != 1 ||
        Cache_ColumnName("BAD", "EXCLUSION", outputLanguage, outExclusion) != 1 ||
        Cache_ColumnName("BAD", "MAX_WEIGHT", searchLanguage, maxWeight) != 1 ||
        (differ && Cache_ColumnName("BAD", "DESCRIPTION", searchLanguage, inDescription) != 1)) {
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }

    std::string sql = "select BAD.BAD_ID, BAD.CONCORDANCE_ID, BAD.";
    sql += maxWeight;
    sql += ", BAD.";
    sql += outDescription;
    sql += ", BAD.";
    sql += outExclusion;
    if (differ) {
        sql += ", BAD.";
        sql += inDescription;
    }
    sql += " from ";
    sql += Srch_BuildFrom(internalName, majorActivity);
    sql += " where (";
    sql += where;
    sql += ")";

    DbStmt stmt;
    CandidateRow row;
    if (!OpenCandidates(stmt, sql, differ, row)) return -2;
    SQLRETURN rc = SQLFetch(stmt.get());
    if (rc == SQL_NO_DATA) {
        DbSql_Debug("first : SQL_NO_DATA_FOUND --- trying a second time...\n");
        if (!stmt.Drop(__FILE__, __LINE__)) return -2;
        if (!OpenCandidates(stmt, sql, differ, row)) return -2;
        rc = SQLFetch(stmt.get());
    }
    DbSql_Store(rc);
    if (rc == SQL_SUCCESS_WITH_INFO) {
        DbSql_LogErrors(gHENV, gHDBC, stmt.get());
    } else if (rc != SQL_SUCCESS && rc != SQL_NO_DATA) {
        // A failing first fetch reports its diagnostic records only.
        DbSql_LogErrors(gHENV, gHDBC, stmt.get());
        stmt.Release();
        return -2;
    }
    while (rc != SQL_NO_DATA) {
        if (AppendCandidate(candidates, row, differ) != 1) return -2;
        rc = SQLFetch(stmt.get());
        if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__)) return -2;
    }
    if (!stmt.Drop(__FILE__, __LINE__)) return -2;
    return ALst_Count(candidates) > 0 ? 1 : 2;
}

int Srch_AddWeights(ALst* words, ALst* candidates, int32_t searchLanguage,
                    int32_t outputLanguage) {
    int32_t noiseLevel = 0, weightWordMatch = 0;
    if (Parm_GetNoiseLevel(&noiseLevel) != 1 || Parm_GetWeightWordMatch(&weightWordMatch) != 1) {
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }

    // Each id finds the first candidate that has it, as a scan from the start
    // would, but through the ids sorted once: (id, position) pairs, so that
    // the lowest position of an id comes first.
    const int32_t n = ALst_Count(candidates);
    std::vector<std::pair<int32_t, int32_t>> byId;
    byId.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) byId.emplace_back(At(candidates, i)->BADId, i);
    // The candidate query mostly returns its rows in id order already.
    if (!std::is_sorted(byId.begin(), byId.end())) std::sort(byId.begin(), byId.end());
    auto find = [&](int32_t id) -> Candidate* {
        auto it = std::lower_bound(byId.begin(), byId.end(), std::make_pair(id, INT32_MIN));
        return it != byId.end() && it->first == id ? At(candidates, it->second) : nullptr;
    };

    // Noise words by their text, with the number of matched words of that
    // text (each one adds its weight).
    std::unordered_map<std::string_view, int64_t> noiseWords;
    for (int32_t w = 0; w < ALst_Count(words); ++w) {
        auto* word = static_cast<MatchedWord*>(ALst_Get(words, w));
        if (word->WordCount > noiseLevel) {
            ++noiseWords[word->Word];
            continue;
        }
        const int64_t contribution =
            static_cast<int64_t>(weightWordMatch) + noiseLevel - word->WordCount;
        const int32_t count = ALst_Count(word->BADIds);
        const auto* ids = static_cast<const int32_t*>(word->BADIds->items);
        for (int32_t i = 0; i < count; ++i)
            if (Candidate* c = find(ids[i])) AddWeight(c->Weight, contribution);
    }
    if (noiseWords.empty()) return 1;

    int32_t weightNoiseWordMatch = 0;
    SLst* tokens = nullptr;
    if (Parm_GetWeightNoiseWordMatch(&weightNoiseWordMatch) != 1 || SLst_Create(&tokens) != 1) {
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }
    const bool differ = searchLanguage != outputLanguage;
    for (int32_t i = 0; i < n; ++i) {
        Candidate* c = At(candidates, i);
        const char* description = differ ? c->InDescription : c->OutDescription;
        if (Util_Tokenise(description ? description : "", tokens, 1) != 1) {
            SLst_Free(tokens);
            QOR_LOG_FAILURE(__FILE__);
            return -2;
        }
        for (int32_t t = 0; t < tokens->count; ++t) {
            auto it = noiseWords.find(tokens->items[t]);
            if (it != noiseWords.end())
                AddWeight(c->Weight, it->second * static_cast<int64_t>(weightNoiseWordMatch));
        }
        SLst_Clear(tokens);
    }
    SLst_Free(tokens);
    return 1;
}

int Srch_KeepAllWords(ALst* candidates, ALst* kept, int64_t threshold) {
    for (int32_t i = 0; i < ALst_Count(candidates); ++i) {
        Candidate* c = At(candidates, i);
        if (c->Weight < threshold) continue;
        std::free(c->InDescription); // no longer needed once weighed
        c->InDescription = nullptr;
        if (ALst_Append(kept, c) != 1) {
            QOR_LOG_FAILURE(__FILE__);
            return -2;
        }
        // The kept record owns the texts now.
        c->OutDescription = nullptr;
        c->OutExclusion = nullptr;
    }
    return 1;
}

void Srch_ComputeRatios(ALst* candidates) {
    for (int32_t i = 0; i < ALst_Count(candidates); ++i) {
        Candidate* c = At(candidates, i);
        // In double: Weight is signed and MaxWeight unsigned, and an integer
        // division would make unequal ratios equal.
        c->Ratio = c->MaxWeight == 0
                       ? 0.0f
                       : static_cast<float>(static_cast<double>(c->Weight) /
                                            static_cast<double>(c->MaxWeight));
    }
}

void Srch_SortForPage(ALst* candidates, int32_t start, int32_t max) {
    const int32_t n = ALst_Count(candidates);
    if (n < 2 || start >= n) return; // no row of the page to place
    // Srch_CompareCandidates is a total order (the fetch order breaks the
    // last ties), so ordering only the rows up to the end of the page gives
    // those rows exactly as a full sort would.
    auto* first = static_cast<Candidate*>(candidates->items);
    auto less = [](const Candidate& a, const Candidate& b) {
        return Srch_CompareCandidates(&a, &b) < 0;
    };
    const int64_t end = static_cast<int64_t>(start) + max;
    if (end >= n) std::sort(first, first + n, less);
    else std::partial_sort(first, first + end, first + n, less);
}

void Srch_CopyPage(ALst* candidates, int32_t outputLanguage, int32_t start, int32_t max,
                   int32_t* count, int32_t* total, SearchResultRecord* results) {
    const int32_t n = ALst_Count(candidates);
    *total = n;
    *count = 0;
    for (int32_t i = start; i < n && *count < max; ++i) {
        const Candidate* c = At(candidates, i);
        SearchResultRecord& r = results[*count];
        r.BADId = c->BADId;
        r.ConcordanceId = c->ConcordanceId;
        r.Weight = static_cast<float>(c->Weight);
        Util_Compose(r.Text, c->OutDescription ? c->OutDescription : "",
                     c->OutExclusion ? c->OutExclusion : "", outputLanguage,
                     QOR_RESULTTEXT_FIELD);
        ++*count;
    }
}

// ---------------------------------------------------------------------------
// The driver.

int32_t Srch_SearchBAD(const char* descriptionArg, const char* classificationNameArg,
                       const char* majorActivityArg, int32_t searchLanguage,
                       int32_t outputLanguage, int32_t start, int32_t max, int32_t option,
                       int32_t* count, int32_t* total, SearchResultRecord* results) {
    char description[QOR_STRING_SIZE + 1];
    char classificationName[QOR_CLASSIFICATIONNAME_FIELD];
    char majorActivity[QOR_MAJORACTIVITYNAME_FIELD];
    Util_CopyBounded(description, descriptionArg ? descriptionArg : "", sizeof description);
    Util_CopyBounded(classificationName, classificationNameArg ? classificationNameArg : "",
                     sizeof classificationName);
    Util_CopyBounded(majorActivity, majorActivityArg ? majorActivityArg : "",
                     sizeof majorActivity);
    Util_CutTrim(description, QOR_STRING_SIZE);
    Util_CutTrim(classificationName, QOR_CLASSIFICATIONNAME_SIZE);
    Util_CutTrim(majorActivity, QOR_MAJORACTIVITYNAME_SIZE);
    Util_ToUpper(classificationName, classificationName);
    Util_ToUpper(majorActivity, majorActivity);

    int status = Srch_Validate(description, classificationName, majorActivity, searchLanguage,
                               outputLanguage, start, max, option);
    if (status == -2) {
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }
    if (status != 1) return status;

    char internalName[QOR_CLASSIFICATIONNAME_FIELD + 1] = {};
    if (classificationName[0] != '\0' &&
        Cache_InternalName(classificationName, internalName) != 1) {
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }

    ALst* words = Srch_CreateWordList();
    if (!words) {
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }
    status = Srch_GetWords(description, searchLanguage, words);
    if (status != 1) {
        if (status == -2) QOR_LOG_FAILURE(__FILE__);
        Srch_FreeWords(words);
        return status;
    }

    ALst* candidates = Srch_CreateCandidateList();
    if (!candidates) {
        Srch_FreeWords(words);
        QOR_LOG_FAILURE(__FILE__);
        return -2;
    }
    auto fail = [&](int result) {
        if (result == -2) QOR_LOG_FAILURE(__FILE__);
        Srch_FreeCandidates(candidates);
        Srch_FreeWords(words);
        return result;
    };

    status = Srch_GetCandidates(words, internalName, majorActivity, searchLanguage,
                                outputLanguage, candidates);
    if (status != 1) return fail(status);
    status = Srch_AddWeights(words, candidates, searchLanguage, outputLanguage);
    if (status != 1) return fail(status);

    if (option == 0) {
        ALst* kept = Srch_CreateCandidateList();
        if (!kept) return fail(-2);
        int32_t weightWordMatch = 0;
        if (Parm_GetWeightWordMatch(&weightWordMatch) != 1) {
            Srch_FreeCandidates(kept);
            return fail(-2);
        }
        const int64_t threshold = static_cast<int64_t>(ALst_Count(words)) * weightWordMatch;
        status = Srch_KeepAllWords(candidates, kept, threshold);
        Srch_FreeCandidates(candidates);
        candidates = kept;
        if (status != 1) return fail(-2);
    }

    Srch_ComputeRatios(candidates);
    Srch_SortForPage(candidates, start, max);
    Srch_CopyPage(candidates, outputLanguage, start, max, count, total, results);
    Srch_FreeCandidates(candidates);
    Srch_FreeWords(words);

    if (*count == 0) return 2;
    // In 64 bits: start may be as large as int32 allows.
    if (static_cast<int64_t>(start) + max < *total) return 13;
    return 1;
}

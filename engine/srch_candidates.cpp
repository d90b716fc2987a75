// The candidate BADs of a search by description: one query for every BAD
// that the matched words list (with the major-activity filter when one is
// given), one Candidate per row, and the order the weights sort them in.
#include "srch_candidates.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cache.h"
#include "dbsql.h"
#include "parm.h"
#include "qorlib.h"
#include "srch_words.h"
#include "util.h"
#include "util_log.h"

namespace {

const char kAllActivities[] = "(ALL)";

// The row of one major activity of a classification, the activity's quotes
// doubled.
std::string ActivitySql(const char* columns, const char* internalName, const char* majorActivity) {
    std::string sql = std::string("select ") + columns;
    sql += " from MAJOR_ACTIVITY where CLASSIFICATION_INTERNAL_NAME = '";
    sql += Util_Quote(internalName);
    sql += "' and MAJOR_ACTIVITY_NAME = '";
    sql += Util_Quote(majorActivity);
    sql += "'";
    return sql;
}

// The columns of the candidate query, bound once per statement. The
// concordance id is read as text (see Util_ConcordanceId).
struct CandidateRow {
    uint32_t badId = 0, maxWeight = 0;
    char concordanceId[QOR_ID_FIELD] = {};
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
        {SQL_C_CHAR, row.concordanceId, sizeof row.concordanceId, &row.concordanceIdLength,
         "SQLBindCol (HStmt, 2, SQL_C_CHAR, ConcordanceId, QOR_ID_FIELD, "
         "&ConcordanceIdLength): "},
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

using NoiseWords = std::unordered_map<std::string_view, int64_t>;

// What the rows of one candidate query share: the noise words to count in
// each description, those already counted in the current one, and the
// block of the output texts.
struct RowContext {
    bool sixColumns;
    NoiseWords noiseWords;
    std::vector<const NoiseWords::value_type*> counted;
    std::string* texts;
};

// The noise words that a description holds, each counted once however often
// it stands there, as the text folding table cuts the description into
// words (plural S dropped); each adds the number of matched words of its
// text.
int64_t CountNoiseWords(const char* description, RowContext& context) {
    int64_t matches = 0;
    char word[QOR_STRING_SIZE + 1];
    context.counted.clear();
    for (int more = Util_NextToken(description, word, sizeof word, 1); more;
         more = Util_NextToken(nullptr, word, sizeof word, 1)) {
        auto it = context.noiseWords.find(word);
        if (it == context.noiseWords.end()) continue;
        if (std::find(context.counted.begin(), context.counted.end(), &*it) !=
            context.counted.end())
            continue;
        context.counted.push_back(&*it);
        matches += it->second;
    }
    return matches;
}

// Appends one bound text (as the record keeps it) and its NUL to texts.
void AppendText(std::string& texts, char* buffer, size_t size, SQLLEN length) {
    texts += Text(buffer, size, length);
    texts += '\0';
}

int AppendCandidate(ALst* candidates, CandidateRow& row, RowContext& context) {
    Candidate c{};
    // NULL is not expected in these columns; the driver would leave 0, and
    // 0 is what they stand for here (MaxWeight 0 gives the ratio 0).
    c.BADId = row.badIdLength == SQL_NULL_DATA ? 0 : static_cast<int32_t>(row.badId);
    c.ConcordanceId =
        Util_ConcordanceId(row.concordanceIdLength == SQL_NULL_DATA ? nullptr : row.concordanceId,
                           c.BADId, __FILE__, __LINE__);
    c.MaxWeight = row.maxWeightLength == SQL_NULL_DATA ? 0 : row.maxWeight;
    c.Weight = 0;
    c.Ratio = 0.0f;
    c.Sequence = ALst_Count(candidates);
    if (!context.noiseWords.empty())
        c.NoiseMatches = CountNoiseWords(
            context.sixColumns
                ? Text(row.inDescription, sizeof row.inDescription, row.inDescriptionLength)
                : Text(row.outDescription, sizeof row.outDescription, row.outDescriptionLength),
            context);
    c.Texts = context.texts->size();
    AppendText(*context.texts, row.outDescription, sizeof row.outDescription,
               row.outDescriptionLength);
    AppendText(*context.texts, row.outExclusion, sizeof row.outExclusion, row.outExclusionLength);
    if (ALst_Append(candidates, &c) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    return QOR_STATUS_DONE;
}

} // namespace

ALst* Srch_CreateCandidateList() {
    return ALst_Create(Srch_CompareCandidates, Srch_CompareBADId, sizeof(Candidate), 100);
}

void Srch_FreeCandidates(ALst* candidates) { ALst_Free(candidates); }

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

int Srch_ActivityExists(const char* internalName, const char* majorActivity) {
    const std::string sql = ActivitySql("null", internalName, majorActivity);

    DbStmt stmt;
    if (!stmt.Run(sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    SQLRETURN rc = SQLFetch(stmt.get());
    if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    if (!stmt.Drop(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    return rc == SQL_NO_DATA ? QOR_STATUS_NOT_FOUND : QOR_STATUS_DONE;
}

bool Srch_HasActivityFilter(const char* internalName, const char* majorActivity) {
    return internalName[0] != '\0' && majorActivity[0] != '\0' &&
           std::strcmp(majorActivity, kAllActivities) != 0;
}

int Srch_GetActivityRange(const char* internalName, const char* majorActivity, char* fromCode,
                          char* toCode) {
    const std::string sql = ActivitySql("FROM_CODE, TO_CODE", internalName, majorActivity);

    DbStmt stmt;
    if (!stmt.Run(sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    char from[QOR_CODE_SIZE + 1] = {}, to[QOR_CODE_SIZE + 1] = {};
    SQLLEN fromLength = 0, toLength = 0;
    const std::vector<DbColumn> columns{
        {SQL_C_CHAR, from, sizeof from, &fromLength,
         "SQLBindCol (HStmt, 1, SQL_C_CHAR, FromCode, QOR_CODE_SIZE+1, &FromCodeLength): "},
        {SQL_C_CHAR, to, sizeof to, &toLength,
         "SQLBindCol (HStmt, 2, SQL_C_CHAR, ToCode, QOR_CODE_SIZE+1, &ToCodeLength): "},
    };
    if (!stmt.BindAll(columns, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    SQLRETURN rc = SQLFetch(stmt.get());
    if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    if (!stmt.Drop(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    if (rc == SQL_NO_DATA) return QOR_STATUS_NOT_FOUND;
    Util_CopyBounded(fromCode, Text(from, sizeof from, fromLength), QOR_CODE_SIZE + 1);
    Util_CopyBounded(toCode, Text(to, sizeof to, toLength), QOR_CODE_SIZE + 1);
    return QOR_STATUS_DONE;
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
        if (Srch_GetActivityRange(internalName, majorActivity, fromCode, toCode) !=
            QOR_STATUS_DONE) {
            QOR_LOG_FAILURE(__FILE__);
            return QOR_STATUS_FAILURE;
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
    return QOR_STATUS_DONE;
}

std::string Srch_BuildFrom(const char* internalName, const char* majorActivity) {
    return Srch_HasActivityFilter(internalName, majorActivity) ? "BAD, CONCORDANCE" : "BAD";
}

int Srch_GetCandidates(ALst* words, const char* internalName, const char* majorActivity,
                       int32_t searchLanguage, int32_t outputLanguage, ALst* candidates,
                       std::string& texts) {
    std::string where;
    if (Srch_BuildWhere(words, internalName, majorActivity, where) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    const bool differ = searchLanguage != outputLanguage;
    char outDescription[QOR_CLASSIFICATIONNAME_FIELD] = {};
    char outExclusion[QOR_CLASSIFICATIONNAME_FIELD] = {};
    char maxWeight[QOR_CLASSIFICATIONNAME_FIELD] = {};
    char inDescription[QOR_CLASSIFICATIONNAME_FIELD] = {};
    if (Cache_ColumnName("BAD", "DESCRIPTION", outputLanguage, outDescription) != QOR_STATUS_DONE ||
        Cache_ColumnName("BAD", "EXCLUSION", outputLanguage, outExclusion) != QOR_STATUS_DONE ||
        Cache_ColumnName("BAD", "MAX_WEIGHT", searchLanguage, maxWeight) != QOR_STATUS_DONE ||
        (differ && Cache_ColumnName("BAD", "DESCRIPTION", searchLanguage, inDescription) !=
                       QOR_STATUS_DONE)) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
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

    // The noise words are counted in each row as it is read, so that no
    // description has to be kept for the weights.
    int32_t noiseLevel = 0;
    RowContext context{differ, {}, {}, &texts};
    if (Parm_GetNoiseLevel(&noiseLevel) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    context.noiseWords = Srch_NoiseWords(words, noiseLevel);

    DbStmt stmt;
    CandidateRow row;
    if (!OpenCandidates(stmt, sql, differ, row)) return QOR_STATUS_FAILURE;
    SQLRETURN rc = SQLFetch(stmt.get());
    if (rc == SQL_NO_DATA) {
        Util_Debug("first : SQL_NO_DATA_FOUND --- trying a second time...\n");
        if (!stmt.Drop(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
        if (!OpenCandidates(stmt, sql, differ, row)) return QOR_STATUS_FAILURE;
        rc = SQLFetch(stmt.get());
    }
    DbSql_Store(rc);
    if (rc == SQL_SUCCESS_WITH_INFO) {
        DbSql_LogErrors(gHENV, gHDBC, stmt.get());
    } else if (rc != SQL_SUCCESS && rc != SQL_NO_DATA) {
        // A failing first fetch reports its diagnostic records only.
        DbSql_LogErrors(gHENV, gHDBC, stmt.get());
        stmt.Release();
        return QOR_STATUS_FAILURE;
    }
    while (rc != SQL_NO_DATA) {
        if (AppendCandidate(candidates, row, context) != QOR_STATUS_DONE) return QOR_STATUS_FAILURE;
        rc = SQLFetch(stmt.get());
        if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__))
            return QOR_STATUS_FAILURE;
    }
    if (!stmt.Drop(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    return ALst_Count(candidates) > 0 ? QOR_STATUS_DONE : QOR_STATUS_NOT_FOUND;
}

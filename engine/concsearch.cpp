// Search of BADs from concordance codes: the BADs whose concordance has
// every requested code, one page of them ordered by description, and for
// each criterion the distinct codes of its classification on that page.
#include "concsearch.h"

#include <cstring>
#include <string>
#include <vector>

#include "cache.h"
#include "dbsql.h"
#include "qorlib.h"
#include "slst.h"
#include "util.h"
#include "util_log.h"
#include "util_names.h"

namespace {

// Turns pairs of classification and code into a condition on CONCORDANCE columns and runs it
// twice, first to count the matching BADs and then to read one page of them. The search function
// checks its arguments, normalises the criteria in place and builds the condition once, so both
// statements select by the same rule. External classification names become column names through
// the cache. While the page is read, the codes in its rows are gathered in one string list per
// criterion, and these lists are joined into the caller's records at the end.
const int kCodeListLength = QOR_CODELIST_FIELD - 1; // 700 characters

// The criterion in place: name cut to 30 characters, trailing blanks cut,
// upper-cased; code cut to 10 characters, trailing blanks cut.
void Normalise(ConcordanceRecord& criterion) {
    // Built in local buffers because the result replaces its own source.
    char name[QOR_CLASSIFICATIONNAME_FIELD], code[QOR_CODE_FIELD];
    Util_CopyName(name, criterion.ClassificationName);
    Util_CopyCode(code, criterion.Code);
    std::memcpy(criterion.ClassificationName, name, sizeof name);
    std::memcpy(criterion.Code, code, sizeof code);
}

// Internal name of a criterion's classification: 1, or -2 after "A
// subroutine failed" (the names were checked, so not finding it is a failure).
int InternalName(const char* name, char* internal /* 31 */) {
    if (Cache_InternalName(name, internal) == QOR_STATUS_DONE) return QOR_STATUS_DONE;
    QOR_LOG_FAILURE(__FILE__);
    return QOR_STATUS_FAILURE;
}

// The distinct codes in list order, joined by ",": a code is taken only when
// it still fits into the 700 characters; a later, shorter one may still fit.
void JoinCodes(const SLst* list, char* codes /* 701 */) {
    std::string joined;
    for (int32_t i = 0; list && i < list->count; ++i) {
        const size_t length = std::strlen(list->items[i]);
        // The 1 allows for the comma. With 690 characters joined, a code of 9 gives 700 and is
        // taken; one of 10 gives 701 and is passed over, and the loop goes on to the next.
        if (joined.size() + length + 1 > static_cast<size_t>(kCodeListLength)) continue;
        if (!joined.empty()) joined += ",";
        joined += list->items[i];
    }
    Util_CopyBounded(codes, joined.c_str(), QOR_CODELIST_FIELD);
}

// The tables and condition of both statements: the BADs taking part in
// the search whose concordance meets the condition on the codes.
std::string MatchingBads(const std::string& where) {
    // The condition gets brackets of its own so that it stays one term beside the join. It must
    // not be empty, as "and ()" is not valid SQL; the search ensures this by requiring at least
    // one code.
    return "BAD, CONCORDANCE where (BAD.CONCORDANCE_ID = CONCORDANCE.CONCORDANCE_ID and (" +
           where + ") and BAD.CODING_ASSIST_ENABLED = 1)";
}

} // namespace

// Joins one equality per criterion that has a code. For columns X and Y with the codes 10 and
// none, the result is CONCORDANCE.X='10'. If no criterion has a code, the text is empty and the
// status is still success, so the caller has to test for that.
int Lib_ConcordanceWhere(const ConcordanceRecord* criteria, int32_t count, std::string& where) {
    where.clear();
    for (int32_t i = 0; i < count; ++i) {
        if (!criteria[i].Code[0]) continue;
        char internal[QOR_CLASSIFICATIONNAME_FIELD];
        if (InternalName(criteria[i].ClassificationName, internal) != QOR_STATUS_DONE)
            return QOR_STATUS_FAILURE;
        // Tests the text and not the index, because earlier criteria may have been skipped for
        // lack of a code.
        if (!where.empty()) where += " and ";
        where += "CONCORDANCE.";
        where += internal;
        where += "='";
        where += Util_Quote(criteria[i].Code);
        where += "'";
    }
    return QOR_STATUS_DONE;
}

// Unlike the condition, this takes in criteria without a code too, so column j of the list belongs
// to criterion j. The binding and the code lists of the search rely on that match.
int Lib_ConcordanceSelectList(const ConcordanceRecord* criteria, int32_t count,
                              std::string& selectList) {
    selectList.clear();
    for (int32_t i = 0; i < count; ++i) {
        char internal[QOR_CLASSIFICATIONNAME_FIELD];
        if (InternalName(criteria[i].ClassificationName, internal) != QOR_STATUS_DONE)
            return QOR_STATUS_FAILURE;
        if (i > 0) selectList += ",";
        selectList += "CONCORDANCE.";
        selectList += internal;
    }
    return QOR_STATUS_DONE;
}

extern "C" int32_t QOR_SearchBADFromConcordance(const int32_t* criteriaCount,
                                                ConcordanceRecord* criteria, int32_t language,
                                                int32_t start, int32_t max, int32_t option,
                                                int32_t* count, int32_t* total,
                                                SearchResultRecord* results,
                                                CodeListRecord* codeLists) {
    DbCall call; // one read transaction and one statement handle for the call
    *count = 0;
    if (start < 0) return QOR_STATUS_BAD_START;
    if (max < 1 || max > QOR_MAX_ROWS) return QOR_STATUS_BAD_MAX;
    // No caller has more than 12 classifications to ask for: a longer list
    // is used up to its 12th criterion, a negative count is no criterion.
    int32_t n = criteriaCount ? *criteriaCount : 0;
    // A null count pointer was turned into 0 above and ends here as well.
    if (n <= 0) return QOR_STATUS_NO_CRITERION;
    // The cap also protects the code buffers further down, which have room for 12 columns.
    if (n > QOR_MAX_CLASSIFICATIONS) n = QOR_MAX_CLASSIFICATIONS;
    if (!Util_IsLanguage(language)) return QOR_STATUS_BAD_LANGUAGE;
    if (!Util_IsOption(option)) return QOR_STATUS_BAD_OPTION;

    bool anyCode = false;
    for (int32_t i = 0; i < n; ++i) {
        // Changes the caller's own array, so the caller sees the trimmed, upper-cased names
        // afterwards. It must come before the existence check and the test for an empty code,
        // which use the normalised text.
        Normalise(criteria[i]);
        // Checked for criteria without a code too, since their column is still selected and needs
        // an internal name.
        if (Util_ClassificationExists(criteria[i].ClassificationName) != QOR_STATUS_DONE)
            return QOR_STATUS_NO_CLASSIFICATION;
        if (criteria[i].Code[0]) anyCode = true;
    }
    if (!anyCode) return QOR_STATUS_NO_CODE_GIVEN;

    // The codes of each criterion's classification, released on every return.
    std::vector<SLstOwner> codeSets(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // Names and empty code texts are set before any statement runs, so a search without
        // matches still returns n readable records.
        std::memcpy(codeLists[i].ClassificationName, criteria[i].ClassificationName,
                    QOR_CLASSIFICATIONNAME_FIELD);
        codeLists[i].Codes[0] = '\0';
        if (SLst_Create(codeSets[i]) != QOR_STATUS_DONE) {
            QOR_LOG_FAILURE(__FILE__);
            return QOR_STATUS_FAILURE;
        }
    }

    std::string where;
    if (Lib_ConcordanceWhere(criteria, n, where) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }

    // How many BADs match.
    {
        const std::string sql = "select count (*) from " + MatchingBads(where);
        DbSql_TraceSql(sql);
        // The inner block ends this statement's life before the page statement is allocated.
        DbStmt stmt;
        if (!stmt.Alloc(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
        if (!stmt.Exec(sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
        int32_t matches = 0;
        // Starts as NULL, so the total is 0 unless the fetch delivers a value.
        SQLLEN matchesLength = SQL_NULL_DATA;
        if (!stmt.Check(SQLBindCol(stmt.get(), 1, SQL_C_SLONG, &matches, 0, &matchesLength),
                        "SQLBindCol (HStmt, 1, SQL_C_SLONG, Total, 0, &TotalLength): ", nullptr,
                        __FILE__, __LINE__))
            return QOR_STATUS_FAILURE;
        SQLRETURN rc = SQLFetch(stmt.get());
        if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__))
            return QOR_STATUS_FAILURE;
        if (rc == SQL_NO_DATA || matchesLength == SQL_NULL_DATA) matches = 0;
        if (!stmt.Drop(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
        *total = matches;
        // Without matches the page statement is not built at all, and the code lists stay empty.
        if (matches <= 0) {
            *total = 0;
            return QOR_STATUS_NOT_FOUND;
        }
    }

    char descriptionColumn[NAME_SIZE + 1], exclusionColumn[NAME_SIZE + 1];
    // The texts are stored in columns that depend on the language, and their names are looked up
    // here to be put into the statement. A missing name is therefore a failure of the call and not
    // an empty result.
    if (Cache_ColumnName("BAD", "DESCRIPTION", language, descriptionColumn) != QOR_STATUS_DONE ||
        Cache_ColumnName("BAD", "EXCLUSION", language, exclusionColumn) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    std::string selectList;
    if (Lib_ConcordanceSelectList(criteria, n, selectList) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }

    // Four fixed columns come first and the n code columns after them, so the code of criterion j
    // is result column j + 5. The bind list below has to keep this order.
    std::string sql = "select BAD.BAD_ID, BAD.CONCORDANCE_ID, BAD.";
    sql += descriptionColumn;
    sql += ", BAD.";
    sql += exclusionColumn;
    sql += ", ";
    sql += selectList;
    sql += " from ";
    sql += MatchingBads(where);
    sql += " order by ";
    sql += descriptionColumn;
    sql += " ";
    DbSql_TraceSql(sql);

    {
        DbStmt stmt;
        if (!stmt.Alloc(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
        if (!stmt.Exec(sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
        uint32_t badId = 0;
        char concordanceId[QOR_ID_FIELD] = "";
        char description[QOR_STRING_SIZE + 1] = "", exclusion[QOR_STRING_SIZE + 1] = "";
        char code[QOR_MAX_CLASSIFICATIONS][QOR_CODE_FIELD] = {};
        SQLLEN badIdLength = 0, concordanceIdLength = 0, descriptionLength = 0,
               exclusionLength = 0;
        SQLLEN codeLength[QOR_MAX_CLASSIFICATIONS] = {};
        std::vector<DbColumn> columns{
            {SQL_C_ULONG, &badId, 0, &badIdLength,
             "SQLBindCol (HStmt, 1, SQL_C_ULONG, &BADId, 0, &BADIdLength): "},
            {SQL_C_CHAR, concordanceId, sizeof concordanceId, &concordanceIdLength,
             "SQLBindCol (HStmt, 2, SQL_C_CHAR, ConcordanceId, QOR_ID_FIELD, "
             "&ConcordanceIdLength): "},
            {SQL_C_CHAR, description, sizeof description, &descriptionLength,
             "SQLBindCol (HStmt, 3, SQL_C_CHAR, Description, QOR_STRING_SIZE+1, "
             "&DescriptionLength): "},
            {SQL_C_CHAR, exclusion, sizeof exclusion, &exclusionLength,
             "SQLBindCol (HStmt, 4, SQL_C_CHAR, Exclusion, QOR_STRING_SIZE+1, "
             "&ExclusionLength): "},
        };
        // The entries hold the addresses of code[j] and codeLength[j], local arrays that stay in
        // place while the vector grows.
        for (int32_t j = 0; j < n; ++j)
            columns.push_back({SQL_C_CHAR, code[j], QOR_CODE_FIELD, &codeLength[j],
                               "SQLBindCol (HStmt, j+i, SQL_C_CHAR, (UCHAR*)Code[j], "
                               "QOR_CODE_SIZE+1, &CodeLength[j]): "});
        if (!stmt.BindAll(columns, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;

        // row counts the fetched rows and *count the stored ones. With start 20 and max 10, rows 0
        // to 19 are fetched and passed over, rows 20 to 29 go to results 0 to 9, and the loop ends
        // without another fetch.
        for (int32_t row = 0; *count < max; ++row) {
            SQLRETURN rc = SQLFetch(stmt.get());
            if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__))
                return QOR_STATUS_FAILURE;
            if (rc == SQL_NO_DATA) break;
            if (row < start) continue;
            SearchResultRecord& result = results[*count];
            result.BADId = badIdLength == SQL_NULL_DATA ? 0 : static_cast<int32_t>(badId);
            // Uses result.BADId as an argument, so the id must be set first. A NULL column is
            // handed on as a null pointer, which keeps it apart from an empty text.
            result.ConcordanceId =
                Util_ConcordanceId(concordanceIdLength == SQL_NULL_DATA ? nullptr : concordanceId,
                                   result.BADId, __FILE__, __LINE__);
            result.Weight = 1.0f;
            Cache_Compose(result.Text, descriptionLength == SQL_NULL_DATA ? "" : description,
                          exclusionLength == SQL_NULL_DATA ? "" : exclusion, language,
                          QOR_RESULTTEXT_FIELD);
            for (int32_t j = 0; j < n; ++j) {
                // An absent code (NULL, which this driver reads as "", or
                // empty) adds nothing to the list.
                if (codeLength[j] == SQL_NULL_DATA || !code[j][0]) continue;
                // Reached just for rows on the page, so codes of rows before start do not appear
                // in the lists. A code that recurs on the page is kept once.
                if (SLst_AddDistinct(code[j], codeSets[j].get()) != QOR_STATUS_DONE) {
                    QOR_LOG_FAILURE(__FILE__);
                    return QOR_STATUS_FAILURE;
                }
            }
            // Raised after the codes are stored, so a row that fails halfway is not counted.
            ++*count;
        }
        if (!stmt.Drop(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    }

    for (int32_t j = 0; j < n; ++j) {
        JoinCodes(codeSets[j].get(), codeLists[j].Codes);
        if (DebugPrint) Util_Debug(std::string("<") + codeLists[j].Codes + ">\n");
    }

    // *total can still be positive here: with 5 matches and start 5, the page lies past the end.
    if (*count == 0) return QOR_STATUS_NOT_FOUND;
    // Added in 64 bits, as a large start plus max can exceed int32_t. With start 20, max 10 and
    // total 45, 30 is below 45 and more rows follow; with start 35 the sum is 45 and the page is
    // the last.
    if (static_cast<int64_t>(start) + max < *total) return QOR_STATUS_MORE;
    return QOR_STATUS_DONE;
}

// Classification, BAD and concordance look-ups: one short statement each,
// built from the request, with language-dependent columns taken from the
// column-name cache.
//
// This driver writes "" or 0 into a bound target when the column is NULL,
// so every column is bound into a scratch buffer and copied to the caller
// only when its indicator says it is not NULL.
#include <cstring>
#include <string>
#include <vector>

#include "cache.h"
#include "dbsql.h"
#include "qorlib.h"
#include "util.h"
#include "util_log.h"
#include "util_names.h"

namespace {

const char kAllActivities[] = "(ALL)";
const int kBlockRows = 100; // rows per block fetch of the major-activity list

// The arguments of a look-up by classification and code, normalised.
struct CodeArgs {
    char name[QOR_CLASSIFICATIONNAME_FIELD];
    char code[QOR_CODE_FIELD];
};

// Copies and normalises name and code: 1, or 101 (empty name) or 102
// (empty code), the first two checks of every look-up by code.
int ReadCodeArgs(const char* name, const char* code, CodeArgs& args) {
    Util_CopyName(args.name, name);
    Util_CopyCode(args.code, code);
    if (!args.name[0]) return QOR_STATUS_EMPTY_NAME;
    if (!args.code[0]) return QOR_STATUS_EMPTY_CODE;
    return QOR_STATUS_DONE;
}

// "select <columns> from <table> where CODE = '<code, quotes doubled>'"
std::string CodeRowSql(const std::string& columns, const char* table, const char* code) {
    return "select " + columns + " from " + table + " where CODE = '" + Util_Quote(code) + "'";
}

// One output column of a one-row look-up, fetched into its own buffer.
struct Column {
    Column(SQLSMALLINT type, int width, const char* bindText)
        : type(type), width(width), bindText(bindText), text(width > 0 ? width : 1, '\0') {}
    bool Null() const { return indicator == SQL_NULL_DATA; }
    const char* Text() const { return Null() ? "" : text.data(); }
    // Copies the value into a caller's field of the column's width, unless NULL.
    void CopyIfNotNull(char* dst) const {
        if (!Null()) Util_CopyBounded(dst, text.data(), width);
    }

    SQLSMALLINT type; // SQL_C_CHAR or SQL_C_ULONG
    int width;        // text buffer size, NUL included
    const char* bindText;
    std::vector<char> text;
    uint32_t number = 0;
    SQLLEN indicator = SQL_NULL_DATA;
};

// Runs a statement and fetches its first row into the columns: 1 a row,
// 2 no row, -2 a failing step (logged; the statement is dropped on every
// path).
int ReadOneRow(const std::string& sql, std::vector<Column>& columns) {
    DbSql_TraceSql(sql);
    DbStmt stmt;
    if (!stmt.Alloc(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    if (!stmt.Exec(sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    std::vector<DbColumn> bound;
    for (Column& c : columns) {
        if (c.type == SQL_C_ULONG)
            bound.push_back({SQL_C_ULONG, &c.number, 0, &c.indicator, c.bindText});
        else
            bound.push_back({SQL_C_CHAR, c.text.data(), c.width, &c.indicator, c.bindText});
    }
    if (!stmt.BindAll(bound, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    SQLRETURN rc = SQLFetch(stmt.get());
    if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    const bool row = rc != SQL_NO_DATA;
    if (!stmt.Drop(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    return row ? QOR_STATUS_DONE : QOR_STATUS_NOT_FOUND;
}

// ReadOneRow, then on a row copies column i into fields[i] unless it is NULL
// (a NULL column leaves the caller's field as it was).
int ReadOneRowInto(const std::string& sql, std::vector<Column>& columns,
                   const std::vector<char*>& fields) {
    int rc = ReadOneRow(sql, columns);
    if (rc != QOR_STATUS_DONE) return rc;
    for (size_t i = 0; i < fields.size() && i < columns.size(); ++i)
        columns[i].CopyIfNotNull(fields[i]);
    return QOR_STATUS_DONE;
}

// Internal name of a caller's classification: 1; 3 not among the names;
// -2 after "A subroutine failed".
int InternalName(const char* name, char* internal /* 31 */) {
    int rc = Cache_InternalName(name, internal);
    if (rc == QOR_STATUS_DONE) return QOR_STATUS_DONE;
    if (rc == QOR_STATUS_NOT_FOUND) return QOR_STATUS_NO_CLASSIFICATION;
    QOR_LOG_FAILURE(__FILE__);
    return QOR_STATUS_FAILURE;
}

// A column name that the export needs: 1, or -2 after "A subroutine failed"
// (a missing row is a failure too).
int ColumnName(const char* table, const char* column, int32_t language, char* name /* 31 */) {
    if (Cache_ColumnName(table, column, language, name) == QOR_STATUS_DONE) return QOR_STATUS_DONE;
    QOR_LOG_FAILURE(__FILE__);
    return QOR_STATUS_FAILURE;
}

// The parent of a code: the code without its last character, and without
// a point that is then last.
void ParentOf(const char* code, char* parent /* 11 */) {
    Util_CopyBounded(parent, code, QOR_CODE_FIELD);
    size_t n = std::strlen(parent);
    if (n > 0) parent[--n] = '\0';
    if (n > 0 && parent[n - 1] == '.') parent[n - 1] = '\0';
}

// The first two columns of both BAD look-ups. The concordance id is read as
// text: the driver turns a text that is no number into NULL and cuts a
// number past 32 bits without a word, so only the text tells.
const Column kBadConcordanceId{
    SQL_C_CHAR, QOR_ID_FIELD,
    "SQLBindCol (HStmt, 1, SQL_C_CHAR, ConcordanceId, QOR_ID_FIELD, &ConcordanceIdLength): "};
const Column kBadDate{SQL_C_CHAR, QOR_TEXT_FIELD,
                      "SQLBindCol (HStmt, 2, SQL_C_CHAR, Date, QOR_STRING_SIZE+1, &DateLength): "};

// Writes the concordance id (0 when it is NULL or no valid id, logged) and
// the packed date of a BAD row.
void WriteBadHead(const std::vector<Column>& columns, int32_t badId, int32_t* concordanceId,
                  char* date) {
    *concordanceId = Util_ConcordanceId(columns[0].Null() ? nullptr : columns[0].Text(), badId,
                                        __FILE__, __LINE__);
    Util_PackDate(date, columns[1].Text());
}

} // namespace

extern "C" {

int32_t QOR_GetClassificationMetadata(const char* classificationName, int32_t language,
                                      char* acronym, char* title, char* description,
                                      char* emptyCodeFormat) {
    DbCall call; // one read transaction and one statement handle for the call
    char name[QOR_CLASSIFICATIONNAME_FIELD];
    Util_CopyName(name, classificationName);
    if (!name[0]) return QOR_STATUS_EMPTY_NAME;
    // Also 3 when the names cannot be read.
    if (Util_ClassificationExists(name) != QOR_STATUS_DONE) return QOR_STATUS_NO_CLASSIFICATION;
    if (!Util_IsLanguage(language)) return QOR_STATUS_BAD_LANGUAGE;

    // The name equals a stored one; its quotes are doubled all the same so
    // that a stored name holding a quote still gives a sound statement.
    std::string sql =
        "select ACRONYM, TITLE, DESCRIPTION, EMPTY_FORMAT from CLASSIFICATION C inner join "
        "CLASSIFICATION_INFO CI on C.CLASSIFICATION_NAME = CI.CLASSIFICATION_NAME where "
        "C.CLASSIFICATION_NAME = '";
    sql += Util_Quote(name);
    sql += "' and LANGUAGE = ";
    sql += std::to_string(language);

    std::vector<Column> columns{
        {SQL_C_CHAR, QOR_ACRONYM_FIELD,
         "SQLBindCol (HStmt, 1, SQL_C_CHAR, Acronym, QOR_ACRONYM_SIZE+1, &AcronymLength): "},
        {SQL_C_CHAR, QOR_TEXT_FIELD,
         "SQLBindCol (HStmt, 2, SQL_C_CHAR, Title, QOR_TITLE_SIZE+1, &TitleLength): "},
        {SQL_C_CHAR, QOR_DETAILS_FIELD,
         "SQLBindCol (HStmt, 3, SQL_C_CHAR, Description, QOR_DETAILS_SIZE+1, "
         "&DescriptionLength): "},
        {SQL_C_CHAR, QOR_EMPTYCODEFORMAT_FIELD,
         "SQLBindCol (HStmt, 4, SQL_C_CHAR, EmptyFormat, QOR_CODE_SIZE+1, &EmptyFormatLength): "},
    };
    return ReadOneRowInto(sql, columns, {acronym, title, description, emptyCodeFormat});
}

int32_t QOR_GetClassification(const char* classificationName, const char* code,
                              char* englishTitle, char* englishDetails, char* frenchTitle,
                              char* frenchDetails) {
    DbCall call; // one read transaction and one statement handle for the call
    CodeArgs args;
    if (int rc = ReadCodeArgs(classificationName, code, args); rc != QOR_STATUS_DONE) return rc;
    char table[QOR_CLASSIFICATIONNAME_FIELD];
    if (int rc = InternalName(args.name, table); rc != QOR_STATUS_DONE) return rc;

    const std::string sql = CodeRowSql(
        "ENGLISH_TITLE, ENGLISH_DETAILS, FRENCH_TITLE, FRENCH_DETAILS", table, args.code);
    std::vector<Column> columns{
        {SQL_C_CHAR, QOR_TEXT_FIELD,
         "SQLBindCol (HStmt, 1, SQL_C_CHAR, EnglishTitle, QOR_STRING_SIZE+1, "
         "&EnglishTitleLength): "},
        {SQL_C_CHAR, QOR_DETAILS_FIELD,
         "SQLBindCol (HStmt, 2, SQL_C_CHAR, EnglishDetails, QOR_DETAILS_SIZE+1, "
         "&EnglishDetailsLength): "},
        {SQL_C_CHAR, QOR_TEXT_FIELD,
         "SQLBindCol (HStmt, 3, SQL_C_CHAR, FrenchTitle, QOR_STRING_SIZE+1, "
         "&FrenchTitleLength): "},
        {SQL_C_CHAR, QOR_DETAILS_FIELD,
         "SQLBindCol (HStmt, 4, SQL_C_CHAR, FrenchDetails, QOR_DETAILS_SIZE+1, "
         "&FrenchDetailsLength): "},
    };
    return ReadOneRowInto(sql, columns, {englishTitle, englishDetails, frenchTitle, frenchDetails});
}

int32_t QOR_GetClassificationDescription(const char* classificationName, const char* code,
                                         int32_t language, char* title, char* details) {
    DbCall call; // one read transaction and one statement handle for the call
    CodeArgs args;
    if (int rc = ReadCodeArgs(classificationName, code, args); rc != QOR_STATUS_DONE) return rc;
    char table[QOR_CLASSIFICATIONNAME_FIELD];
    if (int rc = InternalName(args.name, table); rc != QOR_STATUS_DONE) return rc;
    if (!Util_IsLanguage(language)) return QOR_STATUS_BAD_LANGUAGE;
    char titleColumn[NAME_SIZE + 1], detailsColumn[NAME_SIZE + 1];
    if (ColumnName(table, "TITLE", language, titleColumn) != QOR_STATUS_DONE)
        return QOR_STATUS_FAILURE;
    if (ColumnName(table, "DETAILS", language, detailsColumn) != QOR_STATUS_DONE)
        return QOR_STATUS_FAILURE;

    const std::string sql =
        CodeRowSql(std::string(titleColumn) + ", " + detailsColumn, table, args.code);
    std::vector<Column> columns{
        {SQL_C_CHAR, QOR_TEXT_FIELD,
         "SQLBindCol (HStmt, 1, SQL_C_CHAR, Title, QOR_STRING_SIZE+1, &TitleLength): "},
        {SQL_C_CHAR, QOR_DETAILS_FIELD,
         "SQLBindCol (HStmt, 2, SQL_C_CHAR, Details, QOR_DETAILS_SIZE+1, &DetailsLength): "},
    };
    return ReadOneRowInto(sql, columns, {title, details});
}

int32_t QOR_GetParentCode(const char* classificationName, const char* code, int32_t language,
                          char* parentCode, char* title) {
    DbCall call; // one read transaction and one statement handle for the call
    CodeArgs args;
    if (int rc = ReadCodeArgs(classificationName, code, args); rc != QOR_STATUS_DONE) return rc;
    if (!Util_IsLanguage(language)) return QOR_STATUS_BAD_LANGUAGE;
    char table[QOR_CLASSIFICATIONNAME_FIELD];
    if (int rc = InternalName(args.name, table); rc != QOR_STATUS_DONE) return rc;

    // The parent stands in the caller's field whatever follows.
    char parent[QOR_CODE_FIELD];
    ParentOf(args.code, parent);
    Util_CopyBounded(parentCode, parent, QOR_CODE_FIELD);

    char titleColumn[NAME_SIZE + 1];
    if (ColumnName(table, "TITLE", language, titleColumn) != QOR_STATUS_DONE)
        return QOR_STATUS_FAILURE;
    // A code of one character has no parent to look up.
    if (!parent[0]) return QOR_STATUS_NOT_FOUND;

    const std::string sql = CodeRowSql(titleColumn, table, parent);
    std::vector<Column> columns{
        {SQL_C_CHAR, QOR_TEXT_FIELD,
         "SQLBindCol (HStmt, 1, SQL_C_CHAR, Title, QOR_STRING_SIZE+1, &TitleLength): "},
    };
    return ReadOneRowInto(sql, columns, {title});
}

int32_t QOR_GetMajorActivity(const char* classificationName, const char* code, int32_t language,
                             char* majorActivityName, char* text) {
    DbCall call; // one read transaction and one statement handle for the call
    CodeArgs args;
    if (int rc = ReadCodeArgs(classificationName, code, args); rc != QOR_STATUS_DONE) return rc;
    if (!Util_IsLanguage(language)) return QOR_STATUS_BAD_LANGUAGE;
    char table[QOR_CLASSIFICATIONNAME_FIELD];
    if (int rc = InternalName(args.name, table); rc != QOR_STATUS_DONE) return rc;
    char textColumn[NAME_SIZE + 1];
    if (ColumnName("MAJOR_ACTIVITY", "TEXT", language, textColumn) != QOR_STATUS_DONE)
        return QOR_STATUS_FAILURE;

    const std::string quotedCode = Util_Quote(args.code);
    std::string sql = "select MAJOR_ACTIVITY_NAME, ";
    sql += textColumn;
    sql += " from MAJOR_ACTIVITY where MAJOR_ACTIVITY_NAME <> '";
    sql += kAllActivities;
    sql += "' and CLASSIFICATION_INTERNAL_NAME = '";
    sql += table;
    sql += "' and FROM_CODE <= '";
    sql += quotedCode;
    sql += "' AND TO_CODE >= '";
    sql += quotedCode;
    sql += "'";

    std::vector<Column> columns{
        {SQL_C_CHAR, QOR_MAJORACTIVITYNAME_FIELD,
         "SQLBindCol (HStmt, 1, SQL_C_CHAR, MajorActivityName, QOR_MAJORACTIVITYNAME_SIZE+1, "
         "&MajorActivityNameLength): "},
        {SQL_C_CHAR, QOR_TEXT_FIELD,
         "SQLBindCol (HStmt, 2, SQL_C_CHAR, Text, QOR_STRING_SIZE+1, &TextLength): "},
    };
    return ReadOneRowInto(sql, columns, {majorActivityName, text});
}

int32_t QOR_AllMajorActivities(const char* classificationName, int32_t language, int32_t start,
                               int32_t max, int32_t* count, MajorActivityRecord* records) {
    DbCall call; // one read transaction and one statement handle for the call
    *count = 0;
    char name[QOR_CLASSIFICATIONNAME_FIELD];
    Util_CopyName(name, classificationName);
    if (start < 0) return QOR_STATUS_BAD_START;
    if (max < 1 || max > QOR_MAX_ROWS) return QOR_STATUS_BAD_MAX;
    if (!Util_IsLanguage(language)) return QOR_STATUS_BAD_LANGUAGE;
    // An empty name is simply not among the classifications.
    char table[QOR_CLASSIFICATIONNAME_FIELD];
    if (int rc = InternalName(name, table); rc != QOR_STATUS_DONE) return rc;
    char textColumn[NAME_SIZE + 1];
    if (ColumnName("MAJOR_ACTIVITY", "TEXT", language, textColumn) != QOR_STATUS_DONE)
        return QOR_STATUS_FAILURE;

    std::string sql = "select MAJOR_ACTIVITY_NAME, ";
    sql += textColumn;
    sql += " from MAJOR_ACTIVITY where CLASSIFICATION_INTERNAL_NAME = '";
    sql += table;
    sql += "' order by MAJOR_ACTIVITY_NAME";

    // One block of rows, column-wise; each column has its own indicators.
    struct Block {
        char names[kBlockRows][QOR_MAJORACTIVITYNAME_FIELD];
        SQLLEN nameLengths[kBlockRows];
        char texts[kBlockRows][QOR_TEXT_FIELD];
        SQLLEN textLengths[kBlockRows];
        SQLUSMALLINT rowStatus[kBlockRows];
    };
    std::vector<Block> storage(1);
    Block& block = storage[0];

    DbSql_TraceSql(sql);
    DbStmt stmt;
    if (!stmt.Alloc(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    if (!stmt.SetRowsetSize(kBlockRows, "SQLSetStmtOption (HStmt, SQL_ROWSET_SIZE, ROWS): ",
                            __FILE__, __LINE__))
        return QOR_STATUS_FAILURE;
    if (!stmt.Exec(sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    if (!stmt.Check(SQLBindCol(stmt.get(), 1, SQL_C_CHAR, block.names,
                               QOR_MAJORACTIVITYNAME_FIELD, block.nameLengths),
                    "SQLBindCol (HStmt, 1, SQL_C_CHAR, Name, QOR_MAJORACTIVITYNAME_SIZE+1, "
                    "NameLength): ",
                    nullptr, __FILE__, __LINE__))
        return QOR_STATUS_FAILURE;
    if (!stmt.Check(SQLBindCol(stmt.get(), 2, SQL_C_CHAR, block.texts, QOR_TEXT_FIELD,
                               block.textLengths),
                    "SQLBindCol (HStmt, 2, SQL_C_CHAR, Text, QOR_STRING_SIZE+1, TextLength): ",
                    nullptr, __FILE__, __LINE__))
        return QOR_STATUS_FAILURE;

    for (int32_t blockNumber = 1; *count < max; ++blockNumber) {
        SQLULEN rows = 0;
        SQLRETURN rc = SQLExtendedFetch(stmt.get(), SQL_FETCH_NEXT, 1, &rows, block.rowStatus);
        if (!stmt.Check(rc, "SQLExtendedFetch (HStmt, SQL_FETCH_NEXT, 1, &cRow, RowStatus): ",
                        &sql, __FILE__, __LINE__))
            return QOR_STATUS_FAILURE;
        if (rc == SQL_NO_DATA) break;
        if (rc == SQL_SUCCESS_WITH_INFO) DbSql_LogErrors(gHENV, gHDBC, stmt.get());
        const int64_t first = static_cast<int64_t>(blockNumber - 1) * kBlockRows;
        if (first + kBlockRows < start) continue; // the whole block lies before the page
        // Only the rows the fetch returned: the others hold the previous block.
        const SQLULEN returned = rows < static_cast<SQLULEN>(kBlockRows) ? rows : kBlockRows;
        for (SQLULEN i = 0; i < returned && *count < max; ++i) {
            if (block.rowStatus[i] == SQL_ROW_DELETED || block.rowStatus[i] == SQL_ROW_ERROR)
                continue;
            if (first + static_cast<int64_t>(i) < start) continue;
            MajorActivityRecord& record = records[*count];
            Util_CopyBounded(record.Name,
                             block.nameLengths[i] == SQL_NULL_DATA ? "" : block.names[i],
                             QOR_MAJORACTIVITYNAME_FIELD);
            Util_CopyBounded(record.Text,
                             block.textLengths[i] == SQL_NULL_DATA ? "" : block.texts[i],
                             QOR_TEXT_FIELD);
            ++*count;
        }
    }
    if (!stmt.Drop(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    if (*count == 0) return QOR_STATUS_NOT_FOUND;
    return *count == max ? QOR_STATUS_MORE : QOR_STATUS_DONE;
}

int32_t QOR_GetBAD(int32_t badId, int32_t* concordanceId, char* date, char* englishText,
                   char* frenchText) {
    DbCall call; // one read transaction and one statement handle for the call
    std::string sql = "select BAD.CONCORDANCE_ID, BAD.DATE_CHANGED, BAD.ENGLISH_DESCRIPTION, "
                      "BAD.FRENCH_DESCRIPTION, BAD.ENGLISH_EXCLUSION, BAD.FRENCH_EXCLUSION from "
                      "BAD where BAD_ID = ";
    sql += std::to_string(badId);

    std::vector<Column> columns{
        kBadConcordanceId,
        kBadDate,
        {SQL_C_CHAR, QOR_TEXT_FIELD,
         "SQLBindCol (HStmt, 3, SQL_C_CHAR, EnglishDescription, QOR_STRING_SIZE+1, "
         "&EnglishDescriptionLength): "},
        {SQL_C_CHAR, QOR_TEXT_FIELD,
         "SQLBindCol (HStmt, 4, SQL_C_CHAR, FrenchDescription, QOR_STRING_SIZE+1, "
         "&FrenchDescriptionLength): "},
        {SQL_C_CHAR, QOR_TEXT_FIELD,
         "SQLBindCol (HStmt, 5, SQL_C_CHAR, EnglishExclusion, QOR_STRING_SIZE+1, "
         "&EnglishExclusionLength): "},
        {SQL_C_CHAR, QOR_TEXT_FIELD,
         "SQLBindCol (HStmt, 6, SQL_C_CHAR, FrenchExclusion, QOR_STRING_SIZE+1, "
         "&FrenchExclusionLength): "},
    };
    int rc = ReadOneRow(sql, columns);
    if (rc != QOR_STATUS_DONE) return rc;
    WriteBadHead(columns, badId, concordanceId, date);
    Cache_Compose(englishText, columns[2].Text(), columns[4].Text(), 0, QOR_TEXT_FIELD);
    Cache_Compose(frenchText, columns[3].Text(), columns[5].Text(), 1, QOR_TEXT_FIELD);
    return QOR_STATUS_DONE;
}

int32_t QOR_GetBADDescription(int32_t badId, int32_t language, int32_t* concordanceId,
                              char* date, char* text) {
    DbCall call; // one read transaction and one statement handle for the call
    if (!Util_IsLanguage(language)) return QOR_STATUS_BAD_LANGUAGE;
    char descriptionColumn[NAME_SIZE + 1], exclusionColumn[NAME_SIZE + 1];
    if (ColumnName("BAD", "DESCRIPTION", language, descriptionColumn) != QOR_STATUS_DONE)
        return QOR_STATUS_FAILURE;
    if (ColumnName("BAD", "EXCLUSION", language, exclusionColumn) != QOR_STATUS_DONE)
        return QOR_STATUS_FAILURE;

    std::string sql = "select BAD.CONCORDANCE_ID, BAD.DATE_CHANGED, BAD.";
    sql += descriptionColumn;
    sql += ", BAD.";
    sql += exclusionColumn;
    sql += " from BAD where BAD_ID = ";
    sql += std::to_string(badId);

    std::vector<Column> columns{
        kBadConcordanceId,
        kBadDate,
        {SQL_C_CHAR, QOR_TEXT_FIELD,
         "SQLBindCol (HStmt, 3, SQL_C_CHAR, Description, QOR_STRING_SIZE+1, "
         "&DescriptionLength): "},
        {SQL_C_CHAR, QOR_TEXT_FIELD,
         "SQLBindCol (HStmt, 4, SQL_C_CHAR, Exclusion, QOR_STRING_SIZE+1, "
         "&ExclusionLength): "},
    };
    int rc = ReadOneRow(sql, columns);
    if (rc != QOR_STATUS_DONE) return rc;
    WriteBadHead(columns, badId, concordanceId, date);
    Cache_Compose(text, columns[2].Text(), columns[3].Text(), language, QOR_TEXT_FIELD);
    return QOR_STATUS_DONE;
}

int32_t QOR_GetConcordance(int32_t concordanceId, int32_t* count, ConcordanceRecord* records) {
    DbCall call; // one read transaction and one statement handle for the call
    *count = 0;
    int32_t n = 0;
    char internal[QOR_MAX_CLASSIFICATIONS][QOR_CLASSIFICATIONNAME_FIELD];
    if (Cache_AllInternalNames(&n, &internal[0][0]) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    if (n > QOR_MAX_CLASSIFICATIONS) n = QOR_MAX_CLASSIFICATIONS;

    std::string selectList;
    for (int32_t i = 0; i < n; ++i) {
        if (i > 0) selectList += ",";
        selectList += internal[i];
    }
    for (int32_t i = 0; i < n; ++i) {
        if (Cache_ExternalName(internal[i], records[i].ClassificationName) != QOR_STATUS_DONE) {
            QOR_LOG_FAILURE(__FILE__);
            return QOR_STATUS_FAILURE;
        }
    }
    *count = n;

    std::string sql = "select ";
    sql += selectList;
    sql += " from CONCORDANCE where CONCORDANCE_ID = ";
    sql += std::to_string(concordanceId);

    std::vector<Column> columns;
    columns.reserve(n);
    for (int32_t i = 0; i < n; ++i)
        columns.emplace_back(SQL_C_CHAR, QOR_CODE_FIELD,
                             "SQLBindCol (HStmt, i+1, SQL_C_CHAR, (UCHAR*) Concordance[i].Code, "
                             "QOR_CODE_SIZE+1, &CodeLength[i]): ");
    // A NULL code keeps what the caller had in the record.
    std::vector<char*> codes;
    for (int32_t i = 0; i < n; ++i) codes.push_back(records[i].Code);
    return ReadOneRowInto(sql, columns, codes);
}

} // extern "C"

// Reference caches: the classification names, their internal names, the
// column-name and table-name tables and the languages with their exclusion
// separators. Each is read on its first use after QOR_Connect and kept until
// Cache_Free (QOR_Disconnect); a load that fails leaves its cache not loaded,
// so the next use reads it again.
#include "cache.h"

#include <cstring>
#include <string>
#include <vector>

#include "alst.h"
#include "dbsql.h"
#include "qorlib.h"
#include "slst.h"
#include "util.h"
#include "util_log.h"

namespace {

// Answers name and language lookups from tables held in memory as lists. A lookup first calls its
// loader, which returns at once if the owner already holds a list; otherwise ReadRows fetches rows
// into bound buffers and a callback turns them into entries. The list is built locally and moved
// into its owner after the whole read succeeded. Record lists are sorted and then searched in
// binary fashion, while the two name lists keep the order of their queries because MapName pairs
// them by position.
SLstOwner mNames;         // external names, CLASSIFICATION_NAME order
SLstOwner mInternalNames; // internal names, same order
// A null owner means not loaded. A table without rows still gives a list, with count 0, so it is
// not read again at the next lookup.
ALstOwner mColumnNames;   // ColumnNameRecord
ALstOwner mLanguages;     // LanguageRecord
ALstOwner mTableNames;    // TableNameRecord

// Thirty characters and the NUL fill the 31-byte id fields exactly. The strcpy calls into those
// fields rely on a length test against this value beforehand.
const int kIdLength = 30; // longest TABLE_ID / COLUMN_ID a record field holds

const char kNamesSql[] =
    "select CLASSIFICATION_NAME from CLASSIFICATION order by CLASSIFICATION_NAME";
// Ordered by the external name although another column is selected, so that entry i here and entry
// i of mNames come from the same row. Ordering by the internal name would pair the wrong names.
const char kInternalNamesSql[] =
    "select CLASSIFICATION_INTERNAL_NAME from CLASSIFICATION order by CLASSIFICATION_NAME";
const char kColumnNamesSql[] = "select TABLE_ID, COLUMN_ID, LANGUAGE, COLUMN_NAME from "
                               "SYSTEM_COLUMN_NAME order by TABLE_ID, COLUMN_ID, LANGUAGE";
const char kLanguagesSql[] =
    "select LANGUAGE_ID, EXCLUSION_SEPARATOR from LANGUAGE order by LANGUAGE_ID";
const char kTableNamesSql[] =
    "select TABLE_ID, LANGUAGE, TABLE_NAME from SYSTEM_TABLE_NAME order by TABLE_ID, LANGUAGE";

int CompareBytes(const char* a, const char* b) {
    return std::strcmp(a, b); // strcmp compares as unsigned char
}

// Compared rather than subtracted, because a difference such as 2000000000 - (-2000000000)
// overflows int32_t.
int CompareNumbers(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Orders by table, then column, then language; the first difference decides. BAD/DESCRIPTION in
// language 2 therefore sorts before BAD/EXCLUSION in language 1. ColumnName takes no part, so a
// search key needs just the three other fields.
int CompareColumnName(const void* key, const void* element) {
    const auto* a = static_cast<const ColumnNameRecord*>(key);
    const auto* b = static_cast<const ColumnNameRecord*>(element);
    if (int c = CompareBytes(a->TableId, b->TableId)) return c;
    if (int c = CompareBytes(a->ColumnId, b->ColumnId)) return c;
    return CompareNumbers(a->Language, b->Language);
}

// Both arguments are whole records, whether the call comes from the sort or from the search, which
// is why lookups wrap a plain language number in a LanguageRecord.
int CompareLanguage(const void* key, const void* element) {
    return CompareNumbers(static_cast<const LanguageRecord*>(key)->LanguageId,
                          static_cast<const LanguageRecord*>(element)->LanguageId);
}

// Same scheme as CompareColumnName without the column: table first, then language. TableName is
// not compared and may stay empty in a key.
int CompareTableName(const void* key, const void* element) {
    const auto* a = static_cast<const TableNameRecord*>(key);
    const auto* b = static_cast<const TableNameRecord*>(element);
    if (int c = CompareBytes(a->TableId, b->TableId)) return c;
    return CompareNumbers(a->Language, b->Language);
}

// A text column as fetched: the driver writes "" for NULL, but the
// indicator is what tells.
const char* Text(const char* buffer, SQLLEN indicator) {
    // The result may be the bound buffer itself, which the next fetch overwrites, so callers copy
    // the text while handling the row.
    return indicator == SQL_NULL_DATA ? "" : buffer;
}

// The flag belongs to one load, so a table with many overlong ids gives one message per load
// instead of one per row.
void LogSkippedIds(const char* table, bool& logged) {
    if (logged) return;
    logged = true;
    QOR_LOG_ERROR(__FILE__, std::string("A TABLE_ID or COLUMN_ID of ") + table +
                                " is longer than 30 characters; its row is skipped.");
}

// Next goes on to the following row. Stop ends the reading early but still counts as success,
// while Fail makes ReadRows return false and the load is given up.
enum class RowResult { Next, Stop, Fail };

// Runs a cache's statement, binds its columns and hands every row to onRow
// until the rows end or onRow says stop. False when a step failed (logged,
// the statement dropped) or onRow failed.
template <typename OnRow>
bool ReadRows(const char* sql, const std::vector<DbColumn>& columns, OnRow onRow) {
    const std::string query = sql;
    DbStmt stmt;
    if (!stmt.Alloc(__FILE__, __LINE__) || !stmt.Exec(query, __FILE__, __LINE__)) return false;
    // Bound once before the first fetch. SQLFetch then refills the same buffers for each row, and
    // onRow reads them through its captures, so the buffers must outlive this call.
    if (!stmt.BindAll(columns, __FILE__, __LINE__)) return false;
    for (;;) {
        SQLRETURN rc = SQLFetch(stmt.get());
        if (!stmt.Check(rc, "SQLFetch (HStmt): ", &query, __FILE__, __LINE__)) return false;
        if (rc == SQL_NO_DATA) break;
        RowResult result = onRow();
        if (result == RowResult::Fail) return false;
        if (result == RowResult::Stop) break;
    }
    // The result of the drop counts as well: if it fails, the load fails even though the rows were
    // read.
    return stmt.Drop(__FILE__, __LINE__);
}

// Reads one classification-name column into a string list: at most the 12
// classifications every caller has room for.
int LoadNameList(SLstOwner& cache, const char* sql) {
    if (cache) return QOR_STATUS_DONE;
    // Filled apart from the cache, so an error return releases the partial list and leaves the
    // cache empty for another try.
    SLstOwner list;
    if (SLst_Create(list) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    char name[QOR_CLASSIFICATIONNAME_SIZE] = "";
    SQLLEN nameLength = 0;
    const std::vector<DbColumn> columns{
        {SQL_C_CHAR, name, sizeof name, &nameLength,
         "SQLBindCol (HStmt, 1, SQL_C_CHAR, Name, QOR_CLASSIFICATIONNAME_SIZE, &NameLength): "},
    };
    bool ok = ReadRows(sql, columns, [&] {
        // Tested before adding, so exactly 12 rows load without a message; it is the 13th row that
        // logs the error and ends the reading with the first 12 kept.
        if (list->count == QOR_MAX_CLASSIFICATIONS) {
            QOR_LOG_ERROR(__FILE__, "CLASSIFICATION holds more than 12 rows; only the first "
                                    "12 are used.");
            return RowResult::Stop;
        }
        // A NULL name is added as an empty string instead of being left out. Dropping it would
        // shift the later entries and break the pairing by position between the two name lists.
        if (SLst_Add(Text(name, nameLength), list.get()) != QOR_STATUS_DONE) {
            QOR_LOG_FAILURE(__FILE__);
            return RowResult::Fail;
        }
        return RowResult::Next;
    });
    if (!ok) return QOR_STATUS_FAILURE;
    cache = std::move(list);
    return QOR_STATUS_DONE;
}

// Loads a record cache: the list with its compare, the traced statement,
// one record per row built by makeRecord (false: skip the row). Sorting
// after the load makes the binary search independent of the database's
// collation: the ORDER BY only has to return every row, so the search
// compare serves as sort compare too.
template <typename Record, typename MakeRecord>
int LoadRecordCache(ALstOwner& cache, ALst_Compare compare, int32_t growth, const char* sql,
                    const std::vector<DbColumn>& columns, MakeRecord makeRecord) {
    // The first load fills the cache and later calls end here. The loaders make the same test
    // earlier to spare themselves the buffers and the column list.
    if (cache) return QOR_STATUS_DONE;
    ALstOwner list(ALst_Create(compare, compare, sizeof(Record), growth));
    if (!list) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    DbSql_TraceSql(sql);
    bool ok = ReadRows(sql, columns, [&] {
        // A fresh zeroed record for each row, so nothing carries over from the row before.
        // ALst_Append copies it by value, which lets it be a local.
        Record record{};
        if (!makeRecord(record)) return RowResult::Next;
        if (ALst_Append(list.get(), &record) != QOR_STATUS_DONE) {
            QOR_LOG_FAILURE(__FILE__);
            return RowResult::Fail;
        }
        return RowResult::Next;
    });
    if (!ok) return QOR_STATUS_FAILURE;
    ALst_Sort(list.get());
    cache = std::move(list);
    return QOR_STATUS_DONE;
}

// A NULL number becomes 0, so a row without a language is found by a lookup for language 0.
int32_t Number(uint32_t value, SQLLEN indicator) {
    return indicator == SQL_NULL_DATA ? 0 : static_cast<int32_t>(value);
}

// Fetches one row at a time into local buffers, which the column list points to and the lambda
// turns into a record. The entries must follow the order of the select list in kColumnNamesSql, as
// binding goes by position.
int LoadColumnNames() {
    if (mColumnNames) return QOR_STATUS_DONE;
    // The ids are fetched into larger buffers than the record fields, so that an overlong id
    // arrives with its excess and can be recognised below. A 31-byte buffer would cut it to
    // something that looks valid.
    char tableId[QOR_STRING_SIZE + 1] = "", columnId[QOR_STRING_SIZE + 1] = "";
    uint32_t language = 0;
    char columnName[NAME_SIZE + 1] = "";
    SQLLEN tableIdLength = 0, columnIdLength = 0, languageLength = 0, columnNameLength = 0;
    const std::vector<DbColumn> columns{
        {SQL_C_CHAR, tableId, sizeof tableId, &tableIdLength,
         "SQLBindCol (HStmt, 1, SQL_C_CHAR, TableId, QOR_STRING_SIZE+1, &TableIdLength): "},
        {SQL_C_CHAR, columnId, sizeof columnId, &columnIdLength,
         "SQLBindCol (HStmt, 2, SQL_C_CHAR, ColumnId, QOR_STRING_SIZE+1, &ColumnIdLength): "},
        {SQL_C_ULONG, &language, 0, &languageLength,
         "SQLBindCol (HStmt, 3, SQL_C_ULONG, &Language, 0, &LanguageLength): "},
        {SQL_C_CHAR, columnName, sizeof columnName, &columnNameLength,
         "SQLBindCol (HStmt, 4, SQL_C_CHAR, ColumnName, NAME_SIZE+1, &ColumnNameLength): "},
    };
    bool loggedLongId = false;
    return LoadRecordCache<ColumnNameRecord>(
        mColumnNames, CompareColumnName, 100, kColumnNamesSql, columns,
        [&](ColumnNameRecord& record) {
            const char* table = Text(tableId, tableIdLength);
            const char* column = Text(columnId, columnIdLength);
            // Must stay ahead of the two strcpy calls, which have no bound of their own. The row
            // is skipped and not cut, since two ids with the same first 30 characters would become
            // one key.
            if (std::strlen(table) > kIdLength || std::strlen(column) > kIdLength) {
                LogSkippedIds("SYSTEM_COLUMN_NAME", loggedLongId);
                return false;
            }
            std::strcpy(record.TableId, table);
            std::strcpy(record.ColumnId, column);
            record.Language = Number(language, languageLength);
            // The name is not part of the key, so an overlong one is bounded to its field and the
            // row is kept.
            Util_CopyBounded(record.ColumnName, Text(columnName, columnNameLength),
                             sizeof record.ColumnName);
            return true;
        });
}

// The key is a number, so there is no id length to check and each fetched row becomes a record.
int LoadLanguages() {
    if (mLanguages) return QOR_STATUS_DONE;
    uint32_t languageId = 0;
    char separator[QOR_STRING_SIZE + 1] = "";
    SQLLEN languageIdLength = 0, separatorLength = 0;
    const std::vector<DbColumn> columns{
        {SQL_C_ULONG, &languageId, 0, &languageIdLength,
         "SQLBindCol (HStmt, 1, SQL_C_ULONG, &LanguageId, 0, &LanguageIdLength): "},
        {SQL_C_CHAR, separator, sizeof separator, &separatorLength,
         "SQLBindCol (HStmt, 2, SQL_C_CHAR, ExclusionSeparator, QOR_STRING_SIZE+1, "
         "&ExclusionSeparatorLength): "},
    };
    return LoadRecordCache<LanguageRecord>(
        mLanguages, CompareLanguage, 20, kLanguagesSql, columns, [&](LanguageRecord& record) {
            record.LanguageId = Number(languageId, languageIdLength);
            Util_CopyBounded(record.ExclusionSeparator, Text(separator, separatorLength),
                             sizeof record.ExclusionSeparator);
            return true;
        });
}

// Works like LoadColumnNames with one id less in the key: overlong table ids are skipped, overlong
// names are bounded to their field.
int LoadTableNames() {
    if (mTableNames) return QOR_STATUS_DONE;
    char tableId[QOR_STRING_SIZE + 1] = "";
    uint32_t language = 0;
    char tableName[NAME_SIZE + 1] = "";
    SQLLEN tableIdLength = 0, languageLength = 0, tableNameLength = 0;
    const std::vector<DbColumn> columns{
        {SQL_C_CHAR, tableId, sizeof tableId, &tableIdLength,
         "SQLBindCol (HStmt, 1, SQL_C_CHAR, TableId, QOR_STRING_SIZE+1, &TableIdLength): "},
        {SQL_C_ULONG, &language, 0, &languageLength,
         "SQLBindCol (HStmt, 2, SQL_C_ULONG, &Language, 0, &LanguageLength): "},
        {SQL_C_CHAR, tableName, sizeof tableName, &tableNameLength,
         "SQLBindCol (HStmt, 3, SQL_C_CHAR, TableName, NAME_SIZE+1, &TableNameLength): "},
    };
    bool loggedLongId = false;
    return LoadRecordCache<TableNameRecord>(
        mTableNames, CompareTableName, 20, kTableNamesSql, columns, [&](TableNameRecord& record) {
            const char* table = Text(tableId, tableIdLength);
            if (std::strlen(table) > kIdLength) {
                LogSkippedIds("SYSTEM_TABLE_NAME", loggedLongId);
                return false;
            }
            std::strcpy(record.TableId, table);
            record.Language = Number(language, languageLength);
            Util_CopyBounded(record.TableName, Text(tableName, tableNameLength),
                             sizeof record.TableName);
            return true;
        });
}

// Copies a name list into the caller's block of 12 fields of 31 bytes, so name 2 starts at byte
// 62. If the load fails, neither count nor names is touched. An empty table gives count 0 and the
// not-found status.
int CopyNames(SLstOwner& cache, const char* sql, int32_t* count, char* names) {
    if (LoadNameList(cache, sql) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    int32_t n = cache->count;
    if (n > QOR_MAX_CLASSIFICATIONS) n = QOR_MAX_CLASSIFICATIONS;
    *count = n;
    // Runs over all 12 fields and not just the n used ones, so that unused fields hold an empty
    // string instead of what the caller's memory held before.
    for (int32_t i = 0; i < QOR_MAX_CLASSIFICATIONS; ++i) {
        char* field = names + i * QOR_CLASSIFICATIONNAME_FIELD;
        if (i < n) Util_CopyBounded(field, cache->items[i], QOR_CLASSIFICATIONNAME_FIELD);
        else field[0] = '\0';
    }
    return n > 0 ? QOR_STATUS_DONE : QOR_STATUS_NOT_FOUND;
}

// Finds name in one cache and copies the entry at the same position of the
// other.
int MapName(const SLstOwner& fromCache, const SLstOwner& toCache, const char* name, char* result) {
    // Both lists are loaded whichever direction is asked for. fromCache and toCache are references
    // to these same two owners, so they are filled by these calls and must not be used before
    // them.
    if (LoadNameList(mNames, kNamesSql) != QOR_STATUS_DONE ||
        LoadNameList(mInternalNames, kInternalNamesSql) != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    int i = SLst_Find(fromCache.get(), name);
    // The lists come from two separate queries and may differ in length, so a position found in
    // one is checked against the other. The result buffer stays untouched when nothing is found.
    if (i < 0 || i >= toCache->count) return QOR_STATUS_NOT_FOUND;
    Util_CopyBounded(result, toCache->items[i], QOR_CLASSIFICATIONNAME_FIELD);
    return QOR_STATUS_DONE;
}

} // namespace

int Cache_AllClassificationNames(int32_t* count, char* names) {
    return CopyNames(mNames, kNamesSql, count, names);
}

int Cache_AllInternalNames(int32_t* count, char* names) {
    return CopyNames(mInternalNames, kInternalNamesSql, count, names);
}

// A name at position 3 of the external list gives entry 3 of the internal list. Cache_ExternalName
// swaps the two lists to go the other way.
int Cache_InternalName(const char* externalName, char* internalName) {
    return MapName(mNames, mInternalNames, externalName, internalName);
}

int Cache_ExternalName(const char* internalName, char* externalName) {
    return MapName(mInternalNames, mNames, internalName, externalName);
}

int Cache_ColumnName(const char* tableId, const char* columnId, int32_t language,
                     char* columnName) {
    if (LoadColumnNames() != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    // Cleared after the load and before the search: a lookup that finds nothing leaves an empty
    // string, while a failed load leaves the buffer as it was.
    columnName[0] = '\0';
    // A key longer than a record field can hold matches no record (cutting
    // it could match a wrong one).
    if (std::strlen(tableId) > kIdLength || std::strlen(columnId) > kIdLength)
        return QOR_STATUS_NOT_FOUND;
    // The key has the element type because CompareColumnName casts both sides to it. ColumnName
    // stays empty, as it is not compared.
    ColumnNameRecord key{};
    std::strcpy(key.TableId, tableId);
    std::strcpy(key.ColumnId, columnId);
    key.Language = language;
    const auto* found =
        static_cast<const ColumnNameRecord*>(ALst_BSearch(mColumnNames.get(), &key));
    if (!found) return QOR_STATUS_NOT_FOUND;
    Util_CopyBounded(columnName, found->ColumnName, NAME_SIZE + 1);
    return QOR_STATUS_DONE;
}

// Same steps and outcomes as Cache_ColumnName: failure if the table cannot be loaded, otherwise an
// empty string with not found, or the name.
int Cache_TableName(const char* tableId, int32_t language, char* tableName) {
    if (LoadTableNames() != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    tableName[0] = '\0';
    if (std::strlen(tableId) > kIdLength) return QOR_STATUS_NOT_FOUND;
    TableNameRecord key{};
    std::strcpy(key.TableId, tableId);
    key.Language = language;
    const auto* found = static_cast<const TableNameRecord*>(ALst_BSearch(mTableNames.get(), &key));
    if (!found) return QOR_STATUS_NOT_FOUND;
    Util_CopyBounded(tableName, found->TableName, NAME_SIZE + 1);
    return QOR_STATUS_DONE;
}

// Has no status, so the text carries the outcome: a comma and a blank if the languages cannot be
// loaded, nothing for an unknown language, and otherwise the stored separator with a blank added.
// A stored "," thus gives the same text as the fallback.
void Cache_ExclusionSeparator(int32_t language, char* text) {
    if (LoadLanguages() != QOR_STATUS_DONE) {
        std::strcpy(text, ", ");
        return;
    }
    LanguageRecord key{};
    key.LanguageId = language;
    const auto* found = static_cast<const LanguageRecord*>(ALst_BSearch(mLanguages.get(), &key));
    if (!found) {
        text[0] = '\0';
        return;
    }
    // At most 253 characters of the separator, then one blank.
    size_t n = strnlen(found->ExclusionSeparator, 253);
    std::memcpy(text, found->ExclusionSeparator, n);
    text[n] = ' ';
    text[n + 1] = '\0';
}

char* Cache_Compose(char* dst, const char* description, const char* exclusion, int32_t language,
                    int width) {
    char separator[QOR_STRING_SIZE + 1] = "";
    // A width below 1 also spares the lookup. The separator then stays empty and Util_Compose is
    // called all the same.
    if (width >= 1 && exclusion && *exclusion) Cache_ExclusionSeparator(language, separator);
    return Util_Compose(dst, description, exclusion, separator, width);
}

// The lists do not refer to one another, so the order is free, and resetting an owner that was
// never loaded does nothing. Pointers into the lists end here; a later lookup loads its table
// again.
void Cache_Free() {
    mNames.reset();
    mInternalNames.reset();
    mColumnNames.reset();
    mLanguages.reset();
    mTableNames.reset();
}

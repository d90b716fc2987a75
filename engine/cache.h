// Reference caches: classification names, internal names, column names,
// table names and languages, loaded on first use and freed at disconnect.
#pragma once

#include <cstdint>

struct ColumnNameRecord {
    char TableId[31];
    char ColumnId[31];
    int32_t Language;
    char ColumnName[31];
};

struct LanguageRecord {
    int32_t LanguageId;
    char ExclusionSeparator[256];
};

struct TableNameRecord {
    char TableId[31];
    int32_t Language;
    char TableName[31];
};

int Cache_AllClassificationNames(int32_t* count, char* names /* 12 x 31 */);
int Cache_AllInternalNames(int32_t* count, char* names /* 12 x 31 */);
int Cache_InternalName(const char* externalName, char* internalName /* 31 */);
int Cache_ExternalName(const char* internalName, char* externalName /* 31 */);
int Cache_ColumnName(const char* tableId, const char* columnId, int32_t language,
                     char* columnName /* 31 */);
int Cache_TableName(const char* tableId, int32_t language, char* tableName /* 31 */);
// Writes at most 255 bytes: 253 characters of the separator, a blank, a NUL.
void Cache_ExclusionSeparator(int32_t language, char* text /* >= 255 */);
// Util_Compose with the exclusion separator of the language, which is looked
// up only when there is an exclusion to join.
char* Cache_Compose(char* dst, const char* description, const char* exclusion, int32_t language,
                    int width);
void Cache_Free();

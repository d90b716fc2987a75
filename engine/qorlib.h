/*
 * qorlib: the classification engine's exported interface.
 *
 * Plain C functions over caller-owned, fixed-width buffers. Texts are
 * Windows-1252 bytes, NUL-terminated. Every data export returns a status.
 *
 * The engine serves one thread at a time: it keeps its connection, caches
 * and tokeniser in globals and takes no locks, so two threads must never be
 * inside its exports at once (a caller with several threads serialises its
 * calls itself).
 */
#ifndef QORLIB_H
#define QORLIB_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(QORLIB_BUILDING)
#define QOR_API __attribute__((visibility("default")))
#else
#define QOR_API
#endif

/* Capacities in characters; every buffer holding one has a byte more for the NUL. */
#define QOR_STRING_SIZE 255
#define QOR_TITLE_SIZE 255
#define QOR_DETAILS_SIZE 2000
#define QOR_CODE_SIZE 10
#define QOR_ACRONYM_SIZE 30
#define QOR_MAJORACTIVITYNAME_SIZE 30
#define QOR_CLASSIFICATIONNAME_SIZE 30
#define NAME_SIZE 30

/* Field widths of the interface, NUL included. */
#define QOR_CLASSIFICATIONNAME_FIELD 31
#define QOR_CODE_FIELD 11
#define QOR_MAJORACTIVITYNAME_FIELD 31
#define QOR_ACRONYM_FIELD 31
#define QOR_TEXT_FIELD 256
#define QOR_DETAILS_FIELD 2001
#define QOR_EMPTYCODEFORMAT_FIELD 11
#define QOR_DATE_FIELD 15
#define QOR_RESULTTEXT_FIELD 151
#define QOR_CODELIST_FIELD 701

/* The database holds at most this many classifications; per-classification
 * arrays have exactly this many entries. */
#define QOR_MAX_CLASSIFICATIONS 12
/* Largest page of a search or of the major-activity list. */
#define QOR_MAX_ROWS 100

/* Status codes. */
#define QOR_STATUS_DONE 1
#define QOR_STATUS_MORE 13
#define QOR_STATUS_NOT_FOUND 2
#define QOR_STATUS_NO_CLASSIFICATION 3
#define QOR_STATUS_NO_CRITERION 4
#define QOR_STATUS_NO_CODE_GIVEN 5
#define QOR_STATUS_BAD_OPTION 6
#define QOR_STATUS_WILDCARD_WITH_AND 7
#define QOR_STATUS_TOO_MANY_HITS 9
#define QOR_STATUS_NO_MAJOR_ACTIVITY 10
#define QOR_STATUS_BAD_LANGUAGE 11
#define QOR_STATUS_ONLY_NOISE_WORDS 20
#define QOR_STATUS_BAD_MAX 22
#define QOR_STATUS_BAD_START 23
#define QOR_STATUS_EMPTY_NAME 101
#define QOR_STATUS_EMPTY_CODE 102
#define QOR_STATUS_FAILURE (-2)
#define QOR_STATUS_CONNECTION_LOST (-1) /* known to the client only */

#pragma pack(push, 1)
typedef struct SearchResultRecord {
    int32_t BADId;
    int32_t ConcordanceId;
    float Weight;
    char Text[QOR_RESULTTEXT_FIELD];
} SearchResultRecord;

typedef struct ConcordanceRecord {
    char ClassificationName[QOR_CLASSIFICATIONNAME_FIELD];
    char Code[QOR_CODE_FIELD];
} ConcordanceRecord;

typedef struct MajorActivityRecord {
    char Name[QOR_MAJORACTIVITYNAME_FIELD];
    char Text[QOR_TEXT_FIELD];
} MajorActivityRecord;

typedef struct CodeListRecord {
    char ClassificationName[QOR_CLASSIFICATIONNAME_FIELD];
    char Codes[QOR_CODELIST_FIELD];
} CodeListRecord;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(SearchResultRecord) == 163, "SearchResultRecord layout");
static_assert(sizeof(ConcordanceRecord) == 42, "ConcordanceRecord layout");
static_assert(sizeof(MajorActivityRecord) == 287, "MajorActivityRecord layout");
static_assert(sizeof(CodeListRecord) == 732, "CodeListRecord layout");
#else
_Static_assert(sizeof(SearchResultRecord) == 163, "SearchResultRecord layout");
_Static_assert(sizeof(ConcordanceRecord) == 42, "ConcordanceRecord layout");
_Static_assert(sizeof(MajorActivityRecord) == 287, "MajorActivityRecord layout");
_Static_assert(sizeof(CodeListRecord) == 732, "CodeListRecord layout");
#endif

/* The export table's ordinals. ELF has none; they stand here so the table
 * the callers were built against stays in the code. */
enum QorOrdinal {
    QOR_ORD_qor_change_retry_timeout = 1,
    QOR_ORD_qor_change_timeout = 2,
    QOR_ORD_qor_clnt_perror = 3,
    QOR_ORD_qor_close_transport = 4,
    QOR_ORD_qor_free_result = 5,
    QOR_ORD_qor_open_transport = 6,
    QOR_ORD_qor_rpc_exit = 7,
    QOR_ORD_qor_rpc_init = 8,
    QOR_ORD_qor_xdr_freeprocs = 9,
    QOR_ORD_qor_xdr_makeprocs = 10,
    QOR_ORD_AddRulingRequest = 101,
    QOR_ORD_AllClassificationNames = 102,
    QOR_ORD_AllMajorActivities = 103,
    QOR_ORD_AllRequestorDivisions = 104,
    QOR_ORD_AllRequestorIds = 105,
    QOR_ORD_ExistsRequestor = 106,
    QOR_ORD_GetBAD = 107,
    QOR_ORD_GetClassification = 108,
    QOR_ORD_GetConcordance = 109,
    QOR_ORD_GetMajorActivity = 110,
    QOR_ORD_GetParentCode = 111,
    QOR_ORD_GetRequestor = 112,
    QOR_ORD_GetRulingRequest = 113,
    QOR_ORD_SearchBAD = 114,
    QOR_ORD_SearchBADFromConcordance = 115,
    QOR_ORD_SearchRulingRequest = 116,
    QOR_ORD_GetRulingOfficer = 117,
    QOR_ORD_AllRulingOfficerIds = 118,
    QOR_ORD_Connect = 119,
    QOR_ORD_Disconnect = 120,
    QOR_ORD_UpdateRulingRequest = 121,
    QOR_ORD_GetClassificationMetadata = 122,
    QOR_ORD_AllServerNames = 123,
    QOR_ORD_GetBADDescription = 124,
    QOR_ORD_GetClassificationDescription = 125
};

/* One argument word of the entries that take and ignore their arguments. */
typedef intptr_t QorWord;

/* ---- Data exports ---- */
QOR_API int32_t QOR_Connect(void);                                   /* 119 */
QOR_API int32_t QOR_Disconnect(void);                                /* 120 */
QOR_API int32_t QOR_AllClassificationNames(int32_t* count,
                                           char* names /* 12 x 31 */); /* 102 */
QOR_API int32_t QOR_AllMajorActivities(const char* classificationName, int32_t language,
                                       int32_t start, int32_t max, int32_t* count,
                                       MajorActivityRecord* records /* [max] */); /* 103 */
QOR_API int32_t QOR_GetClassification(const char* classificationName, const char* code,
                                      char* englishTitle /* 256 */,
                                      char* englishDetails /* 2001 */,
                                      char* frenchTitle /* 256 */,
                                      char* frenchDetails /* 2001 */); /* 108 */
QOR_API int32_t QOR_GetClassificationDescription(const char* classificationName,
                                                 const char* code, int32_t language,
                                                 char* title /* 256 */,
                                                 char* details /* 2001 */); /* 125 */
QOR_API int32_t QOR_GetClassificationMetadata(const char* classificationName,
                                              int32_t language, char* acronym /* 31 */,
                                              char* title /* 256 */,
                                              char* description /* 2001 */,
                                              char* emptyCodeFormat /* 11 */); /* 122 */
QOR_API int32_t QOR_GetParentCode(const char* classificationName, const char* code,
                                  int32_t language, char* parentCode /* 11 */,
                                  char* title /* 256 */); /* 111 */
QOR_API int32_t QOR_GetMajorActivity(const char* classificationName, const char* code,
                                     int32_t language, char* majorActivityName /* 31 */,
                                     char* text /* 256 */); /* 110 */
QOR_API int32_t QOR_GetBAD(int32_t badId, int32_t* concordanceId, char* date /* 15 */,
                           char* englishText /* 256 */, char* frenchText /* 256 */); /* 107 */
QOR_API int32_t QOR_GetBADDescription(int32_t badId, int32_t language,
                                      int32_t* concordanceId, char* date /* 15 */,
                                      char* text /* 256 */); /* 124 */
QOR_API int32_t QOR_GetConcordance(int32_t concordanceId, int32_t* count,
                                   ConcordanceRecord* records /* [12] */); /* 109 */
QOR_API int32_t QOR_SearchBAD(const char* description, const char* classificationName,
                              const char* majorActivityName, int32_t searchLanguage,
                              int32_t outputLanguage, int32_t start, int32_t max,
                              int32_t option, int32_t* count, int32_t* total,
                              SearchResultRecord* results /* [max] */); /* 114 */
QOR_API int32_t QOR_SearchBADFromConcordance(const int32_t* criteriaCount,
                                             ConcordanceRecord* criteria /* [count] */,
                                             int32_t language, int32_t start, int32_t max,
                                             int32_t option, int32_t* count, int32_t* total,
                                             SearchResultRecord* results /* [max] */,
                                             CodeListRecord* codeLists /* [count] */); /* 115 */

/* ---- Ruling-request family: take their arguments, touch none, return -2 ---- */
QOR_API int32_t QOR_AddRulingRequest(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord,
                                     QorWord, QorWord, QorWord, QorWord, QorWord); /* 101 */
QOR_API int32_t QOR_AllRequestorDivisions(QorWord, QorWord, QorWord, QorWord); /* 104 */
QOR_API int32_t QOR_AllRequestorIds(QorWord, QorWord, QorWord, QorWord);       /* 105 */
QOR_API int32_t QOR_AllRulingOfficerIds(QorWord, QorWord, QorWord, QorWord);   /* 118 */
QOR_API int32_t QOR_AllServerNames(QorWord, QorWord, QorWord, QorWord);        /* 123 */
QOR_API int32_t QOR_ExistsRequestor(QorWord);                                  /* 106 */
QOR_API int32_t QOR_GetRequestor(QorWord, QorWord, QorWord, QorWord, QorWord,
                                 QorWord); /* 112 */
QOR_API int32_t QOR_GetRulingOfficer(QorWord, QorWord, QorWord, QorWord, QorWord,
                                     QorWord); /* 117 */
QOR_API int32_t QOR_GetRulingRequest(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord,
                                     QorWord, QorWord, QorWord, QorWord, QorWord, QorWord,
                                     QorWord); /* 113 */
QOR_API int32_t QOR_SearchRulingRequest(QorWord, QorWord, QorWord, QorWord, QorWord,
                                        QorWord, QorWord); /* 116 */
QOR_API int32_t QOR_UpdateRulingRequest(QorWord, QorWord, QorWord, QorWord, QorWord,
                                        QorWord, QorWord, QorWord, QorWord, QorWord,
                                        QorWord); /* 121 */

/* ---- Legacy transport entries: ignore their arguments, fixed results ---- */
QOR_API int32_t qor_change_retry_timeout(QorWord, QorWord, QorWord); /* 1, returns 0 */
QOR_API int32_t qor_change_timeout(QorWord, QorWord, QorWord);       /* 2, returns 0 */
QOR_API int32_t qor_clnt_perror(QorWord, QorWord);                   /* 3, returns 0 */
QOR_API void qor_close_transport(QorWord);                           /* 4 */
QOR_API int32_t qor_free_result(QorWord, QorWord, QorWord);          /* 5, returns 0 */
QOR_API int32_t qor_open_transport(QorWord, QorWord, QorWord);       /* 6, returns 1 */
QOR_API int32_t qor_rpc_exit(QorWord);                               /* 7, returns 1 */
QOR_API int32_t qor_rpc_init(QorWord);                               /* 8, returns 1 */
QOR_API void qor_xdr_freeprocs(QorWord);                             /* 9 */
QOR_API void qor_xdr_makeprocs(QorWord);                             /* 10 */

#ifdef __cplusplus
}
#endif

#endif /* QORLIB_H */

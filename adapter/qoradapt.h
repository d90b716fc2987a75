/*
 * qoradapt: the client's adapter to the classification engine.
 *
 * One export per engine export, under the same tail (QORAV_ / qorav_).
 * Most forward their arguments unchanged; the list exports call the engine
 * with record arrays of their own and copy the rows into the caller's slot
 * blocks: K slots of W bytes, slot i (0-based) at byte i * W, one block per
 * column, the blocks of one call one after another. On an accepted status a
 * slot holds its text (at most W-1 characters) padded with blanks to W bytes
 * and no NUL; on any other status each slot's first byte is NUL.
 *
 * Texts are Windows-1252 bytes. Every export returns the engine's status.
 */
#ifndef QORADAPT_H
#define QORADAPT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(QORADAPT_BUILDING)
#define QORAV_API __attribute__((visibility("default")))
#else
#define QORAV_API
#endif

/* ---- Slot blocks ---- */

/* Rows of the classification-level lists and of the row lists. */
#define QORAV_CLASSIFICATION_ROWS 12
#define QORAV_LIST_ROWS 100
/* At most this many concordance pairs go on to the engine. */
#define QORAV_MAX_PAIRS 12

/* Slot widths, NUL of the engine's field included. */
#define QORAV_NAME_WIDTH 31          /* classification or major activity name */
#define QORAV_CODE_WIDTH 11          /* classification code */
#define QORAV_TEXT_WIDTH 256         /* major activity text, requestor division */
#define QORAV_RESULTTEXT_WIDTH 151   /* search result text */
#define QORAV_CODELIST_WIDTH 701     /* codes joined by "," */
#define QORAV_ID_WIDTH 9             /* requestor or ruling officer id */
#define QORAV_SERVERNAME_WIDTH 31

/* QORAV_AllClassificationNames: names 12 x 31 at 0. */
#define QORAV_CLASSNAMES_NAME_OFFSET 0
#define QORAV_CLASSNAMES_BLOCK_SIZE 372

/* QORAV_AllMajorActivities: names 100 x 31 at 0, texts 100 x 256 at 3100. */
#define QORAV_MAJORACT_NAME_OFFSET 0
#define QORAV_MAJORACT_TEXT_OFFSET 3100
#define QORAV_MAJORACT_BLOCK_SIZE 28700

/* QORAV_GetConcordance, and the pairs of QORAV_SearchBADFromConcordance:
 * classification names 12 x 31 at 0, codes 12 x 11 at 372. */
#define QORAV_CONCORDANCE_NAME_OFFSET 0
#define QORAV_CONCORDANCE_CODE_OFFSET 372
#define QORAV_CONCORDANCE_BLOCK_SIZE 504

/* Code lists of QORAV_SearchBADFromConcordance: classification names
 * 12 x 31 at 0, code lists 12 x 701 at 372. */
#define QORAV_CODELISTS_NAME_OFFSET 0
#define QORAV_CODELISTS_LIST_OFFSET 372
#define QORAV_CODELISTS_BLOCK_SIZE 8784

/* Search result block of both searches: BAD ids, concordance ids and
 * weights (the engine's float32, bit for bit) as 100 entries of 4 bytes
 * each, then 100 text slots of 151 bytes. */
#define QORAV_RESULT_BADID_OFFSET 0
#define QORAV_RESULT_CONCORDANCEID_OFFSET 400
#define QORAV_RESULT_WEIGHT_OFFSET 800
#define QORAV_RESULT_TEXT_OFFSET 1200
#define QORAV_RESULT_BLOCK_SIZE 16300

/* Blocks of the ruling-request family (one column each, at 0). */
#define QORAV_DIVISIONS_BLOCK_SIZE 25600   /* 100 x 256 */
#define QORAV_IDS_BLOCK_SIZE 900           /* 100 x 9 */
#define QORAV_SERVERNAMES_BLOCK_SIZE 3100  /* 100 x 31 */
#define QORAV_RULINGIDS_BLOCK_SIZE 400     /* 100 int32 */

/* The search result block as a record, for callers that prefer names to
 * offsets. */
typedef struct QoravSearchResultBlock {
    int32_t BADId[QORAV_LIST_ROWS];
    int32_t ConcordanceId[QORAV_LIST_ROWS];
    float Weight[QORAV_LIST_ROWS];
    char Text[QORAV_LIST_ROWS][QORAV_RESULTTEXT_WIDTH];
} QoravSearchResultBlock;

#ifdef __cplusplus
#define QORAV_STATIC_ASSERT(e, m) static_assert(e, m)
#else
#define QORAV_STATIC_ASSERT(e, m) _Static_assert(e, m)
#endif

QORAV_STATIC_ASSERT(QORAV_CLASSNAMES_BLOCK_SIZE ==
                        QORAV_CLASSIFICATION_ROWS * QORAV_NAME_WIDTH,
                    "classification names block");
QORAV_STATIC_ASSERT(QORAV_MAJORACT_TEXT_OFFSET == QORAV_LIST_ROWS * QORAV_NAME_WIDTH,
                    "major activity texts follow the names");
QORAV_STATIC_ASSERT(QORAV_MAJORACT_BLOCK_SIZE ==
                        QORAV_MAJORACT_TEXT_OFFSET + QORAV_LIST_ROWS * QORAV_TEXT_WIDTH,
                    "major activities block");
QORAV_STATIC_ASSERT(QORAV_CONCORDANCE_CODE_OFFSET ==
                        QORAV_CLASSIFICATION_ROWS * QORAV_NAME_WIDTH,
                    "concordance codes follow the names");
QORAV_STATIC_ASSERT(QORAV_CONCORDANCE_BLOCK_SIZE ==
                        QORAV_CONCORDANCE_CODE_OFFSET +
                            QORAV_CLASSIFICATION_ROWS * QORAV_CODE_WIDTH,
                    "concordance block");
QORAV_STATIC_ASSERT(QORAV_CODELISTS_LIST_OFFSET ==
                        QORAV_CLASSIFICATION_ROWS * QORAV_NAME_WIDTH,
                    "code lists follow the names");
QORAV_STATIC_ASSERT(QORAV_CODELISTS_BLOCK_SIZE ==
                        QORAV_CODELISTS_LIST_OFFSET +
                            QORAV_CLASSIFICATION_ROWS * QORAV_CODELIST_WIDTH,
                    "code lists block");
QORAV_STATIC_ASSERT(QORAV_RESULT_CONCORDANCEID_OFFSET == QORAV_LIST_ROWS * 4,
                    "concordance ids follow the BAD ids");
QORAV_STATIC_ASSERT(QORAV_RESULT_WEIGHT_OFFSET == 2 * QORAV_LIST_ROWS * 4,
                    "weights follow the concordance ids");
QORAV_STATIC_ASSERT(QORAV_RESULT_TEXT_OFFSET == 3 * QORAV_LIST_ROWS * 4,
                    "texts follow the weights");
QORAV_STATIC_ASSERT(QORAV_RESULT_BLOCK_SIZE ==
                        QORAV_RESULT_TEXT_OFFSET + QORAV_LIST_ROWS * QORAV_RESULTTEXT_WIDTH,
                    "search result block");
QORAV_STATIC_ASSERT(sizeof(float) == 4, "weights are float32");
QORAV_STATIC_ASSERT(sizeof(QoravSearchResultBlock) == QORAV_RESULT_BLOCK_SIZE,
                    "search result record size");
QORAV_STATIC_ASSERT(offsetof(QoravSearchResultBlock, ConcordanceId) ==
                        QORAV_RESULT_CONCORDANCEID_OFFSET,
                    "search result record: concordance ids");
QORAV_STATIC_ASSERT(offsetof(QoravSearchResultBlock, Weight) == QORAV_RESULT_WEIGHT_OFFSET,
                    "search result record: weights");
QORAV_STATIC_ASSERT(offsetof(QoravSearchResultBlock, Text) == QORAV_RESULT_TEXT_OFFSET,
                    "search result record: texts");
QORAV_STATIC_ASSERT(QORAV_DIVISIONS_BLOCK_SIZE == QORAV_LIST_ROWS * QORAV_TEXT_WIDTH,
                    "requestor divisions block");
QORAV_STATIC_ASSERT(QORAV_IDS_BLOCK_SIZE == QORAV_LIST_ROWS * QORAV_ID_WIDTH, "ids block");
QORAV_STATIC_ASSERT(QORAV_SERVERNAMES_BLOCK_SIZE == QORAV_LIST_ROWS * QORAV_SERVERNAME_WIDTH,
                    "server names block");
QORAV_STATIC_ASSERT(QORAV_RULINGIDS_BLOCK_SIZE == QORAV_LIST_ROWS * 4, "ruling ids block");

/* The export table's ordinals, the same as the engine's. */
enum QoravOrdinal {
    QORAV_ORD_qorav_change_retry_timeout = 1,
    QORAV_ORD_qorav_change_timeout = 2,
    QORAV_ORD_qorav_clnt_perror = 3,
    QORAV_ORD_qorav_close_transport = 4,
    QORAV_ORD_qorav_free_result = 5,
    QORAV_ORD_qorav_open_transport = 6,
    QORAV_ORD_qorav_rpc_exit = 7,
    QORAV_ORD_qorav_rpc_init = 8,
    QORAV_ORD_qorav_xdr_freeprocs = 9,
    QORAV_ORD_qorav_xdr_makeprocs = 10,
    QORAV_ORD_AddRulingRequest = 101,
    QORAV_ORD_AllClassificationNames = 102,
    QORAV_ORD_AllMajorActivities = 103,
    QORAV_ORD_AllRequestorDivisions = 104,
    QORAV_ORD_AllRequestorIds = 105,
    QORAV_ORD_ExistsRequestor = 106,
    QORAV_ORD_GetBAD = 107,
    QORAV_ORD_GetClassification = 108,
    QORAV_ORD_GetConcordance = 109,
    QORAV_ORD_GetMajorActivity = 110,
    QORAV_ORD_GetParentCode = 111,
    QORAV_ORD_GetRequestor = 112,
    QORAV_ORD_GetRulingRequest = 113,
    QORAV_ORD_SearchBAD = 114,
    QORAV_ORD_SearchBADFromConcordance = 115,
    QORAV_ORD_SearchRulingRequest = 116,
    QORAV_ORD_GetRulingOfficer = 117,
    QORAV_ORD_AllRulingOfficerIds = 118,
    QORAV_ORD_Connect = 119,
    QORAV_ORD_Disconnect = 120,
    QORAV_ORD_UpdateRulingRequest = 121,
    QORAV_ORD_GetClassificationMetadata = 122,
    QORAV_ORD_AllServerNames = 123,
    QORAV_ORD_GetBADDescription = 124,
    QORAV_ORD_GetClassificationDescription = 125
};

/* One argument word of the entries that pass their arguments on unread. */
typedef intptr_t QoravWord;

/* ---- Forwarders ---- */
QORAV_API int32_t QORAV_Connect(void);    /* 119 */
QORAV_API int32_t QORAV_Disconnect(void); /* 120 */
QORAV_API int32_t QORAV_GetBAD(int32_t badId, int32_t* concordanceId, char* date /* 15 */,
                               char* englishText /* 256 */,
                               char* frenchText /* 256 */); /* 107 */
QORAV_API int32_t QORAV_GetBADDescription(int32_t badId, int32_t language,
                                          int32_t* concordanceId, char* date /* 15 */,
                                          char* text /* 256 */); /* 124 */
QORAV_API int32_t QORAV_GetClassification(const char* classificationName, const char* code,
                                          char* englishTitle /* 256 */,
                                          char* englishDetails /* 2001 */,
                                          char* frenchTitle /* 256 */,
                                          char* frenchDetails /* 2001 */); /* 108 */
QORAV_API int32_t QORAV_GetClassificationDescription(const char* classificationName,
                                                     const char* code, int32_t language,
                                                     char* title /* 256 */,
                                                     char* details /* 2001 */); /* 125 */
QORAV_API int32_t QORAV_GetClassificationMetadata(const char* classificationName,
                                                  int32_t language, char* acronym /* 31 */,
                                                  char* title /* 256 */,
                                                  char* description /* 2001 */,
                                                  char* emptyCodeFormat /* 11 */); /* 122 */
QORAV_API int32_t QORAV_GetMajorActivity(const char* classificationName, const char* code,
                                         int32_t language, char* majorActivityName /* 31 */,
                                         char* text /* 256 */); /* 110 */
QORAV_API int32_t QORAV_GetParentCode(const char* classificationName, const char* code,
                                      int32_t language, char* parentCode /* 11 */,
                                      char* title /* 256 */); /* 111 */

/* ---- List conversions ---- */
QORAV_API int32_t QORAV_AllClassificationNames(int32_t* count,
                                               char* names /* 372 */); /* 102 */
QORAV_API int32_t QORAV_AllMajorActivities(const char* classificationName, int32_t language,
                                           int32_t start, int32_t* count,
                                           char* block /* 28700 */); /* 103 */
QORAV_API int32_t QORAV_GetConcordance(int32_t concordanceId, int32_t* count,
                                       char* block /* 504 */); /* 109 */
QORAV_API int32_t QORAV_SearchBAD(const char* description, const char* classificationName,
                                  const char* majorActivityName, int32_t searchLanguage,
                                  int32_t outputLanguage, int32_t start, int32_t max,
                                  int32_t option, int32_t* count, int32_t* total,
                                  void* results /* 16300 */); /* 114 */
/* pairCount is only read; at most its first 12 pairs go to the engine. */
QORAV_API int32_t QORAV_SearchBADFromConcordance(int32_t* pairCount, char* pairs /* 504 */,
                                                 int32_t language, int32_t start, int32_t max,
                                                 int32_t option, int32_t* count,
                                                 int32_t* total, void* results /* 16300 */,
                                                 char* codeLists /* 8784 */); /* 115 */

/* ---- Ruling-request family (the engine answers -2) ---- */
QORAV_API int32_t QORAV_AddRulingRequest(QoravWord, QoravWord, QoravWord, QoravWord, QoravWord,
                                         QoravWord, QoravWord, QoravWord, QoravWord, QoravWord,
                                         QoravWord); /* 101 */
QORAV_API int32_t QORAV_AllRequestorDivisions(QoravWord, int32_t* count,
                                              char* block /* 100 x 256 */); /* 104 */
QORAV_API int32_t QORAV_AllRequestorIds(QoravWord, int32_t* count,
                                        char* block /* 100 x 9 */); /* 105 */
QORAV_API int32_t QORAV_AllRulingOfficerIds(QoravWord, int32_t* count,
                                            char* block /* 100 x 9 */); /* 118 */
QORAV_API int32_t QORAV_AllServerNames(QoravWord, int32_t* count,
                                       char* block /* 100 x 31 */); /* 123 */
QORAV_API int32_t QORAV_ExistsRequestor(QoravWord); /* 106 */
QORAV_API int32_t QORAV_GetRequestor(QoravWord, QoravWord, QoravWord, QoravWord, QoravWord,
                                     QoravWord); /* 112 */
QORAV_API int32_t QORAV_GetRulingOfficer(QoravWord, QoravWord, QoravWord, QoravWord,
                                         QoravWord, QoravWord); /* 117 */
QORAV_API int32_t QORAV_GetRulingRequest(QoravWord, QoravWord, QoravWord, QoravWord, QoravWord,
                                         QoravWord, QoravWord, QoravWord, QoravWord, QoravWord,
                                         QoravWord, QoravWord, QoravWord); /* 113 */
QORAV_API int32_t QORAV_SearchRulingRequest(QoravWord, QoravWord, QoravWord, QoravWord,
                                            int32_t* count, QoravWord,
                                            int32_t* ids /* 100 */); /* 116 */
QORAV_API int32_t QORAV_UpdateRulingRequest(QoravWord, QoravWord, QoravWord, QoravWord,
                                            QoravWord, QoravWord, QoravWord, QoravWord,
                                            QoravWord, QoravWord, QoravWord); /* 121 */

/* ---- Legacy transport entries ---- */
QORAV_API int32_t qorav_change_retry_timeout(QoravWord, QoravWord, QoravWord); /* 1 */
QORAV_API int32_t qorav_change_timeout(QoravWord, QoravWord, QoravWord);       /* 2 */
QORAV_API int32_t qorav_clnt_perror(QoravWord, QoravWord);                     /* 3 */
QORAV_API void qorav_close_transport(QoravWord);                               /* 4 */
QORAV_API int32_t qorav_free_result(QoravWord, QoravWord, QoravWord);          /* 5 */
QORAV_API int32_t qorav_open_transport(QoravWord, QoravWord, QoravWord);       /* 6 */
QORAV_API int32_t qorav_rpc_exit(QoravWord);                                   /* 7 */
QORAV_API int32_t qorav_rpc_init(QoravWord);                                   /* 8 */
QORAV_API void qorav_xdr_freeprocs(QoravWord);                                 /* 9 */
QORAV_API void qorav_xdr_makeprocs(QoravWord);                                 /* 10 */

#ifdef __cplusplus
}
#endif

#endif /* QORADAPT_H */

/*
 * qorlib: the classification engine's exported interface (libqorlib.so), and
 * the one place that says how a program calls it. The client calls it through
 * the adapter libqoradapt.so, which has one QORAV_ or qorav_ export for each
 * export here and repacks the records into its own blocks.
 *
 * Plain C functions over caller-owned, fixed-width buffers: the engine keeps
 * no pointer to them and allocates nothing that the caller must free. Texts
 * are Windows-1252 bytes, NUL-terminated; a text the engine writes never
 * passes its field (sizes below, NUL included) and always ends with a NUL.
 * Every data export returns a status (QOR_STATUS_*); on -2 the error log
 * server.log in the current directory says which step failed.
 *
 * Call QOR_Connect once before anything else and QOR_Disconnect once at the
 * end, all from one thread: the engine keeps its state in globals, takes no
 * locks and is not re-entrant. It serves one thread at a time: two threads
 * must never be inside its exports at once (a caller with several threads
 * serialises its calls itself).
 *
 * Rules common to the data exports:
 * - language: 0 English, 1 French; any other value gives 11.
 * - classification name: the external name, as QOR_AllClassificationNames
 *   gives it. The engine takes its first 30 characters, cuts trailing blanks
 *   and upper-cases a to z ("naics17 " finds NAICS17); an unknown name gives
 *   3. A code: its first 10 characters, trailing blanks cut, case kept. Only
 *   blanks are cut. A name or code empty after the cut gives 101 or 102
 *   (an empty name gives 3 where a check list below names no 101).
 * - start: 0-based index of the first row wanted (below 0: 23); max: the most
 *   rows wanted, 1 to 100 (else 22). Every call reads its rows afresh, so a
 *   caller pages by calling again with start = max, 2 x max, ...
 * - option: 1 Or, 0 And (any other value: 6); see QOR_SearchBAD.
 * - The checks of an export run in the order given with it; the first that
 *   fails decides the status, and nothing after it runs.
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
#define QOR_STATUS_DONE 1                /* done */
#define QOR_STATUS_MORE 13               /* done, and rows may follow the page */
#define QOR_STATUS_NOT_FOUND 2           /* nothing found */
#define QOR_STATUS_NO_CLASSIFICATION 3   /* classification name not found */
#define QOR_STATUS_NO_CRITERION 4        /* no criterion given */
#define QOR_STATUS_NO_CODE_GIVEN 5       /* no criterion has a code */
#define QOR_STATUS_BAD_OPTION 6          /* option not 0 or 1 */
#define QOR_STATUS_WILDCARD_WITH_AND 7   /* '*' or '?' in the description with And */
#define QOR_STATUS_TOO_MANY_HITS 9       /* the words list more BADs than allowed */
#define QOR_STATUS_NO_MAJOR_ACTIVITY 10  /* no such major activity in the classification */
#define QOR_STATUS_BAD_LANGUAGE 11       /* language not 0 or 1 */
#define QOR_STATUS_ONLY_NOISE_WORDS 20   /* every word found is a noise word */
#define QOR_STATUS_BAD_MAX 22            /* max not 1 to 100 */
#define QOR_STATUS_BAD_START 23          /* start below 0 */
#define QOR_STATUS_EMPTY_NAME 101        /* empty classification name or description */
#define QOR_STATUS_EMPTY_CODE 102        /* empty code */
#define QOR_STATUS_FAILURE (-2)          /* failure: see server.log */
#define QOR_STATUS_CONNECTION_LOST (-1)  /* known to the client only */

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

/* Reads orven.ini, section [Server] (Debug=1 traces every statement into
 * trace.log; MDBFile names the database, default talvek.mdb, a relative name
 * taken from the current directory), from the current directory when it holds
 * one, else from the build's fallback folder; opens trace.log in the current
 * directory and connects to the SQLite database through ODBC (driver SQLite3,
 * a file that must exist and hold the reference tables). 1 connected; -2
 * not, with the driver's diagnostic (or the missing tables) and "Failure.
 * Could not connect to production database." in server.log. orven.ini and
 * the logs are used only as regular files (the logs never through a link); a
 * database another process holds locked gives -2 after about 4 s, here and
 * in every export. */
QOR_API int32_t QOR_Connect(void);                                   /* 119 */
/* Frees the caches, closes the connection and trace.log, and deletes
 * trace.log when nothing was written to it. Always 1, also unconnected. */
QOR_API int32_t QOR_Disconnect(void);                                /* 120 */
/* The external names of every classification, by name, in fields of 31
 * bytes; count their number, the fields from count to 11 empty.
 * 1; 2 (none: count 0, all 12 empty); -2 (nothing written). */
QOR_API int32_t QOR_AllClassificationNames(int32_t* count,
                                           char* names /* 12 x 31 */); /* 102 */
/* A page of the classification's major activities in name order, "(ALL)"
 * (the one spanning every code) included, with their texts in the language.
 * count is set to 0 first. Checks: start 23, max 22, language 11, name 3.
 * 1; 13 whenever the page is full (count = max), even with no row after it;
 * 2 (none from start on); -2 (the records read so far stay). */
QOR_API int32_t QOR_AllMajorActivities(const char* classificationName, int32_t language,
                                       int32_t start, int32_t max, int32_t* count,
                                       MajorActivityRecord* records /* [max] */); /* 103 */
/* A code's titles and details in both languages. Checks: name 101, code 102,
 * name 3. 1 (a NULL column leaves its field as it was); 2 (no such code,
 * nothing written); -2. */
QOR_API int32_t QOR_GetClassification(const char* classificationName, const char* code,
                                      char* englishTitle /* 256 */,
                                      char* englishDetails /* 2001 */,
                                      char* frenchTitle /* 256 */,
                                      char* frenchDetails /* 2001 */); /* 108 */
/* A code's title and details in one language. Checks: name 101, code 102,
 * name 3, language 11. 1 (a NULL column leaves its field as it was); 2 (no
 * such code); -2. */
QOR_API int32_t QOR_GetClassificationDescription(const char* classificationName,
                                                 const char* code, int32_t language,
                                                 char* title /* 256 */,
                                                 char* details /* 2001 */); /* 125 */
/* A classification's acronym (its display name in the client), title,
 * description and empty-code format ("------", the code's shape) in the
 * language. The name must match a stored one exactly once upper-cased.
 * Checks: name 101, name 3, language 11. 1 (a NULL column leaves its field
 * as it was); 2 (no metadata in that language); -2. */
QOR_API int32_t QOR_GetClassificationMetadata(const char* classificationName,
                                              int32_t language, char* acronym /* 31 */,
                                              char* title /* 256 */,
                                              char* description /* 2001 */,
                                              char* emptyCodeFormat /* 11 */); /* 122 */
/* The parent of a code, the code without its last character (and without a
 * '.' that is then last: 12.3 gives 12), and the parent's title. Checks:
 * name 101, code 102, language 11, name 3. The parent code is written as soon
 * as the name is known, so it stands also on 2 and -2. 1; 2 (the parent is
 * not a code of the table, or is empty); -2. */
QOR_API int32_t QOR_GetParentCode(const char* classificationName, const char* code,
                                  int32_t language, char* parentCode /* 11 */,
                                  char* title /* 256 */); /* 111 */
/* The major activity whose code range holds the code (never "(ALL)"), with
 * its text in the language. Checks: name 101, code 102, language 11, name 3.
 * 1; 2 (no range holds the code); -2. */
QOR_API int32_t QOR_GetMajorActivity(const char* classificationName, const char* code,
                                     int32_t language, char* majorActivityName /* 31 */,
                                     char* text /* 256 */); /* 110 */
/* A BAD by its id: its concordance id, its date of change as 14 digits
 * YYYYMMDDhhmmss (empty when unknown), and its English and French texts,
 * each the description followed by the language's exclusion separator and
 * the exclusion, if any. 1 (every output written, NULL as empty; a
 * concordance id that is NULL or no number within int32 reads as 0, logged);
 * 2 (no such BAD, nothing written); -2. */
QOR_API int32_t QOR_GetBAD(int32_t badId, int32_t* concordanceId, char* date /* 15 */,
                           char* englishText /* 256 */, char* frenchText /* 256 */); /* 107 */
/* The same for one language. Checks: language 11 first. 1; 2; -2. */
QOR_API int32_t QOR_GetBADDescription(int32_t badId, int32_t language,
                                      int32_t* concordanceId, char* date /* 15 */,
                                      char* text /* 256 */); /* 124 */
/* A concordance: one record per classification (count of them, in name
 * order) with the classification's name and its code in this concordance.
 * count is set to 0 first, then to the number of classifications with every
 * record's name written, also on 2 and on a later -2. A NULL code (the
 * concordance has none in that classification) leaves the record's code as
 * the caller had it. 1; 2 (no such concordance); -2. */
QOR_API int32_t QOR_GetConcordance(int32_t concordanceId, int32_t* count,
                                   ConcordanceRecord* records /* [12] */); /* 109 */
/* The search by description. The description (its first 255 characters,
 * trailing blanks cut) is split into words: letters upper-cased without
 * accents, digits kept, a plural S dropped (HOGS searches HOG), every other
 * character a separator; '*' (any run of characters) and '?' (one character)
 * are wildcards, with option 1 only. The words are looked up in the word
 * index of searchLanguage, and every BAD that a found word lists is a
 * candidate. A noise word (listed by more than NoiseLevel BADs) brings no
 * BAD in, it only adds weight to the candidates whose description holds it.
 *
 * classificationName and majorActivityName filter by major activity: only
 * BADs whose code in that classification lies in the activity's code range.
 * An empty classification name means no filter (majorActivityName is then
 * ignored); "(ALL)" means no filter within a given classification; an empty
 * or unknown major activity with a classification gives 10.
 *
 * Weight: the raw sum, not a ratio: WeightWordMatch + NoiseLevel - WORD_COUNT
 * for each non-noise word that lists the BAD (rarer words weigh more), plus
 * WeightNoiseWordMatch for each noise word its description holds (tuning
 * values of the database's PARAMETER table). Option 1 (Or) keeps every
 * candidate; option 0 (And) keeps those whose weight reaches the number of
 * words found times WeightWordMatch. Rows come by weight, then by weight over
 * the BAD's own maximum (1.0: a search for its own description), highest
 * first; text is the description in outputLanguage with its exclusion.
 *
 * Checks: start 23, max 22, description 101, classification 3, major
 * activity 10, languages 11, option 6, wildcard with And 7; then no word 2, a
 * word "*" alone 9, only noise words 20, more BADs listed than
 * SearchBADTooManyHits 9. count (rows written) and total (BADs found before
 * paging) are written only when the page is made; on any earlier status they
 * keep the caller's values. 1 (the page holds the last row); 13 (rows follow
 * the page); 2 (nothing found, also when start lies past the last row); -2. */
QOR_API int32_t QOR_SearchBAD(const char* description, const char* classificationName,
                              const char* majorActivityName, int32_t searchLanguage,
                              int32_t outputLanguage, int32_t start, int32_t max,
                              int32_t option, int32_t* count, int32_t* total,
                              SearchResultRecord* results /* [max] */); /* 114 */
/* The search from concordance codes: the BADs whose concordance has every
 * code given, among those with CODING_ASSIST_ENABLED = 1, ordered by their
 * description in the language, every weight 1.0. A criterion is a
 * classification name and a code; one without a code only asks for the codes
 * of its classification. Only the first 12 criteria are used; they are
 * normalised in place (names cut and upper-cased, codes cut).
 * codeLists[j] gets criterion j's name and the distinct codes of its
 * classification among the BADs of the page, joined by ",", at most 700
 * characters. option must be 0 or 1 and changes nothing.
 * count is set to 0 first. Checks: start 23, max 22, no criterion 4,
 * language 11, option 6, unknown name 3, no code given 5. total is the number
 * of BADs that match (0 when none). 1; 13 (rows follow the page); 2; -2. */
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

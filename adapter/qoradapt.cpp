// The adapter's exports: forwarders to the engine export of the same tail,
// and the list exports, which convert through convert.cpp.
#include "qoradapt.h"

#include "convert.h"
#include "qorlib.h"

extern "C" {

// ---- Forwarders ----

int32_t QORAV_Connect(void) { return QOR_Connect(); }

int32_t QORAV_Disconnect(void) { return QOR_Disconnect(); }

// The output pointers go straight to the engine, so the texts come back as it writes them, without
// the blank padding of the list exports. No buffer sizes are passed or checked; the caller must
// provide the sizes noted in the header.
int32_t QORAV_GetBAD(int32_t badId, int32_t* concordanceId, char* date, char* englishText,
                     char* frenchText) {
    return QOR_GetBAD(badId, concordanceId, date, englishText, frenchText);
}

// Has one text buffer and a language argument where QORAV_GetBAD has a buffer for each language.
// The language is not checked here.
int32_t QORAV_GetBADDescription(int32_t badId, int32_t language, int32_t* concordanceId,
                                char* date, char* text) {
    return QOR_GetBADDescription(badId, language, concordanceId, date, text);
}

// The four outputs share one pointer type, so the compiler would not notice a swapped title and
// details, although their buffers differ: 256 against 2001 bytes.
int32_t QORAV_GetClassification(const char* classificationName, const char* code,
                                char* englishTitle, char* englishDetails, char* frenchTitle,
                                char* frenchDetails) {
    return QOR_GetClassification(classificationName, code, englishTitle, englishDetails,
                                 frenchTitle, frenchDetails);
}

int32_t QORAV_GetClassificationDescription(const char* classificationName, const char* code,
                                           int32_t language, char* title, char* details) {
    return QOR_GetClassificationDescription(classificationName, code, language, title,
                                            details);
}

// The four outputs have four different sizes (31, 256, 2001 and 11 bytes), so their order must
// stay in step with the engine's.
int32_t QORAV_GetClassificationMetadata(const char* classificationName, int32_t language,
                                        char* acronym, char* title, char* description,
                                        char* emptyCodeFormat) {
    return QOR_GetClassificationMetadata(classificationName, language, acronym, title,
                                         description, emptyCodeFormat);
}

// Returns a single name and text directly, so unlike the slots of QORAV_AllMajorActivities they
// are not padded here.
int32_t QORAV_GetMajorActivity(const char* classificationName, const char* code,
                               int32_t language, char* majorActivityName, char* text) {
    return QOR_GetMajorActivity(classificationName, code, language, majorActivityName, text);
}

int32_t QORAV_GetParentCode(const char* classificationName, const char* code,
                            int32_t language, char* parentCode, char* title) {
    return QOR_GetParentCode(classificationName, code, language, parentCode, title);
}

// ---- List conversions ----

int32_t QORAV_AllClassificationNames(int32_t* count, char* names) {
    // The engine entry goes in as a typed function pointer, so a change to its parameters stops
    // the build here instead of shifting arguments at run time.
    return adapter::AllClassificationNames(&QOR_AllClassificationNames, count, names);
}

// No maximum is offered to the caller: the conversion asks for 100 rows, which is what the
// 28700-byte block holds.
int32_t QORAV_AllMajorActivities(const char* classificationName, int32_t language,
                                 int32_t start, int32_t* count, char* block) {
    return adapter::AllMajorActivities(&QOR_AllMajorActivities, classificationName, language,
                                       start, count, block);
}

int32_t QORAV_GetConcordance(int32_t concordanceId, int32_t* count, char* block) {
    return adapter::GetConcordance(&QOR_GetConcordance, concordanceId, count, block);
}

// The results pointer may have any alignment, because the conversion writes the numbers byte by
// byte. The block must have its full 16300 bytes even for a small max, since all 100 text slots
// are cleared and, on success, padded.
int32_t QORAV_SearchBAD(const char* description, const char* classificationName,
                        const char* majorActivityName, int32_t searchLanguage,
                        int32_t outputLanguage, int32_t start, int32_t max, int32_t option,
                        int32_t* count, int32_t* total, void* results) {
    return adapter::SearchBAD(&QOR_SearchBAD, description, classificationName,
                              majorActivityName, searchLanguage, outputLanguage, start, max,
                              option, count, total, results);
}

// pairCount and pairs are not const here, but the conversion takes both as pointers to const and
// writes only to the other blocks.
int32_t QORAV_SearchBADFromConcordance(int32_t* pairCount, char* pairs, int32_t language,
                                       int32_t start, int32_t max, int32_t option,
                                       int32_t* count, int32_t* total, void* results,
                                       char* codeLists) {
    return adapter::SearchBADFromConcordance(&QOR_SearchBADFromConcordance, pairCount, pairs,
                                             language, start, max, option, count, total,
                                             results, codeLists);
}

// ---- Ruling-request family ----

int32_t QORAV_AddRulingRequest(QoravWord a, QoravWord b, QoravWord c, QoravWord d, QoravWord e,
                               QoravWord f, QoravWord g, QoravWord h, QoravWord i, QoravWord j,
                               QoravWord k) {
    // The words pass through unread and in the same order. A word is an intptr_t, wide enough to
    // carry a pointer as well as a number.
    return QOR_AddRulingRequest(a, b, c, d, e, f, g, h, i, j, k);
}

// The width given here sets both the step through the engine's rows and the step through the
// caller's block. 256 is the largest that RulingTextList accepts.
int32_t QORAV_AllRequestorDivisions(QoravWord a, int32_t* count, char* block) {
    return adapter::RulingTextList(&QOR_AllRequestorDivisions, a, count, block,
                                   QORAV_TEXT_WIDTH);
}

// With 9 bytes per slot the last of the 100 rows starts at 891 and ends the 900-byte block.
int32_t QORAV_AllRequestorIds(QoravWord a, int32_t* count, char* block) {
    return adapter::RulingTextList(&QOR_AllRequestorIds, a, count, block, QORAV_ID_WIDTH);
}

int32_t QORAV_AllRulingOfficerIds(QoravWord a, int32_t* count, char* block) {
    return adapter::RulingTextList(&QOR_AllRulingOfficerIds, a, count, block, QORAV_ID_WIDTH);
}

// Slots are 31 bytes, 3100 for the block. The width has its own constant, separate from the equal
// one for classification names.
int32_t QORAV_AllServerNames(QoravWord a, int32_t* count, char* block) {
    return adapter::RulingTextList(&QOR_AllServerNames, a, count, block,
                                   QORAV_SERVERNAME_WIDTH);
}

int32_t QORAV_ExistsRequestor(QoravWord a) { return QOR_ExistsRequestor(a); }

// All six words have one type, so the compiler cannot catch a swapped pair; the order has to be
// kept by hand.
int32_t QORAV_GetRequestor(QoravWord a, QoravWord b, QoravWord c, QoravWord d, QoravWord e,
                           QoravWord f) {
    return QOR_GetRequestor(a, b, c, d, e, f);
}

int32_t QORAV_GetRulingOfficer(QoravWord a, QoravWord b, QoravWord c, QoravWord d, QoravWord e,
                               QoravWord f) {
    return QOR_GetRulingOfficer(a, b, c, d, e, f);
}

int32_t QORAV_GetRulingRequest(QoravWord a, QoravWord b, QoravWord c, QoravWord d, QoravWord e,
                               QoravWord f, QoravWord g, QoravWord h, QoravWord i, QoravWord j,
                               QoravWord k, QoravWord l, QoravWord m) {
    return QOR_GetRulingRequest(a, b, c, d, e, f, g, h, i, j, k, l, m);
}

// Only count and ids have real pointer types, because the conversion itself reads and writes them.
// The other five words go on to the engine untouched.
int32_t QORAV_SearchRulingRequest(QoravWord a, QoravWord b, QoravWord c, QoravWord d,
                                  int32_t* count, QoravWord f, int32_t* ids) {
    return adapter::SearchRulingRequest(&QOR_SearchRulingRequest, a, b, c, d, count, f, ids);
}

// Takes the same eleven words as QORAV_AddRulingRequest, so a call to the wrong one of the two
// engine entries would still compile.
int32_t QORAV_UpdateRulingRequest(QoravWord a, QoravWord b, QoravWord c, QoravWord d,
                                  QoravWord e, QoravWord f, QoravWord g, QoravWord h,
                                  QoravWord i, QoravWord j, QoravWord k) {
    return QOR_UpdateRulingRequest(a, b, c, d, e, f, g, h, i, j, k);
}

// ---- Legacy transport entries ----

int32_t qorav_change_retry_timeout(QoravWord a, QoravWord b, QoravWord c) {
    return qor_change_retry_timeout(a, b, c);
}
int32_t qorav_change_timeout(QoravWord a, QoravWord b, QoravWord c) {
    return qor_change_timeout(a, b, c);
}
int32_t qorav_clnt_perror(QoravWord a, QoravWord b) { return qor_clnt_perror(a, b); }
// Returns nothing, so the caller gets no status from this entry, nor from the two xdr entries
// below.
void qorav_close_transport(QoravWord a) { qor_close_transport(a); }
int32_t qorav_free_result(QoravWord a, QoravWord b, QoravWord c) {
    return qor_free_result(a, b, c);
}
int32_t qorav_open_transport(QoravWord a, QoravWord b, QoravWord c) {
    return qor_open_transport(a, b, c);
}
int32_t qorav_rpc_exit(QoravWord a) { return qor_rpc_exit(a); }
int32_t qorav_rpc_init(QoravWord a) { return qor_rpc_init(a); }
void qorav_xdr_freeprocs(QoravWord a) { qor_xdr_freeprocs(a); }
void qorav_xdr_makeprocs(QoravWord a) { qor_xdr_makeprocs(a); }

} // extern "C"

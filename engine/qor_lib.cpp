// Export entry points that need no database: the ruling-request family and
// the legacy transport entries, plus the search forwarder.
#include "dbsql.h"
#include "qorlib.h"
#include "srch.h"

extern "C" {

int32_t QOR_SearchBAD(const char* description, const char* classificationName,
                      const char* majorActivityName, int32_t searchLanguage,
                      int32_t outputLanguage, int32_t start, int32_t max, int32_t option,
                      int32_t* count, int32_t* total, SearchResultRecord* results) {
    DbCall call; // one read transaction and one statement handle for the call
    return Srch_SearchBAD(description, classificationName, majorActivityName, searchLanguage,
                          outputLanguage, start, max, option, count, total, results);
}

// The ruling-request service is not part of this system: every entry fails
// without touching its arguments or logging.
int32_t QOR_AddRulingRequest(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord, QorWord, QorWord,
                             QorWord, QorWord, QorWord) {
    return QOR_STATUS_FAILURE;
}
int32_t QOR_AllRequestorDivisions(QorWord, QorWord, QorWord, QorWord) { return QOR_STATUS_FAILURE; }
int32_t QOR_AllRequestorIds(QorWord, QorWord, QorWord, QorWord) { return QOR_STATUS_FAILURE; }
int32_t QOR_AllRulingOfficerIds(QorWord, QorWord, QorWord, QorWord) { return QOR_STATUS_FAILURE; }
int32_t QOR_AllServerNames(QorWord, QorWord, QorWord, QorWord) { return QOR_STATUS_FAILURE; }
int32_t QOR_ExistsRequestor(QorWord) { return QOR_STATUS_FAILURE; }
int32_t QOR_GetRequestor(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord) {
    return QOR_STATUS_FAILURE;
}
int32_t QOR_GetRulingOfficer(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord) {
    return QOR_STATUS_FAILURE;
}
int32_t QOR_GetRulingRequest(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord, QorWord,
                             QorWord, QorWord, QorWord, QorWord, QorWord, QorWord) {
    return QOR_STATUS_FAILURE;
}
int32_t QOR_SearchRulingRequest(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord,
                                QorWord) {
    return QOR_STATUS_FAILURE;
}
int32_t QOR_UpdateRulingRequest(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord,
                                QorWord, QorWord, QorWord, QorWord, QorWord) {
    return QOR_STATUS_FAILURE;
}

// Leftovers of the old network transport: callers still bind them and get
// the fixed values they were built against.
int32_t qor_change_retry_timeout(QorWord, QorWord, QorWord) { return 0; }
int32_t qor_change_timeout(QorWord, QorWord, QorWord) { return 0; }
int32_t qor_clnt_perror(QorWord, QorWord) { return 0; }
void qor_close_transport(QorWord) {}
int32_t qor_free_result(QorWord, QorWord, QorWord) { return 0; }
int32_t qor_open_transport(QorWord, QorWord, QorWord) { return 1; }
int32_t qor_rpc_exit(QorWord) { return 1; }
int32_t qor_rpc_init(QorWord) { return 1; }
void qor_xdr_freeprocs(QorWord) {}
void qor_xdr_makeprocs(QorWord) {}

} // extern "C"

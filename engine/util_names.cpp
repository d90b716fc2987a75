// The classification names callers may use: the export that lists them and
// the check, over that same list, that a caller's name is one of them.
#include "util_names.h"

#include <cstdint>
#include <cstring>

#include "cache.h"
#include "dbsql.h"
#include "qorlib.h"
#include "util_log.h"

extern "C" int32_t QOR_AllClassificationNames(int32_t* count, char* names) {
    DbCall call; // one read transaction and one statement handle for the call
    int status = Cache_AllClassificationNames(count, names);
    if (status == QOR_STATUS_DONE || status == QOR_STATUS_NOT_FOUND) return status;
    QOR_LOG_FAILURE(__FILE__);
    return QOR_STATUS_FAILURE;
}

int Util_ClassificationExists(const char* name) {
    int32_t count = 0;
    char names[QOR_MAX_CLASSIFICATIONS][QOR_CLASSIFICATIONNAME_FIELD] = {};
    int32_t status = QOR_AllClassificationNames(&count, &names[0][0]);
    if (status == QOR_STATUS_NOT_FOUND) return QOR_STATUS_NOT_FOUND;
    if (status != QOR_STATUS_DONE) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    if (count > QOR_MAX_CLASSIFICATIONS) count = QOR_MAX_CLASSIFICATIONS;
    for (int32_t i = 0; i < count; ++i) {
        names[i][QOR_CLASSIFICATIONNAME_FIELD - 1] = '\0';
        if (std::strcmp(names[i], name) == 0) return QOR_STATUS_DONE;
    }
    return QOR_STATUS_NOT_FOUND;
}

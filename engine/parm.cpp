// Tuning parameters of the PARAMETER table. A value, once read non-empty,
// stays for the life of the process (also across QOR_Disconnect and
// QOR_Connect); an empty or missing value is asked for again every time.
#include "parm.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "dbsql.h"
#include "qorlib.h"
#include "util_log.h"

namespace {

const int kParmCount = 6;

const char* const kParmNames[kParmCount] = {
    "EmailProfileId",       "NoiseLevel",           "SearchBADTooManyHits",
    "ServerEmailAddress",   "WeightNoiseWordMatch", "WeightWordMatch",
};

char mParameterValue[kParmCount][QOR_STRING_SIZE + 1] = {};

// Reads the value of one parameter from the database into value (empty for
// no row or NULL). 1, or -2 after logging the failing call.
int ReadParameter(int index, char* value /* QOR_STRING_SIZE + 1 */) {
    std::string sql = "select VALUE from PARAMETER where PARAMETER_NAME = '";
    sql += kParmNames[index]; // a constant: nothing to quote
    sql += "'";

    DbStmt stmt;
    if (!stmt.Run(sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;

    // Bound into a local buffer, not into the slot: this driver writes ""
    // into a bound target for NULL, and a failed fetch must leave the slot
    // as it was.
    char fetched[QOR_STRING_SIZE + 1] = {};
    SQLLEN valueLength = 0;
    const std::vector<DbColumn> columns{
        {SQL_C_CHAR, fetched, sizeof fetched, &valueLength,
         "SQLBindCol (HStmt, 1, SQL_C_CHAR, mParameterValue[Name], QOR_STRING_SIZE+1, "
         "&ValueLength): "},
    };
    if (!stmt.BindAll(columns, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    SQLRETURN rc = SQLFetch(stmt.get());
    if (!stmt.Check(rc, "SQLFetch (HStmt): ", &sql, __FILE__, __LINE__)) return QOR_STATUS_FAILURE;

    value[0] = '\0';
    if ((rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) && valueLength != SQL_NULL_DATA) {
        fetched[QOR_STRING_SIZE] = '\0';
        std::memcpy(value, fetched, sizeof fetched);
    }
    Util_Debug(std::string("mParameterValue[Name]=") + value + "\n");
    if (!stmt.Drop(__FILE__, __LINE__)) return QOR_STATUS_FAILURE;
    return QOR_STATUS_DONE;
}

// The four mandatory integers: 1 with the value, -2 with the accessor's
// message when the value is empty, -2 after a failure.
int GetInteger(int index, const char* missingMessage, int32_t* value) {
    char text[QOR_STRING_SIZE + 1];
    int status = Parm_GetValue(index, text);
    if (status == QOR_STATUS_DONE) {
        *value = Parm_ToInt(text);
        return QOR_STATUS_DONE;
    }
    if (status == QOR_STATUS_NOT_FOUND) {
        QOR_LOG_ERROR(__FILE__, missingMessage);
        return QOR_STATUS_FAILURE;
    }
    QOR_LOG_FAILURE(__FILE__);
    return QOR_STATUS_FAILURE;
}

} // namespace

int32_t Parm_ToInt(const char* text) {
    // atoi's reading (white space, a sign, digits up to the first other
    // character, 0 without digits), but clamped instead of undefined when
    // the digits leave the int32 range.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p && std::isspace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(INT32_MIN) : INT32_MAX;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude >= limit) {
            magnitude = limit;
            // The remaining digits cannot bring it back into range.
            break;
        }
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int Parm_GetValue(int index, char* dst) {
    if (index < 0 || index >= kParmCount) {
        QOR_LOG_FAILURE(__FILE__);
        return QOR_STATUS_FAILURE;
    }
    char* slot = mParameterValue[index];
    if (slot[0] == '\0') {
        char value[QOR_STRING_SIZE + 1];
        if (ReadParameter(index, value) != QOR_STATUS_DONE) return QOR_STATUS_FAILURE;
        std::memcpy(slot, value, sizeof value);
    }
    std::memcpy(dst, slot, QOR_STRING_SIZE + 1);
    return dst[0] ? QOR_STATUS_DONE : QOR_STATUS_NOT_FOUND;
}

int Parm_GetNoiseLevel(int32_t* value) {
    return GetInteger(PARM_NOISE_LEVEL, "Parameter PARM_NOISE_LEVEL is mandatory.", value);
}

int Parm_GetSearchBADTooManyHits(int32_t* value) {
    return GetInteger(PARM_SEARCH_BAD_TOO_MANY_HITS,
                      "Parameter PARM_SEARCH_BAD_TOO_MANY_HITS is mandatory.", value);
}

int Parm_GetWeightNoiseWordMatch(int32_t* value) {
    return GetInteger(PARM_WEIGHT_NOISE_WORD_MATCH,
                      "Parameter PARM_WEIGHT_NOISE_WORD_MATCH is mandatory.", value);
}

int Parm_GetWeightWordMatch(int32_t* value) {
    return GetInteger(PARM_WEIGHT_WORD_MATCH, "Parameter PARM_WEIGHT_WORD_MATCH is mandatory.",
                      value);
}

int Parm_GetEmailProfileId(char* dst) {
    int status = Parm_GetValue(PARM_EMAIL_PROFILE_ID, dst);
    if (status == QOR_STATUS_DONE) return QOR_STATUS_DONE;
    if (status == QOR_STATUS_NOT_FOUND) {
        QOR_LOG_ERROR(__FILE__, "Parameter PARM_EMAIL_PROFILE_ID was requested but is empty.");
        dst[0] = '\0';
        return QOR_STATUS_NOT_FOUND;
    }
    QOR_LOG_FAILURE(__FILE__);
    return QOR_STATUS_FAILURE;
}

int Parm_GetServerEmailAddress(char* dst) {
    int status = Parm_GetValue(PARM_SERVER_EMAIL_ADDRESS, dst);
    if (status == QOR_STATUS_DONE || status == QOR_STATUS_NOT_FOUND) return status;
    QOR_LOG_FAILURE(__FILE__);
    return QOR_STATUS_FAILURE;
}

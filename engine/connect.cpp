// QOR_Connect and QOR_Disconnect: the trace log, the INI file and the one
// ODBC connection of the engine.
#include <cstdio>
#include <cstring>
#include <string>

#include "cache.h"
#include "dbsql.h"
#include "ini.h"
#include "qorlib.h"
#include "tune.h"
#include "util_log.h"

namespace {

const char kTraceLog[] = "trace.log";
const char kConnectFailed[] = "Failure. Could not connect to production database.";

// One cheap read: the driver opens the file lazily, so a file that is not a
// database would otherwise connect and fail only at the first query.
const char kProbeSql[] = "select count(*) from sqlite_master";

void FreeConnection() {
    if (gHDBC) {
        DbSql_Store(SQLFreeConnect(gHDBC));
        gHDBC = nullptr;
    }
    if (gHENV) {
        DbSql_Store(SQLFreeEnv(gHENV));
        gHENV = nullptr;
    }
}

// The first diagnostic record of a refused connection goes to both logs as
// "SQLSTATE = %s;\n%s\n"; the others follow as ordinary records.
void LogRefusal(SQLHSTMT stmt) {
    SQLCHAR state[6] = {0};
    SQLINTEGER native = 0;
    SQLCHAR message[512] = {0};
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLError(gHENV, gHDBC, stmt, state, &native, message, 511, &length);
    if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) {
        message[511] = '\0';
        std::string text = "SQLSTATE = ";
        text += reinterpret_cast<const char*>(state);
        text += ";\n";
        text += reinterpret_cast<const char*>(message);
        text += "\n";
        Util_Trace(text);
        Util_LogError(__FILE__, __LINE__, text);
    }
    DbSql_LogErrors(gHENV, gHDBC, stmt);
}

void LogConnectFailed() {
    Util_Trace(std::string(kConnectFailed) + "\n");
    Util_LogError(__FILE__, __LINE__, kConnectFailed);
}

// Runs the probe on a statement of its own, not traced. On failure it logs
// the refusal (the statement's records, or the connection's when no
// statement could be had) and returns false.
bool ProbeDatabase() {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!DbSql_Ok(DbSql_Store(SQLAllocStmt(gHDBC, &stmt)))) {
        LogRefusal(SQL_NULL_HSTMT);
        return false;
    }
    SQLRETURN rc = DbSql_Store(
        SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kProbeSql)), SQL_NTS));
    if (DbSql_Ok(rc)) rc = DbSql_Store(SQLFetch(stmt));
    bool ok = DbSql_Ok(rc);
    if (!ok) LogRefusal(stmt);
    DbSql_Store(SQLFreeStmt(stmt, SQL_DROP));
    return ok;
}

int Lib_ConnectDatabase() {
    if (!DbSql_Ok(DbSql_Store(SQLAllocEnv(&gHENV)))) {
        gHENV = nullptr;
        Util_Trace("Failure. Could not allocate ODBC Environment. Check file 'server.log'.\n");
        DbSql_PrintReturnCode();
        DbSql_LogErrors(SQL_NULL_HENV, SQL_NULL_HDBC, SQL_NULL_HSTMT);
        return QOR_STATUS_FAILURE;
    }

    if (!DbSql_Ok(DbSql_Store(SQLAllocConnect(gHENV, &gHDBC)))) {
        gHDBC = nullptr;
        Util_Trace("Failure. Could not allocate ODBC Connection. Check file 'server.log'.\n");
        Util_LogError(__FILE__, __LINE__, "Failure. Could not allocate ODBC Connection.\n");
        DbSql_LogErrors(gHENV, SQL_NULL_HDBC, SQL_NULL_HSTMT);
        FreeConnection();
        return QOR_STATUS_FAILURE;
    }

    // The driver takes ';' as the end of the file name and the start of
    // further attributes (extensions to load, files to write): refuse it.
    if (std::strchr(gMDBFile, ';')) {
        Util_LogError(__FILE__, __LINE__,
                      std::string("MDBFile must not hold ';': ") + gMDBFile);
        LogConnectFailed();
        FreeConnection();
        return QOR_STATUS_FAILURE;
    }

    std::string connection = std::string("Driver=SQLite3;Database=") + gMDBFile + ";NoCreat=1";
    SQLCHAR completed[1000];
    SQLSMALLINT completedLength = 0;
    SQLRETURN rc = DbSql_Store(SQLDriverConnect(
        gHDBC, nullptr, reinterpret_cast<SQLCHAR*>(connection.data()),
        static_cast<SQLSMALLINT>(connection.size()), completed, sizeof completed,
        &completedLength, SQL_DRIVER_NOPROMPT));

    if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) {
        if (rc == SQL_SUCCESS_WITH_INFO) DbSql_LogErrors(gHENV, gHDBC, SQL_NULL_HSTMT);
        if (ProbeDatabase()) {
            Tune_Connection();
            return QOR_STATUS_DONE;
        }
        LogConnectFailed();
        DbSql_Store(SQLDisconnect(gHDBC));
        FreeConnection();
        return QOR_STATUS_FAILURE;
    }

    LogRefusal(SQL_NULL_HSTMT);
    LogConnectFailed();
    FreeConnection();
    return QOR_STATUS_FAILURE;
}

void Lib_DisconnectDatabase() {
    if (!gHDBC) return;
    Util_Debug("exec : SQLDisconnect\n");
    DbSql_Store(SQLDisconnect(gHDBC));
    Util_Debug("exec : SQLFreeConnect\n");
    DbSql_Store(SQLFreeConnect(gHDBC));
    gHDBC = nullptr;
    Util_Debug("exec : SQLFreeEnv\n");
    if (gHENV) DbSql_Store(SQLFreeEnv(gHENV));
    gHENV = nullptr;
}

void CloseTrace() {
    if (!gTraceFile) return;
    std::fclose(gTraceFile);
    gTraceFile = nullptr;
}

} // namespace

extern "C" {

int32_t QOR_Connect(void) {
    // A call after a successful one would otherwise leak the first
    // connection; one after a failed one reopens the trace log so that the
    // cut below never works on an open file.
    if (gHDBC) {
        Cache_Free();
        Lib_DisconnectDatabase();
    }
    CloseTrace();

    Util_RotateTrace();
    gTraceFile = std::fopen(kTraceLog, "a+");
    if (!gTraceFile) return QOR_STATUS_FAILURE;

    Lib_ReadIni();
    return Lib_ConnectDatabase();
}

int32_t QOR_Disconnect(void) {
    Util_Debug("exec : Cache_Free\n");
    Cache_Free();
    Lib_DisconnectDatabase();
    Util_Debug("exec : fclose (gTraceFile)\n");
    CloseTrace();
    Util_RemoveEmptyTrace();
    return QOR_STATUS_DONE;
}

} // extern "C"

// QOR_Connect and QOR_Disconnect: the trace log, the INI file and the one
// ODBC connection of the engine.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cache.h"
#include "dbsql.h"
#include "ini.h"
#include "qorlib.h"
#include "tune.h"
#include "util_locale.h"
#include "util_log.h"

namespace {

const char kConnectFailed[] = "Failure. Could not connect to production database.";

// How long a statement waits for a lock another process holds on the
// database (the driver's busy timeout, in milliseconds). A writer's
// transaction on a reference database takes milliseconds, so two seconds
// wait one out; a lock held longer is reported instead of hanging the
// caller: the driver waits at most twice this before its "database is
// locked" (once when it first reads the file, once for the statement).
const char kBusyTimeout[] = "2000";

// The tables every export reads under these names; the classification and
// word tables are named by the database itself.
const char* const kReferenceTables[] = {
    "BAD",         "CLASSIFICATION",     "CLASSIFICATION_INFO",
    "CONCORDANCE", "LANGUAGE",           "MAJOR_ACTIVITY",
    "PARAMETER",   "SYSTEM_COLUMN_NAME", "SYSTEM_TABLE_NAME",
};

// One read of the schema: the driver opens the file lazily, so a file that
// is not a database, or a database without the reference tables (an empty
// file, /dev/null), would otherwise connect and fail only at the first query.
std::string ProbeSql() {
    std::string sql = "select upper(name) from sqlite_master where type in ('table', 'view') "
                      "and upper(name) in (";
    for (const char* table : kReferenceTables) {
        if (sql.back() != '(') sql += ", ";
        sql += "'";
        sql += table;
        sql += "'";
    }
    return sql + ")";
}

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

// The database file as the driver was asked to open it: a relative name
// taken from the current directory.
std::string ResolvedDatabaseFile() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(gMDBFile, error);
    return error ? std::string(gMDBFile) : path.lexically_normal().string();
}

// The failure lines of a refused connection. When the driver was asked for
// the file, the trace also names the file it tried, so that a user sees
// which one was meant (server.log keeps its entries as they are).
void LogConnectFailed(bool fileTried) {
    if (fileTried) Util_Trace("Database file tried: " + ResolvedDatabaseFile() + "\n");
    Util_Trace(std::string(kConnectFailed) + "\n");
    Util_LogError(__FILE__, __LINE__, kConnectFailed);
}

// Names the reference tables that the probe did not find, in both logs.
void LogMissingTables(const std::vector<std::string>& missing) {
    std::string text = missing.size() == 1 ? "Reference table missing from the database: "
                                           : "Reference tables missing from the database: ";
    for (size_t i = 0; i < missing.size(); ++i) text += (i ? ", " : "") + missing[i];
    Util_Trace(text + "\n");
    Util_LogError(__FILE__, __LINE__, text);
}

// Runs the probe on a statement of its own, not traced. On failure it logs
// the refusal (the statement's records, or the connection's when no
// statement could be had; or the tables that are missing) and returns false.
bool ProbeDatabase() {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!DbSql_Ok(DbSql_Store(SQLAllocStmt(gHDBC, &stmt)))) {
        LogRefusal(SQL_NULL_HSTMT);
        return false;
    }
    std::string sql = ProbeSql();
    char name[64] = "";
    SQLLEN nameLength = 0;
    std::set<std::string> found;
    SQLRETURN rc =
        DbSql_Store(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS));
    if (DbSql_Ok(rc))
        rc = DbSql_Store(SQLBindCol(stmt, 1, SQL_C_CHAR, name, sizeof name, &nameLength));
    while (DbSql_Ok(rc)) {
        rc = DbSql_Store(SQLFetch(stmt));
        if (rc == SQL_NO_DATA) break;
        if (DbSql_Ok(rc) && nameLength != SQL_NULL_DATA) found.insert(name);
    }
    const bool read = rc == SQL_NO_DATA;
    if (!read) LogRefusal(stmt);
    DbSql_Store(SQLFreeStmt(stmt, SQL_DROP));
    if (!read) return false;

    std::vector<std::string> missing;
    for (const char* table : kReferenceTables)
        if (!found.count(table)) missing.push_back(table);
    if (missing.empty()) return true;
    LogMissingTables(missing);
    return false;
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
    // An empty name never reaches it either (it would open no file at all).
    // A name too long for gMDBFile would be tried cut, and reported as a
    // missing file.
    std::string refusal;
    if (!gMDBFile[0]) refusal = "MDBFile is empty.";
    else if (gMDBFileLength > kMDBFileMax)
        refusal = "MDBFile is too long: " + std::to_string(gMDBFileLength) +
                  " characters, at most " + std::to_string(kMDBFileMax) + ": ";
    else if (std::strchr(gMDBFile, ';')) refusal = "MDBFile must not hold ';': ";
    if (!refusal.empty()) {
        Util_LogError(__FILE__, __LINE__, refusal + gMDBFile);
        LogConnectFailed(false);
        FreeConnection();
        return QOR_STATUS_FAILURE;
    }

    std::string connection =
        std::string("Driver=SQLite3;Database=") + gMDBFile + ";NoCreat=1;Timeout=" + kBusyTimeout;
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
        LogConnectFailed(true);
        DbSql_Store(SQLDisconnect(gHDBC));
        FreeConnection();
        return QOR_STATUS_FAILURE;
    }

    LogRefusal(SQL_NULL_HSTMT);
    LogConnectFailed(true);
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
    CLocaleScope locale; // not a DbCall: there is no connection to hold yet
    // A call after a successful one would otherwise leak the first
    // connection; one after a failed one reopens the trace log so that the
    // cut below never works on an open file.
    if (gHDBC) {
        Cache_Free();
        Lib_DisconnectDatabase();
    }
    CloseTrace();

    Util_RotateTrace();
    gTraceFile = Util_OpenTrace();
    if (!gTraceFile) return QOR_STATUS_FAILURE;

    Lib_ReadIni();
    return Lib_ConnectDatabase();
}

int32_t QOR_Disconnect(void) {
    CLocaleScope locale;
    Util_Debug("exec : Cache_Free\n");
    Cache_Free();
    Lib_DisconnectDatabase();
    Util_Debug("exec : fclose (gTraceFile)\n");
    CloseTrace();
    Util_RemoveEmptyTrace();
    return QOR_STATUS_DONE;
}

} // extern "C"

// ODBC helpers shared by every engine query: the one environment and
// connection, statement ownership and the logging of a failing call.
#pragma once

#include <string>
#include <vector>
#include <sql.h>
#include <sqlext.h>

#include "util_locale.h"

extern SQLHENV gHENV;       // ODBC environment, null when not connected
extern SQLHDBC gHDBC;       // the one connection, null when not connected
extern int gLastReturnCode; // result of the latest ODBC call, sign-extended

// True for the results that count as no error (success, with info, no data).
inline bool DbSql_Ok(SQLRETURN rc) {
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO || rc == SQL_NO_DATA;
}

// Stores an ODBC result in gLastReturnCode and hands it back, so a call site
// reads: if (!DbSql_Ok(DbSql_Store(SQLFetch(h)))) ...
SQLRETURN DbSql_Store(SQLRETURN rc);

// Writes every diagnostic record of the failed call (any handle may be null).
void DbSql_LogErrors(SQLHENV env, SQLHDBC dbc, SQLHSTMT stmt);
// Writes the name of the last ODBC return code to trace.log.
void DbSql_PrintReturnCode();
// Writes an SQL text to trace.log when Debug is on ("%s\n").
void DbSql_TraceSql(const std::string& sql);

// One result column and the buffer it is bound to.
struct DbColumn {
    SQLSMALLINT type;     // SQL_C_CHAR, SQL_C_ULONG or SQL_C_SLONG
    void* target;
    SQLLEN size;          // buffer size for texts, 0 for numbers
    SQLLEN* indicator;
    const char* bindText; // the call's text for the error log
};

// One export call's hold on the connection, from its first statement to its
// return: all its statements run in one read transaction (autocommit off at
// the first statement; when the call ends, on every path, a commit, or a
// rollback when an ODBC call of it failed, and autocommit on again), and
// share the statement handles of the call, each closed and kept between its
// statements and dropped at the end. Every export that can run a statement
// holds one for its whole body; one nested inside another (an export calling
// an export) adds nothing. The whole call, its end of transaction included,
// runs under the C locale.
class DbCall {
public:
    DbCall();
    ~DbCall();
    DbCall(const DbCall&) = delete;
    DbCall& operator=(const DbCall&) = delete;

private:
    CLocaleScope locale_; // made before the body, ended after it
};

// A statement on the one connection, released when it goes out of scope so
// that every path releases it. Inside a DbCall it is one of the call's
// handles: "drop" then closes it and keeps it for the call's next statement.
class DbStmt {
public:
    DbStmt() = default;
    ~DbStmt();
    DbStmt(const DbStmt&) = delete;
    DbStmt& operator=(const DbStmt&) = delete;

    // SQLAllocStmt on gHDBC; on failure logs "SQLAllocStmt (gHDBC, &HStmt): "
    // with the diagnostics (reported as file/line) and returns false.
    bool Alloc(const char* file, int line);
    // SQLExecDirect; on failure logs the call text, the SQL text (error log and
    // trace), the diagnostics, drops the statement and returns false.
    // It writes no debug trace itself: call DbSql_TraceSql before it.
    bool Exec(const std::string& sql, const char* file, int line);
    // Takes the result of a call on this statement (SQLBindCol, SQLFetch ...):
    // stores it in gLastReturnCode and, when it is a failure, does Fail with
    // the call's text. Returns true when the result counts as no error.
    bool Check(SQLRETURN rc, const char* callText, const std::string* sql, const char* file,
               int line);
    // Alloc, the debug trace of the SQL text, then Exec: the usual start of
    // a query. False when either step failed (already logged).
    bool Run(const std::string& sql, const char* file, int line);
    // Logs a failing call given by its text (for SQLBindCol, SQLFetch ... ):
    // the call text, for fetches also the SQL text, the diagnostics, then
    // drops the statement.
    void Fail(const char* callText, const std::string* sql, const char* file, int line);
    // Binds columns[i] to result column i + 1; on a failure logs that
    // column's bind text (Check), drops the statement and returns false.
    bool BindAll(const std::vector<DbColumn>& columns, const char* file, int line);
    // Explicit drop (inside a DbCall: close for the next statement), logged
    // with "SQLFreeStmt (HStmt, SQL_DROP): " on failure. Returns false when
    // it failed.
    bool Drop(const char* file, int line);
    // SQLSetStmtOption (HStmt, SQL_ROWSET_SIZE, rows) through Check; the
    // handle gets its single-row set back before it serves another statement.
    bool SetRowsetSize(SQLULEN rows, const char* callText, const char* file, int line);
    // Releases without logging (used on paths that already failed).
    void Release();

    SQLHSTMT get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }

private:
    // Gives the handle back: dropped, or inside a DbCall closed, unbound and
    // kept (a handle that cannot be closed is dropped). Returns the result
    // of the close or drop.
    SQLRETURN Give(SQLHSTMT h);

    SQLHSTMT h_ = nullptr;
    bool rowset_ = false; // the rowset size was changed
};

// ODBC diagnostics, return-code names, the SQL trace and statement
// ownership. Texts are written as data, never as a format.
#include "dbsql.h"

#include <string>
#include <vector>

#include "util_log.h"

SQLHENV gHENV = nullptr;
SQLHDBC gHDBC = nullptr;
int gLastReturnCode = 0;

namespace {

// The export call in progress (DbCall): its nesting depth, whether its read
// transaction has begun, whether an ODBC call of it failed, and its handles
// between statements.
int mCallDepth = 0;
bool mInTransaction = false;
bool mCallFailed = false;
std::vector<SQLHSTMT> mIdleStatements;

// Sets autocommit on gHDBC; a failure is logged with its call text.
bool SetAutocommit(SQLULEN value, const char* callText) {
    SQLRETURN rc =
        SQLSetConnectAttr(gHDBC, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(value), 0);
    if (DbSql_Ok(rc)) return true;
    Util_LogError(__FILE__, __LINE__, callText);
    DbSql_LogErrors(gHENV, gHDBC, SQL_NULL_HSTMT);
    return false;
}

// Turns autocommit off for the call: the driver then begins one transaction
// at the call's first statement and holds its read lock until SQLEndTran.
// On failure the statements run in autocommit, as they would without it.
void BeginReadTransaction() {
    if (mInTransaction || !gHDBC) return;
    mInTransaction = SetAutocommit(
        SQL_AUTOCOMMIT_OFF, "SQLSetConnectAttr (gHDBC, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF): ");
}

// Rolls the read transaction back. A failing statement (a damaged file:
// "database disk image is malformed") can make SQLite end the transaction
// itself; the driver does not see it, answers every end of transaction with
// "no transaction is active", issues no BEGIN for later calls and refuses to
// disconnect. It clears its flag only on an end that works, so it is given a
// transaction of SQLite's to end. Logged only when even that fails.
void RollBack() {
    if (DbSql_Ok(SQLEndTran(SQL_HANDLE_DBC, gHDBC, SQL_ROLLBACK))) return;
    {
        DbStmt begin;
        begin.Run("BEGIN", __FILE__, __LINE__);
    }
    if (DbSql_Ok(SQLEndTran(SQL_HANDLE_DBC, gHDBC, SQL_ROLLBACK))) return;
    Util_LogError(__FILE__, __LINE__, "SQLEndTran (SQL_HANDLE_DBC, gHDBC, SQL_ROLLBACK): ");
    DbSql_LogErrors(gHENV, gHDBC, SQL_NULL_HSTMT);
}

// Ends the read transaction and turns autocommit on again, so that the next
// call starts as on a fresh connection. A call that succeeded commits; one
// that failed (already logged) rolls back, which for a read is the same and
// copes with a transaction SQLite has ended itself. A failed commit is
// logged and rolled back, so that no lock is left behind.
void EndReadTransaction(bool failed) {
    if (!mInTransaction) return;
    mInTransaction = false;
    if (!gHDBC) return;
    if (failed) {
        RollBack();
    } else if (!DbSql_Ok(SQLEndTran(SQL_HANDLE_DBC, gHDBC, SQL_COMMIT))) {
        Util_LogError(__FILE__, __LINE__, "SQLEndTran (SQL_HANDLE_DBC, gHDBC, SQL_COMMIT): ");
        DbSql_LogErrors(gHENV, gHDBC, SQL_NULL_HSTMT);
        RollBack();
    }
    SetAutocommit(SQL_AUTOCOMMIT_ON,
                  "SQLSetConnectAttr (gHDBC, SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_ON): ");
}

} // namespace

DbCall::DbCall() { ++mCallDepth; }

DbCall::~DbCall() {
    if (--mCallDepth > 0) return;
    for (SQLHSTMT h : mIdleStatements) SQLFreeStmt(h, SQL_DROP);
    mIdleStatements.clear();
    const bool failed = mCallFailed;
    mCallFailed = false;
    EndReadTransaction(failed);
}

SQLRETURN DbSql_Store(SQLRETURN rc) {
    gLastReturnCode = rc;
    if (mCallDepth > 0 && !DbSql_Ok(rc)) mCallFailed = true;
    return rc;
}

void DbSql_TraceSql(const std::string& sql) {
    if (DebugPrint) Util_Trace(sql + "\n");
}

// SQLError's own result is not kept in gLastReturnCode: the name printed
// afterwards must still be that of the call that failed.
void DbSql_LogErrors(SQLHENV env, SQLHDBC dbc, SQLHSTMT stmt) {
    for (;;) {
        SQLCHAR state[6] = {0};
        SQLINTEGER native = 0;
        SQLCHAR message[512] = {0};
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLError(env, dbc, stmt, state, &native, message, 511, &length);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) break;
        message[511] = '\0';
        std::string text = "SQLSTATE = ";
        text += reinterpret_cast<const char*>(state);
        text += "\n";
        text += reinterpret_cast<const char*>(message);
        Util_Trace(text + "\n");
        Util_LogError(__FILE__, __LINE__, text);
    }
}

void DbSql_PrintReturnCode() {
    switch (gLastReturnCode) {
    case SQL_SUCCESS: Util_Trace("SQL_SUCCESS\n"); break;
    case SQL_SUCCESS_WITH_INFO: Util_Trace("SQL_SUCCESS_WITH_INFO\n"); break;
    case SQL_NO_DATA: Util_Trace("SQL_NO_DATA_FOUND\n"); break;
    case SQL_INVALID_HANDLE: Util_Trace("SQL_INVALID_HANDLE\n"); break;
    case SQL_ERROR: Util_Trace("SQL_ERROR\n"); break;
    default: Util_Trace("Unknown return code " + std::to_string(gLastReturnCode) + "\n"); break;
    }
}

DbStmt::~DbStmt() { Release(); }

bool DbStmt::Alloc(const char* file, int line) {
    Release();
    if (mCallDepth > 0) {
        BeginReadTransaction();
        if (!mIdleStatements.empty()) {
            h_ = mIdleStatements.back();
            mIdleStatements.pop_back();
            return true;
        }
    }
    SQLHSTMT h = SQL_NULL_HSTMT;
    SQLRETURN rc = DbSql_Store(SQLAllocStmt(gHDBC, &h));
    if (!DbSql_Ok(rc)) {
        Util_LogError(file, line, "SQLAllocStmt (gHDBC, &HStmt): ");
        DbSql_LogErrors(gHENV, gHDBC, SQL_NULL_HSTMT);
        return false;
    }
    h_ = h;
    return true;
}

bool DbStmt::Exec(const std::string& sql, const char* file, int line) {
    SQLRETURN rc = DbSql_Store(
        SQLExecDirect(h_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())), SQL_NTS));
    if (DbSql_Ok(rc)) return true;
    Fail("SQLExecDirect (HStmt, QueryDef, SQL_NTS): ", &sql, file, line);
    return false;
}

bool DbStmt::Check(SQLRETURN rc, const char* callText, const std::string* sql, const char* file,
                   int line) {
    DbSql_Store(rc);
    if (DbSql_Ok(rc)) return true;
    Fail(callText, sql, file, line);
    return false;
}

void DbStmt::Fail(const char* callText, const std::string* sql, const char* file, int line) {
    Util_LogError(file, line, callText ? callText : "");
    if (sql) {
        Util_LogError(file, line, *sql);
        Util_Trace(*sql + "\n");
    }
    DbSql_LogErrors(gHENV, gHDBC, h_);
    Release();
}

bool DbStmt::BindAll(const std::vector<DbColumn>& columns, const char* file, int line) {
    for (size_t i = 0; i < columns.size(); ++i) {
        const DbColumn& c = columns[i];
        const auto number = static_cast<SQLUSMALLINT>(i + 1);
        if (!Check(SQLBindCol(h_, number, c.type, c.target, c.size, c.indicator), c.bindText,
                   nullptr, file, line))
            return false;
    }
    return true;
}

bool DbStmt::SetRowsetSize(SQLULEN rows, const char* callText, const char* file, int line) {
    rowset_ = true;
    return Check(SQLSetStmtOption(h_, SQL_ROWSET_SIZE, rows), callText, nullptr, file, line);
}

SQLRETURN DbStmt::Give(SQLHSTMT h) {
    const bool rowset = rowset_;
    rowset_ = false;
    if (mCallDepth == 0) return SQLFreeStmt(h, SQL_DROP);
    const SQLRETURN rc = SQLFreeStmt(h, SQL_CLOSE);
    if (DbSql_Ok(rc) && DbSql_Ok(SQLFreeStmt(h, SQL_UNBIND)) &&
        (!rowset || DbSql_Ok(SQLSetStmtOption(h, SQL_ROWSET_SIZE, 1))))
        mIdleStatements.push_back(h);
    else if (DbSql_Ok(rc))
        SQLFreeStmt(h, SQL_DROP); // closed, but not fit for another statement
    return rc;
}

bool DbStmt::Drop(const char* file, int line) {
    if (!h_) return true;
    SQLHSTMT h = h_;
    h_ = nullptr;
    SQLRETURN rc = DbSql_Store(Give(h));
    if (DbSql_Ok(rc)) return true;
    Util_LogError(file, line, "SQLFreeStmt (HStmt, SQL_DROP): ");
    DbSql_LogErrors(gHENV, gHDBC, h);
    if (mCallDepth > 0) SQLFreeStmt(h, SQL_DROP); // a handle that failed to close goes
    return false;
}

void DbStmt::Release() {
    if (!h_) return;
    SQLHSTMT h = h_;
    h_ = nullptr;
    if (!DbSql_Ok(DbSql_Store(Give(h))) && mCallDepth > 0) SQLFreeStmt(h, SQL_DROP);
}

bool DbStmt::Run(const std::string& sql, const char* file, int line) {
    if (!Alloc(file, line)) return false;
    DbSql_TraceSql(sql);
    return Exec(sql, file, line);
}

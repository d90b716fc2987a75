// The search reads many BAD rows by id on every call: with SQLite's 2 MB
// default page cache a large database is read again through read() on every
// search, while a larger cache keeps its pages between statements (SQLite
// keeps them as long as the file is unchanged). Memory-mapped reads and
// in-memory temporary tables gave nothing measurable on top of it, and a
// file cut short under a mapping kills the process, so they stay off.
#include <sql.h>
#include <sqlext.h>

#include "dbsql.h"
#include "tune.h"

namespace {

// Drops its statement on every path, without logging anything.
struct QuietStmt {
    SQLHSTMT h = SQL_NULL_HSTMT;
    ~QuietStmt() {
        if (h != SQL_NULL_HSTMT) SQLFreeStmt(h, SQL_DROP);
    }
};

const char* const kPragmas[] = {
    "PRAGMA cache_size = -65536",     // 64 MB of pages
};

} // namespace

void Tune_Connection() {
    if (!gHDBC) return;
    for (const char* pragma : kPragmas) {
        // A statement of its own each time, dropped on every path; results
        // are neither traced nor logged nor stored as the last return code.
        QuietStmt stmt;
        if (!SQL_SUCCEEDED(SQLAllocStmt(gHDBC, &stmt.h))) {
            stmt.h = SQL_NULL_HSTMT;
            continue;
        }
        SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(pragma)), SQL_NTS);
    }
}

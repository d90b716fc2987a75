// Engine-wide state held between QOR_Connect and QOR_Disconnect.
#pragma once

#include <cstdio>
#include <sql.h>
#include <sqlext.h>

extern SQLHENV gHENV;       // ODBC environment, null when not connected
extern SQLHDBC gHDBC;       // the one connection, null when not connected
extern FILE* gTraceFile;    // trace.log while open, else null
extern int DebugPrint;      // 1 when the INI key Debug reads as 1
extern char gMDBFile[256];  // database file named by the INI file
extern int gLastReturnCode; // result of the latest ODBC call, sign-extended

// Folder searched for orven.ini when the current directory has none.
#ifndef QOR_SYSCONFDIR
#define QOR_SYSCONFDIR "/etc"
#endif

// Sets connection-level SQLite settings (a page cache for the whole
// reference database) on gHDBC right after it opened; untraced,
// every failure ignored (tune.cpp).
void Tune_Connection();

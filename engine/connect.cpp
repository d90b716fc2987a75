// QOR_Connect and QOR_Disconnect (placeholder until the connection is built).
#include "lib.h"
#include "qorlib.h"

SQLHENV gHENV = nullptr;
SQLHDBC gHDBC = nullptr;
FILE* gTraceFile = nullptr;
int DebugPrint = 0;
char gMDBFile[256] = "";
int gLastReturnCode = 0;

extern "C" {
int32_t QOR_Connect(void) { return -2; }
int32_t QOR_Disconnect(void) { return 1; }
}

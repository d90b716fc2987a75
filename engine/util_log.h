// The engine's two logs, at the bottom of the engine: the error log
// server.log and the trace log trace.log. Every other module reports
// through these; they call nothing of the engine.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

extern FILE* gTraceFile; // trace.log while open, else null (written through its descriptor)
extern int DebugPrint;   // 1 when the INI key Debug reads as 1

// ---- Error log (server.log) ----
// One entry (header, message, rule) appended to server.log in one write
// under its lock (waited for a moment at most), whole or not at all; past
// the wait without it, when a full disk may leave a part of it. Under the
// lock, or after a part of its own, an entry never goes on a line left
// unended.
void Util_LogError(const char* sourceFile, int line, const std::string& message);
void Util_LogFailure(const char* sourceFile, int line);
void Util_LogNoMemory(const char* sourceFile, int line);
void Util_LogHeader(const char* sourceFile, int line);
// One line (text and a line feed) appended to server.log as an entry is.
void Util_LogLine(const std::string& text);
char* Util_Now(char* buffer, size_t size);

// Reporting helpers: each source file reports under its module's name.
#define QOR_LOG_ERROR(module, msg) Util_LogError(module, __LINE__, (msg))
#define QOR_LOG_FAILURE(module) Util_LogFailure(module, __LINE__)
#define QOR_LOG_NOMEMORY(module) Util_LogNoMemory(module, __LINE__)

// ---- Trace log (trace.log) ----
// Writes a text to trace.log unchanged, when it is open, whatever Debug says:
// into the file that the name trace.log names (opened anew when another
// engine replaced or removed the one held), in one write under its lock;
// without it when another process keeps the lock for longer than a moment,
// and then again into the new file when a cut or a delete took the one
// written off the name without taking the text on. A text that cannot be
// written whole leaves nothing (a part when written without the lock).
// Under the lock, or after a part of its own, a text never goes on a line
// left unended. Texts are whole lines.
void Util_Trace(const std::string& text);
// Writes a text to trace.log unchanged only when Debug is on.
void Util_Debug(const std::string& text);
// trace.log opened for appending and reading, created when absent; null
// when it cannot be opened or is no regular file (a link, a FIFO ...).
FILE* Util_OpenTrace();
// Size of a regular file, 0 when it cannot be opened, is a link or is no
// regular file.
long Util_FileSize(const char* path);
void Util_RotateTrace();
void Util_RemoveEmptyTrace();

// The engine's INI file orven.ini: a small reader in place of the Windows
// profile function, and the reading of section Server into the globals.
#pragma once

#include <cstddef>
#include <string>

extern char gMDBFile[256]; // database file named by the INI file
// The longest MDBFile that the engine takes.
constexpr size_t kMDBFileMax = sizeof gMDBFile - 1;
// Length of MDBFile's whole value; past 255 gMDBFile holds only its start.
extern size_t gMDBFileLength;

// Copies the value of key in section of the INI file at path into out
// (size bytes, always NUL-terminated, cut to fit) and returns its length.
// Section and key match without regard to case; blanks and tabs around
// names and value are dropped, then a matching pair of quotes around the
// value; a missing file, section or key gives def.
// The first section of that name and the first key in it count.
size_t Ini_GetString(const char* section, const char* key, const char* def, char* out,
                     size_t size, const char* path);
// The same value whole, of any length.
std::string Ini_GetValue(const char* section, const char* key, const char* def, const char* path);

// Path of the orven.ini to read: the one in the current directory when it
// is a regular file that can be opened for reading, else the one in the
// fallback folder (which, too, is read only when it is a regular file).
std::string Lib_IniPath();

// Reads Debug and MDBFile of section Server into DebugPrint and gMDBFile,
// tracing both values when Debug is on. Always succeeds (defaults).
void Lib_ReadIni();

// The fallback folder is QOR_SYSCONFDIR; tests point it elsewhere with this
// (null restores the built-in folder). Not exported.
void Lib_SetIniFallbackDir(const char* dir);
const std::string& Lib_IniFallbackDir();

// Hooks for the tests of the client core: module state put back to that of
// a new process, and stand-ins for the adapter's exports. Only tests include
// this header; the modules that define the hooks include it to keep the
// declarations and definitions together.
#pragma once

// The reset of each module (ResetClientCoreForTests in TestReset.h puts the
// whole core back).
void ResetStartUpForTests();     // TalvekMain: connection flag, end, help file
void ResetOptionsForTests();     // Options: the values before the first load
void ResetDataAccessForTests();  // data access: kept names, binding, stand-ins, counts

// ScreenTwips: twips turned into pixels at this DPI (0: the screen's again).
void SetScreenDpiForTests(int dpi);

#include <cstdint>
// Language: LoadText treats the id as missing from the table (0: none).
void HideTextForTests(int16_t id);

namespace adapter_binding {
// Back to the library's own file name, nothing loaded, found, stood in for
// or counted.
void ResetForTests();
// Load another file instead (e.g. one that does not exist); forgets every
// address found (a loaded library stays loaded).
void SetLibraryFileForTests(const char* fileName);
// Stand a function in for an export (nullptr removes it).
void OverrideExportForTests(const char* name, void* function);
// How often each export was called through the binding, or -1 for a name
// that is no export.
int CallCountForTests(const char* name);
}  // namespace adapter_binding

// The reset of the whole client core for tests: only tests include this.
#pragma once

// The whole core as in a new process: every module's own reset
// (TestHooks.h), the line-break texts, the end of the program undone and
// Globals released.
void ResetClientCoreForTests();

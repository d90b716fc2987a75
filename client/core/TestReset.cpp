// The reset of the whole client core for tests.
#include "TestReset.h"

#include "ClientMessages.h"
#include "Globals.h"
#include "Lifecycle.h"
#include "TestHooks.h"

void ResetClientCoreForTests() {
    ResetStartUpForTests();
    gsLF = QStringLiteral("\n");
    gsLFLF = QStringLiteral("\n\n");
    SetProgramEnded(false);
    ReleaseGlobals();
    ResetOptionsForTests();
    ResetDataAccessForTests();
    HideTextForTests(0);
    SetScreenDpiForTests(0);
}

// The one flag of the program's end (see Lifecycle.h).
#include "Lifecycle.h"

static bool gEnded = false;

bool ProgramEnded() { return gEnded; }
void SetProgramEnded(bool ended) { gEnded = ended; }

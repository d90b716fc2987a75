// Whether the program has ended. EndProgram marks the end once it has
// released the global state; from then on nothing may build that state
// again, reach the engine or report a failure: in the legacy toolkit no
// statement runs after the end, while here the callers of EndProgram still
// return through their own code.
#pragma once

bool ProgramEnded();
// True at the end of EndProgram; false again only for a test's new run.
void SetProgramEnded(bool ended);

// Progress of a long build for the person watching it: one line on the
// terminal, redrawn in place, with the stage and the rows done of the rows in
// all. It appears only once the build has run for two seconds, and never when
// standard error is not a terminal (a log file gets no progress at all).
#pragma once

#include <cstddef>
#include <string>

// A new stage of `total` rows (0: a stage without a count).
void ProgressStage(const std::string& stage, size_t total);
// One more row of the current stage done.
void ProgressStep();
// Erases the line, before the program writes its result or its error.
void ProgressEnd();
// Ends a line left standing by an interrupt; async-signal-safe.
void ProgressAbandonLine() noexcept;

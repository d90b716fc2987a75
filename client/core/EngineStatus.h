// The statuses that the engine's data exports return through the adapter,
// by name. The data-access wrappers hand them on as 16-bit integers; compare
// those with these names (rc == EngineStatus::Done).
#pragma once

#include <cstdint>

enum class EngineStatus : int16_t {
    ConnectionLost = -1,          // the client's own: the data server was lost
    Failure = -2,                 // details in the engine's error log
    Done = 1,
    NotFound = 2,
    ClassificationNotFound = 3,
    NoCriterion = 4,              // a concordance search given no criterion
    NoCode = 5,                   // no criterion of a concordance search has a code
    BadOption = 6,                // option not 0 or 1
    WildcardWithAnd = 7,          // a wildcard with option 0
    TooManyHits = 9,
    MajorActivityNotFound = 10,   // for the classification
    BadLanguage = 11,             // language not 0 or 1
    DoneMore = 13,                // done, and more rows exist than were returned
    NoiseWordsOnly = 20,
    BadMaximum = 22,              // maximum not between 1 and 100
    NegativeStart = 23,           // negative start index
    EmptyName = 101,              // empty classification name or description
    EmptyCode = 102,
};

constexpr int16_t StatusCode(EngineStatus status) { return static_cast<int16_t>(status); }
constexpr bool operator==(int16_t rc, EngineStatus status) { return rc == StatusCode(status); }

// Done, with or without more rows than were returned.
constexpr bool IsDone(int16_t rc) {
    return rc == EngineStatus::Done || rc == EngineStatus::DoneMore;
}

// The databases of the search benchmarks: built by the reference-database
// builder's synthetic mode (orven-dbbuild --synthetic N: N BADs over two
// Zipf-like vocabularies, English and French, four classifications with
// major activities), plus an FTS5 table over the English descriptions for
// the peer. The same N always gives the same database.
#pragma once

#include <cstdint>
#include <string>

namespace benchdb {

// Tuning values given to every size: the engine keeps parameter values for
// the life of the process, so all databases of one run must share them.
constexpr int32_t kNoiseLevel = 1000;
constexpr int32_t kTooManyHits = 10000;
constexpr int32_t kWeightWordMatch = 10;
constexpr int32_t kWeightNoiseWordMatch = 5;

// The major activity of the filtered cases: sector 10 of the first
// synthetic classification (about one BAD in twenty).
constexpr const char* kFilterClassification = "SYN1";
constexpr const char* kFilterInternalName = "SYN_1";
constexpr const char* kFilterActivity = "10";

// Path of the database of n BADs in dir, built first when it is missing.
std::string Ensure(const std::string& dir, int32_t n, const std::string& builder);

} // namespace benchdb

// The databases of the search benchmarks: built by the reference-database
// builder's synthetic mode (orven-dbbuild --synthetic N: N BADs over two
// Zipf-like vocabularies, English and French, four classifications with
// major activities), plus an FTS5 table over the English descriptions for
// the peer. The same N always gives the same database.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

struct Word {
    std::string typed;   // as the description has it
    std::string indexed; // as the word index has it (upper case, plural S dropped)
};

// The words of an English description as the engine's tokeniser cuts them
// (the synthetic English texts hold only ASCII letters, blanks and
// apostrophes).
std::vector<Word> Words(const std::string& text);

// The words of the three cases of a database of N BADs, taken from a real
// BAD description of it (as a coder would type a known activity), by their
// WORD_COUNT: 1 word of N/400..N/100; 2 words of N/800..N/200; 3 words of
// N/1600..N/400 and a noise word (WORD_COUNT above NoiseLevel). Fills
// counts with every English word's WORD_COUNT.
std::vector<std::vector<std::string>> PickWords(const std::string& path,
                                               std::map<std::string, int>& counts);

} // namespace benchdb

// Checking a dataset before anything is written: the widths the engine reads
// with, names and codes, dates, BADs that could never be coded, and the
// tuning values against the room the engine has for them.
#pragma once

#include "model.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// BAD_IDS of a word index row, in characters.
constexpr size_t kBadIdsWidth = 9999;

inline const char* const kLangName[2] = {"English", "French"};

struct Tuning {
    int64_t noiseLevel = 0, tooManyHits = 0, weightWordMatch = 0, weightNoiseWordMatch = 0;
};

// What the checks of the records found out on the way.
struct Checked {
    std::vector<std::map<std::string, size_t>> codesOf; // per classification: code -> index
    std::vector<size_t> badOrder;                        // BAD indexes by increasing id
    int64_t largestId = 0;
};

// Each throws BuildError naming the record ("bads.tsv:12") and what is wrong.
Tuning CheckParameters(const Dataset& d);
Checked CheckRecords(const Dataset& d);
// NoiseLevel and SearchBADTooManyHits against the room that ids of this many
// digits need in BAD_IDS and in the candidate query of a search.
void CheckLimits(const Tuning& t, const Checked& c);

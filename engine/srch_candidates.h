// The search by description, second stage: the candidate BADs that the
// matched words list, with the major-activity filter (srch_candidates.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "alst.h"

// One BAD row of the candidate query.
struct Candidate {
    int32_t BADId;
    int32_t ConcordanceId;
    // Kept wide so that no parameter values can overflow the sum; every
    // sane configuration stays far inside int32.
    int64_t Weight;
    uint32_t MaxWeight;
    float Ratio;
    // Position in the fetch order: the last sort key, so that equal weights
    // and ratios keep the same order on every page of a rerun search.
    int32_t Sequence;
    // How many noise words of the search text its description in the search
    // language holds (counted when the row is read, as the text folding
    // table cuts that description into words); each weighs
    // WeightNoiseWordMatch.
    int64_t NoiseMatches;
    // Where its output description and exclusion stand in the texts of the
    // list (Srch_GetCandidates): the description, a NUL, the exclusion, a NUL
    // ("" for NULL). Only the page needs them; they are kept in one block so
    // that no row costs an allocation of its own.
    size_t Texts;
};

ALst* Srch_CreateCandidateList();
void Srch_FreeCandidates(ALst* candidates);
using CandidateList = ALstOwnerOf<Srch_FreeCandidates>;

inline Candidate* Srch_Candidate(ALst* candidates, int32_t i) {
    return static_cast<Candidate*>(ALst_Get(candidates, i));
}
int Srch_CompareCandidates(const void* a, const void* b);
int Srch_CompareBADId(const void* key, const void* element);

// 1 the classification has that major activity, 2 not, -2.
int Srch_ActivityExists(const char* internalName, const char* majorActivity);
bool Srch_HasActivityFilter(const char* internalName, const char* majorActivity);
int Srch_GetActivityRange(const char* internalName, const char* majorActivity,
                          char* fromCode /* 11 */, char* toCode /* 11 */);
int Srch_BuildWhere(ALst* words, const char* internalName, const char* majorActivity,
                    std::string& where);
std::string Srch_BuildFrom(const char* internalName, const char* majorActivity);
// 1 candidates read (their output texts appended to texts), 2 none, -2.
int Srch_GetCandidates(ALst* words, const char* internalName, const char* majorActivity,
                       int32_t searchLanguage, int32_t outputLanguage, ALst* candidates,
                       std::string& texts);

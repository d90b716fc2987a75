// The steps of the search by description (srch.cpp), open to the tests.
#pragma once

#include <cstdint>
#include <string>

#include "qorlib.h"

struct ALst;
struct SLst;

// Width of the BAD_IDS pieces read from the word index (the list itself is
// read whole, piece after piece).
constexpr int BAD_IDS_SIZE = 10000;

// One row of the word query.
struct MatchedWord {
    char* Word;        // heap copy of WORD
    int64_t WordCount; // WORD_COUNT; NoiseLevel when the column is NULL
    ALst* BADIds;      // int32 ids; empty unless WordCount < NoiseLevel
};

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
    char* InDescription;  // search language, only when it differs from the output
    char* OutDescription; // output language ("" for NULL)
    char* OutExclusion;   // output language ("" for NULL)
};

// Words and word index.
int Srch_Validate(const char* description, const char* classificationName,
                  const char* majorActivity, int32_t searchLanguage, int32_t outputLanguage,
                  int32_t start, int32_t max, int32_t option);
int Srch_ActivityExists(const char* internalName, const char* majorActivity);
int Srch_GetWords(const char* description, int32_t language, ALst* matchedWords);
int Srch_BuildWordCondition(const SLst* words, std::string& condition);
int Srch_ReadWordIndex(const SLst* words, int32_t language, ALst* matchedWords);
// Appends the ids of a BAD_IDS text: pieces between commas, a piece that
// begins with a blank skipped, each other piece read as atol reads it
// (clamped to int32). found is set when an id was appended. 1 or -2.
int Srch_ParseBADIds(const std::string& ids, ALst* list, bool* found);
ALst* Srch_CreateWordList();
void Srch_FreeWords(ALst* words);

// Candidates, weights, order, page.
ALst* Srch_CreateCandidateList();
void Srch_FreeCandidates(ALst* candidates);
bool Srch_HasActivityFilter(const char* internalName, const char* majorActivity);
int Srch_GetActivityRange(const char* internalName, const char* majorActivity,
                          char* fromCode /* 11 */, char* toCode /* 11 */);
int Srch_BuildWhere(ALst* words, const char* internalName, const char* majorActivity,
                    std::string& where);
std::string Srch_BuildFrom(const char* internalName, const char* majorActivity);
int Srch_GetCandidates(ALst* words, const char* internalName, const char* majorActivity,
                       int32_t searchLanguage, int32_t outputLanguage, ALst* candidates);
int Srch_AddWeights(ALst* words, ALst* candidates, int32_t searchLanguage,
                    int32_t outputLanguage);
int Srch_KeepAllWords(ALst* candidates, ALst* kept, int64_t threshold);
void Srch_ComputeRatios(ALst* candidates);
// Orders the candidates as ALst_Sort does, but only as far as the page
// needs: rows 0 .. start+max-1 come out exactly as after a full sort; the
// order of the rows after them is left open.
void Srch_SortForPage(ALst* candidates, int32_t start, int32_t max);
void Srch_CopyPage(ALst* candidates, int32_t outputLanguage, int32_t start, int32_t max,
                   int32_t* count, int32_t* total, SearchResultRecord* results);
int Srch_CompareCandidates(const void* a, const void* b);
int Srch_CompareBADId(const void* key, const void* element);

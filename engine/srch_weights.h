// The search by description, last stage: the weights of the candidates, the
// And filter, the ratios, the order and the page (srch_weights.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "qorlib.h"

struct ALst;

// Adds to each candidate the weight of every matched word that lists it and
// of the noise words its description holds. 1 or -2.
int Srch_AddWeights(ALst* words, ALst* candidates);
// Copies, in order, the candidates whose weight reaches threshold into
// kept. 1 or -2.
int Srch_KeepAllWords(ALst* candidates, ALst* kept, int64_t threshold);
void Srch_ComputeRatios(ALst* candidates);
// Orders the candidates as ALst_Sort does, but only as far as the page
// needs: rows 0 .. start+max-1 come out exactly as after a full sort; the
// order of the rows after them is left open.
void Srch_SortForPage(ALst* candidates, int32_t start, int32_t max);
// The page from start: at most max rows, their texts composed from texts
// (Srch_GetCandidates); total is the number of candidates.
void Srch_CopyPage(ALst* candidates, const std::string& texts, int32_t outputLanguage,
                   int32_t start, int32_t max, int32_t* count, int32_t* total,
                   SearchResultRecord* results);

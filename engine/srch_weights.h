// The search by description, last stage: the weights of the candidates, the
// And filter, the ratios, the order and the page (srch_weights.cpp).
#pragma once

#include <cstdint>

#include "qorlib.h"

struct ALst;

int Srch_AddWeights(ALst* words, ALst* candidates, int32_t searchLanguage, int32_t outputLanguage);
// Moves the candidates whose weight reaches threshold into kept, with their
// output texts. 1 or -2.
int Srch_KeepAllWords(ALst* candidates, ALst* kept, int64_t threshold);
void Srch_ComputeRatios(ALst* candidates);
// Orders the candidates as ALst_Sort does, but only as far as the page
// needs: rows 0 .. start+max-1 come out exactly as after a full sort; the
// order of the rows after them is left open.
void Srch_SortForPage(ALst* candidates, int32_t start, int32_t max);
void Srch_CopyPage(ALst* candidates, int32_t outputLanguage, int32_t start, int32_t max,
                   int32_t* count, int32_t* total, SearchResultRecord* results);

// Search of BADs by the words of a description: the driver and its argument
// checks (srch.cpp); the stages are in srch_words, srch_candidates and
// srch_weights.
#pragma once

#include "qorlib.h"

int32_t Srch_SearchBAD(const char* description, const char* classificationName,
                       const char* majorActivityName, int32_t searchLanguage,
                       int32_t outputLanguage, int32_t start, int32_t max, int32_t option,
                       int32_t* count, int32_t* total, SearchResultRecord* results);
int Srch_Validate(const char* description, const char* classificationName,
                  const char* majorActivity, int32_t searchLanguage, int32_t outputLanguage,
                  int32_t start, int32_t max, int32_t option);

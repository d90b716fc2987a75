// Search of BADs by the words of a description.
#pragma once

#include "qorlib.h"

int32_t Srch_SearchBAD(const char* description, const char* classificationName,
                       const char* majorActivityName, int32_t searchLanguage,
                       int32_t outputLanguage, int32_t start, int32_t max, int32_t option,
                       int32_t* count, int32_t* total, SearchResultRecord* results);

// The adapter's list conversions, behind the exports. Each takes the engine
// entry it calls as a function pointer, so the conversions run the same way
// over the real engine (the exports pass the QOR_ functions) and over a
// stand-in that returns any records, counts and statuses (tests).
#pragma once

#include <cstddef>
#include <cstdint>

#include "qoradapt.h"
#include "qorlib.h"

namespace adapter {

// width < 2: an empty text (nothing written for width 0). Else at most
// width-1 characters of src (up to its NUL) go to dst and the rest of dst,
// up to and including byte width-1, is NUL. Reads at most width-1 bytes of
// src, so a field without a NUL is never read past.
void copyBounded(char* dst, const char* src, size_t width);

// When the slot holds a NUL within width, that NUL and every byte after it
// up to width become blanks.
void padToWidth(char* slot, size_t width);

// A NUL in the first byte of each of rows slots of width bytes.
void clearSlots(char* block, int rows, size_t width);
// padToWidth over each of rows slots.
void padSlots(char* block, int rows, size_t width);

// Rows to copy for a count the engine reported: never below 0 and never more
// than the caller's block holds, whatever the engine says.
int rowsToCopy(int32_t count, int rows);

// Accepted statuses: 1 only, or 1 and 13.
bool acceptedDone(int32_t status);
bool acceptedDoneOrMore(int32_t status);

using AllClassificationNamesFn = int32_t (*)(int32_t*, char*);
using AllMajorActivitiesFn = int32_t (*)(const char*, int32_t, int32_t, int32_t, int32_t*,
                                         MajorActivityRecord*);
using GetConcordanceFn = int32_t (*)(int32_t, int32_t*, ConcordanceRecord*);
using SearchBADFn = int32_t (*)(const char*, const char*, const char*, int32_t, int32_t,
                                int32_t, int32_t, int32_t, int32_t*, int32_t*,
                                SearchResultRecord*);
using SearchBADFromConcordanceFn = int32_t (*)(const int32_t*, ConcordanceRecord*, int32_t,
                                               int32_t, int32_t, int32_t, int32_t*, int32_t*,
                                               SearchResultRecord*, CodeListRecord*);
// The ruling-request lists: (leading argument, maximum, count, own slots).
using RulingListFn = int32_t (*)(QorWord, QorWord, QorWord, QorWord);
using SearchRulingRequestFn = int32_t (*)(QorWord, QorWord, QorWord, QorWord, QorWord, QorWord,
                                          QorWord);

int32_t AllClassificationNames(AllClassificationNamesFn engine, int32_t* count, char* names);
int32_t AllMajorActivities(AllMajorActivitiesFn engine, const char* classificationName,
                           int32_t language, int32_t start, int32_t* count, char* block);
int32_t GetConcordance(GetConcordanceFn engine, int32_t concordanceId, int32_t* count,
                       char* block);
int32_t SearchBAD(SearchBADFn engine, const char* description, const char* classificationName,
                  const char* majorActivityName, int32_t searchLanguage,
                  int32_t outputLanguage, int32_t start, int32_t max, int32_t option,
                  int32_t* count, int32_t* total, void* results);
int32_t SearchBADFromConcordance(SearchBADFromConcordanceFn engine, const int32_t* pairCount,
                                 const char* pairs, int32_t language, int32_t start,
                                 int32_t max, int32_t option, int32_t* count, int32_t* total,
                                 void* results, char* codeLists);
// A one-column list of 100 text slots of width bytes.
int32_t RulingTextList(RulingListFn engine, QorWord leading, int32_t* count, char* block,
                       size_t width);
int32_t SearchRulingRequest(SearchRulingRequestFn engine, QorWord a, QorWord b, QorWord c,
                            QorWord d, int32_t* count, QorWord f, int32_t* ids);

} // namespace adapter

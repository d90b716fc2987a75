// The search by description, first stage: the words of the description and
// what the word index says of them (srch_words.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "alst.h"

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

ALst* Srch_CreateWordList();
// Frees every record's Word and BADIds, then the list.
void Srch_FreeWords(ALst* words);
// A list of MatchedWord, freed with what its records own.
using WordList = ALstOwnerOf<Srch_FreeWords>;

// The noise words among the matched words (WordCount above NoiseLevel), by
// their text, with the number of matched words of that text.
std::unordered_map<std::string_view, int64_t> Srch_NoiseWords(ALst* words, int32_t noiseLevel);

bool Srch_HasWildcard(const char* text);
// The words of the description looked up in the word index of the language:
// 1 with matchedWords filled, 2 nothing found, 9 too many hits, 20 only
// noise words, -2.
int Srch_GetWords(const char* description, int32_t language, ALst* matchedWords);
int Srch_BuildWordCondition(const SLst* words, std::string& condition);
int Srch_ReadWordIndex(const SLst* words, int32_t language, ALst* matchedWords);
// Appends the ids of a BAD_IDS text: pieces between commas, a piece that
// begins with a blank skipped, each other piece read as atol reads it
// (clamped to int32). found is set when an id was appended. 1 or -2.
int Srch_ParseBADIds(const std::string& ids, ALst* list, bool* found);

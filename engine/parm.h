// Tuning parameters of the PARAMETER table, read once per process.
#pragma once

#include <cstdint>

enum ParmIndex {
    PARM_EMAIL_PROFILE_ID = 0,
    PARM_NOISE_LEVEL = 1,
    PARM_SEARCH_BAD_TOO_MANY_HITS = 2,
    PARM_SERVER_EMAIL_ADDRESS = 3,
    PARM_WEIGHT_NOISE_WORD_MATCH = 4,
    PARM_WEIGHT_WORD_MATCH = 5,
};

int Parm_GetValue(int index, char* dst /* 256 */);
int Parm_GetNoiseLevel(int32_t* value);
int Parm_GetSearchBADTooManyHits(int32_t* value);
int Parm_GetWeightNoiseWordMatch(int32_t* value);
int Parm_GetWeightWordMatch(int32_t* value);
int Parm_GetEmailProfileId(char* dst /* 256 */);
int Parm_GetServerEmailAddress(char* dst /* 256 */);

// atoi's reading of a text (leading white space, a sign, the digits up to the
// first other character, 0 without digits), clamped to the int32 range
// where atoi's result would be undefined.
int32_t Parm_ToInt(const char* text);

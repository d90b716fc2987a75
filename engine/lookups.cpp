// Classification, BAD and concordance look-ups (placeholders).
#include "qorlib.h"

extern "C" {
int32_t QOR_AllClassificationNames(int32_t*, char*) { return -2; }
int32_t QOR_AllMajorActivities(const char*, int32_t, int32_t, int32_t, int32_t*,
                               MajorActivityRecord*) { return -2; }
int32_t QOR_GetClassification(const char*, const char*, char*, char*, char*, char*) {
    return -2;
}
int32_t QOR_GetClassificationDescription(const char*, const char*, int32_t, char*, char*) {
    return -2;
}
int32_t QOR_GetClassificationMetadata(const char*, int32_t, char*, char*, char*, char*) {
    return -2;
}
int32_t QOR_GetParentCode(const char*, const char*, int32_t, char*, char*) { return -2; }
int32_t QOR_GetMajorActivity(const char*, const char*, int32_t, char*, char*) { return -2; }
int32_t QOR_GetBAD(int32_t, int32_t*, char*, char*, char*) { return -2; }
int32_t QOR_GetBADDescription(int32_t, int32_t, int32_t*, char*, char*) { return -2; }
int32_t QOR_GetConcordance(int32_t, int32_t*, ConcordanceRecord*) { return -2; }
int32_t QOR_SearchBADFromConcordance(const int32_t*, ConcordanceRecord*, int32_t, int32_t,
                                     int32_t, int32_t, int32_t*, int32_t*,
                                     SearchResultRecord*, CodeListRecord*) {
    return -2;
}
}

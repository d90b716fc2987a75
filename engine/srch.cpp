// Search of BADs by description (placeholder).
#include "srch.h"

int32_t Srch_SearchBAD(const char*, const char*, const char*, int32_t, int32_t, int32_t,
                       int32_t, int32_t, int32_t*, int32_t*, SearchResultRecord*) {
    return -2;
}

// The windows of the screen check, one line each.
#include "screen_registry.h"

ORVEN_SCREEN(frmSearch, [](ClientSession& s) { return &s.main(); });

// The windows of the screen check, one line each.
#include "screen_registry.h"

#include "frmBadSA.h"

ORVEN_SCREEN(frmSearch, [](ClientSession& s) { return &s.main(); });
ORVEN_SCREEN(frmBadSA, [](ClientSession& s) { s.main().showBadDetails(); return s.lastModal(); });
ORVEN_SCREEN(frmBad, [](ClientSession& s) { return ShowLoaded(s.windows->bad()); });

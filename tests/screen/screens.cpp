// The windows of the screen check, one line each.
#include "screen_registry.h"

#include "frmBadSA.h"

// The page of "compact", with the NAICS slot's details in the details pane.
ORVEN_SCREEN(frmSearch, [](ClientSession& s) { s.main().getClassificationNameCode(2); return &s.main(); });
ORVEN_SCREEN(frmBadSA, [](ClientSession& s) { s.main().showBadDetails(); return s.lastModal(); });
ORVEN_SCREEN(frmBad, [](ClientSession& s) { return ShowLoaded(s.windows->bad()); });

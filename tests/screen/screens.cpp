// The windows of the screen check, one line each.
#include "screen_registry.h"

#include "frmBanner.h"

ORVEN_SCREEN(frmSearch, [](ClientSession& s) { return &s.main(); });
// The launcher's banner, the same in both builds (kept to the end of the run,
// after the QApplication).
ORVEN_SCREEN(frmBanner, [](ClientSession&) { return ShowLoaded(*new frmBanner); });

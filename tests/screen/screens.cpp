// The windows of the screen check, one line each.
#include "screen_registry.h"

#include "frmBanner.h"

ORVEN_SCREEN(frmSearch, [](ClientSession& s) { return &s.main(); });
// The launcher's banner, the same in both builds; the session's main window
// owns it, so that it goes with the session.
ORVEN_SCREEN(frmBanner, [](ClientSession& s) {
    auto* banner = new frmBanner;
    banner->setParent(&s.main(), banner->windowFlags());
    return ShowLoaded(*banner);
});

// The windows of the screen check, one line each.
#include "screen_registry.h"

#include "Click.h"
#include "frmBadSA.h"
#include "frmBanner.h"

#include <QComboBox>

// With a filter classification chosen, so that its major activities are
// listed, and the NAICS slot's details in the details pane.
ORVEN_SCREEN(frmSearch, [](ClientSession& s) {
    compat::SetListIndex(s.main().cboFilterClassification, 3);
    s.main().getClassificationNameCode(2);
    return &s.main();
});
ORVEN_SCREEN(frmBadSA, [](ClientSession& s) { s.main().showBadDetails(); return s.lastModal(); });
ORVEN_SCREEN(frmBad, [](ClientSession& s) { return ShowLoaded(s.windows->bad()); });
// The launcher's banner, the same in both builds; the session's main window
// owns it, so that it goes with the session.
ORVEN_SCREEN(frmBanner, [](ClientSession& s) {
    auto* banner = new frmBanner;
    banner->setParent(&s.main(), banner->windowFlags());
    return ShowLoaded(*banner);
});

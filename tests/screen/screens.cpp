// The windows of the screen check, one line each.
#include "screen_registry.h"

#include "Click.h"
#include "Globals.h"
#include "frmAboutSA.h"
#include "frmBadSA.h"
#include "frmBanner.h"
#include "frmHierarchy.h"
#include "frmOptions.h"
#include "frmRPCServer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <algorithm>

namespace {

// Row wanted of the combo, or its last one in a database with fewer rows.
int RowOrLast(const QComboBox* combo, int wanted) { return std::min(wanted, combo->count() - 1); }

}  // namespace

// With a filter classification chosen, so that its major activities are
// listed, and the third slot's details (NAICS in the shared test database)
// in the details pane.
ORVEN_SCREEN(frmSearch, [](ClientSession& s) {
    frmSearch& main = s.main();
    compat::SetListIndex(main.cboFilterClassification, RowOrLast(main.cboFilterClassification, 3));
    main.getClassificationNameCode(int16_t(RowOrLast(main.cboClassificationName, 2)));
    return &main;
});
// The largest numbers the In View and Max boxes receive: a database's
// too-many-hits limit (12,500 hits) has five digits.
ORVEN_SCREEN(frmSearchFiveDigitTotal, [](ClientSession& s) {
    frmSearch& main = s.main();
    main.txtInViewFrom->setText(QStringLiteral("12481"));
    main.txtInViewTo->setText(QStringLiteral("12500"));
    main.txtMaxTotal->setText(QStringLiteral("12500"));
    return &main;
});
// The first BAD of the search; the sample database has "compact" BADs in
// English only.
ORVEN_SCREEN(frmBadSA, [](ClientSession& s) {
    if (s.main().lstActivity->count() == 0) {
        s.main().setSearchLanguage(0);
        s.main().SearchBadFromDescription();
    }
    s.main().showBadDetails();
    return s.lastModal();
});
ORVEN_SCREEN(frmBad, [](ClientSession& s) { return ShowLoaded(s.windows->bad()); });
ORVEN_SCREEN(frmOptions, [](ClientSession& s) { return ShowLoaded(s.windows->options()); });
ORVEN_SCREEN(frmOptionsClassifications, [](ClientSession& s) {
    frmOptions& options = s.windows->options();
    ShowLoaded(options);
    options.tabOptions->setCurrentWidget(options.pageClassifications);
    return &options;
});
// The chosen classification with the widest name as the default (NAICS 2017
// or SCIAN 2017 in the sample database), as the coder sets it.
ORVEN_SCREEN(frmOptionsWidestDefault, [](ClientSession& s) {
    frmOptions& options = s.windows->options();
    ShowLoaded(options);
    options.tabOptions->setCurrentWidget(options.pageClassifications);
    QComboBox* combo = options.cboDefaultClassification;
    int widest = 0;
    for (int i = 1; i < combo->count(); ++i)
        if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) >
            combo->fontMetrics().horizontalAdvance(combo->itemText(widest)))
            widest = i;
    if (combo->count() > 0) compat::SetListIndex(combo, widest);
    return &options;
});
ORVEN_SCREEN(frmAboutSA, [](ClientSession& s) { return ShowLoaded(s.windows->about()); });
ORVEN_SCREEN(frmRPCServer, [](ClientSession& s) {
    goGlobals().setRPCServerList(QStringLiteral("orven-data-1,orven-data-2"));
    goGlobals().setLastRPCServer(QStringLiteral("orven-data-2"));
    return ShowLoaded(s.windows->rpcServer());
});
// The hog farm's NAICS code, with its four ancestors and its major activity
// (searched in English in both builds, shown in the build's language).
ORVEN_SCREEN(frmHierarchy, [](ClientSession& s) {
    s.main().setSearchLanguage(0);
    s.main().txtSearch->setText(QStringLiteral("hog farm"));
    s.main().SearchBadFromDescription();
    s.main().getClassificationNameCode(int16_t(RowOrLast(s.main().cboClassificationName, 2)));
    return ShowLoaded(s.windows->hierarchy());
});
// The launcher's banner, the same in both builds; the session's main window
// owns it, so that it goes with the session.
ORVEN_SCREEN(frmBanner, [](ClientSession& s) {
    auto* banner = new frmBanner;
    banner->setParent(&s.main(), banner->windowFlags());
    return ShowLoaded(*banner);
});

// The windows of the screen check, one line each.
#include "screen_registry.h"

#include "Globals.h"
#include "frmAboutSA.h"
#include "frmHierarchy.h"
#include "frmOptions.h"
#include "frmRPCServer.h"

#include <QLineEdit>
#include <QTabWidget>

ORVEN_SCREEN(frmSearch, [](ClientSession& s) { return &s.main(); });
// The dialogs belong to the main window, which takes them along when it goes.
ORVEN_SCREEN(frmOptions, [](ClientSession& s) { return ShowLoaded(*new frmOptions(&s.main())); });
ORVEN_SCREEN(frmOptionsClassifications, [](ClientSession& s) {
    auto* options = new frmOptions(&s.main());
    ShowLoaded(*options);
    options->tabOptions->setCurrentWidget(options->pageClassifications);
    return options;
});
ORVEN_SCREEN(frmAboutSA, [](ClientSession& s) { return ShowLoaded(*new frmAboutSA(&s.main())); });
ORVEN_SCREEN(frmRPCServer, [](ClientSession& s) {
    goGlobals().setRPCServerList(QStringLiteral("orven-data-1,orven-data-2"));
    goGlobals().setLastRPCServer(QStringLiteral("orven-data-2"));
    return ShowLoaded(*new frmRPCServer(&s.main()));
});
// The hog farm's NAICS code, with its four ancestors and its major activity
// (searched in English in both builds, shown in the build's language).
ORVEN_SCREEN(frmHierarchy, [](ClientSession& s) {
    s.main().setSearchLanguage(0);
    s.main().txtSearch->setText(QStringLiteral("hog farm"));
    s.main().SearchBadFromDescription();
    s.main().getClassificationNameCode(2);
    return ShowLoaded(*new frmHierarchy(s.main()));
});

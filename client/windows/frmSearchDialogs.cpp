// The other windows that the main window's menus open, each modally: the
// options dialog (and the refresh from the options after OK), the
// classification hierarchy and the about box.
#include "frmSearch.h"

#include "Busy.h"
#include "Click.h"
#include "ClientWindows.h"
#include "Guard.h"
#include "Options.h"
#include "frmAboutSA.h"
#include "frmHierarchy.h"
#include "frmOptions.h"

#include <QLineEdit>
#include <QListWidget>

using compat::Busy;

void frmSearch::mnuOSet_Click() {
    Try([] { Busy::set(true); });
    Try([] { Windows().options().showModal(); });
    if (TryIf([] { return !Windows().options().cancelled(); })) {
        Try([this] { refreshSelectedClassifications(); });
        if (TryIf([this] { return compat::ListIndex(lstActivity) >= 0; })) Try([this] { displayActivity(); });
        Try([this] { setControlsToOptions(); });
        Try([this] { txtReadLimit->setText(QString::number(opt_GetReadLimit())); });
    }
    // Also after Cancel, with nothing else done.
    Try([] { Busy::set(false); });
}

void frmSearch::mnuClShowHierarchy_Click() {
    // The hierarchy reads this window's details pane and slots itself.
    Try([] { Busy::set(true); });
    Try([] { Windows().hierarchy().showModal(); });
    Try([] { Busy::set(false); });
}

void frmSearch::mnuHAbout_Click() {
    Try([] { Windows().about().showModal(); });
}

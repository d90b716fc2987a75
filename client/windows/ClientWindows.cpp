// Creation, showing and unloading of the client's windows.
#include "ClientWindows.h"

#include "ClientError.h"
#include "Form.h"
#include "frmBadSA.h"
#include "frmSearch.h"

#include <QLineEdit>

static ClientWindows* gWindows = nullptr;

ClientWindows& Windows() {
    if (!gWindows) throw ClientError::NoObject();
    return *gWindows;
}

ClientWindows::ClientWindows() { gWindows = this; }

ClientWindows::~ClientWindows() {
    if (gWindows == this) gWindows = nullptr;
    // The dialogs first: the main window is their parent's stand-in.
    bad_.reset();
    badSA_.reset();
    search_.reset();
}

frmSearch& ClientWindows::search() {
    if (!search_) search_ = std::make_unique<frmSearch>();
    return *search_;
}

frmBadSA& ClientWindows::badSA() {
    if (!badSA_) badSA_ = std::make_unique<frmBadSA>();
    return *badSA_;
}

frmBad& ClientWindows::bad() {
    if (!bad_) bad_ = std::make_unique<frmBad>();
    return *bad_;
}

void ClientWindows::showMainWindow() {
    frmSearch& w = search();
    w.load();
    // A load that failed has unloaded the window and ended the program.
    if (w.isLoaded() && !ProgramEnding()) w.show();
}

void ClientWindows::setMainWindowSearchText(const QString& text) {
    search().txtSearch->setText(text);
}

void ClientWindows::mainWindowSearchBadFromDescription() { search().SearchBadFromDescription(); }

void ClientWindows::unloadAllWindows() { compat::UnloadAllForms(); }

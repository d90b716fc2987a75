// The client's windows as start-up and shutdown see them: the main window
// shown by Main, every loaded window unloaded by EndProgram. Windows are
// created on first touch; other windows reach the main window through here.
#pragma once

#include "TalvekMain.h"

#include <memory>

class frmBad;
class frmBadSA;
class frmSearch;

class ClientWindows : public WindowHost {
public:
    ClientWindows();
    ~ClientWindows() override;

    void showMainWindow() override;
    void setMainWindowSearchText(const QString& text) override;
    void mainWindowSearchBadFromDescription() override;
    void unloadAllWindows() override;

    // Created on first use (loaded by their own first touch).
    frmSearch& search();
    frmBadSA& badSA();
    frmBad& bad();

private:
    std::unique_ptr<frmSearch> search_;
    std::unique_ptr<frmBadSA> badSA_;
    std::unique_ptr<frmBad> bad_;
};

// The windows of the running client (the last ClientWindows made).
ClientWindows& Windows();

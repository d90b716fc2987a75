// The client's windows as start-up and shutdown see them: the main window
// shown by Main, every loaded window unloaded by EndProgram. Windows are
// created on first touch; other windows reach the main window through here.
#pragma once

#include "TalvekMain.h"

#include <memory>

class frmSearch;

class ClientWindows : public WindowHost {
public:
    ClientWindows();
    ~ClientWindows() override;

    void showMainWindow() override;
    void setMainWindowSearchText(const QString& text) override;
    void mainWindowSearchBadFromDescription() override;
    void unloadAllWindows() override;

    // Created on first use.
    frmSearch& search();

private:
    std::unique_ptr<frmSearch> search_;
};

// The windows of the running client (the last ClientWindows made).
ClientWindows& Windows();

// One running client for window tests and the screen check: the shared
// engine test database built into a fresh working directory (the engine
// reads orven.ini and writes its logs there) or another database named by
// its path, the recording platform services, the real windows, Main.
// Header only: it is compiled into test programs of either language.
#pragma once

#include "ClientWindows.h"
#include "DatabaseAccessFunction.h"
#include "Dialog.h"
#include "FakePlatformServices.h"
#include "Options.h"
#include "TalvekMain.h"
#include "TestHooks.h"
#include "TestReset.h"
#include "frmSearch.h"
#include "tempdir.h"
#include "testdb.h"

#include <QApplication>
#include <QWidget>

#include <memory>
#include <vector>
#include <string>

// Modal windows shown without waiting: the caller gets them back open, to
// look at them and close them as a coder would.
struct OpenModalRunner : compat::ModalRunner {
    std::vector<QDialog*> shown;
    int run(QDialog& dialog) override {
        shown.push_back(&dialog);
        dialog.show();
        return 0;
    }
};

class ClientSession {
public:
    // databaseFile: an absolute path (the engine only reads the file), or
    // empty for the shared test database.
    explicit ClientSession(const std::string& databaseFile = std::string()) {
        ResetClientCoreForTests();
        SetPlatform(&platform);
        compat::SetModalRunner(&modals);
        database = databaseFile.empty() ? BuildTestDatabase(dir.path()) : databaseFile;
        WriteIni(dir.path(), database);
    }
    ~ClientSession() {
        end();
        windows.reset();
        SetWindowHost(nullptr);
        compat::SetModalRunner(nullptr);
        SetPlatform(nullptr);
        ResetClientCoreForTests();
    }
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    // Starts the client as a coder does: Main with this command line.
    void start(const QString& commandLine = QString()) {
        platform.commandLineText = commandLine;
        windows = std::make_unique<ClientWindows>();
        SetWindowHost(windows.get());
        Main();
        QApplication::processEvents();
    }
    // Ends the program unless it has ended already.
    void end() {
        if (windows && !ProgramEnding()) EndProgram();
        QApplication::processEvents();
    }

    frmSearch& main() { return windows->search(); }
    // The modal window shown last (nullptr when none was).
    QDialog* lastModal() const { return modals.shown.empty() ? nullptr : modals.shown.back(); }

    ScopedTempCwd dir;
    std::string database;
    FakePlatformServices platform;
    OpenModalRunner modals;
    std::unique_ptr<ClientWindows> windows;
};

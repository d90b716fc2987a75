// One running client for window tests and the screen check: the shared
// engine test database built into a fresh working directory (the engine
// reads orven.ini and writes its logs there), the recording platform
// services, the real windows, Main. Header only: it is compiled into test
// programs of either language.
#pragma once

#include "ClientWindows.h"
#include "DatabaseAccessFunction.h"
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
#include <string>

class ClientSession {
public:
    ClientSession() {
        ResetClientCoreForTests();
        SetPlatform(&platform);
        database = BuildTestDatabase(dir.path());
        WriteIni(dir.path(), database);
    }
    ~ClientSession() {
        end();
        windows.reset();
        SetWindowHost(nullptr);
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

    ScopedTempCwd dir;
    std::string database;
    FakePlatformServices platform;
    std::unique_ptr<ClientWindows> windows;
};

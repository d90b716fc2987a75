// Start-up, connection, shutdown and the command line.
#include "TalvekMain.h"

#include "ClientMessages.h"
#include "DatabaseAccessFunction.h"
#include "EndSignals.h"
#include "EngineStatus.h"
#include "Globals.h"
#include "Guard.h"
#include "Language.h"
#include "Lifecycle.h"
#include "PlatformServices.h"
#include "TestHooks.h"

bool gbConnected = false;

static WindowHost* gWindowHost = nullptr;
static bool gEnding = false;
static QString gHelpFile;

void SetWindowHost(WindowHost* host) { gWindowHost = host; }

static WindowHost& Windows() {
    if (!gWindowHost) throw ClientError::NoObject();
    return *gWindowHost;
}

bool ProgramEnding() { return gEnding; }
QString ApplicationHelpFile() { return gHelpFile; }

void ResetStartUpForTests() {
    gbConnected = false;
    gEnding = false;
    gHelpFile.clear();
}

// Start-up, connection and shutdown are guarded: only the statements that
// can fail (Globals' creation, texts, settings, the windows' own code) run
// through the guard; the data-access wrappers guard themselves.

// An ending signal before the main window exists ends the program as Exit
// would at that point: nothing to save yet, and the engine disconnected
// once it is connected. True when it did.
static bool EndedBySignal() {
    if (!TakeEndSignal()) return false;
    EndProgram();
    return true;
}

void Main() {
    gbConnected = false;
    Try([] { Platform().setApplicationTitle(goGlobals().ApplicationName()); });
    gsLF = QString(QChar(10));
    gsLFLF = gsLF + gsLF;
    Try([] { ParseCommandLine(); });
    if (EndedBySignal()) return;
    Platform().setBusyPointer(true);
    ConnectToServer();
    if (gEnding) return;  // the connection was refused: the program is ending
    if (EndedBySignal()) return;
    gHelpFile = build::HelpFileName();
    Try([] { goGlobals().setLanguage(build::LanguageNumber()); });
    Platform().setBusyPointer(false);
    Try([] { Windows().showMainWindow(); });
    if (gEnding) return;  // the main window's load ended the program
    if (TryIf([] { return !goGlobals().TextToCodeFromCmdline().isEmpty(); })) {
        Try([] { Windows().setMainWindowSearchText(goGlobals().TextToCodeFromCmdline()); });
        Try([] { Windows().mainWindowSearchBadFromDescription(); });
    }
}

bool ConnectToServer() {
    const bool result = true;
    for (;;) {
        QString serverName;  // stays empty
        gbConnected = false;
        const int16_t rc = DbConnect(serverName);
        if (rc == EngineStatus::Done) {
            gbConnected = true;
            return result;
        }
        if (rc == EngineStatus::Failure) {
            MsgAnswer answer = MsgAnswer::No;
            bool asked = false;
            Try([&] {
                answer = MsgBox(LoadText(5002, {"|1", serverName}) +
                                    LoadText(5902, {"|1", goGlobals().ApplicationName()}),
                                MsgIcon::Critical, MsgButtons::YesNo);
                asked = true;
            });
            // A question that cannot be shown counts as No: retrying would only
            // show the same failure again and again.
            if (asked && answer == MsgAnswer::Yes) continue;
            EndProgram();
            return result;
        }
        Platform().beep();
        Try([&] {
            MsgBox(LoadText(5002, {"|1", serverName}) + gsLF + LoadText(4507, {"|1", rc}) +
                       gsLFLF + LoadText(4900),
                   MsgIcon::Exclamation);
        });
        EndProgram();
        return result;
    }
}

void EndProgram() {
    if (gEnding) return;  // already ending: no further event runs
    gEnding = true;
    Try([] { Windows().unloadAllWindows(); });
    if (gbConnected) {
        const int16_t rc = DbDisconnect();
        if (rc == EngineStatus::Failure) {
            Platform().beep();
            Try([] {
                MsgBox(LoadText(4008, {"|1", goGlobals().LastRPCServer()}) + gsLFLF +
                           LoadText(4900),
                       MsgIcon::Exclamation);
            });
        } else if (rc != EngineStatus::Done) {
            Platform().beep();
            Try([&] {
                MsgBox(LoadText(4009, {"|1", goGlobals().LastRPCServer()}) + gsLF +
                           LoadText(4507, {"|1", rc}) + gsLFLF + LoadText(4900),
                       MsgIcon::Exclamation);
            });
        }
    }
    ReleaseGlobals();
    SetProgramEnded(true);
    Platform().endProcess();
}

void ParseCommandLine() {
    QString s = Platform().commandLine();
    if (s.isEmpty())
        s = Platform().getSetting(goGlobals().ApplicationName(), QStringLiteral("main"),
                                  QStringLiteral("CommandLineParameters"), QString());
    const qsizetype p = s.indexOf(QLatin1String("-t "));
    if (p >= 0) {
        goGlobals().setTextToCodeFromCmdline(s.mid(p + 3));
        s = s.left(p);
    }
    goGlobals().setCopyAllButtonVisible(s.contains(QLatin1String("-c")));
    goGlobals().setCopyToClipboardOnExit(s.contains(QLatin1String("-e")));
    goGlobals().setDisplayWelcomeForm(!s.contains(QLatin1String("-w")));
    const qsizetype q = s.indexOf(QLatin1String("-s "));
    if (q >= 0) {
        qsizetype end = s.indexOf(QLatin1Char(' '), q + 3);
        if (end < 0) end = s.size();
        goGlobals().setServerNameFromCmdline(goGlobals().ServerNameFromCmdline() +
                                             s.mid(q + 3, end - (q + 3)));
    }
}

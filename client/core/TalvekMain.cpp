#include "TalvekMain.h"

#include "DatabaseAccessFunction.h"
#include "Globals.h"
#include "Language.h"
#include "Options.h"

bool gbConnected = false;
QString gsLF;
QString gsLFLF;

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

MsgAnswer MsgBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption) {
    return Platform().messageBox(text, icon, buttons,
                                 caption.isEmpty() ? Platform().applicationTitle() : caption);
}

void ResetTalvekMainForTests() {
    gbConnected = false;
    gsLF = QStringLiteral("\n");
    gsLFLF = QStringLiteral("\n\n");
    gEnding = false;
    gHelpFile.clear();
    ReleaseGlobals();
    ResetOptionsForTests();
    ResetDataAccessForTests();
    HideTextForTests(0);
}

void Main() {
    Try([] { gbConnected = false; });
    Try([] { Platform().setApplicationTitle(goGlobals().ApplicationName()); });
    Try([] {
        gsLF = QString(QChar(10));
        gsLFLF = gsLF + gsLF;
    });
    Try([] { ParseCommandLine(); });
    Try([] { Platform().setBusyPointer(true); });
    Try([] { ConnectToServer(); });
    if (gEnding) return;  // the connection was refused: the program is ending
    Try([] { gHelpFile = build::HelpFileName(); });
    Try([] { goGlobals().setLanguage(build::LanguageNumber()); });
    Try([] { Platform().setBusyPointer(false); });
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
        int16_t rc = 0;
        Try([] { gbConnected = false; });
        Try([&] { rc = DbConnect(serverName); });
        if (TryIf([&] { return rc == 1; })) {
            Try([] { gbConnected = true; });
            return result;
        }
        if (TryIf([&] { return rc == -2; })) {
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
            Try([] { EndProgram(); });
            return result;
        }
        Try([] { Platform().beep(); });
        Try([&] {
            MsgBox(LoadText(5002, {"|1", serverName}) + gsLF + LoadText(4507, {"|1", rc}) +
                       gsLFLF + LoadText(4900),
                   MsgIcon::Exclamation);
        });
        Try([] { EndProgram(); });
        return result;
    }
}

void EndProgram() {
    if (gEnding) return;  // already ending: no further event runs
    gEnding = true;
    Try([] { Windows().unloadAllWindows(); });
    if (TryIf([] { return gbConnected; })) {
        int16_t rc = 0;
        Try([&] { rc = DbDisconnect(); });
        if (TryIf([&] { return rc == -2; })) {
            Try([] { Platform().beep(); });
            Try([] {
                MsgBox(LoadText(4008, {"|1", goGlobals().LastRPCServer()}) + gsLFLF +
                           LoadText(4900),
                       MsgIcon::Exclamation);
            });
        } else if (TryIf([&] { return rc != 1; })) {
            Try([] { Platform().beep(); });
            Try([&] {
                MsgBox(LoadText(4009, {"|1", goGlobals().LastRPCServer()}) + gsLF +
                           LoadText(4507, {"|1", rc}) + gsLFLF + LoadText(4900),
                       MsgIcon::Exclamation);
            });
        }
    }
    Try([] { ReleaseGlobals(); });
    Try([] { Platform().endProcess(); });
}

void ReportUnexpectedError(const ClientError& failure) {
    // Never throws: a reporter that fails has nobody left to report to.
    try {
        QString text;
        try {
            text = LoadText(5008, {"|1", failure.number, "|2", failure.description});
        } catch (...) {
            text = QStringLiteral("Unanticipated error # %1:  '%2'. ")
                       .arg(failure.number)
                       .arg(failure.description);
        }
        MsgBox(text, MsgIcon::Critical);
    } catch (...) {
    }
}

void ReportModuleError(const QString& moduleName, const QString& functionName) {
    // Shown for the failure being handled, when there is one.
    ClientError failure(0, QString());
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const ClientError& e) {
            failure = e;
        } catch (const std::exception& e) {
            failure = ClientError(ErrInternal, QString::fromLocal8Bit(e.what()));
        } catch (...) {
            failure = ClientError(ErrInternal, QStringLiteral("Internal error"));
        }
    }
    ReportModuleError(moduleName, functionName, failure);
}

void ReportModuleError(const QString& moduleName, const QString& functionName,
                       const ClientError& failure) {
    try {
        MsgBox(LoadText(4951, {"|1", moduleName, "|2", functionName}) +
                   QStringLiteral("\r\n\r\n") +
                   LoadText(5008, {"|1", failure.number, "|2", failure.description}),
               MsgIcon::Critical);
    } catch (...) {
        ReportUnexpectedError(failure);
    }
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

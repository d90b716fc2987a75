// Message boxes and the reporters of unexpected failures.
#include "ClientMessages.h"

#include "Language.h"
#include "Lifecycle.h"

QString gsLF;
QString gsLFLF;

MsgAnswer MsgBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& caption) {
    return Platform().messageBox(text, icon, buttons,
                                 caption.isEmpty() ? Platform().applicationTitle() : caption);
}

void ReportUnexpectedError(const ClientError& failure) {
    // After the end nothing of the program runs in the legacy toolkit, so
    // nothing is shown for what its callers still do on their way out.
    if (ProgramEnded()) return;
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

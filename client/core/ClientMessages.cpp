// Message boxes and the reporters of unexpected failures.
#include "ClientMessages.h"

#include "Language.h"
#include "Lifecycle.h"

QString gsLF;
QString gsLFLF;

// The build's text of a standard failure's description: this base plus the
// failure's number.
constexpr int16_t kFailureDescriptionTexts = 7000;

QString FailureDescription(const ClientError& failure) {
    if (!failure.standard) return failure.description;
    try {
        QList<QVariant> items;
        for (qsizetype k = 0; k < failure.details.size(); ++k)
            items << QStringLiteral("|%1").arg(k + 1) << failure.details[k];
        return LoadText(static_cast<int16_t>(kFailureDescriptionTexts + failure.number), items);
    } catch (...) {
        return failure.description;
    }
}

QString UnexpectedErrorText(const ClientError& failure) {
    return LoadText(5008, {"|1", failure.number, "|2", FailureDescription(failure)});
}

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
            text = UnexpectedErrorText(failure);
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
            failure = ClientError::Internal();
        }
    }
    ReportModuleError(moduleName, functionName, failure);
}

void ReportModuleError(const QString& moduleName, const QString& functionName,
                       const ClientError& failure) {
    try {
        MsgBox(LoadText(4951, {"|1", moduleName, "|2", functionName}) +
                   QStringLiteral("\r\n\r\n") +
                   UnexpectedErrorText(failure),
               MsgIcon::Critical);
    } catch (...) {
        ReportUnexpectedError(failure);
    }
}

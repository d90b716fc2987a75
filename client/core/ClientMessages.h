// The client's messages: the line-break texts that join the parts of a
// composed message, the message box with the application title, and the two
// reporters of unexpected failures (text 5008).
#pragma once

#include "ClientError.h"
#include "PlatformServices.h"

#include <QString>

// One and two line feeds, set at start-up.
extern QString gsLF;
extern QString gsLFLF;

// A box with the application title as caption unless one is given.
MsgAnswer MsgBox(const QString& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok,
                 const QString& caption = QString());

// The failure's description in the build's language: a standard failure's
// text from the table, else (or when the table lacks it) the description as
// it is. Never throws.
QString FailureDescription(const ClientError& failure);
// Text 5008 filled with the failure's number and that description. Not
// guarded: a missing text 5008 throws.
QString UnexpectedErrorText(const ClientError& failure);

// Text 5008 for the failure, critical icon. Never throws; shows nothing once
// the program has ended.
void ReportUnexpectedError(const ClientError& failure);
// Text 4951 and text 5008 for the failure being handled (or the one given).
void ReportModuleError(const QString& moduleName, const QString& functionName);
void ReportModuleError(const QString& moduleName, const QString& functionName,
                       const ClientError& failure);

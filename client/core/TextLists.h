// Small text routines of the client: cutting at a NUL, trimming blanks, and
// joining and splitting the comma-separated lists of the settings and of the
// concordance search's code lists. None is guarded: failures go to the caller.
#pragma once

#include <QString>
#include <QStringList>

QString CutAtNul(const QString& text);
// Blanks (spaces only) trimmed at both ends, as the legacy Trim does.
QString TrimBlanks(const QString& text);

QString JoinList(const QStringList& list, QString& text, const QString& quote,
                 const QString& separator);
void SplitList(const QString& text, QStringList& list, const QString& quote,
               const QString& separator);
QString StripQuotes(const QString& text, const QString& quote);

// The help file name turned into the page of a help command.
#include "HelpPages.h"

#include <QDir>
#include <QFileInfo>

QString HelpPagePath(const QString& programFolder, const QString& helpFile, HelpCommand command) {
    const QString folder = QFileInfo(helpFile).completeBaseName();
    const QString page = command == HelpCommand::KeywordIndex ? QStringLiteral("keywords.html")
                                                               : QStringLiteral("contents.html");
    return QDir(programFolder).absolutePath() + QLatin1Char('/') + folder + QLatin1Char('/') + page;
}

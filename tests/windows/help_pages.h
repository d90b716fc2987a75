// Checks of a build's shipped help pages, shared by the tests of both builds.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// The folder of the help pages beside the test programs (the programs' folder).
inline QString HelpFolder(const QString& name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

inline QString ReadPage(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// Every link of both pages leads to a page of the folder and, with an
// anchor, to an anchor that page defines; the index links to every section.
inline void ExpectLinksHold(const QString& folder) {
    const QStringList pages = {"contents.html", "keywords.html"};
    QMap<QString, QSet<QString>> anchors;
    QMap<QString, QString> texts;
    for (const QString& page : pages) {
        texts[page] = ReadPage(QDir(folder).filePath(page));
        ASSERT_FALSE(texts[page].isEmpty()) << page.toStdString();
        const QRegularExpression name(QStringLiteral("<a name=\"([^\"]+)\""));
        for (auto it = name.globalMatch(texts[page]); it.hasNext();) anchors[page] << it.next().captured(1);
    }
    const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
    QSet<QString> indexed;
    for (const QString& page : pages) {
        for (auto it = href.globalMatch(texts[page]); it.hasNext();) {
            const auto m = it.next();
            const QString target = m.captured(1).isEmpty() ? page : m.captured(1);
            EXPECT_TRUE(pages.contains(target)) << page.toStdString() << " -> " << target.toStdString();
            if (!m.captured(2).isEmpty()) {
                EXPECT_TRUE(anchors[target].contains(m.captured(2)))
                    << page.toStdString() << " -> " << m.captured(0).toStdString();
                if (page == "keywords.html") indexed << m.captured(2);
            }
        }
    }
    EXPECT_EQ(indexed, anchors["contents.html"]);
}

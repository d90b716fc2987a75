// Checks of a build's shipped help pages, shared by the tests of both builds.
#pragma once

#include "PlatformServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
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

// The viewer of the desktop services over a build's pages: its title names
// the page shown, also after a link; Escape and Ctrl+W close it.
inline void ExpectViewerTitlesAndKeys(const QString& folder, const QString& contentsTitle,
                                      const QString& indexTitle) {
    const struct {
        const char* key;
        Qt::Key code;
        Qt::KeyboardModifiers modifiers;
    } closers[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier},
                   {"Ctrl+W", Qt::Key_W, Qt::ControlModifier}};
    QtPlatformServices desktop;
    for (const auto& c : closers) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(desktop.showHelpPage(folder + "/contents.html"));
        QPointer<QTextBrowser> viewer;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QTextBrowser*>(top); b && b->isVisible()) viewer = b;
        ASSERT_TRUE(viewer);
        EXPECT_EQ(viewer->windowTitle(), contentsTitle);
        // The contents page's link to the index, as a click on it follows it.
        viewer->setSource(QUrl(QStringLiteral("keywords.html")));
        EXPECT_EQ(viewer->windowTitle(), indexTitle);
        viewer->backward();
        EXPECT_EQ(viewer->windowTitle(), contentsTitle);
        QTest::keyClick(viewer, c.code, c.modifiers);
        // It deletes itself once closed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.isNull(); }));
    }
}

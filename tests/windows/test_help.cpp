// Help in the English build: the contents page for Help > Contents and F1,
// the keyword index for Search For Help On, a warning of our own when a
// page cannot be read, and the shipped pages themselves.
#include "window_test.h"

#include "help_pages.h"

#include "PlatformServices.h"

#include <QApplication>
#include <QComboBox>
#include <QTextBrowser>

namespace {

class Help : public WindowTest {};

TEST_F(Help, ContentsAndF1OpenTheContentsSearchForHelpOnTheIndex) {
    start();
    const QString folder = HelpFolder("MervoHelp");
    w().mnuHContents->trigger();
    w().cboClassification[0]->lineEdit()->setFocus();
    QTest::keyClick(w().cboClassification[0]->lineEdit(), Qt::Key_F1);
    w().mnuHSearch->trigger();
    const QStringList expected = {folder + "/contents.html", folder + "/contents.html",
                                  folder + "/keywords.html"};
    EXPECT_EQ(platform().helpPages, expected);
    for (const QString& page : expected) EXPECT_FALSE(ReadPage(page).isEmpty()) << page.toStdString();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(Help, APageThatCannotBeReadIsReported) {
    start();
    platform().helpShows = false;
    for (QAction* item : {w().mnuHContents, w().mnuHSearch}) {
        platform().clearRecord();
        item->trigger();
        const QString page = QDir::toNativeSeparators(
            HelpFolder("MervoHelp") + (item == w().mnuHSearch ? "/keywords.html" : "/contents.html"));
        EXPECT_EQ(boxes(), QStringList{"Cannot show the help. \nThe help page " + page + " cannot be read. "});
        ASSERT_EQ(platform().boxes.size(), 1u);
        EXPECT_EQ(platform().boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(platform().beeps, 0);
    }
}

TEST(HelpPages, TheShippedPagesShowInTheViewerAndTheirLinksHold) {
    const QString folder = HelpFolder("MervoHelp");
    ExpectLinksHold(folder);
    QtPlatformServices desktop;
    EXPECT_FALSE(desktop.showHelpPage(folder + "/missing.html"));
    ASSERT_TRUE(desktop.showHelpPage(folder + "/keywords.html"));
    QTextBrowser* viewer = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QTextBrowser*>(top); b && b->isVisible()) viewer = b;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Mervo Help - Keyword Index");
    // A link of the index leads into the contents.
    viewer->setSource(QUrl(QStringLiteral("contents.html#hierarchy")));
    EXPECT_EQ(viewer->documentTitle(), "Mervo Help - Contents");
    EXPECT_TRUE(viewer->toPlainText().contains("Classification Hierarchy window"));
    viewer->close();
}

TEST(HelpPages, TheViewerNamesThePageShownAndClosesByItsKeys) {
    ExpectViewerTitlesAndKeys(HelpFolder("MervoHelp"), "Mervo Help - Contents",
                              "Mervo Help - Keyword Index");
}

}  // namespace

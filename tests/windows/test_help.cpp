// Help in the English build: the contents page for Help > Contents and F1,
// the keyword index for Search For Help On, a warning of our own when a
// page cannot be read, and the shipped pages themselves.
#include "window_test.h"

#include "help_pages.h"

#include "HelpViewer.h"
#include "PlatformServices.h"
#include "TestHooks.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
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

// 560 x 480 at 96 dpi, growing with the font DPI as the windows do, but
// never larger than the screen's free part less the frame.
TEST(HelpViewerSize, GrowsWithTheFontDpiAsFarAsTheScreenHolds) {
    const struct {
        const char* what;
        int dpi;
        QSize frame;
        QRect available;
        QSize expected;
    } cases[] = {
        {"96 dpi on 1024 x 768: as designed", 96, {2, 25}, {0, 0, 1024, 768}, {560, 480}},
        {"168 dpi on 1920 x 1080: grown", 168, {2, 25}, {0, 0, 1920, 1080}, {980, 840}},
        {"168 dpi on 1024 x 768: as high as the screen holds", 168, {2, 25}, {0, 0, 1024, 768},
         {980, 743}},
        {"168 dpi, a panel below: above it", 168, {10, 30}, {0, 0, 1366, 728}, {980, 698}},
        {"1280 x 720 at scale 1.5: 853 x 480 pixels", 96, {2, 17}, {0, 0, 853, 480}, {560, 463}},
        {"120 dpi on a small monitor off the origin", 120, {}, {200, 100, 600, 400}, {600, 400}},
        {"no screen known: as grown", 168, {2, 25}, {}, {980, 840}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetScreenDpiForTests(c.dpi);
        EXPECT_EQ(HelpViewerSize(c.frame, c.available), c.expected);
    }
    SetScreenDpiForTests(0);
}

// The desktop's viewer takes that size at its screen, at the design DPI
// and at one larger than the screen holds (no window manager frames it
// here: the desktop tests try a frame).
TEST(HelpPages, TheViewerIsSizedForTheFontDpiAndTheScreen) {
    const QString folder = HelpFolder("MervoHelp");
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // The offscreen screen holds it at 96 dpi, not at 336.
    ASSERT_TRUE(free.width() >= 600 && free.height() >= 500 && free.height() < 1680)
        << "the offscreen screen is " << free.width() << "x" << free.height();
    for (const int dpi : {96, 336}) {
        SCOPED_TRACE(dpi);
        SetScreenDpiForTests(dpi);
        QtPlatformServices desktop;
        ASSERT_TRUE(desktop.showHelpPage(folder + "/contents.html"));
        QPointer<QTextBrowser> viewer;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QTextBrowser*>(top); b && b->isVisible()) viewer = b;
        ASSERT_TRUE(viewer);
        EXPECT_EQ(viewer->size(), dpi == 96 ? QSize(560, 480) : free.size());
        viewer->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.isNull(); }));
    }
    SetScreenDpiForTests(0);
}

TEST(HelpPages, TheViewerNamesThePageShownAndClosesByItsKeys) {
    ExpectViewerTitlesAndKeys(HelpFolder("MervoHelp"), "Mervo Help - Contents",
                              "Mervo Help - Keyword Index");
}

}  // namespace

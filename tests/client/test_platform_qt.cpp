// The Qt platform services offscreen: the clipboard, message boxes over the
// active window and their answers at an end, the help viewer, the one-shot timer, the screen and the
// start of another program.
#include "test_fakes.h"

#include "ScreenTwips.h"
#include "eventually.h"
#include "tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

namespace {

class QtPlatform : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "client_platform_qt";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);  // lives for the run
    }
    QtPlatformServices qt;
};

QTextBrowser* HelpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* browser = qobject_cast<QTextBrowser*>(w)) return browser;
    return nullptr;
}

TEST_F(QtPlatform, ClipboardRoundTripsPlainText) {
    const QString record = "112210" + QString("0211") + QString::fromUtf8("Élevage de porcs").leftJustified(130);
    qt.setClipboardText(record);
    EXPECT_EQ(qt.clipboardText(), record);
    qt.clearClipboard();
    EXPECT_EQ(qt.clipboardText(), "");
}

TEST_F(QtPlatform, MessageBoxStandsOverTheActiveWindowWithPlainText) {
    QWidget window;
    window.setWindowTitle("main");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QWidget* parent = nullptr;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        parent = box->parentWidget();
        title = box->windowTitle();
        format = box->textFormat();
        box->button(QMessageBox::No)->click();
    });
    qt.setApplicationTitle("Mervo");
    EXPECT_EQ(qt.messageBox("<Options> changed", MsgIcon::Question, MsgButtons::YesNo, QString()),
              MsgAnswer::No);
    EXPECT_EQ(parent, &window);
    EXPECT_EQ(title, "Mervo");
    EXPECT_EQ(format, Qt::PlainText);
}

TEST_F(QtPlatform, AnEndAnswersEveryBoxOpenOneInsideAnother) {
    // Each box opens the next one from its own loop; the innermost one asks
    // for the end. Every call returns the answer of Esc, innermost first.
    const MsgButtons nested[] = {MsgButtons::YesNo, MsgButtons::OkCancel, MsgButtons::Ok};
    const int depth = int(std::size(nested));
    std::vector<MsgAnswer> answers;
    std::function<void(int)> open = [&](int level) {
        QTimer::singleShot(0, [&, level] {
            if (level + 1 < depth)
                open(level + 1);
            else
                qt.answerBoxesAtOnce();
        });
        answers.push_back(qt.messageBox(QString("box %1").arg(level), MsgIcon::Exclamation,
                                        nested[level], QString()));
    };
    // A box the end left open is closed later, and counted.
    int leftOpen = 0;
    QTimer closeLeftOpen;
    QObject::connect(&closeLeftOpen, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                ++leftOpen;
                box->done(QDialog::Rejected);
            }
    });
    closeLeftOpen.start(2000);
    open(0);
    EXPECT_EQ(answers, (std::vector<MsgAnswer>{MsgAnswer::Ok, MsgAnswer::Cancel, MsgAnswer::No}));
    // A box asked for after the end is answered at once, never shown.
    EXPECT_EQ(qt.messageBox("after", MsgIcon::Exclamation, MsgButtons::YesNo, QString()), MsgAnswer::No);
    EXPECT_EQ(leftOpen, 0);
}

TEST_F(QtPlatform, HelpViewerShowsPagesInOneWindow) {
    ScopedTempCwd dir;
    WriteFile(dir.file("contents.html"),
              "<html><head><title>Mervo Help</title></head><body>Coding a description</body></html>");
    WriteFile(dir.file("index.html"), "<html><body>Keyword index</body></html>");
    qt.setApplicationTitle("Mervo");

    EXPECT_FALSE(qt.showHelpPage(QString::fromStdString(dir.file("missing.html"))));
    EXPECT_EQ(HelpWindow(), nullptr);

    ASSERT_TRUE(qt.showHelpPage(QString::fromStdString(dir.file("contents.html"))));
    QTextBrowser* browser = HelpWindow();
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->isHidden());
    EXPECT_TRUE(browser->toPlainText().contains("Coding a description"));
    EXPECT_EQ(browser->windowTitle(), "Mervo Help");

    ASSERT_TRUE(qt.showHelpPage(QString::fromStdString(dir.file("index.html"))));
    EXPECT_EQ(HelpWindow(), browser);  // the same window, the other page
    EXPECT_TRUE(browser->toPlainText().contains("Keyword index"));
    EXPECT_EQ(browser->windowTitle(), "Mervo");  // a page without a title

    browser->close();  // deletes itself
    EXPECT_TRUE(Eventually([] { return HelpWindow() == nullptr; }));
    ASSERT_TRUE(qt.showHelpPage(QString::fromStdString(dir.file("index.html"))));
    ASSERT_NE(HelpWindow(), nullptr);  // a new window after the old one closed
    HelpWindow()->close();
    EXPECT_TRUE(Eventually([] { return HelpWindow() == nullptr; }));
}

TEST_F(QtPlatform, OneShotTimerFiresOnce) {
    int fired = 0;
    qt.startOneShotTimer(20, [&] { ++fired; });
    EXPECT_EQ(fired, 0);  // never inside the call
    EXPECT_TRUE(Eventually([&] { return fired == 1; }));
    QTest::qWait(100);
    EXPECT_EQ(fired, 1);
}

TEST_F(QtPlatform, ScreenInPixelsAndTwips) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(qt.screenGeometry(), screen);
    EXPECT_EQ(qt.screenSizeTwips(),
              QSize(PixelsToTwips(screen.width()), PixelsToTwips(screen.height())));
}

// A program that writes the folder it runs in, its number of arguments and
// its session, then ends.
std::string WriteProgram(const ScopedTempCwd& dir, const std::string& name, mode_t mode) {
    const std::string path = dir.file(name);
    WriteFile(path,
              "#!/bin/sh\npwd > \"$(pwd)/started.txt\"\necho $# >> \"$(pwd)/started.txt\"\n"
              "cut -d' ' -f6 /proc/$$/stat >> \"$(pwd)/started.txt\"\n");
    chmod(path.c_str(), mode);
    return path;
}

TEST_F(QtPlatform, StartsAProgramInItsFolderAndReapsIt) {
    ScopedTempCwd programs;
    ScopedTempCwd work;
    const std::string program = WriteProgram(programs, "Orven32e", 0755);
    const ProcessStart outcome = qt.startProcess(QString::fromStdString(program),
                                                 QString::fromStdString(work.path()));
    ASSERT_TRUE(outcome.started()) << outcome.errorText.toStdString();
    EXPECT_EQ(outcome.errorText, "");
    EXPECT_GT(outcome.processId, 0);
    // It ran in the working folder given, with no arguments, in a session of
    // its own (a terminal's hang-up or Ctrl+C for the launcher's session does
    // not end the client) ...
    ASSERT_NE(getsid(0), static_cast<pid_t>(outcome.processId));
    const std::string expected =
        work.path() + "\n0\n" + std::to_string(outcome.processId) + "\n";
    EXPECT_TRUE(Eventually([&] { return ReadFile(work.file("started.txt")) == expected; }))
        << ReadFile(work.file("started.txt"));
    // ... and once it ended nothing of it is left, not even a zombie.
    EXPECT_TRUE(Eventually(
        [&] { return kill(static_cast<pid_t>(outcome.processId), 0) == -1 && errno == ESRCH; }));
}

TEST_F(QtPlatform, StartFailuresGiveTheSystemsErrorNumberAndText) {
    ScopedTempCwd dir;
    const std::string notExecutable = WriteProgram(dir, "plain", 0644);
    const std::string runnable = WriteProgram(dir, "runnable", 0755);
    struct Case {
        std::string program, folder;
        int error;
    } cases[] = {
        {dir.file("Orven32f"), "", ENOENT},
        {notExecutable, "", EACCES},
        {runnable, dir.file("no such folder"), ENOENT},
    };
    for (const Case& c : cases) {
        const ProcessStart outcome =
            qt.startProcess(QString::fromStdString(c.program), QString::fromStdString(c.folder));
        SCOPED_TRACE(c.program + " in " + c.folder);
        EXPECT_FALSE(outcome.started());
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.errorText, QString::fromLocal8Bit(std::strerror(c.error)));
        EXPECT_EQ(outcome.processId, 0);
    }
    EXPECT_FALSE(FileExists(dir.file("started.txt")));
}

}  // namespace

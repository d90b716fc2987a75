// A window without a minimise box is put back when a window manager
// minimises it all the same; one with the box stays minimised. Every
// top-level window is equipped so as it is shown, message boxes included,
// and keeps the place it is being put at until it stands there.
#include "window_test.h"

#include "Dialog.h"
#include "FramePlace.h"
#include "NoMinimise.h"
#include "TopLevels.h"

#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace {

using namespace compat;

TEST(RefuseMinimise, OnlyAWindowWithTheBoxStaysMinimised) {
    const struct {
        const char* what;
        Qt::WindowFlags flags;
        bool hasBox;
    } cases[] = {
        {"a plain window (the main window)", Qt::Window, true},
        {"a window asking for the box", Qt::Window | Qt::CustomizeWindowHint |
                                            Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint, true},
        {"a window with a title and a close box only (the banner)",
         Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, false},
        {"a dialog", Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window(nullptr, c.flags);
        RefuseMinimise(window);
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(HasMinimiseBox(window), c.hasBox);
        window.setWindowState(Qt::WindowMinimized);  // as the window manager does
        QTest::qWait(50);
        EXPECT_EQ(window.isMinimized(), c.hasBox);
        EXPECT_TRUE(window.isVisible());
    }
}

// What a window manager does to the window: minimises it, then the test
// looks at once and after the put-back had its turn.
bool StaysMinimised(QWidget& window) {
    window.setWindowState(Qt::WindowMinimized);
    QTest::qWait(50);
    return window.isMinimized();
}

TEST(EquipTopLevels, EveryTopLevelWindowIsEquippedAtItsShow) {
    // The test's main equips the application, as the programs' mains do;
    // nothing here equips a window by hand.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Mervo"), QStringLiteral("text"),
                    QMessageBox::Ok);
    bool minimisedBox = true;
    bool visibleBox = false;
    QTimer::singleShot(0, [&] {
        minimisedBox = StaysMinimised(box);
        visibleBox = box.isVisible();
        box.accept();
    });
    box.exec();
    EXPECT_FALSE(minimisedBox);
    EXPECT_TRUE(visibleBox);

    QDialog dialog;
    MakeFixedDialog(&dialog, QStringLiteral("frmProbe"), 3000, 2000);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(StaysMinimised(dialog));

    QWidget plain;  // a window with the box: the main window
    plain.resize(200, 100);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    EXPECT_TRUE(StaysMinimised(plain));
}

TEST(EquipTopLevels, OnlyWindowsAndDialogsAreFramedTopLevels) {
    QWidget window;
    QDialog dialog;
    QMenu menu;
    QWidget tip(nullptr, Qt::ToolTip);
    QWidget bare(nullptr, Qt::Window | Qt::FramelessWindowHint);
    QWidget child(&window);
    EXPECT_TRUE(IsFramedTopLevel(window));
    EXPECT_TRUE(IsFramedTopLevel(dialog));
    EXPECT_FALSE(IsFramedTopLevel(menu));
    EXPECT_FALSE(IsFramedTopLevel(tip));
    EXPECT_FALSE(IsFramedTopLevel(bare));
    EXPECT_FALSE(IsFramedTopLevel(child));
}

TEST(FrameCorner, WhileTheWindowIsPutInPlaceItIsThePlaceItIsPutAt) {
    QWidget window;
    window.resize(200, 100);
    window.move(150, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(FrameCorner(window), QPoint(150, 120));
    // Without a window manager no frame comes: until the watch gives up,
    // the place it was put at is the place, whatever Qt's copy says now.
    window.windowHandle()->setPosition(40, 30);
    EXPECT_EQ(FrameCorner(window), QPoint(150, 120));
    window.hide();
    EXPECT_EQ(FrameCorner(window), window.frameGeometry().topLeft());
}

TEST(RefuseMinimise, TheClientsFixedDialogsHaveNoBox) {
    QDialog dialog;
    MakeFixedDialog(&dialog, QStringLiteral("frmProbe"), 3000, 2000);
    EXPECT_FALSE(HasMinimiseBox(dialog));
}

}  // namespace

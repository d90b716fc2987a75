// A window without a minimise box is put back when a window manager
// minimises it all the same; one with the box stays minimised. Every
// top-level window is equipped so as it is shown, message boxes included,
// and keeps the place it is being put at until it stands there.
#include "window_test.h"

#include "Dialog.h"
#include "FramePlace.h"
#include "NativePlace.h"
#include "NoMinimise.h"
#include "TopLevels.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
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

// The offscreen platform has no window manager; the tests stand one in
// where they need it, and no frame ever comes.
struct WindowManagerStandIn {
    explicit WindowManagerStandIn(bool runs) { SetWindowManagerRunsForTests(runs); }
    ~WindowManagerStandIn() { SetWindowManagerRunsForTests(std::nullopt); }
};

TEST(FrameCorner, UnderAWindowManagerItIsThePlaceAskedUntilTheFrameComes) {
    WindowManagerStandIn manager(true);
    QWidget window;
    window.resize(200, 100);
    window.move(150, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(FrameCorner(window), QPoint(150, 120));
    // Qt's copy of the place may say otherwise until the frame is known.
    window.windowHandle()->setPosition(40, 30);
    EXPECT_EQ(FrameCorner(window), QPoint(150, 120));
    EXPECT_TRUE(PlaceKnown(window));
    window.hide();
    EXPECT_EQ(FrameCorner(window), window.frameGeometry().topLeft());
}

TEST(FrameCorner, WithoutAWindowManagerItIsWhereTheWindowIs) {
    WindowManagerStandIn none(false);
    QWidget window;
    window.resize(200, 100);
    window.move(150, 120);
    CentreByFrame(window);  // no frame will come to centre it by
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(PlaceKnown(window));
    // Another program moves it at once.
    window.windowHandle()->setPosition(40, 30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.geometry().topLeft() == QPoint(40, 30); }, 1000));
    EXPECT_EQ(FrameCorner(window), window.frameGeometry().topLeft());
}

TEST(FrameCorner, AWindowCentredBeforeItsFrameCameHasNoPlaceToSaveYet) {
    WindowManagerStandIn manager(true);
    QWidget window;
    window.resize(200, 100);
    window.move(150, 120);
    CentreByFrame(window);
    EXPECT_FALSE(PlaceKnown(window));  // ended before the show
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(PlaceKnown(window));
    window.hide();
    EXPECT_TRUE(PlaceKnown(window));
}

// Where nobody placed a window, it is centred by its outer size over its
// owner's, or on the primary screen without one; never at the screen's
// corner. (The offscreen platform frames every window at once.)
int Off(const QPoint& a, const QPoint& b) {
    return std::max(std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
}

TEST(FrameCorner, AWindowNobodyPlacedIsCentredOverItsOwner) {
    for (const bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "under a window manager" : "without one");
        WindowManagerStandIn manager(managed);
        QWidget owner;
        owner.setGeometry(300, 200, 500, 400);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        const QPoint centre = QRect(FrameCorner(owner), owner.size() + FrameSize(owner)).center();
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Mervo"), QStringLiteral("text"),
                        QMessageBox::Ok, &owner);
        QPoint boxCentre;
        QTimer::singleShot(0, [&] {
            boxCentre = QRect(FrameCorner(box), box.size() + FrameSize(box)).center();
            box.accept();
        });
        box.exec();
        EXPECT_LE(Off(boxCentre, centre), 1)
            << boxCentre.x() << "," << boxCentre.y() << " over " << centre.x() << "," << centre.y();

        QWidget viewer;  // the help viewer: no owner
        viewer.resize(300, 200);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
        const QPoint viewerCentre =
            QRect(FrameCorner(viewer), viewer.size() + FrameSize(viewer)).center();
        EXPECT_LE(Off(viewerCentre, screenCentre), 1)
            << viewerCentre.x() << "," << viewerCentre.y();
    }
}

TEST(RefuseMinimise, TheClientsFixedDialogsHaveNoBox) {
    QDialog dialog;
    MakeFixedDialog(&dialog, QStringLiteral("frmProbe"), 3000, 2000);
    EXPECT_FALSE(HasMinimiseBox(dialog));
}

}  // namespace

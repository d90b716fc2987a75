// A window without a minimise box is put back when a window manager
// minimises it all the same; one with the box stays minimised.
#include "window_test.h"

#include "Dialog.h"
#include "NoMinimise.h"

#include <QDialog>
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

TEST(RefuseMinimise, TheClientsFixedDialogsHaveNoBox) {
    QDialog dialog;
    MakeFixedDialog(&dialog, QStringLiteral("frmProbe"), 3000, 2000);
    EXPECT_FALSE(HasMinimiseBox(dialog));
}

}  // namespace

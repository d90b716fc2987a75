// The windows at the font DPI that the environment gives the offscreen
// screen (tests/windows/CMakeLists.txt runs this under several, each with
// the DPI it expects): twips are turned into pixels at the DPI that text is
// drawn at, so that the layout grows with its text.
#include "window_test.h"

#include "ScreenTwips.h"

#include <QMenuBar>

namespace {

// The DPI the case expects; the design DPI where it names none.
int ExpectedDpi() {
    const int dpi = qEnvironmentVariableIntValue("ORVEN_EXPECTED_DPI");
    return dpi > 0 ? dpi : kDesignDpi;
}

TEST(FontDpi, TwipsGoByTheDpiThatTextIsDrawnAt) {
    EXPECT_EQ(ScreenDpi(), ExpectedDpi());
    QWidget window;
    EXPECT_EQ(window.logicalDpiY(), ScreenDpi());
    // The application's font in pixels, as many times its size at 96 dpi
    // (11 px for 8.25 pt) to a pixel.
    EXPECT_NEAR(QFontInfo(QApplication::font()).pixelSize(), 11.0 * ScreenDpi() / kDesignDpi, 1.0);
}

class MainWindowAtTheDpi : public WindowTest {};

TEST_F(MainWindowAtTheDpi, GrowsWithItsText) {
    start();
    // 689 x 482 below the menu bar at 96 dpi, to the nearest pixel at this
    // DPI, and a menu bar that holds its text.
    const double scale = double(ExpectedDpi()) / kDesignDpi;
    const QSize client = w().centralWidget()->size();
    EXPECT_NEAR(client.width(), 689 * scale, 0.5);
    EXPECT_NEAR(client.height(), 482 * scale, 0.5);
    const QMenuBar* bar = w().menuBar();
    EXPECT_GT(bar->height(), bar->fontMetrics().height());
    EXPECT_EQ(w().size(), QSize(client.width(), client.height() + bar->height()));
}

}  // namespace

// Device pixels of the X server into device-independent pixels as Qt has
// them: each screen scales from its own corner, and rounds halves away from
// zero; a point on no screen goes by the window's own. And the frame of a
// list or text box whole at every scaling ratio.
#include "window_test.h"

#include "DeviceUnits.h"
#include "rendered.h"

#include <QPlainTextEdit>

#include <cmath>

namespace {

using namespace compat;

// A primary monitor at scale 1 and one on its right at scale 2, as Qt lays
// them out: the second one's corner keeps its numbers, its size halves.
const QList<ScaledScreen> kScreens{{QRect(0, 0, 1920, 1200), 1.0},
                                   {QRect(1920, 0, 960, 600), 2.0}};

TEST(FromDevicePoint, ScalesFromTheCornerOfTheScreenThatHoldsIt) {
    const struct {
        const char* what;
        QPoint device;
        QPoint expected;
    } cases[] = {
        {"on the primary monitor", {120, 100}, {120, 100}},
        {"the second monitor's corner", {1920, 0}, {1920, 0}},
        {"on the second monitor", {2120, 100}, {2020, 50}},
        {"between two of its pixels: the half away from zero", {2121, 101}, {2021, 51}},
        {"the second monitor's last pixel", {3839, 1199}, {2880, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FromDevicePoint(c.device, kScreens, kScreens.front()), c.expected);
    }
}

TEST(FromDevicePoint, APointOnNoScreenGoesByTheWindowsScreen) {
    // Left of and below everything: a window partly off the desktop.
    EXPECT_EQ(FromDevicePoint({1910, 1300}, kScreens, kScreens.back()), QPoint(1915, 650));
    EXPECT_EQ(FromDevicePoint({-10, -8}, kScreens, kScreens.back()), QPoint(1920 - 965, -4));
    EXPECT_EQ(FromDevicePoint({-10, -8}, kScreens, kScreens.front()), QPoint(-10, -8));
}

TEST(FromDevicePoint, OneScreenAtAScaleOfOneAndAHalf) {
    // Xft.dpi 144: the designed corner of 7 device-independent pixels is
    // at 11 device pixels (10.5 rounded), and comes back at 7.
    const QList<ScaledScreen> one{{QRect(0, 0, 1707, 960), 1.5}};
    EXPECT_EQ(FromDevicePoint({11, 11}, one, one.front()), QPoint(7, 7));
    EXPECT_EQ(FromDevicePoint({300, 200}, one, one.front()), QPoint(200, 133));
}

TEST(FromDeviceMargins, EachWidthByTheRatio) {
    // openbox's frame, and metacity's, at scale 2.
    EXPECT_EQ(FromDeviceMargins(QMargins(1, 20, 1, 1), 2.0), QMargins(1, 10, 1, 1));
    EXPECT_EQ(FromDeviceMargins(QMargins(0, 37, 0, 0), 2.0), QMargins(0, 19, 0, 0));
    EXPECT_EQ(FromDeviceMargins(QMargins(0, 37, 0, 0), 1.0), QMargins(0, 37, 0, 0));
}

TEST(ApplicationStyle, AFrameKeepsItsFourLinesAtEveryRatio) {
    // A text box on a white page, at a place that a fractional ratio puts
    // between two device pixels (as the about box's text).
    QWidget page;
    page.resize(460, 320);
    page.setBackgroundRole(QPalette::Base);
    page.setAutoFillBackground(true);
    auto* text = new QPlainTextEdit(&page);
    const QRect box(8, 136, 425, 153);
    text->setGeometry(box);
    for (const double ratio : {1.0, 1.25, 1.5, 1.5625, 1.75, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = RenderedAt(page, ratio);
        // The box's device pixels, and whether one of the two along an edge
        // (inwards from it) is darker than the page.
        const int left = int(std::lround(box.left() * ratio));
        const int top = int(std::lround(box.top() * ratio));
        const int right = int(std::lround((box.right() + 1) * ratio)) - 1;
        const int bottom = int(std::lround((box.bottom() + 1) * ratio)) - 1;
        const int midX = (left + right) / 2;
        const int midY = (top + bottom) / 2;
        auto lined = [&](int x, int y, int dx, int dy) {
            return qGray(image.pixel(x, y)) < 0xf0 || qGray(image.pixel(x + dx, y + dy)) < 0xf0;
        };
        EXPECT_TRUE(lined(left, midY, 1, 0)) << "left";
        EXPECT_TRUE(lined(midX, top, 0, 1)) << "top";
        EXPECT_TRUE(lined(right, midY, -1, 0)) << "right";
        EXPECT_TRUE(lined(midX, bottom, 0, -1)) << "bottom";
    }
}

}  // namespace

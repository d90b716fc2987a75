// The banner as drawn offscreen: white behind its labels and in its lower
// frame, every label's text readable on it, under the default palette and
// under a dark desktop theme's, and every control inside the window (the
// screen check, which grabs it into build/screens/<language>/frmBanner.png,
// measures the captions).
#include "launcher_test.h"

#include "caption_contrast.h"

#include <QFrame>
#include <QImage>
#include <QLabel>

namespace {

class BannerUnderPalette : public LauncherTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BannerUnderPalette, TheBannerIsWhiteWithReadableTextsAndHoldsEveryControl) {
    const bool dark = GetParam();
    ScopedApplicationPalette palette(dark ? DarkPalette() : QApplication::palette());
    frmBanner banner(Folder("programs"));
    banner.load();
    banner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&banner));

    int labels = 0;
    for (QLabel* label : banner.findChildren<QLabel*>()) {
        const std::optional<double> contrast = CaptionContrast(label);
        if (!contrast) continue;  // a picture
        ++labels;
        EXPECT_GE(*contrast, kReadableContrast) << label->objectName().toStdString();
    }
    EXPECT_EQ(labels, 13);

    for (QWidget* control : banner.findChildren<QWidget*>()) {
        if (control->objectName().isEmpty()) continue;
        SCOPED_TRACE(control->objectName().toStdString());
        const QRect place = control->geometry();
        EXPECT_TRUE(control->parentWidget()->rect().contains(place))
            << "at " << place.x() << "," << place.y() << " size " << place.width() << "x"
            << place.height();
    }

    const QImage shot = banner.grab().toImage();
    const QPoint blanks[] = {
        {300, 120},  // between the columns and the frame
        banner.fraProduct->geometry().topLeft() + QPoint(150, 10),  // inside the frame
        banner.fraProduct->pos() + banner.lblWeb->geometry().topRight() + QPoint(-5, 5),
    };
    for (const QPoint& p : blanks)
        EXPECT_EQ(shot.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
}

INSTANTIATE_TEST_SUITE_P(DefaultAndDark, BannerUnderPalette, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Default"; });

}  // namespace

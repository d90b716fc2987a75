// The banner as a coder sees it: grabbed offscreen to
// build/screens/launcher/frmBanner.png, every caption of both columns
// fitting its control and every control inside the window.
#include "launcher_test.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// The width a caption needs in its control, and the width the control has.
struct Room {
    int needed;
    int available;
};

Room CaptionRoom(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return {label->fontMetrics().horizontalAdvance(label->text()),
                label->contentsRect().width() - 2 * label->margin()};
    const auto* button = qobject_cast<const QPushButton*>(control);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QSize content(button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&')),
                        button->fontMetrics().height());
    const QSize needed =
        button->style()->sizeFromContents(QStyle::CT_PushButton, &option, content, button);
    // The style adds a minimum button width of its own; only the caption's
    // part counts here.
    const int padding = needed.width() - content.width();
    return {content.width() + std::min(padding, 12), button->width()};
}

TEST_F(LauncherTest, BothColumnsFitAndTheBannerIsGrabbed) {
    frmBanner banner(Folder("programs"));
    banner.load();
    banner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&banner));

    int captioned = 0;
    for (QWidget* control : banner.findChildren<QWidget*>()) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QRect inParent = control->geometry();
        EXPECT_TRUE(QRect(QPoint(0, 0), control->parentWidget()->size()).contains(inParent))
            << "at " << inParent.x() << "," << inParent.y() << " size " << inParent.width()
            << "x" << inParent.height();
        const bool label = qobject_cast<QLabel*>(control) &&
                           !qobject_cast<QLabel*>(control)->text().isEmpty();
        if (!label && !qobject_cast<QPushButton*>(control)) continue;
        ++captioned;
        const Room room = CaptionRoom(control);
        EXPECT_LE(room.needed, room.available);
    }
    EXPECT_EQ(captioned, 15);  // 13 labels (both columns and the frame's) and 2 buttons

    // White behind everything: the window, its labels and the lower frame.
    const QImage shot = banner.grab().toImage();
    const QPoint blanks[] = {
        {300, 120},                                          // between the columns and the frame
        banner.fraProduct->geometry().topLeft() + QPoint(150, 10),  // inside the frame
        banner.lblWeb->geometry().topRight() + banner.fraProduct->pos() - QPoint(5, -5),
    };
    for (const QPoint& p : blanks)
        EXPECT_EQ(shot.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();

    const QString folder = QStringLiteral(LAUNCHER_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/frmBanner.png")));
}

}  // namespace

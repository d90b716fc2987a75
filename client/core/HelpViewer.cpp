// The help viewer: its title follows every page shown, links included; its
// size follows the font DPI and the screen.
#include "HelpViewer.h"

#include "ScreenArea.h"
#include "ScreenTwips.h"

#include <QKeyEvent>

namespace {
const QKeySequence kCloseKey(QKeyCombination(Qt::ControlModifier, Qt::Key_W));
// 560 x 480 pixels at 96 dpi.
constexpr int kViewerWidthTwips = 8400;
constexpr int kViewerHeightTwips = 7200;

// What the window manager's frame adds to a window, as Qt knows it.
QSize FrameOf(const QWidget& window) {
    return (window.frameGeometry().size() - window.size()).expandedTo(QSize(0, 0));
}
}  // namespace

QSize HelpViewerSize(const QSize& frame, const QRect& available) {
    const QSize designed(TwipsToPixels(kViewerWidthTwips), TwipsToPixels(kViewerHeightTwips));
    if (available.isEmpty()) return designed;
    // No frame known (QSize(), -1 x -1) is none.
    return designed.boundedTo(available.size() - frame.expandedTo(QSize(0, 0))).expandedTo(QSize(1, 1));
}

HelpViewer::HelpViewer(QString untitled) : untitled_(std::move(untitled)) {
    setObjectName(QStringLiteral("helpViewer"));
    connect(this, &QTextBrowser::sourceChanged, this, [this] { showTitle(); });
}

void HelpViewer::fitScreen(const QWidget* from) {
    resize(HelpViewerSize(from ? FrameOf(*from) : QSize(0, 0), PrimaryAvailableArea().value_or(QRect())));
}

void HelpViewer::showTitle() {
    const QString pageTitle = documentTitle();
    setWindowTitle(pageTitle.isEmpty() ? untitled_ : pageTitle);
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
    const QKeySequence key(event->keyCombination());
    if ((event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) || key == kCloseKey) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

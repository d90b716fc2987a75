// The help viewer window: one page of the build's HTML help at a time, its
// title the page's own title (in the build's language, as the pages are),
// closed by Escape and Ctrl+W as well as by its close box; as large as the
// font DPI makes it and the screen holds.
#pragma once

#include <QRect>
#include <QSize>
#include <QTextBrowser>

class HelpViewer : public QTextBrowser {
public:
    // untitled: the title of a page that has none of its own.
    explicit HelpViewer(QString untitled);

    // Takes its size (HelpViewerSize) for the primary screen's available
    // area before its first show, with the frame of the window it opens
    // from (none: no frame) for its own, which is still to come (where
    // that frame is larger, the window's placing shrinks it once framed).
    void fitScreen(const QWidget* from);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTitle();

    QString untitled_;
};

// The viewer's size for a screen's available area (panels left out): 560 x
// 480 pixels at 96 dpi and as many times that as the font DPI is larger (as
// every window grows with its text), but no larger than the area leaves
// beside the frame given. An empty area limits nothing.
QSize HelpViewerSize(const QSize& frame, const QRect& available);

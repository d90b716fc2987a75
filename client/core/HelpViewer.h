// The help viewer window: one page of the build's HTML help at a time, its
// title the page's own title (in the build's language, as the pages are),
// closed by Escape and Ctrl+W as well as by its close box.
#pragma once

#include <QTextBrowser>

class HelpViewer : public QTextBrowser {
public:
    // untitled: the title of a page that has none of its own.
    explicit HelpViewer(QString untitled);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTitle();

    QString untitled_;
};

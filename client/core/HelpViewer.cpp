// The help viewer: its title follows every page shown, links included.
#include "HelpViewer.h"

#include <QKeyEvent>

namespace {
const QKeySequence kCloseKey(QKeyCombination(Qt::ControlModifier, Qt::Key_W));
}

HelpViewer::HelpViewer(QString untitled) : untitled_(std::move(untitled)) {
    setObjectName(QStringLiteral("helpViewer"));
    connect(this, &QTextBrowser::sourceChanged, this, [this] { showTitle(); });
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

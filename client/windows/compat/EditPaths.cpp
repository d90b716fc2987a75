// Qt's own clipboard paths of the text boxes, shut.
#include "EditPaths.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace compat {

namespace {

class NoOwnClipboard : public QObject {
public:
    using QObject::QObject;
    // True ends the event here, so the box never sees it; false passes it on unchanged. The filter
    // keeps no state, which lets one instance serve many boxes.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // On X11 a middle click pastes the selection.
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
        // Qt sends ShortcutOverride before it tries shortcuts. If the box accepted it, the key
        // would come to the box as a KeyPress and no shortcut would run, so both events are
        // caught.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool clipboardKey = key->matches(QKeySequence::Copy) ||
                                      key->matches(QKeySequence::Cut) ||
                                      key->matches(QKeySequence::Paste);
            if (!clipboardKey) return false;
            // Not taken by the box: a shortcut of the window may still have it.
            if (event->type() == QEvent::ShortcutOverride) event->ignore();
            return true;
        }
        default:
            return false;
        }
    }
};

// Keys arrive at box but mouse events at mouseTarget, which for the scrolling text edits is the
// viewport, so the filter must sit on both.
void Shut(QWidget* box, QWidget* mouseTarget, QObject* filter) {
    box->setContextMenuPolicy(Qt::PreventContextMenu);
    box->setAcceptDrops(false);
    mouseTarget->setAcceptDrops(false);
    box->installEventFilter(filter);
    if (mouseTarget != box) mouseTarget->installEventFilter(filter);
}

}  // namespace

// Covers only boxes that exist at the call, at any depth below root; one created later needs
// another call.
void EditOnlyThroughTheMenus(QWidget* root) {
    auto* filter = new NoOwnClipboard(root);
    for (QLineEdit* box : root->findChildren<QLineEdit*>()) Shut(box, box, filter);
    for (QPlainTextEdit* box : root->findChildren<QPlainTextEdit*>()) Shut(box, box->viewport(), filter);
    for (QTextEdit* box : root->findChildren<QTextEdit*>()) Shut(box, box->viewport(), filter);
}

}  // namespace compat

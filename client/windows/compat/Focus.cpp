// The lost-focus hook over QApplication::focusChanged, raised from the
// event loop once the move is over.
#include "Focus.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace compat {

namespace {

class LostFocus : public QObject {
public:
    LostFocus(QWidget* w, Handler h) : QObject(w), widget(w), handler(std::move(h)) {
        connect(qApp, &QApplication::focusChanged, this, &LostFocus::changed);
    }

private:
    bool inBox(const QWidget* w) const { return w == widget || widget->isAncestorOf(w); }
    bool inWindow(const QWidget* w) const { return w->window() == widget->window(); }

    void changed(QWidget* old, QWidget* now) {
        if (running || !now) return;
        if (inBox(now)) {
            pending = false;  // back in the box before the loss was raised
            return;
        }
        if (!inWindow(now)) return;
        if (old && inBox(old)) pending = true;
        // Also when the focus comes back into the window from a message
        // box that opened before the loss was raised.
        if (pending) QTimer::singleShot(0, this, [this] { raise(); });
    }

    // Raises a pending loss once the focus rests on another control of the
    // box's window; while another window is active or a modal one (a
    // message box) has opened over it, it waits for the focus to come back.
    // (A modal window counts at once; its activation may come later.)
    void raise() {
        const QWidget* focus = QApplication::focusWidget();
        const QWidget* modal = QApplication::activeModalWidget();
        if (!pending || running || !focus || inBox(focus) || !inWindow(focus) ||
            QApplication::activeWindow() != widget->window() ||
            (modal && modal->window() != widget->window()))
            return;
        pending = false;
        running = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{running};
        RunEvent(handler);
    }

    QWidget* widget;
    Handler handler;
    bool pending = false;  // the focus left the box for a control of its window
    bool running = false;
};

}  // namespace

void OnLostFocus(QWidget* widget, Handler handler) { new LostFocus(widget, std::move(handler)); }

}  // namespace compat

// The lost- and got-focus hooks over QApplication::focusChanged.
#include "Focus.h"

#include <QApplication>
#include <QWidget>

namespace compat {

namespace {

class FocusHook : public QObject {
public:
    enum Direction { Lost, Got };

    FocusHook(QWidget* w, Direction d, Handler h)
        : QObject(w), widget(w), direction(d), handler(std::move(h)) {
        connect(qApp, &QApplication::focusChanged, this, &FocusHook::changed);
    }

private:
    bool inside(const QWidget* w) const { return w == widget || widget->isAncestorOf(w); }

    void changed(QWidget* old, QWidget* now) {
        if (running || !old || !now) return;
        // The box that leaves or gets the focus, and the control on the other side.
        const QWidget* box = direction == Lost ? old : now;
        const QWidget* other = direction == Lost ? now : old;
        if (!inside(box) || inside(other)) return;
        if (other->window() != widget->window()) return;
        running = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{running};
        RunEvent(handler);
    }

    QWidget* widget;
    Direction direction;
    Handler handler;
    bool running = false;
};

}  // namespace

void OnLostFocus(QWidget* widget, Handler handler) {
    new FocusHook(widget, FocusHook::Lost, std::move(handler));
}

void OnGotFocus(QWidget* widget, Handler handler) {
    new FocusHook(widget, FocusHook::Got, std::move(handler));
}

}  // namespace compat

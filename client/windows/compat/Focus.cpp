// The lost-focus hook over QApplication::focusChanged.
#include "Focus.h"

#include <QApplication>
#include <QWidget>

namespace compat {

namespace {

class LostFocus : public QObject {
public:
    LostFocus(QWidget* w, Handler h) : QObject(w), widget(w), handler(std::move(h)) {
        connect(qApp, &QApplication::focusChanged, this, &LostFocus::changed);
    }

private:
    void changed(QWidget* old, QWidget* now) {
        if (running || !old || !now) return;
        if (old != widget && !widget->isAncestorOf(old)) return;
        if (now == widget || widget->isAncestorOf(now)) return;
        if (now->window() != widget->window()) return;
        running = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{running};
        RunEvent(handler);
    }

    QWidget* widget;
    Handler handler;
    bool running = false;
};

}  // namespace

void OnLostFocus(QWidget* widget, Handler handler) { new LostFocus(widget, std::move(handler)); }

}  // namespace compat

// Undoing a minimise of a window that has no minimise box.
#include "NoMinimise.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace compat {

namespace {

class MinimiseRefuser : public QObject {
public:
    explicit MinimiseRefuser(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QStringLiteral("MinimiseRefuser"));
        window_.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
            window_.isMinimized() && !HasMinimiseBox(window_)) {
            // After the change is over: Qt is still taking it in.
            QTimer::singleShot(0, this, [this] {
                if (!window_.isMinimized()) return;
                window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
                if (!window_.isHidden()) {
                    window_.show();
                    window_.raise();
                    window_.activateWindow();
                }
            });
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

bool HasMinimiseBox(const QWidget& window) {
    const Qt::WindowFlags flags = window.windowFlags();
    if (flags & Qt::WindowMinimizeButtonHint) return true;
    // A plain window that customises nothing gets the usual boxes.
    return (flags & Qt::WindowType_Mask) == Qt::Window && !(flags & Qt::CustomizeWindowHint);
}

void RefuseMinimise(QWidget& window) {
    if (!window.findChild<MinimiseRefuser*>(QStringLiteral("MinimiseRefuser"),
                                            Qt::FindDirectChildrenOnly))
        new MinimiseRefuser(window);
}

}  // namespace compat

// A fixed window's size given back after a change of screen.
#include "ScreenRatio.h"

#include "FramePlace.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace compat {

namespace {

class FixedSizeKeeper : public QObject {
public:
    explicit FixedSizeKeeper(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QStringLiteral("FixedSizeKeeper"));
        window_.installEventFilter(this);
        watchHandle();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) watchHandle();
        return false;
    }

private:
    // The native window is made at the first show, and again if it is
    // destroyed: the one there is watched.
    void watchHandle() {
        QWindow* handle = window_.windowHandle();
        if (!handle || handle == handle_) return;
        if (handle_) disconnect(handle_, nullptr, this, nullptr);
        handle_ = handle;
        connect(handle, &QWindow::screenChanged, this, [this] {
            // After Qt has taken in the new screen, which it does by
            // scaling the window's device pixels at the new ratio.
            QTimer::singleShot(0, this, [this] { restore(); });
        });
    }

    void restore() {
        const QSize fixed = window_.minimumSize();
        if (fixed != window_.maximumSize() || fixed.isEmpty()) return;  // not fixed
        if (window_.size() != fixed) ResizeInPlace(window_, fixed);
    }

    QWidget& window_;
    QPointer<QWindow> handle_;
};

}  // namespace

void KeepFixedSizeOnScreens(QWidget& window) {
    if (!window.findChild<FixedSizeKeeper*>(QStringLiteral("FixedSizeKeeper"),
                                            Qt::FindDirectChildrenOnly))
        new FixedSizeKeeper(window);
}

}  // namespace compat

// The frame's corner as the window's place, and centring by the frame.
#include "FramePlace.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace compat {

namespace {

// A window shown before it was framed is watched this long from its first
// framing, and this often: Qt's own configure requests of the first show,
// which put the client area back at the corner asked, come in until then,
// in an order that depends on the window manager.
constexpr int kSettleMs = 2000;
constexpr int kLookMs = 20;

bool Framed(const QWidget& w) { return !FrameSize(w).isNull(); }

class FramePlacer : public QObject {
public:
    explicit FramePlacer(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QStringLiteral("FramePlacer"));
        window_.installEventFilter(this);
        look_.setInterval(kLookMs);
        connect(&look_, &QTimer::timeout, this, [this] { placeFramed(); });
    }

    // A window framed already was centred by its frame's size.
    void centre() { centring_ = !Framed(window_); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        if (event->type() == QEvent::Show && !Framed(window_)) {
            // The place asked is the frame's corner, but Qt asks the window
            // manager to put the client area there.
            asked_ = wanted_ = window_.pos();
            framedAt_.invalidate();
            look_.start();
        } else if (event->type() == QEvent::Hide) {
            look_.stop();
        }
        return false;
    }

private:
    void placeFramed() {
        if (!Framed(window_)) return;
        if (!framedAt_.isValid()) {
            framedAt_.start();
            if (centring_) {
                const QSize frame = FrameSize(window_);
                wanted_ -= QPoint(frame.width() / 2, frame.height() / 2);
                centring_ = false;
            }
        }
        if (framedAt_.elapsed() > kSettleMs) {
            look_.stop();
        } else if (window_.pos() != wanted_) {
            // Only a window put where it was asked (its client area or, for
            // a centred one, its frame) is put back, so that a move by the
            // coder or the window manager stays. A framed window's move()
            // sets its frame's corner.
            if (window_.geometry().topLeft() == asked_ || window_.pos() == asked_)
                window_.move(wanted_);
            else
                look_.stop();
        }
    }

    QWidget& window_;
    QPoint asked_;   // the corner asked before the frame was known
    QPoint wanted_;  // the frame's corner it stands for
    QTimer look_;
    QElapsedTimer framedAt_;
    bool centring_ = false;  // centred by its size without the frame
};

FramePlacer* PlacerOf(QWidget& window) {
    auto* placer = window.findChild<FramePlacer*>(QStringLiteral("FramePlacer"),
                                                  Qt::FindDirectChildrenOnly);
    return placer ? placer : new FramePlacer(window);
}

}  // namespace

QSize FrameSize(const QWidget& window) {
    // A window never framed may have a frame of no size, or of less.
    return (window.frameGeometry().size() - window.size()).expandedTo(QSize(0, 0));
}

void PlaceByFrame(QWidget& window) { PlacerOf(window); }

void CentreByFrame(QWidget& window) { PlacerOf(window)->centre(); }

}  // namespace compat

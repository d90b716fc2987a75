// The frame's corner as the window's place, and centring by the frame.
#include "FramePlace.h"

#include "NativePlace.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace compat {

namespace {

// A window shown before it was framed is watched this long from its first
// framing, and this often: a window manager's own moves of the first show
// come in until then, in an order that depends on the manager.
constexpr int kSettleMs = 2000;
constexpr int kLookMs = 20;
// A window still without a frame this long after its show has no window
// manager to frame it: the watch ends.
constexpr int kFrameWaitMs = 10000;

bool Framed(const QWidget& w) { return !FrameSize(w).isNull(); }

// The frame's corner and the client area's as the window system has them,
// Qt's copy where it cannot be asked.
QPoint TrueClientCorner(const QWidget& w) {
    return ClientCornerOnScreen(w).value_or(w.geometry().topLeft());
}
QPoint TrueFrameCorner(const QWidget& w) {
    const std::optional<QPoint> client = ClientCornerOnScreen(w);
    if (!client) return w.frameGeometry().topLeft();
    const QMargins frame = w.windowHandle()->frameMargins();
    return *client - QPoint(frame.left(), frame.top());
}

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
    // Whether the window is still being put in its place, and where.
    bool placing() const { return look_.isActive(); }
    QPoint wanted() const { return wanted_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!Framed(window_)) askByFrame();
            break;
        case QEvent::Resize:
            // Qt asks for the client area's place again with every resize:
            // until the frame is known, ask for the frame's once more.
            if (look_.isActive() && !framedAt_.isValid() && window_.isVisible())
                askFrameCorner();
            break;
        case QEvent::Hide:
            look_.stop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Runs as the window is shown, before it is mapped: the window manager
    // takes the place asked at the map.
    void askByFrame() {
        // A size still to come from the layout would be asked after the map,
        // and with it the client area's place: settle it first.
        if (QLayout* layout = window_.layout()) layout->activate();
        asked_ = wanted_ = window_.pos();
        askFrameCorner();
        framedAt_.invalidate();
        shownAt_.start();
        look_.start();
    }

    void askFrameCorner() {
        if (QWindow* handle = window_.windowHandle()) handle->setFramePosition(wanted_);
    }

    void placeFramed() {
        if (!Framed(window_)) {
            if (shownAt_.elapsed() > kFrameWaitMs) look_.stop();
            return;
        }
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
            return;
        }
        const QPoint frame = TrueFrameCorner(window_);
        if (frame == wanted_) return;
        // Only a window put where it was asked (its frame, or its client
        // area by a manager that took the corner for the client area's) is
        // put again, so that a move by the coder or the window manager
        // stays. A framed window's move() sets its frame's corner.
        if (frame == asked_ || TrueClientCorner(window_) == asked_)
            window_.move(wanted_);
        else
            look_.stop();
    }

    QWidget& window_;
    QPoint asked_;   // the frame's corner asked at the show
    QPoint wanted_;  // where the frame's corner is to be
    QTimer look_;
    QElapsedTimer shownAt_;
    QElapsedTimer framedAt_;
    bool centring_ = false;  // centred by its size without the frame
};

FramePlacer* FindPlacer(const QWidget& window) {
    return window.findChild<FramePlacer*>(QStringLiteral("FramePlacer"), Qt::FindDirectChildrenOnly);
}

FramePlacer* PlacerOf(QWidget& window) {
    FramePlacer* placer = FindPlacer(window);
    return placer ? placer : new FramePlacer(window);
}

}  // namespace

QSize FrameSize(const QWidget& window) {
    // A window never framed may have a frame of no size, or of less.
    return (window.frameGeometry().size() - window.size()).expandedTo(QSize(0, 0));
}

QPoint FrameCorner(const QWidget& window) {
    const FramePlacer* placer = FindPlacer(window);
    if (placer && placer->placing()) return placer->wanted();
    return TrueFrameCorner(window);
}

void PlaceByFrame(QWidget& window) { PlacerOf(window); }

void CentreByFrame(QWidget& window) { PlacerOf(window)->centre(); }

}  // namespace compat

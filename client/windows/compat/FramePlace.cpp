// The frame's corner as the window's place, and centring by the frame.
#include "FramePlace.h"

#include "NativePlace.h"
#include "ScreenArea.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace compat {

namespace {

// A window shown before it was framed is watched this long from its first
// framing, and this often: a window manager's own moves of the first show
// come in until then, in an order that depends on the manager.
constexpr int kSettleMs = 2000;
constexpr int kLookMs = 20;
// A window still without a frame this long after its show is one that this
// window manager does not frame: the watch ends.
constexpr int kFrameWaitMs = 10000;
// A reading of the frame is taken once it has held this long: a manager
// may announce a frame and its place in steps (metacity first counts the
// frame's invisible borders, 26,60,26,29, then not, 0,37,0,0), and under
// load the steps come further apart.
constexpr int kSteadyMs = 100;
// Pixels kept spare by a window shrunk to fit the screen at a fractional
// scaling ratio.
constexpr int kRoundingSpare = 2;

// The frame around the window, as the window manager announces it now
// where it does (Qt's copy may be older), else as Qt reckons it.
QMargins FrameMargins(const QWidget& w) {
    if (const std::optional<QMargins> extents = FrameExtents(w)) return *extents;
    const QRect outer = w.frameGeometry();
    const QRect inner = w.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

bool Framed(const QWidget& w) { return !FrameSize(w).isNull(); }

// The frame's corner and the client area's as the window system has them,
// Qt's copy where it cannot be asked.
QPoint TrueClientCorner(const QWidget& w) {
    return ClientCornerOnScreen(w).value_or(w.geometry().topLeft());
}
QPoint TrueFrameCorner(const QWidget& w) {
    if (const std::optional<QPoint> corner = FrameCornerOnScreen(w)) return *corner;
    const QMargins frame = FrameMargins(w);
    return TrueClientCorner(w) - QPoint(frame.left(), frame.top());
}

QRect PrimaryScreen() { return PrimaryScreenArea().value_or(QRect()); }
QRect PrimaryAvailable() { return PrimaryAvailableArea().value_or(QRect()); }

// A window that nobody placed is centred over its owner's frame when the
// owner shows, else on the primary screen.
const QWidget* ShownOwner(const QWidget& window) {
    const QWidget* parent = window.parentWidget();
    const QWidget* owner = parent ? parent->window() : nullptr;
    return owner && owner->isVisible() && !owner->isMinimized() ? owner : nullptr;
}

// The outer rectangle moved, as little as it takes, into the area given,
// or without one onto the screen that holds its centre (the primary one
// when none does).
QPoint KeptOnScreen(const QRect& outer, const QRect& area) {
    const QScreen* holder = QGuiApplication::screenAt(outer.center());
    const QRect screen = !area.isEmpty() ? area : holder ? holder->geometry() : PrimaryScreen();
    if (screen.isEmpty()) return outer.topLeft();
    const int x = std::max(screen.left(), std::min(outer.left(), screen.right() + 1 - outer.width()));
    const int y = std::max(screen.top(), std::min(outer.top(), screen.bottom() + 1 - outer.height()));
    return {x, y};
}

// A corner that centres the outer size on the screen, at the screen's edge
// in a direction where that size does not fit (as CentredEdge puts it).
QPoint AtEdgeWhereTooLarge(const QPoint& corner, const QSize& outer, const QRect& screen) {
    if (screen.isEmpty()) return corner;
    return {outer.width() > screen.width() ? screen.left() : corner.x(),
            outer.height() > screen.height() ? screen.top() : corner.y()};
}

class FramePlacer : public QObject {
public:
    explicit FramePlacer(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QStringLiteral("FramePlacer"));
        window_.installEventFilter(this);
        look_.setInterval(kLookMs);
        connect(&look_, &QTimer::timeout, this, [this] { placeFramed(); });
    }

    // A window framed already was centred by its frame's size; one that no
    // window manager frames has no frame to be centred by.
    void centre() {
        centring_ = !Framed(window_) && WindowManagerRuns();
        onScreen_ = false;
        centredFrame_ = QSize();
    }
    // The window takes a size at once (its screen changed) with its frame's
    // corner where it is being put, or, when it stands elsewhere (moved by
    // the coder or the window manager), where it stands.
    void resizeInPlace(const QSize& size) {
        const QPoint frame = TrueFrameCorner(window_);
        if (look_.isActive() && Framed(window_) && !standsAsPut(TrueClientCorner(window_), frame))
            look_.stop();
        if (!look_.isActive()) wanted_ = frame;
        window_.resize(size);
        askFrameCorner();
    }
    // Whether the window is still being put in its place, and where; and
    // whether it waits for its frame to be centred by it.
    bool placing() const { return look_.isActive(); }
    QPoint wanted() const { return wanted_; }
    bool centring() const { return centring_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            switch (event->type()) {
            case QEvent::Show:
                watchHandle();
                break;
            case QEvent::Resize:
                if (!window_.isVisible()) break;
                if (look_.isActive() && !Framed(window_)) {
                    // Qt asks for the client area's place again with every
                    // resize: until the frame is known, ask for the frame's
                    // once more (a centred window by its new size).
                    if (centring_) wanted_ = centredCorner(centredFrame_);
                    askFrameCorner();
                } else if (!managed_ && onScreen_ && shownAt_.isValid() &&
                           shownAt_.elapsed() < kSettleMs && TrueFrameCorner(window_) == put_) {
                    // No manager: a window centred by nobody's place (a
                    // message box) takes its last size just after its show.
                    put_ = wanted_ = centredCorner(QSize());
                    window_.move(wanted_);
                }
                break;
            case QEvent::Hide:
                look_.stop();
                centring_ = false;
                break;
            default:
                break;
            }
        } else if (watched == handle_ && event->type() == QEvent::Show) {
            // The window's own show is over (a dialog has been put over its
            // owner, a message box has taken its size): next comes the map.
            if (!Framed(window_))
                askByFrame();
            else if (!window_.testAttribute(Qt::WA_Moved))
                centreOverOwner(FrameSize(window_));
        }
        return false;
    }

private:
    // The native window tells when it is about to be mapped.
    void watchHandle() {
        QWindow* handle = window_.windowHandle();
        if (!handle || handle == handle_) return;
        if (handle_) handle_->removeEventFilter(this);
        handle_ = handle;
        handle_->installEventFilter(this);
    }

    // Runs just before the window is mapped: the window manager takes the
    // place asked at the map.
    void askByFrame() {
        // A size still to come from the layout would be asked after the map,
        // and with it the client area's place: settle it first.
        if (QLayout* layout = window_.layout()) layout->activate();
        framedAt_.invalidate();
        steadySince_.invalidate();
        followsFrame_ = false;
        onScreen_ = false;
        const bool managed = WindowManagerRuns();
        if (centring_) {
            centre_ = window_.pos() + QPoint(window_.width() / 2, window_.height() / 2);
            wanted_ = centredCorner(centredFrame_);
        } else if (!window_.testAttribute(Qt::WA_Moved)) {
            // Its frame guessed from its owner's until its own is known.
            const QWidget* owner = ShownOwner(window_);
            centreOverOwner(owner && managed ? FrameSize(*owner) : QSize());
            centring_ = managed;
        } else {
            wanted_ = window_.pos();
        }
        asked_ = put_ = wanted_;
        askFrameCorner();
        shownAt_.start();
        managed_ = managed;
        if (!managed) {
            // No frame will come: the place asked is the place.
            centring_ = false;
            return;
        }
        look_.start();
    }

    // Nobody placed the window (Qt may have, by a guess of the frame): it
    // is centred by its outer size, with a frame of the size given.
    void centreOverOwner(const QSize& frame) {
        const QWidget* owner = ShownOwner(window_);
        // Over nobody: on the primary screen's part that panels leave free,
        // and kept in it.
        const QRect area = owner ? QRect(FrameCorner(*owner), owner->size() + FrameSize(*owner))
                                 : PrimaryAvailable();
        keepIn_ = owner ? QRect() : area;
        centre_ = area.center();
        onScreen_ = true;
        centredFrame_ = frame;
        wanted_ = centredCorner(centredFrame_);
        window_.move(wanted_);
        // Not placed by anybody: a later show is centred again, as Qt does.
        window_.setAttribute(Qt::WA_Moved, false);
    }

    // The frame's corner that centres the window on centre_ with a frame
    // of the given size: over its owner, kept on the screen; centred on the
    // primary screen by its place, at the screen's edge where it is larger.
    QPoint centredCorner(const QSize& frame) const {
        const QSize outer = window_.size() + frame;
        const QPoint corner = centre_ - QPoint(outer.width() / 2, outer.height() / 2);
        if (onScreen_) return KeptOnScreen(QRect(corner, outer), keepIn_);
        return AtEdgeWhereTooLarge(corner, outer, PrimaryScreen());
    }

    void askFrameCorner() {
        QWindow* handle = window_.windowHandle();
        if (!handle) return;
        // Qt turns a frame's corner into device pixels by the window's
        // screen (a client area's by the screen of its place): a corner on
        // a screen of another ratio needs that screen first.
        QScreen* at = QGuiApplication::screenAt(wanted_);
        if (at && at != handle->screen() && handle->screen() &&
            handle->screen()->virtualSiblings().contains(at))
            handle->setScreen(at);
        handle->setFramePosition(wanted_);
    }

    // Shrinks the window so that its frame fits the area (none: any size
    // fits); true when its size changed. Qt asks for the client area's
    // place with the new size: the caller asks for the frame's again.
    bool shrinkInto(const QRect& area) {
        if (area.isEmpty()) return false;
        // The area, the frame and the size are each rounded to whole pixels
        // between the device's and Qt's: at a ratio that is no whole number
        // the frame could stick out by a device pixel, unless two of Qt's
        // are kept spare.
        const qreal ratio = window_.devicePixelRatio();
        const int spare = ratio == std::floor(ratio) ? 0 : kRoundingSpare;
        const QSize before = window_.size();
        window_.resize(before.boundedTo(area.size() - FrameSize(window_) - QSize(spare, spare)));
        return window_.size() != before;
    }

    bool standsAsPut(const QPoint& client, const QPoint& frame) const {
        return frame == wanted_ || frame == asked_ || frame == put_ ||
               (client == asked_ && frame != asked_);
    }

    void placeFramed() {
        if (!Framed(window_)) {
            if (shownAt_.elapsed() > kFrameWaitMs) {
                look_.stop();
                centring_ = false;
            }
            return;
        }
        const QPoint client = TrueClientCorner(window_);
        const QMargins margins = FrameMargins(window_);
        if (client != lastClient_ || margins != lastMargins_ || !steadySince_.isValid()) {
            lastClient_ = client;
            lastMargins_ = margins;
            steadySince_.start();
            return;
        }
        if (steadySince_.elapsed() < kSteadyMs) return;
        if (!framedAt_.isValid()) {
            framedAt_.start();
            followsFrame_ = centring_;
            centring_ = false;
        }
        if (framedAt_.elapsed() > kSettleMs) {
            look_.stop();
            return;
        }
        const QPoint frame = TrueFrameCorner(window_);
        // Only a window standing where it was asked or put (its frame, or
        // its client area by a manager that took the corner for the client
        // area's) is put again, so that a move by the coder or the window
        // manager stays.
        const bool byClientArea = client == asked_ && frame != asked_;
        if (!standsAsPut(client, frame)) {
            look_.stop();
            return;
        }
        // A centred window follows its frame's size as the manager settles
        // it; over nobody, where the frame makes it larger than the free
        // part of the screen, it shrinks to fit first (if it can).
        const bool shrunk = followsFrame_ && onScreen_ && shrinkInto(keepIn_);
        if (followsFrame_) wanted_ = centredCorner(FrameSize(window_));
        if (frame == wanted_ && !shrunk) return;
        put_ = wanted_;
        // Asked by its frame's corner again, as at the map; a manager that
        // took that for the client area's gets the client area's place
        // (a framed window's move() sets its frame's corner so).
        if (byClientArea)
            window_.move(wanted_);
        else
            askFrameCorner();
    }

    QWidget& window_;
    QPointer<QWindow> handle_;  // the native window watched for its map
    QPoint asked_;              // the frame's corner asked at the map
    QPoint wanted_;             // where the frame's corner is to be
    QPoint centre_;             // of a centred window: where its centre is to be
    QSize centredFrame_;        // the frame size wanted_ is centred with so far
    QRect keepIn_;              // centred over nobody: the area it is kept in
    QTimer look_;
    QElapsedTimer shownAt_;
    QElapsedTimer framedAt_;     // the first steady reading of the frame
    QElapsedTimer steadySince_;  // the reading below unchanged since
    QPoint lastClient_;
    QMargins lastMargins_;
    QPoint put_;                 // where the watch last moved the frame's corner
    bool centring_ = false;      // centred without its frame, which is to come
    bool followsFrame_ = false;  // centred: its corner follows its frame's size
    bool onScreen_ = false;  // centred over its owner: kept on the screen
    bool managed_ = false;   // a window manager ran at its last show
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
    const QMargins frame = FrameMargins(window);
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom()).expandedTo(QSize(0, 0));
}

QPoint FrameCorner(const QWidget& window) {
    const FramePlacer* placer = FindPlacer(window);
    if (placer && placer->placing()) return placer->wanted();
    return TrueFrameCorner(window);
}

void ResizeInPlace(QWidget& window, const QSize& size) { PlacerOf(window)->resizeInPlace(size); }

bool PlaceKnown(const QWidget& window) {
    if (!PlatformReportsPlaces()) return false;
    const FramePlacer* placer = FindPlacer(window);
    return !(placer && placer->centring());
}

void PlaceByFrame(QWidget& window) { PlacerOf(window); }

void CentreByFrame(QWidget& window) { PlacerOf(window)->centre(); }

}  // namespace compat

// The free room beside a control, and its own place kept while it has grown.
#include "Grow.h"

#include <QEvent>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace compat {

namespace {

// Pixels kept free between a grown control and its neighbours or its frame.
constexpr int kGrowGap = 2;
// Set and removed together with the grown place below: while the control stands at its grown
// place, this holds the geometry to return to.
constexpr const char* kDesignPlace = "compat.designPlace";
constexpr const char* kGrownPlace = "compat.grownPlace";
constexpr const char* kNeededWidth = "compat.neededWidth";
constexpr const char* kWatched = "compat.growWatched";

// A parent sized anew (a tab page sized once it is shown) gives its grown
// controls another room.
class ParentResize : public QObject {
public:
    explicit ParentResize(QWidget* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Resize) return false;
        for (QWidget* w : static_cast<QWidget*>(watched)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (const QVariant needed = w->property(kNeededWidth); needed.isValid())
                GrowToWidth(w, needed.toInt());
        return false;
    }
};

void WatchResize(QWidget* parent) {
    // One filter serves the whole parent, however many of its children grow; the parent owns it.
    if (parent->property(kWatched).toBool()) return;
    parent->setProperty(kWatched, true);
    parent->installEventFilter(new ParentResize(parent));
}

}  // namespace

QRect DesignPlace(const QWidget* control) {
    const QVariant grown = control->property(kGrownPlace);
    // A geometry other than the recorded grown one was set by other code since, so it is the
    // control's own place now and the stored one is stale.
    if (grown.isValid() && grown.toRect() == control->geometry())
        return control->property(kDesignPlace).toRect();
    return control->geometry();
}

void GrowToWidth(QWidget* control, int needed) {
    QWidget* parent = control->parentWidget();
    if (!parent || control->isWindow()) return;
    const QRect design = DesignPlace(control);
    QRect place = design;
    // An invalid QVariant removes the property, so the parent's resize filter passes over a
    // control that fits its own place.
    control->setProperty(kNeededWidth, needed > design.width() ? QVariant(needed) : QVariant());
    if (needed > design.width()) {
        WatchResize(parent);
        // The part of the parent inside its window, in the parent.
        const QWidget* window = control->window();
        const QRect shown =
            parent->rect().intersected(QRect(parent->mapFrom(window, QPoint(0, 0)), window->size()));
        int right = shown.right() - kGrowGap;
        int left = shown.left() + kGrowGap;
        for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect g = other->geometry();
            // Only shown siblings that share some row of pixels with the control limit it. One
            // that already overlaps it sideways limits neither side.
            if (other == control || other->isWindow() || other->isHidden() ||
                g.bottom() < design.top() || g.top() > design.bottom())
                continue;
            if (g.left() > design.right()) right = std::min(right, g.left() - kGrowGap);
            if (g.right() < design.left()) left = std::max(left, g.right() + kGrowGap);
        }
        // Worked from the design place, never the grown one, so repeated calls don't add up. With
        // design x 10 to 59, 80 needed and a neighbour at 80, right stops at 78; that is 69 wide,
        // so left moves to 2, the parent's edge plus the gap, giving 77. The outer max and min
        // keep the design place covered when there is no room.
        place.setRight(std::max(design.right(), std::min(right, design.left() + needed - 1)));
        if (place.width() < needed)
            place.setLeft(std::min(design.left(), std::max(left, place.right() - needed + 1)));
    }
    if (place == design) {
        control->setProperty(kDesignPlace, QVariant());
        control->setProperty(kGrownPlace, QVariant());
    } else {
        // Recorded before the move, so that a DesignPlace call made during setGeometry's own
        // events already finds the design place.
        control->setProperty(kDesignPlace, design);
        control->setProperty(kGrownPlace, place);
    }
    if (control->geometry() != place) control->setGeometry(place);
}

}  // namespace compat

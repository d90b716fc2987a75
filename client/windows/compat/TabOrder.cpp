// The tab order by place, and the filters that decide where Tab lands.
#include "TabOrder.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace compat {

namespace {

// A control of the window's design that Tab reaches: the window names its
// controls; Qt's own parts (a combo's box, a list's viewport) are unnamed
// or named "qt_...".
bool IsTabControl(const QWidget* w) {
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
           (w->focusPolicy() & Qt::TabFocus) != 0;
}

// Maps through every parent between w and window, so that controls in different containers can be
// compared; window must be an ancestor of w.
QRect PlaceIn(const QWidget* window, const QWidget* w) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

bool ByTab(const QEvent* event) {
    if (event->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

Qt::FocusReason ReasonOf(const QEvent* event) {
    return static_cast<const QFocusEvent*>(event)->reason();
}

class TabToChecked : public QObject {
public:
    explicit TabToChecked(QRadioButton* option) : QObject(option), option_(option) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // A checked option keeps the focus. This also ends the redirection: the checked button
        // receives a Tab focus of its own, and its own filter lets it through here.
        if (!ByTab(event) || option_->isChecked() || !option_->autoExclusive()) return false;
        const auto group = option_->parentWidget()->findChildren<QRadioButton*>(
            Qt::FindDirectChildrenOnly);
        for (QRadioButton* other : group) {
            // A checked button that is disabled or hidden cannot take the focus, so Tab then stays
            // on the option it reached.
            if (other != option_ && other->autoExclusive() && other->isChecked() &&
                other->isEnabled() && !other->isHidden()) {
                other->setFocus(ReasonOf(event));
                return true;
            }
        }
        return false;
    }

private:
    QRadioButton* option_;
};

class TabPass : public QObject {
public:
    TabPass(QWidget* w, std::function<bool()> passOver)
        : QObject(w), widget_(w), passOver_(std::move(passOver)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // passOver_ is asked at each arrival by Tab, not once at installation, so its answer may
        // change while the window is open.
        if (!ByTab(event) || !passOver_()) return false;
        const bool back = ReasonOf(event) == Qt::BacktabFocusReason;
        // Qt's widgets move the focus themselves on a Tab key press they have no other use for;
        // Shift+Tab reaches them as Key_Backtab with Shift.
        QKeyEvent key(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(widget_, &key);
        return true;  // the widget's own focus handlers never saw it come
    }

private:
    QWidget* widget_;
    std::function<bool()> passOver_;
};

// Marks a control that a cover has taken out of the Tab chain.
constexpr char kCoveredTab[] = "compat_coveredTab";

}  // namespace

void OrderTabsByPlace(QWidget* window) {
    struct Placed {
        QWidget* control;
        QRect place;  // in the window
        bool taken = false;
    };
    std::vector<Placed> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (IsTabControl(w)) controls.push_back({w, PlaceIn(window, w)});
    std::stable_sort(controls.begin(), controls.end(),
                     [](const Placed& a, const Placed& b) { return a.place.top() < b.place.top(); });
    std::vector<QWidget*> order;
    for (auto first = controls.begin(); first != controls.end(); ++first) {
        if (first->taken) continue;
        // A first control at top 100 and 24 high has its middle at 111, so tops from 100 to 111
        // join its row and a top of 112 does not.
        const int rowMiddle = first->place.center().y();
        std::vector<Placed*> row;
        int rowBottom = 0;
        for (auto c = first; c != controls.end() && c->place.top() <= rowMiddle; ++c) {
            if (c->taken) continue;
            c->taken = true;
            row.push_back(&*c);
            rowBottom = std::max(rowBottom, c->place.top() + c->place.height());
        }
        std::stable_sort(row.begin(), row.end(), [](const Placed* a, const Placed* b) {
            return a->place.left() < b->place.left();
        });
        for (const Placed* member : row) {
            order.push_back(member->control);
            // The controls stacked under it, top to bottom (controls are
            // sorted by their tops).
            QRect above = member->place;
            // Say a box and an up arrow both have top 100, the box is 24 high and the down arrow
            // starts at 112. The down arrow misses the row (middle 111) but lies above the row's
            // bottom, 124, so with the up arrow's left and width it follows that arrow directly.
            for (Placed& c : controls) {
                if (c.taken || c.place.left() != above.left() ||
                    c.place.width() != above.width() || c.place.top() <= above.top() ||
                    c.place.top() >= rowBottom)
                    continue;
                c.taken = true;
                order.push_back(c.control);
                above = c.place;
            }
        }
    }
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void TabToCheckedOptions(QWidget* window) {
    for (QRadioButton* option : window->findChildren<QRadioButton*>())
        option->installEventFilter(new TabToChecked(option));
}

// The filter belongs to the widget and keeps passOver as long as the widget lives, so whatever
// passOver refers to must last as long.
void PassTabOver(QWidget* widget, std::function<bool()> passOver) {
    widget->installEventFilter(new TabPass(widget, std::move(passOver)));
}

void TakeCoveredTabs(QWidget* cover) {
    QWidget* window = cover->window();
    const QRect over = PlaceIn(window, cover);
    const QWidget* focus = QApplication::focusWidget();
    bool focusCovered = false;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w == cover || cover->isAncestorOf(w) || !IsTabControl(w) ||
            !over.intersects(PlaceIn(window, w)))
            continue;
        w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
        w->setProperty(kCoveredTab, true);
        // The focus may sit in an inner part of the control, such as a combo's edit field.
        if (focus && (w == focus || w->isAncestorOf(focus))) focusCovered = true;
    }
    // Keys typed into a covered control would land where nobody sees them.
    if (focusCovered) cover->setFocus(Qt::OtherFocusReason);
}

void PutBackCoveredTabs(QWidget* cover) {
    for (QWidget* w : cover->window()->findChildren<QWidget*>()) {
        // The mark tells the controls taken by a cover from those that never took Tab, which stay
        // as they are.
        if (!w->property(kCoveredTab).toBool()) continue;
        // Only the Tab bit was removed, so adding it restores the old policy: StrongFocus, 11, had
        // become 10 and is 11 again.
        w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() | Qt::TabFocus));
        w->setProperty(kCoveredTab, QVariant());
    }
}

void FocusFirstTabControl(QWidget* window) {
    if (QWidget* last = window->focusWidget()) last->clearFocus();
    // The focus chain is a ring through the window itself, so coming back to the window means that
    // no control fits.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        // isVisibleTo asks whether the control would show along with the window, so this also
        // works while the window is still hidden; the focus set then takes effect at the show.
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
            !w->focusProxy() && w->window() == window && w->isVisibleTo(window)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

}  // namespace compat

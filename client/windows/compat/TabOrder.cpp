// The tab order by place.
#include "TabOrder.h"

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

}  // namespace

void OrderTabsByPlace(QWidget* window) {
    struct Placed {
        QWidget* control;
        QRect place;  // in the window
    };
    std::vector<Placed> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (IsTabControl(w))
            controls.push_back({w, QRect(w->mapTo(window, QPoint(0, 0)), w->size())});
    std::stable_sort(controls.begin(), controls.end(),
                     [](const Placed& a, const Placed& b) { return a.place.top() < b.place.top(); });
    std::vector<QWidget*> order;
    for (auto row = controls.begin(); row != controls.end();) {
        const int rowMiddle = row->place.center().y();
        auto end = std::find_if(row, controls.end(),
                                [&](const Placed& c) { return c.place.top() > rowMiddle; });
        std::stable_sort(row, end,
                         [](const Placed& a, const Placed& b) { return a.place.left() < b.place.left(); });
        for (auto c = row; c != end; ++c) order.push_back(c->control);
        row = end;
    }
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace compat

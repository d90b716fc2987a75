// Right-press swallowing and mouse-up handlers.
#include "Mouse.h"

#include "Click.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QMouseEvent>

namespace compat {

namespace {

class RightPress : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick) return false;
        return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    }
};

class MouseUp : public QObject {
public:
    MouseUp(QObject* owner, std::function<void(short)> h) : QObject(owner), handler(std::move(h)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt lets go of a pressed button that loses the focus: while the
        // handler runs, the button does not hear of it, so its click stays.
        if (event->type() == QEvent::FocusOut) return keepPressed;
        if (event->type() != QEvent::MouseButtonRelease) return false;
        short code = 0;
        switch (static_cast<QMouseEvent*>(event)->button()) {
        case Qt::LeftButton: code = kLeftButton; break;
        case Qt::RightButton: code = kRightButton; break;
        case Qt::MiddleButton: code = kMiddleButton; break;
        default: return false;
        }
        // MouseUp comes before Click; a handler that moves the focus away
        // (to the description box, say) does not take the click away.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        keepPressed = button && button->isDown();
        RunEvent([this, code] { handler(code); });
        keepPressed = false;
        return false;  // the control still gets its release (option buttons click on it)
    }
    std::function<void(short)> handler;
    bool keepPressed = false;  // the handler runs for a pressed button
};

class EventHook : public QObject {
public:
    EventHook(QObject* owner, QEvent::Type t, std::function<void()> h)
        : QObject(owner), type(t), handler(std::move(h)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != type) return false;
        if (type == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        RunEvent(handler);
        return false;
    }
    QEvent::Type type;
    std::function<void()> handler;
};

}  // namespace

void OnDoubleClick(QAbstractItemView* view, std::function<void()> handler) {
    view->viewport()->installEventFilter(
        new EventHook(view, QEvent::MouseButtonDblClick, std::move(handler)));
}

void OnGotFocus(QWidget* widget, std::function<void()> handler) {
    widget->installEventFilter(new EventHook(widget, QEvent::FocusIn, std::move(handler)));
}

void SwallowRightPress(QAbstractItemView* view) {
    view->viewport()->installEventFilter(new RightPress(view));
    view->setContextMenuPolicy(Qt::PreventContextMenu);
}

void OnMouseUp(QWidget* widget, std::function<void(short)> handler) {
    // A list's mouse events arrive at its viewport.
    QWidget* target = widget;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) target = area->viewport();
    target->installEventFilter(new MouseUp(widget, std::move(handler)));
    target->setAttribute(Qt::WA_NoMousePropagation);
    widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->setContextMenuPolicy(Qt::PreventContextMenu);
}

}  // namespace compat

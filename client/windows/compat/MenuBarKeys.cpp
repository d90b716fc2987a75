// The F10 filter of a window with a menu bar, and the style that lights the
// title the keyboard is on.
#include "MenuBarKeys.h"

#include "ApplicationLook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWindow>

namespace compat {

namespace {

class F10Key : public QObject {
public:
    explicit F10Key(QMenuBar* bar) : QObject(bar), bar_(bar) { qApp->installEventFilter(this); }
    ~F10Key() override {
        if (qApp) qApp->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier || !widget ||
            widget->window() != bar_->window() || bar_->isHidden())
            return false;
        pressAltAlone();
        return true;
    }

private:
    // Qt's bar has no public way into its keyboard mode: it takes it (or,
    // when in it, leaves it) on an Alt pressed and released alone, which it
    // watches on its window's platform window. The same steps as a real
    // key: the shortcut check, the press, the release.
    void pressAltAlone() {
        QWindow* window = bar_->window()->windowHandle();
        if (!window) return;
        QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(window, &check);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    }

    QMenuBar* bar_;
};

// Draws the title that the keyboard is on (the bar has the focus only then)
// as the title of an open menu.
class LitTitleStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && (option->state & State_Selected) && widget &&
            widget->hasFocus()) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem lit = *item;
                lit.state |= State_Sunken;
                QProxyStyle::drawControl(element, &lit, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

void LetKeysTakeMenuBar(QMenuBar* bar) {
    new F10Key(bar);
    // Over the application's style, for this bar alone (its menus keep it).
    auto* style = new LitTitleStyle(NewApplicationStyle());
    style->setParent(bar);
    bar->setStyle(style);
}

}  // namespace compat

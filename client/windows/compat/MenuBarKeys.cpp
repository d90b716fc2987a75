// The keys filter of a window with a menu bar (F10, bare letters of
// accented access keys), and the style that lights the title the keyboard
// is on.
#include "MenuBarKeys.h"

#include "AccessLetters.h"
#include "ApplicationLook.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWindow>

#include <optional>

namespace compat {

namespace {

// The window a menu belongs to: a sub-menu's menu's, up to the window of
// the bar or the control that holds the menu.
QWidget* OwnerWindow(const QMenu* menu) {
    QWidget* parent = menu->parentWidget();
    while (const auto* outer = qobject_cast<const QMenu*>(parent)) parent = outer->parentWidget();
    return parent ? parent->window() : nullptr;
}

// The one character a key typed, as menus take letters: alone, with Shift
// or with Alt.
std::optional<QChar> TypedLetter(const QKeyEvent* key, Qt::KeyboardModifiers allowed) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if ((mods & ~allowed) || key->text().size() != 1 || !key->text().at(0).isPrint()) return std::nullopt;
    return key->text().at(0);
}

class BarKeys : public QObject {
public:
    explicit BarKeys(QMenuBar* bar) : QObject(bar), bar_(bar) { qApp->installEventFilter(this); }
    ~BarKeys() override {
        if (qApp) qApp->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || bar_->isHidden()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        if (auto* menu = qobject_cast<QMenu*>(widget))
            return OwnerWindow(menu) == bar_->window() && answerInMenu(menu, key);
        if (widget->window() != bar_->window()) return false;
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
            pressAltAlone();
            return true;
        }
        // A title by Alt and its letter (no shortcut took it), or by the
        // letter alone in the bar's keyboard mode.
        const std::optional<QChar> typed = TypedLetter(key, Qt::AltModifier | Qt::ShiftModifier);
        if (!typed || (widget != bar_ && !(key->modifiers() & Qt::AltModifier))) return false;
        for (QAction* title : bar_->actions()) {
            if (!title->isVisible() || !title->isEnabled() || !AnswersByBareLetter(title->text(), *typed))
                continue;
            bar_->setActiveAction(title);  // opens its menu
            return true;
        }
        return false;
    }

private:
    // An item of the open menu answering the letter typed by its bare
    // letter, taken as Qt's menu takes its own access keys: the one such
    // item is chosen (its sub-menu opened), several are gone through one
    // after the other. False when none answers, or the letter is an item's
    // own access key.
    static bool answerInMenu(QMenu* menu, const QKeyEvent* key) {
        const std::optional<QChar> typed = TypedLetter(key, Qt::AltModifier | Qt::ShiftModifier);
        if (!typed) return false;
        QList<QAction*> answering;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || !item->isVisible() || menu->actionGeometry(item).isNull()) continue;
            const QKeySequence own = QKeySequence::mnemonic(item->text());
            if (!own.isEmpty() && own[0].key() == typed->toUpper().unicode()) return false;
            if (AnswersByBareLetter(item->text(), *typed)) answering << item;
        }
        if (answering.isEmpty()) return false;
        if (answering.size() > 1) {
            const qsizetype at = answering.indexOf(menu->activeAction());
            menu->setActiveAction(answering.at((at + 1) % answering.size()));
            return true;
        }
        QAction* item = answering.first();
        if (!item->isEnabled()) return true;
        // Enter on the item does what the menu does with its own letters.
        menu->setActiveAction(item);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &enter);
        return true;
    }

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
    new BarKeys(bar);
    // Over the application's style, for this bar alone (its menus keep it).
    auto* style = new LitTitleStyle(NewApplicationStyle());
    style->setParent(bar);
    bar->setStyle(style);
}

}  // namespace compat

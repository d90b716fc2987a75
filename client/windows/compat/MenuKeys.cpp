// The menu-key filter and dispatcher of one window.
#include "MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

namespace compat {

static bool InMenuBar(const QAction* entry) {
    for (QObject* o : entry->associatedObjects())
        if (qobject_cast<QMenuBar*>(o)) return true;
    return false;
}

std::vector<QMenu*> MenusAround(const QAction* item) {
    std::vector<QMenu*> menus;
    const QAction* at = item;
    while (at) {
        QMenu* menu = nullptr;
        for (QObject* o : at->associatedObjects())
            if ((menu = qobject_cast<QMenu*>(o))) break;
        if (!menu) break;
        menus.push_back(menu);
        at = menu->menuAction();
        // A menu of the menu bar is the top: the bar's overflow pop-up, which
        // holds (or once held) its entries too, is no menu around them.
        if (InMenuBar(at)) break;
    }
    return menus;
}

bool ItemReachable(const QAction* item) {
    if (!item->isEnabled() || !item->isVisible()) return false;
    for (QMenu* menu : MenusAround(item)) {
        const QAction* entry = menu->menuAction();
        if (!menu->isEnabled() || !entry->isEnabled() || !entry->isVisible()) return false;
    }
    return true;
}

MenuKeys::MenuKeys(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

MenuKeys::~MenuKeys() {
    if (qApp) qApp->removeEventFilter(this);
}

void MenuKeys::bind(QAction* item, const QKeySequence& key) {
    item->setShortcut(key);
    // Qt's own shortcut never fires: the filter takes the key first.
    item->setShortcutContext(Qt::WidgetShortcut);
    items_.emplace_back(key, item);
}

void MenuKeys::setOpeningHandler(QMenu* topMenu, std::function<void()> handler) {
    openingHandlers_[topMenu] = std::move(handler);
    connect(topMenu, &QMenu::aboutToShow, this, [this, topMenu] {
        if (const auto it = openingHandlers_.find(topMenu); it != openingHandlers_.end() && it->second)
            it->second();
    });
}

QAction* MenuKeys::itemOf(const QKeySequence& key) const {
    for (const auto& [k, item] : items_)
        if (k == key) return item;
    return nullptr;
}

bool MenuKeys::dispatch(const QKeySequence& key) {
    QAction* item = itemOf(key);
    if (!item) return false;
    const std::vector<QMenu*> menus = MenusAround(item);
    if (!menus.empty()) {
        if (const auto it = openingHandlers_.find(menus.back()); it != openingHandlers_.end() && it->second)
            it->second();
    }
    if (ItemReachable(item)) item->trigger();
    return true;
}

bool MenuKeys::inWindow(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        // A QWindow receives keys when no widget has the focus.
        return object == static_cast<QObject*>(window_->windowHandle());
    }
    return widget->window() == window_;
}

static QKeySequence SequenceOf(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(mods, Qt::Key(event->key())));
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (!itemOf(SequenceOf(keyEvent)) || !inWindow(watched) || !window_->isEnabled()) return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken: neither the focused box nor Qt's shortcut map gets it; the
        // key press that follows comes here.
        event->accept();
        return true;
    }
    dispatch(SequenceOf(keyEvent));
    return true;
}

}  // namespace compat

// Menu keys of one window, dispatched as the legacy menus do.
//
// A focused line edit, editable combo or text box takes Ctrl+C/V/X/A/Z for
// itself (Qt's ShortcutOverride), so the window's own Copy, Paste, Exit,
// Clear Activity and Zoom would never fire; and a shortcut neither opens its
// menu (whose opening handler sets the items' enabling) nor cares whether a
// menu around it is disabled. Here every menu key of the window is taken
// from whatever control has the focus and runs as if its menu had been
// opened: the top-level menu's opening handler first, then the item, only
// when it and every menu around it are enabled and visible.
#pragma once

#include <QKeySequence>
#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace compat {

class MenuKeys : public QObject {
public:
    // Serves the keys pressed while the focus is anywhere in window.
    explicit MenuKeys(QWidget* window);
    ~MenuKeys() override;

    // Gives the item its key (shown in the menu) and dispatches it here.
    void bind(QAction* item, const QKeySequence& key);
    // The handler that opening the top-level menu runs (also when one of its
    // keys is pressed).
    void setOpeningHandler(QMenu* topMenu, std::function<void()> handler);

    // Runs the key as the menu would. False when it is no key of this window.
    bool dispatch(const QKeySequence& key);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* itemOf(const QKeySequence& key) const;
    bool inWindow(QObject* object) const;

    QWidget* window_;
    std::vector<std::pair<QKeySequence, QAction*>> items_;
    std::map<QMenu*, std::function<void()>> openingHandlers_;
};

// The menus around an item, innermost first (sub-menus, then the top-level
// menu of the menu bar or pop-up).
std::vector<QMenu*> MenusAround(const QAction* item);
// True when the item, every menu around it and their menu entries are
// enabled and not hidden.
bool ItemReachable(const QAction* item);

}  // namespace compat

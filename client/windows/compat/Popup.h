// Pop-up menus as the legacy toolkit shows them: the call returns only
// after the menu was dismissed or the chosen item's handler has run. The
// runner is injectable, so that tests choose an item instead of a coder.
#pragma once

class QAction;
class QMenu;

namespace compat {

class PopupRunner {
public:
    virtual ~PopupRunner() = default;
    // Shows the menu, returns the item chosen (its handler has run) or nullptr.
    virtual QAction* run(QMenu& menu) = 0;
};

// Shows the menu at the mouse through the runner in use.
QAction* RunPopup(QMenu& menu);
// Installs a runner (nullptr: back to the one that shows the menu). Not owned.
void SetPopupRunner(PopupRunner* runner);

}  // namespace compat

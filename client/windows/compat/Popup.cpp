// The pop-up runner: QMenu::exec at the mouse, or a test's stand-in.
#include "Popup.h"

#include <QCursor>
#include <QMenu>

namespace compat {

namespace {

class MenuExecRunner : public PopupRunner {
public:
    QAction* run(QMenu& menu) override {
        // QMenu::exec emits the chosen item's triggered() before it returns.
        return menu.exec(QCursor::pos());
    }
};

PopupRunner* gRunner = nullptr;

}  // namespace

QAction* RunPopup(QMenu& menu) {
    static MenuExecRunner shown;
    return (gRunner ? *gRunner : static_cast<PopupRunner&>(shown)).run(menu);
}

void SetPopupRunner(PopupRunner* runner) { gRunner = runner; }

}  // namespace compat

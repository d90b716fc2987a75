// Dialog buttons and the cancel path.
#include "Dialog.h"

#include <QApplication>
#include <QPushButton>
#include <QWindow>

namespace compat {

void NoDefaultButtons(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

namespace {
ModalRunner* gModalRunner = nullptr;
}

int ShowModal(QDialog& dialog) {
    // Over the window that opens it (and so not in the task bar of its own).
    QWidget* owner = QApplication::activeWindow();
    if (!dialog.parentWidget() && owner && owner != &dialog) {
        dialog.winId();
        if (dialog.windowHandle() && owner->windowHandle())
            dialog.windowHandle()->setTransientParent(owner->windowHandle());
    }
    if (gModalRunner) return gModalRunner->run(dialog);
    return dialog.exec();
}

void SetModalRunner(ModalRunner* runner) { gModalRunner = runner; }

void Dialog::reject() {
    if (cancel_)
        cancel_();
    else
        QDialog::reject();
}

}  // namespace compat

// Dialog buttons and the cancel path.
#include "Dialog.h"

#include <QPushButton>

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

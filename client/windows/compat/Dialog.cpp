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

void Dialog::reject() {
    if (cancel_)
        cancel_();
    else
        QDialog::reject();
}

}  // namespace compat

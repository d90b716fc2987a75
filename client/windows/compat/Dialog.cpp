// Dialog buttons and the cancel path.
#include "Dialog.h"

#include "Twips.h"

#include <QPushButton>

namespace compat {

void NoDefaultButtons(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void MakeFixedDialog(QDialog* dialog, const QString& name, int widthTw, int heightTw) {
    dialog->setObjectName(name);
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(TwipsToPixels(widthTw), TwipsToPixels(heightTw));
}

void Dialog::reject() {
    if (cancel_)
        cancel_();
    else
        QDialog::reject();
}

}  // namespace compat

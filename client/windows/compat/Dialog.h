// Dialog rules of the legacy toolkit: no button is a default that Enter
// presses from the other controls (QDialog makes push buttons auto-default;
// Enter on the focused button is ButtonKeys.h), and Esc and the close box go
// to the one handler that the window names.
#pragma once

#include <QDialog>

#include <functional>

namespace compat {

// No push button of the widget is default or auto-default.
void NoDefaultButtons(QWidget* window);
// A fixed dialog window, named: a title bar with the close box only, no
// resizing, and a client area of widthTw x heightTw twips.
void MakeFixedDialog(QDialog* dialog, const QString& name, int widthTw, int heightTw);

// Shows the dialog modally over the active window and returns when it is
// closed. The runner is injectable, so that tests can look at a modal
// window and close it without a coder.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual int run(QDialog& dialog) = 0;
};
int ShowModal(QDialog& dialog);
// Installs a runner (nullptr: back to QDialog::exec). Not owned.
void SetModalRunner(ModalRunner* runner);

class Dialog : public QDialog {
public:
    using QDialog::QDialog;
    // What Esc and the close box run (when none: the dialog just closes).
    void setCancelHandler(std::function<void()> handler) { cancel_ = std::move(handler); }
    void reject() override;

private:
    std::function<void()> cancel_;
};

}  // namespace compat

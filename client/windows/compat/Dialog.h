// Dialog rules of the legacy toolkit: Enter presses no button unless the
// window says so (QDialog makes push buttons auto-default), and Esc and the
// close box go to the one handler that the window names.
#pragma once

#include <QDialog>

#include <functional>

namespace compat {

// No push button of the widget is default or auto-default.
void NoDefaultButtons(QWidget* window);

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

// The modal show and its runner.
#include "Modal.h"

#include "Form.h"

#include <QDialog>

namespace compat {

namespace {

class ExecRunner : public ModalRunner {
public:
    void run(QDialog& dialog) override { dialog.exec(); }
};

ModalRunner*& Installed() {
    static ModalRunner* runner = nullptr;
    return runner;
}

}  // namespace

void ShowModal(Form& form, QDialog& dialog) {
    form.load();
    // A load may end in the window's own unload.
    if (!form.isLoaded()) return;
    static ExecRunner exec;
    (Installed() ? *Installed() : exec).run(dialog);
    if (form.isLoaded()) form.unload();
}

void SetModalRunner(ModalRunner* runner) { Installed() = runner; }

}  // namespace compat

// Modal windows as the legacy toolkit shows them: the show loads the window
// when it is not loaded yet and returns once the window has unloaded. The
// runner is injectable, so that tests act in the window instead of a coder.
#pragma once

class QDialog;

namespace compat {

class Form;

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Shows the loaded dialog and returns when it has closed.
    virtual void run(QDialog& dialog) = 0;
};

// Loads form (when not loaded), shows its dialog through the runner in use,
// and unloads it afterwards if the dialog closed without unloading.
void ShowModal(Form& form, QDialog& dialog);
// Installs a runner (nullptr: back to the one that runs the dialog's own
// modal loop). Not owned.
void SetModalRunner(ModalRunner* runner);

}  // namespace compat

// Closing the open modal windows and ending the program after a signal.
#include "EndOnSignal.h"

#include "ClientWindows.h"
#include "PlatformServices.h"
#include "TalvekMain.h"
#include "frmSearch.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>

namespace {
// How soon the next step looks again: a modal window that was closed leaves
// its own event loop first, and the code that opened it goes on.
constexpr int kNextStepMs = 10;
}  // namespace

EndOnSignal::EndOnSignal(ClientWindows& windows)
    : windows_(windows), signals_([this](int) {
          if (ending_) return;
          ending_ = true;
          Platform().answerBoxesAtOnce();
          step();
      }) {}

void EndOnSignal::goOnInMainLoop() {
    QTimer::singleShot(0, QCoreApplication::instance(), [this] { held_ = false; });
}

void EndOnSignal::step() {
    if (ProgramEnding()) return;  // ended meanwhile (a closed question said No)
    QWidget* open = QApplication::activePopupWidget();
    if (!open) open = QApplication::activeModalWidget();
    if (open) {
        // A dialog's Esc runs the handler its window names (the options
        // dialog's Cancel); anything else just closes.
        if (auto* dialog = qobject_cast<QDialog*>(open))
            dialog->reject();
        else
            open->close();
        QTimer::singleShot(kNextStepMs, QCoreApplication::instance(), [this] { step(); });
        return;
    }
    // A window closed just now may not have left its own event loop yet, and
    // the code that opened it goes on after it: the end waits for the main
    // loop, with nothing of the program's nested in it.
    if (held_ || QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(kNextStepMs, QCoreApplication::instance(), [this] { step(); });
        return;
    }
    frmSearch& main = windows_.search();
    if (main.isLoaded())
        main.close();  // File > Exit
    else
        EndProgram();
}

// Qt started so that its screen has a size on every X server. Qt 6.4, on
// an X screen whose RandR lists no monitor (some remote and virtual X
// servers; `xrandr --listmonitors` says 0), makes one screen of no size,
// and every message box, menu and drop-down list that it sizes by its
// screen then gets no size and is never mapped. Without RandR it takes the
// whole X screen for its one screen, as on a server without monitors.
#pragma once

class QtScreenStart {
public:
    // Before the QApplication is made (with the program's arguments, which
    // may name Qt's platform): on such a screen, Qt is to start without
    // RandR (monitors that RandR lists later are not seen until the next
    // start). A switch of the user's own is left as it is.
    QtScreenStart(int argc, char** argv);
    // Once the QApplication is made (Qt has read the switch): the programs
    // this one starts make their own check.
    void qtStarted();

    QtScreenStart(const QtScreenStart&) = delete;
    QtScreenStart& operator=(const QtScreenStart&) = delete;

private:
    bool switchSet_ = false;
};

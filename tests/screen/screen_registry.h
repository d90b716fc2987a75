// The windows that the screen check grabs and checks. A window joins with
// one line in screens.cpp:
//     ORVEN_SCREEN(frmSomething, [](ClientSession& s) { return ShowLoaded(s.windows->something()); });
// The factory gets the running client (Main over the database of the run,
// a description search on screen) and returns the top-level widget to
// grab, shown. Databases differ in how many classifications they hold.
#pragma once

#include "client_session.h"

#include <functional>
#include <vector>

class QWidget;

struct Screen {
    const char* name;
    std::function<QWidget*(ClientSession&)> show;
};

std::vector<Screen>& Screens();
bool RegisterScreen(const char* name, std::function<QWidget*(ClientSession&)> show);

#define ORVEN_SCREEN(name, ...) \
    static const bool screen_registered_##name = RegisterScreen(#name, __VA_ARGS__)

// Loads a window (its captions and place) and shows it without waiting.
template <class W>
QWidget* ShowLoaded(W& window) {
    window.load();
    window.show();
    return &window;
}

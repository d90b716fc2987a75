// The keys of the legacy buttons, in the windows that ask for them: Enter
// and keypad Enter press the focused push button, as Space does (Qt leaves
// that to default buttons, and the windows have none); an access key
// (Alt+letter) first moves the focus to its button, so that the lost-focus
// check of the box it leaves runs, and then clicks it; an access key that
// is an accented letter answers Alt with its bare letter too
// (AccessLetters.h); and an Alt+letter never lands in a text box as a
// letter: when no shortcut took it (the window was not yet active again
// after a message box), the window's button of that letter is pressed
// here, else the key is dropped.
#pragma once

class QWidget;

namespace compat {

// Serves these keys in every control of window (the launcher's banner too).
void UseButtonKeys(QWidget* window);

}  // namespace compat

// Whether the X display the toolkit is about to use lets this user in, asked
// before QApplication exists: Qt aborts on a refused display, advising to
// reinstall the program, which is not the cure.
#pragma once

// Whether Qt will start on X11 and on nothing else (no other platform tried
// before it or after it): the -platform argument or QT_QPA_PLATFORM names
// only xcb, or neither names any and Qt does not try Wayland first.
bool QtStartsOnX(int argc, char** argv);

// Where QtStartsOnX, connects to the display Qt would use (-display, else
// DISPLAY). Where that fails, prints a line on stderr naming the display and
// what to check, and returns false; true otherwise.
bool DisplayAnswers(int argc, char** argv);

// Whether the display the toolkit is about to use lets this user in, asked
// before QApplication exists: Qt aborts on a refused display, advising to
// reinstall the program, which is not the cure; waits for good on an X
// server that never answers; and aborts on a Wayland name that names no
// compositor when no platform after it starts.
#pragma once

#include <string>
#include <vector>

// The platforms Qt will try, in its order, each by its plugin's name (no
// ":options"): those that the -platform argument or QT_QPA_PLATFORM names,
// else Wayland, then X11 where Qt tries Wayland first, else X11 alone.
std::vector<std::string> QtPlatformsTried(int argc, char** argv);

// Whether Qt will start on X11 and on nothing else (no other platform tried
// before it or after it).
bool QtStartsOnX(int argc, char** argv);

// Goes through the platforms Qt will try, as Qt will: a Wayland one is
// there while its compositor listens, X11 while its display (-display, else
// DISPLAY) lets this user in within kXAnswerMs. A platform this check does
// not know ends the walk, and so does an X server that does not answer (Qt's
// own connection would wait for it for good). Where the walk ends with none
// there, prints one line on stderr naming each display tried and what
// happened there, and returns false; true otherwise.
bool DisplayAnswers(int argc, char** argv);

// How long an X server has to answer: a forwarded display over a slow link
// takes a second or so.
constexpr int kXAnswerMs = 5000;

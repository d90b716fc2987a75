// Whether an X display lets this user in, asked in a child process with a
// time limit: a server that takes the connection and never answers (stopped,
// hung, or forwarded over a dead link) would hold the asking process for
// good, and the X library prints a refusing server's reason on stderr.
#pragma once

enum class XAnswer {
    Answers,   // the server lets this user in
    Refuses,   // the server answered, and refused this user
    NoDisplay, // no server answered at that name (nothing listens, or it
               // closed without a word, as a forward whose far end is gone
               // does), no such screen, a name that names no display
    Silent,    // no answer within the time given
};

// The answer of the display named (DISPLAY's where nullptr) within
// withinMs milliseconds. Prints nothing.
XAnswer AskXDisplay(const char* display, int withinMs);

// The X screen that the display name names (":0.1" is the second screen of
// display 0), which is the one Qt takes: an X server may have several,
// each with its own root window and its own window manager.
#pragma once

struct xcb_connection_t;
struct xcb_screen_t;

// That screen on the connection given (DISPLAY's screen number, the first
// screen where it names none); nullptr when the server has no such screen.
const xcb_screen_t* DisplayScreen(xcb_connection_t* connection);

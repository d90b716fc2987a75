// The display name's screen among the X server's screens.
#include "DisplayScreen.h"

#include <xcb/xcb.h>

#include <cstdlib>

// Parses DISPLAY for its screen number, then steps that far through the connection's setup data,
// so the returned screen belongs to the connection and is not freed separately.
const xcb_screen_t* DisplayScreen(xcb_connection_t* connection) {
    if (!connection) return nullptr;
    char* host = nullptr;
    int display = 0;
    int number = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &number)) number = 0;
    std::free(host);
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; roots.rem > 0 && number > 0; --number) xcb_screen_next(&roots);
    return roots.rem > 0 ? roots.data : nullptr;
}

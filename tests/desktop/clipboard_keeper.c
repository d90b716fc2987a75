/* A clipboard manager for the desktop tests, as a desktop runs one: when a
 * program that owns the clipboard ends, it asks the manager to keep the
 * text (the record that the client's "-e" leaves), and this one writes that
 * text into a file, so that a test can read what outlived the program.
 *   clipboard_keeper FILE
 * It prints "ready" once it is the manager, then runs until it is killed. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <xcb/xcb.h>

static xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

/* Tells a requestor that its request is done (property) or refused (none). */
static void Answer(xcb_connection_t* c, const xcb_selection_request_event_t* request,
                   xcb_atom_t property) {
    xcb_selection_notify_event_t notify;
    memset(&notify, 0, sizeof notify);
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request->time;
    notify.requestor = request->requestor;
    notify.selection = request->selection;
    notify.target = request->target;
    notify.property = property;
    xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, (const char*)&notify);
    xcb_flush(c);
}

/* Writes the text whole or not at all: a reader never sees half of it. */
static void Keep(const char* path, const void* data, int length) {
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.part", path);
    FILE* out = fopen(temporary, "wb");
    if (!out) return;
    const int written = (int)fwrite(data, 1, (size_t)length, out) == length;
    if (fclose(out) == 0 && written) rename(temporary, path);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(NULL, &screenNumber);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "clipboard_keeper: no X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, NULL);
    const xcb_atom_t manager = Atom(c, "CLIPBOARD_MANAGER");
    const xcb_atom_t saveTargets = Atom(c, "SAVE_TARGETS");
    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const xcb_atom_t kept = Atom(c, "CLIPBOARD_KEEPER_TEXT");
    xcb_set_selection_owner(c, window, manager, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, manager), NULL);
    if (!owner || owner->owner != window) {
        fprintf(stderr, "clipboard_keeper: another clipboard manager runs\n");
        return 1;
    }
    free(owner);
    printf("ready\n");
    fflush(stdout);

    /* The program's request to keep its clipboard, while the text is fetched. */
    xcb_selection_request_event_t pending;
    int waiting = 0;
    xcb_generic_event_t* event;
    while ((event = xcb_wait_for_event(c))) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
            const xcb_selection_request_event_t* request = (const xcb_selection_request_event_t*)event;
            if (request->selection == manager && request->target == saveTargets && !waiting) {
                pending = *request;
                waiting = 1;
                xcb_convert_selection(c, window, clipboard, utf8, kept, request->time);
                xcb_flush(c);
            } else {
                Answer(c, request, XCB_ATOM_NONE);
            }
        } else if (type == XCB_SELECTION_NOTIFY && waiting) {
            const xcb_selection_notify_event_t* notify = (const xcb_selection_notify_event_t*)event;
            if (notify->property != XCB_ATOM_NONE) {
                xcb_get_property_reply_t* text = xcb_get_property_reply(
                    c, xcb_get_property(c, 1, window, kept, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), NULL);
                if (text) Keep(argv[1], xcb_get_property_value(text), xcb_get_property_value_length(text));
                free(text);
            }
            Answer(c, &pending, notify->property != XCB_ATOM_NONE ? pending.property : XCB_ATOM_NONE);
            waiting = 0;
        }
        free(event);
    }
    return 0;
}

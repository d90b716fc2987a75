#!/usr/bin/env bash
# The real client on a virtual X server with no window manager: no frame
# comes, and the place saved is where the window is, also when another
# program moved it just after its show, and when the window manager that
# framed it ended while it ran (leaving its frame's size on the window);
# a message box is centred over it; the main window's size; under display
# scaling and at a font DPI that the scaling leaves as well (SCALE as
# desktop_session.sh takes it). At scale 1 also: a manager started under the
# shown window, then replaced, frames it and the place saved is its frame's;
# and with that manager on the first X screen, a client on the second (where
# none runs) has no frame.
#   client_no_manager.sh CLIENT SETTINGS_NAME DATABASE [SCALE]
set -uo pipefail

CLIENT=$(realpath "$1")
SETTINGS_NAME=$2
DATABASE=$(realpath "$3")
SCALE=${4:-1}
# A second X screen for the client with a manager on the first one only.
[ "$SCALE" = 1 ] && X_SCREENS=2
source "$(dirname "$0")/desktop_session.sh"
need metacity openbox
wm_start none
DESIGNED=$(px 100)

# Without a manager a window's place is its client area's: "x y w h".
place_of() { window_info "$1" && echo "$WX $WY $WW $WH"; }
start_bare() {
    start "$CLIENT"
    wait_for 600 find_window "$MAIN_TITLE" || { fail "no main window"; return 1; }
    MAIN=$WINDOW
    wait_for 50 viewable "$MAIN" || { fail "the main window is not shown"; return 1; }
}

for after in 1 3; do
    echo "== moved by another program $after s after the show, then Ctrl+X"
    rm -f "$INI"
    start_bare || exit 1
    read -r x y _ <<<"$(place_of "$MAIN")"
    [ "$x $y" = "$DESIGNED $DESIGNED" ] || fail "shown at $x,$y, not $DESIGNED,$DESIGNED"
    main_size_held || fail "the main window is ${WW}x$WH, not ${MAIN_W}x$MAIN_H at $FONT_DPI dpi"
    sleep "$after"
    xdotool windowmove "$MAIN" 210 150 >/dev/null 2>&1
    moved() { read -r x y _ <<<"$(place_of "$MAIN")"; [ "$x $y" = "210 150" ]; }
    wait_for 50 moved || fail "xdotool did not move the window"
    exit_client "$MAIN"
    want="$(tw "$(to_logical 210)"),$(tw "$(to_logical 150)")"
    [ "$(stored frmSearch left),$(stored frmSearch top)" = "$want" ] ||
        fail "moved at $after s: stored $(stored frmSearch left),$(stored frmSearch top), not $want"
done

# A message box centred over the main window.
box_over_main() { empty_description_box place_of "$(place_of "$MAIN")" $((CENTRE_SLACK + 1)); }
# Started again, the main window at x,y ($1 $2) and a message box centred
# over it, then Ctrl+X.
restarted_at() {
    start_bare || exit 1
    back_at() { read -r x y _ <<<"$(place_of "$MAIN")"; [ "$x $y" = "$1 $2" ]; }
    wait_for 50 back_at "$1" "$2" || fail "started again at $x,$y, not $1,$2"
    box_over_main
    exit_client "$MAIN"
}

echo "== started again where it was moved, a message box centred over it"
# shellcheck disable=SC2046  # two numbers
restarted_at $(snapped 210 150)

# The managers' ends and replacement are the same at every scaling.
if [ "$SCALE" != 1 ]; then
    finish "no window manager at scale $SCALE" "every place is where the window was"
fi

# A manager that ends puts its windows back on the root, and metacity
# leaves its frame's size on them (_NET_FRAME_EXTENTS); openbox does not.
for manager in metacity openbox; do
    echo "== $manager ended with the window moved, then Ctrl+X and a start without it"
    rm -f "$INI"
    wm_start "$manager"
    start_client || exit 1
    manager_move "$MAIN" 300 250 || fail "$manager did not move the window"
    wm_stop
    on_root() { xwininfo -id "$MAIN" -tree 2>/dev/null | grep -q '^ *Parent window id: .*(the root window)'; }
    wait_for 50 on_root || fail "the window is not back on the root after $manager ended"
    settled place_of "$MAIN"
    read -r x y _ <<<"$SETTLED"
    echo "left at $x,$y, $(xprop -id "$MAIN" _NET_FRAME_EXTENTS 2>/dev/null)"
    box_over_main
    exit_client "$MAIN"
    [ "$(stored frmSearch left),$(stored frmSearch top)" = "$((x * 15)),$((y * 15))" ] ||
        fail "$manager ended: stored $(stored frmSearch left),$(stored frmSearch top), not $((x * 15)),$((y * 15))"
    restarted_at "$x" "$y"
done

echo "== openbox started under the shown window, replaced by metacity, then Ctrl+X and a start under it"
rm -f "$INI"
start_bare || exit 1
wm_start openbox
framed() { frame_of "$MAIN" >/dev/null; }
wait_for 100 framed || fail "openbox did not frame the window shown before it"
manager_move "$MAIN" 250 200 || fail "openbox did not move the window"
replaced=$WM
wm_start metacity  # --replace
wait_for 100 bash -c "! kill -0 -- -$replaced 2>/dev/null" || kill -- "-$replaced" 2>/dev/null
wait "$replaced" 2>/dev/null
wait_for 100 framed || fail "metacity did not frame the window"
settled_frame "$MAIN"
replaced_frame=$FRAME
read -r x y _ <<<"$FRAME"
exit_client "$MAIN"
[ "$(stored frmSearch left),$(stored frmSearch top)" = "$((x * 15)),$((y * 15))" ] ||
    fail "replaced: stored $(stored frmSearch left),$(stored frmSearch top) for a frame at $x,$y"
start_client || exit 1
frame_becomes "$MAIN" same_frame "$replaced_frame" || fail "replaced: at $replaced_frame, back at $FRAME"
exit_client "$MAIN"

echo "== metacity on the first X screen, the client on the second with none: the place moved to kept"
# The keys go to the window focused: the manager holds the focus on its own
# screen, and no pointer moves it to the other.
exit_focused() {
    xdotool windowfocus --sync "$1" >/dev/null 2>&1
    xdotool key --clearmodifiers ctrl+x >/dev/null 2>&1
    await_end "Ctrl+X"
    [ "$STATUS" = 0 ] || fail "Ctrl+X: status $STATUS"
}
first_screen=$DISPLAY
export DISPLAY=${DISPLAY%.*}.1
rm -f "$INI"
start_bare || exit 1
xdotool windowmove "$MAIN" 300 200 >/dev/null 2>&1
moved() { read -r x y _ <<<"$(place_of "$MAIN")"; [ "$x $y" = "300 200" ]; }
wait_for 50 moved || fail "xdotool did not move the window on the second screen"
exit_focused "$MAIN"
[ "$(stored frmSearch left),$(stored frmSearch top)" = "4500,3000" ] ||
    fail "on the second screen: stored $(stored frmSearch left),$(stored frmSearch top) for 300,200"
start_bare || exit 1
wait_for 50 moved || fail "on the second screen: started again at $x,$y, not 300,200"
exit_focused "$MAIN"
export DISPLAY=$first_screen

finish "no window manager at scale $SCALE" "every place is where the window was"

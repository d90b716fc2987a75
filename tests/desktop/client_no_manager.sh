#!/usr/bin/env bash
# The real client on a virtual X server with no window manager: no frame
# comes, and the place saved is where the window is, also when another
# program moved it just after its show; a message box is centred over it;
# under display scaling as well (SCALE as desktop_session.sh takes it).
#   client_no_manager.sh CLIENT SETTINGS_NAME DATABASE [SCALE]
set -uo pipefail

CLIENT=$(realpath "$1")
SETTINGS_NAME=$2
DATABASE=$(realpath "$3")
SCALE=${4:-1}
source "$(dirname "$0")/desktop_session.sh"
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
    sleep "$after"
    xdotool windowmove "$MAIN" 210 150 >/dev/null 2>&1
    moved() { read -r x y _ <<<"$(place_of "$MAIN")"; [ "$x $y" = "210 150" ]; }
    wait_for 50 moved || fail "xdotool did not move the window"
    exit_client "$MAIN"
    want="$(($(to_logical 210) * 15)),$(($(to_logical 150) * 15))"
    [ "$(stored frmSearch left),$(stored frmSearch top)" = "$want" ] ||
        fail "moved at $after s: stored $(stored frmSearch left),$(stored frmSearch top), not $want"
done

echo "== started again where it was moved, a message box centred over it"
start_bare || exit 1
main=$(place_of "$MAIN")
read -r x y _ <<<"$main"
[ "$x $y" = "$(snapped 210 150)" ] || fail "started again at $x,$y, not $(snapped 210 150)"
empty_description_box place_of "$main" $((CENTRE_SLACK + 1))
exit_client "$MAIN"

finish "no window manager at scale $SCALE" "every place is where the window was"

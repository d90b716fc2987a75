#!/usr/bin/env bash
# The real client on a screen smaller than its main window (a laptop's at
# display scaling, or at a large font DPI with Qt's scaling off), under one
# window manager or none, with a panel along the screen's bottom under a
# manager: at the first start and after the coder moved the window to the
# screen's corner, the main window stands at the screen's edge where it is
# larger than the screen and centred where it fits, its title bar on the
# screen; the help viewer grows with the font DPI as far as the screen's
# free part (the panel left out) holds it, its frame all inside that part.
# SCALE as desktop_session.sh takes it; SCREEN the screen's size in device
# pixels.
#   client_small_screen.sh CLIENT SETTINGS_NAME DATABASE WINDOW_MANAGER SCALE SCREEN
# e.g. client_small_screen.sh build/bin/Orven32e Mervo talvek.mdb openbox qt1.5 1280x720
set -uo pipefail

CLIENT=$(realpath "$1")
SETTINGS_NAME=$2
DATABASE=$(realpath "$3")
MANAGER=$4
SCALE=$5
SCREEN_W=${6%x*} SCREEN_H=${6#*x}
source "$(dirname "$0")/desktop_session.sh"
wm_start "$MANAGER"

# The screen's free part in device pixels, "x y w h": all of it with no
# manager; under one, all but a panel along the bottom (a window that asks
# the manager to keep PANEL_H pixels free, as a desktop's panel does).
PANEL_H=40
FREE="0 0 $SCREEN_W $SCREEN_H"
if [ "$MANAGER" != none ]; then
    xlogo -geometry "${SCREEN_W}x$PANEL_H+0+$((SCREEN_H - PANEL_H))" >/dev/null 2>&1 &
    panel_shown() {
        PANEL=$(xdotool search --onlyvisible --classname xlogo 2>/dev/null)
        PANEL=${PANEL%%$'\n'*}
        [ -n "$PANEL" ]
    }
    wait_for 100 panel_shown || { echo "the panel did not show"; exit 1; }
    xprop -id "$PANEL" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL \
        "0,0,0,$PANEL_H,0,0,0,0,0,0,0,$((SCREEN_W - 1))"
    FREE="0 0 $SCREEN_W $((SCREEN_H - PANEL_H))"
    work_area_cut() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= ${FREE// /, }\(,\|$\)"; }
    wait_for 100 work_area_cut || { echo "$MANAGER keeps no room for the panel: $(xprop -root _NET_WORKAREA)"; exit 1; }
fi
read -r free_x free_y free_w free_h <<<"$FREE"

# A window's outer place, "x y w h": its frame's under a manager, its
# client area's without one.
outer_of() {
    if [ "$MANAGER" = none ]; then window_info "$1" && echo "$WX $WY $WW $WH"; else frame_of "$1"; fi
}
# Waits for window $1's outer place to pass check $2 and to hold still
# there (at most ten seconds for the check); the place in OUTER.
OUTER=""
outer_becomes() {  # window check
    local window=$1 check=$2
    outer_passes() { OUTER=$(outer_of "$window") && "$check" "$OUTER"; }
    wait_for 100 outer_passes || return 1
    settled outer_of "$window"
    OUTER=$SETTLED
    "$check" "$OUTER"
}
# Whether an edge of an extent lies as centring puts it on a span (from,
# length): at the span's start where the extent is larger, else centred (to
# CENTRE_SLACK pixels).
edge_or_centred() {  # edge extent from length
    if [ "$2" -gt "$4" ]; then
        [ "$1" = "$3" ]
    else
        local off=$(($1 - $3 - ($4 - $2) / 2))
        [ "${off#-}" -le "$CENTRE_SLACK" ]
    fi
}
# The main window, centred on the whole screen: at its top edge (the title
# bar on the screen) where it is taller, at its left where it is wider.
main_placed() {
    local x y w h
    read -r x y w h <<<"$1"
    edge_or_centred "$x" "$w" 0 "$SCREEN_W" && edge_or_centred "$y" "$h" 0 "$SCREEN_H"
}
# The help viewer: all inside the free part, centred on it where it fits;
# its client area 560 x 480 at 96 dpi and as many times larger as FONT_DPI
# is, or as large as the free part holds (to the rounding of device pixels).
VIEWER_W=$(px 8400) VIEWER_H=$(px 7200)
viewer_placed() {
    local x y w h slack
    read -r x y w h <<<"$1"
    window_info "$VIEWER" || return 1
    slack=$(to_device 2)
    [ "$x" -ge "$free_x" ] && [ "$y" -ge "$free_y" ] &&
        [ $((x + w)) -le $((free_x + free_w)) ] && [ $((y + h)) -le $((free_y + free_h)) ] &&
        edge_or_centred "$x" "$w" "$free_x" "$free_w" && edge_or_centred "$y" "$h" "$free_y" "$free_h" &&
        { [ "$WW" = "$VIEWER_W" ] || [ "$w" -ge $((free_w - slack)) ]; } &&
        { [ "$WH" = "$VIEWER_H" ] || [ "$h" -ge $((free_h - slack)) ]; }
}

start_main() {
    start "$CLIENT"
    wait_for 600 find_window "$MAIN_TITLE" || { fail "no main window"; return 1; }
    MAIN=$WINDOW
    wait_for 50 viewable "$MAIN" || { fail "the main window is not shown"; return 1; }
}
# The main window where main_placed has it, and the help viewer (F1) where
# viewer_placed has it, then Escape closes the viewer.
check_windows() {  # when
    outer_becomes "$MAIN" main_placed ||
        fail "$1: the main window at $OUTER on a ${SCREEN_W}x$SCREEN_H screen"
    echo "$1: the main window at $OUTER"
    keys_to "$MAIN" F1
    if ! wait_for 100 find_window "Help - Contents|Aide de"; then
        fail "$1: F1 showed no help viewer"
        return
    fi
    VIEWER=$WINDOW
    outer_becomes "$VIEWER" viewer_placed ||
        fail "$1: the help viewer at $OUTER (${WW}x$WH inside), not inside $FREE"
    echo "$1: the help viewer at $OUTER, ${WW}x$WH inside"
    keys_to "$VIEWER" Escape
    wait_for 50 hidden "$VIEWER" || fail "$1: Escape left the help viewer open"
}

echo "== $MANAGER at $SCALE on ${SCREEN_W}x$SCREEN_H: the first start"
rm -f "$INI"
start_main || exit 1
# Its width grows with the font DPI to the pixel (its height, by a menu bar
# whose margins do not, to a few).
window_info "$MAIN" && [ "$WW" = "$MAIN_W" ] || fail "the main window is $WW wide, not $MAIN_W at $FONT_DPI dpi"
read -r _ _ w h <<<"$(outer_of "$MAIN")"
[ "$w" -gt "$SCREEN_W" ] || [ "$h" -gt "$SCREEN_H" ] ||
    fail "the main window (${w}x$h) fits the ${SCREEN_W}x$SCREEN_H screen: nothing is tried"
check_windows "first start"

echo "== moved to the screen's corner, ended, started again"
# Away first, where it may already stand at the corner.
for corner in "60 40" "0 0"; do
    if [ "$MANAGER" = none ]; then
        # shellcheck disable=SC2086  # two numbers
        xdotool windowmove "$MAIN" $corner >/dev/null 2>&1
    else
        # shellcheck disable=SC2086
        manager_move "$MAIN" $corner || fail "$MANAGER did not move the window to $corner"
    fi
    at_corner() { read -r x y _ <<<"$1"; [ "$x $y" = "$corner" ]; }
    outer_becomes "$MAIN" at_corner || fail "moved to $corner, the main window is at $OUTER"
done
exit_client "$MAIN"
[ "$(stored frmSearch left),$(stored frmSearch top)" = "0,0" ] ||
    fail "at the corner: stored $(stored frmSearch left),$(stored frmSearch top), not 0,0"
start_main || exit 1
check_windows "started again"
exit_client "$MAIN"

finish "$MANAGER at $SCALE ($FONT_DPI dpi) on ${SCREEN_W}x$SCREEN_H" \
    "the title bar and the help viewer on the screen"

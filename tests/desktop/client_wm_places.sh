#!/usr/bin/env bash
# The real client and launcher on a virtual X server with a window manager
# (Xvfb and openbox), driven by keys: a window's place is its frame's corner,
# kept to the pixel over restarts and moves, the designed place shows the
# whole frame, a place that does not fit is centred by the frame, and a
# dialog is a dialog of its owner that cannot be maximised or minimised.
#   client_wm_places.sh CLIENT SETTINGS_NAME LAUNCHER DATABASE
# e.g. client_wm_places.sh build/bin/Orven32e Mervo build/bin/Orven32 talvek.mdb
set -uo pipefail

CLIENT=$(realpath "$1")
SETTINGS_NAME=$2
LAUNCHER=$(realpath "$3")
DATABASE=$(realpath "$4")
SCREEN_W=1024
SCREEN_H=768

for tool in Xvfb openbox xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

WORK=$(mktemp -d)
XVFB="" WM="" PROGRAM=""
cleanup() {
    if [ "${failures:-0}" -gt 0 ] && [ -s "$WORK/program.log" ]; then
        echo "the programs' output:"
        cat "$WORK/program.log"
    fi
    [ -n "$PROGRAM" ] && kill "$PROGRAM" 2>/dev/null
    [ -n "$WM" ] && kill "$WM" 2>/dev/null
    [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Polls a command until it succeeds, for at most $1 tenths of a second.
wait_for() {
    local tenths=$1; shift
    for ((i = 0; i < tenths; i++)); do "$@" && return 0; sleep 0.1; done
    return 1
}

# A display of our own, with openbox managing it. Xvfb picks a free display
# number itself: tests started side by side would race for one.
Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB=$!
wait_for 100 test -s "$WORK/display" || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$WORK/display")"
wait_for 100 xprop -root >/dev/null 2>&1 || { echo "Xvfb did not answer on $DISPLAY"; exit 1; }
openbox >/dev/null 2>&1 &
WM=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 100 wm_ready || { echo "openbox did not start"; exit 1; }

export XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=xcb
# Under the sanitizers: libxkbcommon-x11 (Qt's keyboard on X11) strndup()s
# names that end at their length, not at a NUL, which strict string checks
# take for an overrun; the rest of the checks stay.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
mkdir -p "$XDG_CONFIG_HOME" "$WORK/run"
printf '[Server]\nDebug=0\nMDBFile=%s\n' "$DATABASE" >"$WORK/run/orven.ini"
INI="$XDG_CONFIG_HOME/$SETTINGS_NAME.ini"

# The program's visible top-level window whose name matches $1.
WINDOW=""
find_window() {
    WINDOW=$(xdotool search --all --pid "$PROGRAM" --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ]
}
# The frame's outer corner and size of window $1: "x y w h".
frame_of() {
    local extents left right top bottom x y w h
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(xwininfo -id "$1" | sed -n 's/.*Width: *//p')
    h=$(xwininfo -id "$1" | sed -n 's/.*Height: *//p')
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
# The frame's corner once it has stayed put for half a second.
FRAME=""
settled_frame() {
    local last="" now
    for ((i = 0; i < 60; i++)); do
        now=$(frame_of "$1") || { sleep 0.1; continue; }
        if [ "$now" = "$last" ] && [ "$i" -ge 5 ]; then FRAME=$now; return 0; fi
        [ "$now" = "$last" ] || i=0
        last=$now
        sleep 0.1
    done
    FRAME=$last
    [ -n "$FRAME" ]
}

start() {  # program [arguments]
    (cd "$WORK/run" && exec "$@" >>"$WORK/program.log" 2>&1) &
    PROGRAM=$!
}
# Ends the client as File > Exit does (Ctrl+X) and waits for it.
exit_client() {
    xdotool windowactivate --sync "$1" key --clearmodifiers ctrl+x >/dev/null 2>&1
    if ! wait_for 100 bash -c "! kill -0 $PROGRAM 2>/dev/null"; then
        fail "the client did not end on Ctrl+X"
        kill "$PROGRAM" 2>/dev/null
    fi
    wait "$PROGRAM" 2>/dev/null
    PROGRAM=""
}
stored() {  # section key
    sed -n "/^\[$1\]/,/^\[/s/^$2=//p" "$INI" 2>/dev/null | head -n 1
}
# Starts the client, returns its main window's settled frame in FRAME.
start_client() {
    start "$CLIENT"
    wait_for 200 find_window "Coding Assist|Aide au codage" || { fail "no main window"; return 1; }
    MAIN=$WINDOW
    settled_frame "$MAIN" || { fail "the main window has no frame"; return 1; }
}
px() { echo $(( ($1 * 2 + 15) / 30 )); }  # twips to pixels, rounded

echo "== the designed place: the whole frame on the screen"
start_client || exit 1
read -r fx fy fw fh <<<"$FRAME"
[ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] || fail "frame at $fx,$fy: not all on the screen"
[ "$fx $fy" = "$(px 100) $(px 100)" ] || fail "designed frame corner $fx,$fy, not $(px 100),$(px 100)"
exit_client "$MAIN"
first_top=$(stored frmSearch top) first_left=$(stored frmSearch left)
[ "$(px "$first_left") $(px "$first_top")" = "$fx $fy" ] ||
    fail "stored $first_left,$first_top twips for a frame at $fx,$fy"

echo "== three restarts without moving: the same place"
for run in 1 2 3; do
    start_client || exit 1
    [ "$FRAME" = "$fx $fy $fw $fh" ] || fail "restart $run: frame $FRAME, not $fx $fy $fw $fh"
    exit_client "$MAIN"
    [ "$(stored frmSearch top),$(stored frmSearch left)" = "$first_top,$first_left" ] ||
        fail "restart $run: stored $(stored frmSearch left),$(stored frmSearch top), not $first_left,$first_top"
done

echo "== moved by the window manager, exited, restarted: where it was moved"
start_client || exit 1
xdotool windowmove "$MAIN" 300 200
wait_for 50 bash -c "[ \"\$(xwininfo -id $MAIN | sed -n 's/.*Absolute upper-left X: *//p')\" = 300 ]" ||
    fail "the window manager did not move the window"
settled_frame "$MAIN"
moved=$FRAME
exit_client "$MAIN"
start_client || exit 1
[ "$FRAME" = "$moved" ] || fail "moved to $moved, back at $FRAME"

echo "== a dialog: a dialog of its owner, no maximise, its frame where it was"
xdotool windowactivate --sync "$MAIN" key --clearmodifiers ctrl+o >/dev/null 2>&1
if wait_for 100 find_window "Options"; then
    DIALOG=$WINDOW
    xprop -id "$DIALOG" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the options dialog is no dialog"
    xprop -id "$DIALOG" WM_TRANSIENT_FOR | grep -q 'window id' || fail "the options dialog has no owner"
    if xprop -id "$DIALOG" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE; then
        fail "the options dialog can be maximised"
    fi
    # openbox draws a minimise box on it all the same: a minimised modal
    # dialog would leave the main window blocked with nothing shown.
    xdotool windowminimize "$DIALOG" >/dev/null 2>&1
    sleep 0.5
    wait_for 30 bash -c "xwininfo -id $DIALOG | grep -q IsViewable" || fail "the options dialog stayed minimised"
    settled_frame "$DIALOG"
    read -r dx dy _ <<<"$FRAME"
    [ "$dx" -ge 0 ] && [ "$dy" -ge 0 ] || fail "options frame at $dx,$dy: not all on the screen"
    xdotool windowactivate --sync "$DIALOG" key --clearmodifiers Escape >/dev/null 2>&1
    wait_for 50 bash -c "! xwininfo -id $DIALOG 2>/dev/null | grep -q IsViewable" || fail "Esc left the options dialog open"
    options_top=$(stored frmOptions top) options_left=$(stored frmOptions left)
    [ "$(px "$options_left") $(px "$options_top")" = "$dx $dy" ] ||
        fail "options stored $options_left,$options_top twips for a frame at $dx,$dy"
else
    fail "Ctrl+O opened no options dialog"
fi
exit_client "$MAIN"

echo "== a place that does not fit: centred by the frame"
sed -i "/^\[frmSearch\]/,/^\[/s/^top=.*/top=-195/" "$INI"
start_client || exit 1
read -r cx cy cw ch <<<"$FRAME"
ex=$(( (SCREEN_W - cw) / 2 )) ey=$(( (SCREEN_H - ch) / 2 ))
[ $((cx - ex)) -ge -1 ] && [ $((cx - ex)) -le 1 ] && [ $((cy - ey)) -ge -1 ] && [ $((cy - ey)) -le 1 ] ||
    fail "frame at $cx,$cy, not centred at $ex,$ey"
exit_client "$MAIN"

echo "== the launcher's banner: centred by the frame"
start "$LAUNCHER"
if wait_for 200 find_window "."; then
    settled_frame "$WINDOW"
    read -r bx by bw bh <<<"$FRAME"
    ex=$(( (SCREEN_W - bw) / 2 )) ey=$(( (SCREEN_H - bh) / 2 ))
    [ $((bx - ex)) -ge -1 ] && [ $((bx - ex)) -le 1 ] && [ $((by - ey)) -ge -1 ] && [ $((by - ey)) -le 1 ] ||
        fail "banner frame at $bx,$by, not centred at $ex,$ey"
else
    fail "the launcher showed no window"
fi
kill "$PROGRAM" 2>/dev/null
wait "$PROGRAM" 2>/dev/null
PROGRAM=""

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "all places held"

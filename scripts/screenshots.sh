#!/usr/bin/env bash
# Runs the English client as a coder would, on a virtual X server (Xvfb),
# over the sample database in run/ (as run.sh prepares it), and takes a
# screenshot after each step: the window at start, a description typed, the
# search, a row chosen, the hierarchy window, the options dialog with a change,
# the window after OK, a pop-up menu and the help viewer. Not part of CI.
#
#   ./scripts/screenshots.sh [OUTPUT_FOLDER]     (default build/xvfb-shots)
#   WM=metacity ./scripts/screenshots.sh ...     (under a window manager:
#                                  openbox, metacity, xfwm4 ...; none by default)
#
# Needs a build of the programs in build/ (BUILD_DIR to change it) and the
# packages of scripts/install-deps.sh (xvfb, xdotool, x11-apps, netpbm).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BUILD_DIR:-build}
OUT=$(realpath -m "${1:-$BUILD/xvfb-shots}")
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEN_BUILD_TESTS=OFF
fi
cmake --build "$BUILD" -j "$(nproc)" --target Orven32e sample_database
CLIENT=$(realpath "$BUILD/bin/Orven32e")
DATABASE=$(realpath "$BUILD/bin/talvek.mdb")

# The working folder of run.sh; the coder's settings in a folder of this run,
# so that the options changed here do not touch the real ones.
RUN_DIR=$(realpath -m run)
mkdir -p "$RUN_DIR" "$OUT"
rm -f "$OUT"/*.png
printf '[Server]\nDebug=0\nMDBFile=%s\n' "$DATABASE" > "$RUN_DIR/orven.ini"
CONFIG=$(mktemp -d)

# A free display number.
N=90
while [ -e "/tmp/.X11-unix/X$N" ] || [ -e "/tmp/.X$N-lock" ]; do N=$((N + 1)); done
export DISPLAY=":$N"
# No reset when its last client leaves: a program connecting then is refused.
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB=$!
CLIENT_PID="" WM_PID=""
cleanup() {
  [ -n "$CLIENT_PID" ] && kill "$CLIENT_PID" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill -- "-$WM_PID" 2>/dev/null || true
  kill "$XVFB" 2>/dev/null || true
  rm -rf "$CONFIG" "${SHOT_TMP:-}"
}
trap cleanup EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
case "${WM:-}" in
  "") ;;
  # Both read their settings over a D-Bus session bus of their own.
  xfwm4) setsid dbus-run-session -- xfwm4 --compositor=off >/dev/null 2>&1 & WM_PID=$! ;;
  mutter) setsid dbus-run-session -- mutter --replace --x11 >/dev/null 2>&1 & WM_PID=$! ;;
  *) setsid "$WM" >/dev/null 2>&1 & WM_PID=$! ;;
esac
if [ -n "$WM_PID" ]; then
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi

STEP=0
SHOT_TMP=$(mktemp -d)
shot() {  # shot NAME: the whole screen after the events have settled
  sleep 0.7
  STEP=$((STEP + 1))
  local file id client x y
  file=$(printf '%s/%02d-%s.png' "$OUT" "$STEP" "$1")
  # Xvfb leaves a dialog black on the root window, though the window itself
  # holds its picture: each viewable top-level window (a window manager's
  # frame) is pasted on the screen, from the bottom of the stack up, and
  # over each frame the program's windows inside it.
  local root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  xwd -root -silent | xwdtopnm 2>/dev/null > "$SHOT_TMP/screen.pnm"
  local clients
  clients=$(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ',')
  for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}' | tac); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    paste_window "$id" || true
    for client in $clients; do
      [ "$(top_level_of "$client" "$root")" = "$((id))" ] && [ "$((client))" != "$((id))" ] &&
        paste_window "$client" || true
    done
  done
  pnmtopng "$SHOT_TMP/screen.pnm" > "$file"
  echo "$file"
}
# Pastes viewable window $1 on the screen picture, where it stands; one
# that starts off the screen (a frame with invisible borders) is left out,
# since pnmpaste takes a negative place from the other edge.
paste_window() {
  local x y
  xwininfo -id "$1" > "$SHOT_TMP/info" 2>/dev/null || return 1
  grep -q 'Map State: IsViewable' "$SHOT_TMP/info" || return 1
  x=$(awk '/Absolute upper-left X/ {print $NF}' "$SHOT_TMP/info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' "$SHOT_TMP/info")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] || return 1
  xwd -id "$1" -silent 2>/dev/null | xwdtopnm 2>/dev/null > "$SHOT_TMP/window.pnm" || return 1
  pnmpaste "$SHOT_TMP/window.pnm" "$x" "$y" "$SHOT_TMP/screen.pnm" > "$SHOT_TMP/next.pnm" 2>/dev/null &&
    mv "$SHOT_TMP/next.pnm" "$SHOT_TMP/screen.pnm"
}
# The child of the root window $2 that holds window $1, as a number.
top_level_of() {
  local window=$1 parent
  while parent=$(xwininfo -tree -id "$window" 2>/dev/null | awk '/Parent window id:/ {print $4}'); do
    [ -n "$parent" ] || return 1
    [ "$((parent))" = "$(($2))" ] && { echo "$((window))"; return 0; }
    window=$parent
  done
  return 1
}
window() {  # window TITLE: the id of the visible window with that title
  xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}
click() {  # click WINDOW X Y [BUTTON]: a click at a point of the window
  xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
}

(cd "$RUN_DIR" && XDG_CONFIG_HOME="$CONFIG" exec "$CLIENT") &
CLIENT_PID=$!
MAIN=$(window "Mervo  -  Coding Assist")
shot start

# The description box, then Enter.
click "$MAIN" 340 91
xdotool type --delay 40 "dairy"
shot typed
xdotool key Return
shot searched

# The third row of the result list, then the NAICS 2017 slot's label: its
# code's details.
click "$MAIN" 200 210
shot row-chosen
click "$MAIN" 140 322
shot details

# Search > Classification > Classification Hierarchy... (Ctrl+I).
xdotool key ctrl+i
HIER=$(window "Mervo - Hierarchy")
shot hierarchy
xdotool key Escape
sleep 0.5

# Options > Set... (Ctrl+O): View Size 5 and no tool tips, then OK.
xdotool key ctrl+o
OPT=$(window "Mervo - Options")
click "$OPT" 33 109
click "$OPT" 314 166
xdotool key ctrl+a
xdotool type "5"
shot options-changed
click "$OPT" 236 220
sleep 0.5
# The next search shows five rows.
click "$MAIN" 64 42
shot after-options

# The result list's pop-up menu (right button), then Esc.
click "$MAIN" 200 200 3
shot activity-popup
xdotool key Escape

# Help > Contents (F1).
click "$MAIN" 340 91
xdotool key F1
window "Mervo Help - Contents" >/dev/null
shot help-contents

# File > Exit (Ctrl+X) from the description box, at its right end (the
# help viewer covers the rest).
click "$MAIN" 640 91
xdotool key ctrl+x
for _ in $(seq 50); do kill -0 "$CLIENT_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$CLIENT_PID" 2>/dev/null; then echo "the client did not end on Ctrl+X" >&2; exit 1; fi
CLIENT_PID=""
echo "screenshots in $OUT"

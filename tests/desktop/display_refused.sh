#!/usr/bin/env bash
# The launcher and the clients on an X server that refuses the user (one
# started with an authority file that the user's XAUTHORITY does not name),
# and with no display at all: each says so in one line that names the
# display and what to check, and ends with status 1 instead of the toolkit's
# abort. With the server's cookie the launcher starts there.
#   display_refused.sh LAUNCHER CLIENT_EN CLIENT_FR DATABASE
set -uo pipefail

LAUNCHER=$(realpath "$1")
CLIENT=$(realpath "$2")
CLIENT_FR=$(realpath "$3")
SETTINGS_NAME=Mervo
DATABASE=$(realpath "$4")
source "$(dirname "$0")/desktop_session.sh"
need Xvfb xauth mcookie xdotool
export XAUTHORITY="$WORK/user.auth"
XVFB_COOKIE=$(mcookie) xvfb_start
mkdir -p "$WORK/home"

# As run.sh starts the launcher: on the platform Qt picks, with no Wayland.
AS_RUN=(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE)
# Runs a program in the working folder with the environment changes given
# (env's words: -u NAME first), in a home that holds no .Xauthority.
refused() {  # case, program, env words...
    local name=$1 program=$2; shift 2
    local out status
    out=$(cd "$WORK/run" && "${AS_RUN[@]}" "$@" HOME="$WORK/home" "$program" 2>&1)
    status=$?
    [ "$status" = 1 ] || fail "$name: status $status, not 1; it said:"$'\n'"$out"
    local line=${out##*$'\n'}
    [ "$line" = "$EXPECTED" ] || fail "$name: its last line is not"$'\n'"$EXPECTED"$'\n'"but:"$'\n'"$out"
}

echo "== a display that refuses the user"
EXPECTED="${LAUNCHER##*/}: cannot connect to the X display $DISPLAY: the X server refuses this user or does not answer; check that XAUTHORITY names that display's authority file, or that the server lets this user in (xhost)"
refused "the launcher" "$LAUNCHER" -u XAUTHORITY
EXPECTED=${EXPECTED/#${LAUNCHER##*/}:/${CLIENT##*/}:}
refused "the English client" "$CLIENT" -u XAUTHORITY QT_QPA_PLATFORM=xcb
EXPECTED=${EXPECTED/#${CLIENT##*/}:/${CLIENT_FR##*/}:}
refused "the French client" "$CLIENT_FR" XAUTHORITY="$WORK/home/none"

echo "== no display"
EXPECTED="${LAUNCHER##*/}: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
refused "the launcher, no display" "$LAUNCHER" -u DISPLAY

echo "== the server's cookie lets the launcher in"
(cd "$WORK/run" && exec "${AS_RUN[@]}" "$LAUNCHER" >>"$WORK/program.log" 2>&1) &
PROGRAM=$!
wait_for 600 find_window "." || fail "the launcher showed no window with XAUTHORITY naming the cookie"
kill "$PROGRAM" 2>/dev/null
wait "$PROGRAM" 2>/dev/null
PROGRAM=""

[ "$failures" -eq 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }

#!/usr/bin/env bash
# The launcher and the clients on displays they cannot start on. Each says
# so in one line that names the display and what happened there, its whole
# output, and ends with status 1 instead of the toolkit's abort or a wait
# for good.
#   display_start.sh LAUNCHER CLIENT_EN CLIENT_FR DATABASE CASE
# CASE refused: an X server that refuses the user (one started with an
# authority file: a wrong cookie, no authority file at all), a display that
# does not exist, no display at all, and a Wayland name left from another
# session with no X display; with the server's cookie, and beside such a
# Wayland name, they start on X.
# CASE silent: an X server that takes the connection and never answers (a
# stopped or hung server, a forwarded display over a dead link: here a
# stopped Xvfb): each gives up within 10 s; and SIGTERM or SIGINT, sent
# while it waits for the server, ends it at once, by the signal itself,
# before it prints anything.
set -uo pipefail

LAUNCHER=$(realpath "$1")
CLIENT=$(realpath "$2")
CLIENT_FR=$(realpath "$3")
SETTINGS_NAME=Mervo
DATABASE=$(realpath "$4")
CASE=$5
source "$(dirname "$0")/desktop_session.sh"
need Xvfb xauth mcookie xdotool ss
PROGRAMS=("$LAUNCHER" "$CLIENT" "$CLIENT_FR")

# As run.sh starts the launcher: on the platform Qt picks, with no Wayland;
# and with SIGINT at its default as from a terminal (a shell without job
# control starts its background commands with SIGINT ignored).
AS_RUN=(env --default-signal=INT -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE
        -u WAYLAND_SOCKET)
OUT="$WORK/out"
# Whether the program's whole output (in OUT) is the one line $2; says
# what it was otherwise.
one_line() {  # case, line
    [ "$(cat "$OUT"; echo .)" = "$2"$'\n'"." ] && return 0
    fail "$1: its output is not the one line"$'\n'"$2"$'\n'"but:"$'\n'"$(cat "$OUT")"
}
# Starts the program in the working folder with the environment changes
# given (env's words: -u NAME first), its output in OUT.
start_with() {  # program, env words...
    local program=$1; shift
    (cd "$WORK/run" && exec "${AS_RUN[@]}" "$@" "$program" >"$OUT" 2>&1) &
    PROGRAM=$!
}
# Waits for the program to end by itself, for at most $1 tenths of a
# second; its status in STATUS, or "" when it did not end (then killed).
end_of_program() {
    if wait_for "$1" bash -c "! kill -0 $PROGRAM 2>/dev/null"; then
        wait "$PROGRAM"
        STATUS=$?
    else
        kill -KILL "$PROGRAM" 2>/dev/null
        wait "$PROGRAM" 2>/dev/null
        STATUS=""
    fi
    PROGRAM=""
}

refused_case() {
    export XAUTHORITY="$WORK/user.auth"
    XVFB_COOKIE=$(mcookie) xvfb_start
    mkdir -p "$WORK/home"
    # Another cookie for the same display.
    : >"$WORK/wrong.auth"
    xauth -q -f "$WORK/wrong.auth" add "$DISPLAY" . "$(mcookie)"
    # A display number that no server has.
    local absent=599
    while [ -e "/tmp/.X11-unix/X$absent" ]; do absent=$((absent + 1)); done
    # A runtime folder without the Wayland compositor that WAYLAND_DISPLAY names.
    mkdir -m 700 "$WORK/xdg"
    local stale=wayland-7

    # Each program, in a home that holds no .Xauthority, with the
    # environment changes given: status 1, and the line that expected()
    # gives for its name.
    unusable() {  # case, env words...
        local name=$1 program; shift
        for program in "${PROGRAMS[@]}"; do
            start_with "$program" "$@" HOME="$WORK/home"
            end_of_program 300
            [ "$STATUS" = 1 ] || fail "$name, ${program##*/}: status ${STATUS:-none (still running)}, not 1"
            one_line "$name, ${program##*/}" "$(expected "${program##*/}")"
        done
    }

    echo "== a display that refuses the user"
    expected() {
        echo "$1: cannot connect to the X display $DISPLAY: the X server refuses this user; check that XAUTHORITY names that display's authority file, or that the server lets this user in (xhost)"
    }
    unusable "a wrong cookie" XAUTHORITY="$WORK/wrong.auth"
    unusable "no authority file" -u XAUTHORITY
    unusable "an authority file that is not there" XAUTHORITY="$WORK/home/none"

    echo "== a display that does not exist"
    expected() { echo "$1: cannot connect to the X display :$absent: there is no such X display; check DISPLAY"; }
    unusable "no such display" DISPLAY=":$absent"

    echo "== no display"
    expected() { echo "$1: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"; }
    unusable "no display" -u DISPLAY

    echo "== a Wayland name left from another session, and no X display"
    expected() {
        echo "$1: cannot connect to the Wayland display $stale: there is no such Wayland display (nothing listens at $WORK/xdg/$stale); and DISPLAY is not set"
    }
    unusable "a stale Wayland name" -u DISPLAY WAYLAND_DISPLAY="$stale" XDG_RUNTIME_DIR="$WORK/xdg"

    # Starts the program with the environment changes given; true once a
    # window of its own whose name matches $2 shows on the display.
    starts_on_x() {  # program, title, env words...
        local program=$1 title=$2; shift 2
        start_with "$program" "$@"
        wait_for 600 find_window "$title"
        local shown=$?
        stop_program
        return $shown
    }

    echo "== the server's cookie lets the programs in"
    starts_on_x "$LAUNCHER" "." || fail "the launcher showed no window with XAUTHORITY naming the cookie"

    echo "== a Wayland name left from another session beside a good X display"
    starts_on_x "$LAUNCHER" "." WAYLAND_DISPLAY="$stale" XDG_RUNTIME_DIR="$WORK/xdg" ||
        fail "the launcher showed no window on X beside a stale WAYLAND_DISPLAY"
    # Its first window, whichever it is (where the engine cannot be loaded,
    # the box that says so).
    starts_on_x "$CLIENT" "." WAYLAND_DISPLAY="$stale" XDG_RUNTIME_DIR="$WORK/xdg" ||
        fail "the client showed no window on X beside a stale WAYLAND_DISPLAY"
}

silent_case() {
    xvfb_start
    # A stopped server ends only once it goes on: cleanup's SIGTERM waits for it.
    trap 'kill -CONT "$XVFB" 2>/dev/null; cleanup' EXIT
    kill -STOP "$XVFB"
    local number=${DISPLAY#:}
    # How many connections wait in the stopped server's queue (on its
    # listening sockets: the abstract one and the file).
    queued() {
        ss -xlH 2>/dev/null | awk -v a="@/tmp/.X11-unix/X$number" -v f="/tmp/.X11-unix/X$number" \
            '$5 == a || $5 == f { n += $3 } END { print n + 0 }'
    }
    now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

    echo "== a server that never answers: each program gives up within 10 s"
    local program name began took before signal
    for program in "${PROGRAMS[@]}"; do
        name=${program##*/}
        began=$(now_ms)
        start_with "$program"
        end_of_program 200
        took=$(( $(now_ms) - began ))
        if [ -z "$STATUS" ]; then
            fail "$name: still waiting for the server after 20 s"
            continue
        fi
        [ "$STATUS" = 1 ] || fail "$name: status $STATUS, not 1"
        [ "$took" -le 10000 ] || fail "$name: gave up after $took ms, not within 10 s"
        one_line "$name" "$name: cannot connect to the X display $DISPLAY: the X server does not answer (no reply within 5 s): it may be stopped or hung, or the link to it lost"
        echo "$name gave up after $took ms"
    done

    echo "== a server that never answers: SIGTERM and SIGINT end each program at once"
    for program in "${PROGRAMS[@]}"; do
        for signal in TERM INT; do
            name="${program##*/}, SIG$signal"
            before=$(queued)
            start_with "$program"
            waits() { [ "$(queued)" -gt "$before" ]; }
            if ! wait_for 300 waits; then
                fail "$name: no connection of the program came to wait for the server"
                end_of_program 0
                continue
            fi
            kill -"$signal" "$PROGRAM"
            # Ended by the signal, not by the check's giving up (status 1
            # and its line, 5 s on): the signal's own status, and nothing said.
            end_of_program 300
            [ "$STATUS" = $(( 128 + $(kill -l "$signal") )) ] ||
                fail "$name: status ${STATUS:-none (still running 30 s on)}, not the signal's"
            [ ! -s "$OUT" ] || fail "$name: it said:"$'\n'"$(cat "$OUT")"
        done
    done
}

case $CASE in
    refused) refused_case ;;
    silent) silent_case ;;
    *) echo "unknown case $CASE"; exit 1 ;;
esac
[ "$failures" -eq 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }

#!/usr/bin/env bash
# The real client on a virtual X server under a window manager, ended by
# SIGTERM at moments while its window is being put in place, and by a
# second SIGTERM while it is already ending (a desktop's log-out may send
# more than one), and with a warning open inside the options dialog. Each
# run ends with status 0 (or, for a signal that came before its windows
# existed, by the signal itself, having saved nothing); the place saved is
# the place the window was being put at; and with "-e" the record is kept on the
# clipboard (by a clipboard manager, as on a desktop) as after one signal.
#   client_end_signals.sh CLIENT SETTINGS_NAME DATABASE CLIPBOARD_KEEPER WORD [WINDOW_MANAGER]
# WORD is a one-word description that the client's search language finds
# in the database (the record holds it).
set -uo pipefail

CLIENT=$(realpath "$1")
SETTINGS_NAME=$2
DATABASE=$(realpath "$3")
KEEPER=$(realpath "$4")
WORD=$5
MANAGER=${6:-openbox}
source "$(dirname "$0")/desktop_session.sh"
wm_start "$MANAGER"
# The trace tells when the start-up search has selected its first row.
write_engine_ini "$DATABASE" 1
DESIGNED=$(px 100)

KEPT="$WORK/clipboard.txt"
"$KEEPER" "$KEPT" >"$WORK/keeper.out" 2>&1 &
KEEPER_PID=$!
trap 'kill $KEEPER_PID 2>/dev/null; cleanup' EXIT
wait_for 50 grep -q ready "$WORK/keeper.out" || { echo "the clipboard keeper did not start"; exit 1; }

# Whether process $1 is the client and catches SIGTERM (its handler is
# set). Just forked, the shell that is to run the client still has the
# test's own handlers, SIGTERM's among them, until it resets them and execs.
caught() {
    local mask
    [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$CLIENT" ] || return 1
    mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null)
    [ -n "$mask" ] && (( (0x$mask >> 14) & 1 ))
}

# Starts the client with fresh settings (a stored top of $1, none when
# empty) and sends SIGTERM $2 seconds later (or once its main window is
# shown, for "shown"); when $3 is given, from $3
# seconds after that on it sends SIGTERM again every millisecond or so
# until the program is gone, so that one comes at each stage of its end.
# Its status in STATUS.
signal_run() {
    local top=$1 first=$2 again=${3:-}
    shift 3
    rm -f "$INI" "$KEPT" "$WORK/run/trace.log"
    [ -n "$top" ] && store frmSearch top "$top"
    start "$CLIENT" "$@"
    # The moments count from when the client has taken the signals over (the
    # start of its main): before that, nothing can spare it.
    wait_for 300 caught "$PROGRAM" || fail "the client never took SIGTERM over"
    if [ "$first" = shown ]; then
        # Its start-up search shown and its first row selected: the trace
        # holds the concordance of that row.
        wait_for 600 find_window "$MAIN_TITLE" || fail "no main window"
        wait_for 600 grep -q "from CONCORDANCE where" "$WORK/run/trace.log" ||
            fail "the start-up search selected no row"
    else
        sleep "$first"
    fi
    kill -TERM "$PROGRAM" 2>/dev/null
    if [ -n "$again" ]; then
        sleep "$again"
        while kill -TERM "$PROGRAM" 2>/dev/null; do sleep 0.001; done
    fi
    await_end "SIGTERM"
}

# Whether the run just ended as it may: with status 0, or by the signal
# itself where it came before the windows existed, having saved nothing
# (the stored top still $1, empty for none, and no left).
ended_as_it_may() {
    [ "$STATUS" = 0 ] ||
        { [ "$STATUS" = 143 ] && [ "$(stored frmSearch top)" = "${1:-}" ] && [ -z "$(stored frmSearch left)" ]; }
}

echo "== $MANAGER: SIGTERM while the window is put at its designed place"
for moment in 0.3 0.4 0.5 0.6 0.7 0.8; do
    signal_run "" "$moment" ""
    ended_as_it_may || fail "SIGTERM at $moment s: status $STATUS"
    saved="$(stored frmSearch left),$(stored frmSearch top)"
    # Too early for the main window: nothing saved.
    [ "$saved" = "," ] || [ "$saved" = "$((DESIGNED * 15)),$((DESIGNED * 15))" ] ||
        fail "SIGTERM at $moment s: saved $saved, not the designed place"
done

echo "== $MANAGER: SIGTERM while the window is centred by its frame"
# Ended before the frame that centres it came, the window saves nothing and
# the stored top of 50 stays; ended later, it saves the place centred by
# its frame. Either way the next start is centred by the frame.
for moment in 0.3 0.5 0.8; do
    signal_run 50 "$moment" ""
    ended_as_it_may 50 || fail "SIGTERM at $moment s: status $STATUS, the place $(stored frmSearch left),$(stored frmSearch top)"
    start_client || exit 1
    frame_becomes "$MAIN" centred || fail "SIGTERM at $moment s while centring: next start at $FRAME, not centred"
    exit_client "$MAIN"
done

echo "== $MANAGER: a second SIGTERM while the client ends"
# One signal first, for the record the clipboard keeps.
signal_run "" shown "" -e -t "$WORD"
[ "$STATUS" = 0 ] || fail "one SIGTERM: status $STATUS"
record=$(cat "$KEPT" 2>/dev/null)
[ "${#record}" = 130 ] && [ "${record%% *}" = "$WORD" ] ||
    fail "one SIGTERM: the clipboard kept '$record', not the record of $WORD"
for gap in 0.01 0.03 0.05; do
    signal_run "" shown "$gap" -e -t "$WORD"
    [ "$STATUS" = 0 ] || fail "SIGTERM, then again from $gap s later on: status $STATUS"
    [ "$(cat "$KEPT" 2>/dev/null)" = "$record" ] ||
        fail "SIGTERM, then again from $gap s later on: the clipboard kept '$(cat "$KEPT" 2>/dev/null)'"
done

echo "== $MANAGER: SIGTERM with a warning open inside the options dialog"
# Modal windows one inside another: the end answers the warning, cancels
# the dialog and ends the client as File > Exit does.
rm -f "$INI"
start_client || exit 1
keys_to "$MAIN" ctrl+o
if wait_for 100 find_window "Options"; then
    # From OK back to the view size, its number selected; a letter there,
    # and leaving the box warns.
    keys_to "$WINDOW" shift+Tab x Tab
    if wait_for 100 find_window "^$SETTINGS_NAME\$"; then
        kill -TERM "$PROGRAM" 2>/dev/null
        await_end "SIGTERM"
        [ "$STATUS" = 0 ] || fail "SIGTERM over the warning in the options dialog: status $STATUS"
        [ -n "$(stored frmSearch top)" ] && [ -n "$(stored frmOptions top)" ] ||
            fail "SIGTERM over the warning in the options dialog: the places were not saved"
        [ -z "$(stored search readLimit)" ] ||
            fail "SIGTERM over the warning in the options dialog: the options were saved, not cancelled"
    else
        fail "a letter for the view size showed no warning"
        stop_program
    fi
else
    fail "Ctrl+O opened no options dialog"
    stop_program
fi

finish "$MANAGER" "every end by a signal held"

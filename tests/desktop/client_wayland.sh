#!/usr/bin/env bash
# The real client under a headless Wayland compositor (weston) with Qt's
# Wayland platform, where no program learns or sets its windows' places:
# it runs its start-up search and ends by SIGTERM with status 0, and leaves
# the stored place as it was (none with fresh settings).
#   client_wayland.sh CLIENT SETTINGS_NAME DATABASE WORD
# WORD is a one-word description that the client's search language finds.
set -uo pipefail

CLIENT=$(realpath "$1")
SETTINGS_NAME=$2
DATABASE=$(realpath "$3")
WORD=$4
source "$(dirname "$0")/desktop_session.sh"
need weston
[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)" ] ||
    { echo "missing Qt's Wayland platform (scripts/install-deps.sh installs qt6-wayland)"; exit 1; }

export XDG_RUNTIME_DIR="$WORK/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
SOCKET=orven-test
weston --backend=headless-backend.so --socket="$SOCKET" --use-pixman --idle-time=0 \
    >"$WORK/weston.log" 2>&1 &
WESTON=$!
trap 'kill $WESTON 2>/dev/null; cleanup' EXIT
wait_for 100 test -S "$XDG_RUNTIME_DIR/$SOCKET" || { echo "weston did not start"; cat "$WORK/weston.log"; exit 1; }
unset DISPLAY
export WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland
# Under the sanitizers: allocations are traced by the full unwinder, so
# that a block Mesa's driver keeps (unloaded at exit, built without frame
# pointers) shows the EGL frames that scripts/lsan.supp names.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
printf '[Server]\nDebug=1\nMDBFile=%s\n' "$DATABASE" >"$WORK/run/orven.ini"

# The client's start-up search of WORD has run once the trace holds it
# (upper case, as the engine looks words up).
searched() { grep -q "('${WORD^^}')" "$WORK/run/trace.log" 2>/dev/null; }

# Starts the client with the stored place given ("" for fresh settings),
# waits for its search, ends it by SIGTERM.
run_and_end() {
    rm -f "$INI" "$WORK/run/trace.log"
    if [ -n "$1" ]; then
        store frmSearch left "${1% *}"
        store frmSearch top "${1#* }"
    fi
    start "$CLIENT" -t "$WORD"
    wait_for 300 searched || fail "the client never ran its start-up search"
    sleep 0.5
    kill -TERM "$PROGRAM" 2>/dev/null
    await_end "SIGTERM"
    [ "$STATUS" = 0 ] || fail "SIGTERM: status $STATUS"
}

echo "== Wayland: a stored place stays as it was"
run_and_end "4500 3000"
[ "$(stored frmSearch left),$(stored frmSearch top)" = "4500,3000" ] ||
    fail "stored 4500,3000 became $(stored frmSearch left),$(stored frmSearch top)"

echo "== Wayland: fresh settings get no place"
run_and_end ""
[ -z "$(stored frmSearch left)$(stored frmSearch top)" ] ||
    fail "fresh settings got the place $(stored frmSearch left),$(stored frmSearch top)"

finish "Wayland" "the stored places held"

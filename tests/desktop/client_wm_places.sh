#!/usr/bin/env bash
# The real client and launcher on a virtual X server under one window
# manager, driven by keys: a window's place is its frame's corner, the
# designed place shows the whole frame, places are kept to the pixel over
# restarts, moves and the sessions of a dialog, a centred window is centred
# by its frame, a dialog is a dialog of its owner that cannot be maximised,
# and a dialog or a message box that the manager minimises is put back with
# its owner shown; the main window's and the banner's sizes; under display
# scaling and at a font DPI that the scaling leaves as well (SCALE as
# desktop_session.sh takes it).
#   client_wm_places.sh CLIENT SETTINGS_NAME LAUNCHER DATABASE WINDOW_MANAGER [SCALE]
# e.g. client_wm_places.sh build/bin/Orven32e Mervo build/bin/Orven32 talvek.mdb xfwm4 dpi144
set -uo pipefail

CLIENT=$(realpath "$1")
SETTINGS_NAME=$2
LAUNCHER=$(realpath "$3")
DATABASE=$(realpath "$4")
MANAGER=$5
SCALE=${6:-1}
source "$(dirname "$0")/desktop_session.sh"
wm_start "$MANAGER"
DESIGNED=$(px 100)  # the designed corner, 100 twips

echo "== $MANAGER: the designed place, the whole frame on the screen, the size at $FONT_DPI dpi"
start_client || exit 1
main_size_held || fail "the main window is ${WW}x$WH, not ${MAIN_W}x$MAIN_H at $FONT_DPI dpi"
frame_becomes "$MAIN" corner_at "$DESIGNED" "$DESIGNED" ||
    fail "designed frame at $FRAME, not at $DESIGNED,$DESIGNED"
read -r fx fy fw fh <<<"$FRAME"
exit_client "$MAIN"
first_top=$(stored frmSearch top) first_left=$(stored frmSearch left)
[ "$(px "$first_left") $(px "$first_top")" = "$fx $fy" ] ||
    fail "stored $first_left,$first_top twips for a frame at $fx,$fy"

echo "== $MANAGER: three restarts without moving, the same place"
for run in 1 2 3; do
    start_client || exit 1
    frame_becomes "$MAIN" same_frame "$fx $fy $fw $fh" || fail "restart $run: frame $FRAME, not $fx $fy $fw $fh"
    exit_client "$MAIN"
    [ "$(stored frmSearch left),$(stored frmSearch top)" = "$first_left,$first_top" ] ||
        fail "restart $run: stored $(stored frmSearch left),$(stored frmSearch top), not $first_left,$first_top"
done

echo "== $MANAGER: moved by the window manager, exited, restarted, where it was moved"
# Scaled, a place is kept to the device-independent pixel: a corner between
# two of them comes back at the nearer one, and from then on where it is.
start_client || exit 1
manager_move "$MAIN" 300 200 || fail "the window manager did not move the window"
moved=$FRAME
exit_client "$MAIN"
read -r mx my mw mh <<<"$moved"
kept="$(snapped "$mx" "$my") $mw $mh"
start_client || exit 1
frame_becomes "$MAIN" same_frame "$kept" || fail "moved to $moved, back at $FRAME, not $kept"
exit_client "$MAIN"

echo "== $MANAGER: the options dialog over five sessions, at its own place"
# Esc gives each opening's place to the next session; the first opening
# of a session is the dialog's first show by that program.
first_dialog=""
for session in 1 2 3 4 5; do
    start_client || exit 1
    keys_to "$MAIN" ctrl+o
    if ! wait_for 100 find_window "Options"; then
        fail "session $session: Ctrl+O opened no options dialog"
        exit_client "$MAIN"
        continue
    fi
    DIALOG=$WINDOW
    if [ "$session" = 1 ]; then
        frame_becomes "$DIALOG" corner_at "$DESIGNED" "$DESIGNED" ||
            fail "options first at $FRAME, not at $DESIGNED,$DESIGNED"
        first_dialog=$FRAME
    else
        frame_becomes "$DIALOG" same_frame "$first_dialog" ||
            fail "session $session: options at $FRAME, session 1 at $first_dialog"
    fi
    read -r dx dy _ <<<"$FRAME"
    if [ "$session" = 1 ]; then
        xprop -id "$DIALOG" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the options dialog is no dialog"
        xprop -id "$DIALOG" WM_TRANSIENT_FOR | grep -q 'window id' || fail "the options dialog has no owner"
        if xprop -id "$DIALOG" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE; then
            fail "the options dialog can be maximised"
        fi
        # Some managers draw a minimise box on it all the same: a minimised
        # modal dialog would leave the main window blocked with nothing shown.
        xdotool windowminimize "$DIALOG" >/dev/null 2>&1
        sleep 0.5
        wait_for 30 viewable "$DIALOG" || fail "the options dialog stayed minimised"
        wait_for 30 viewable "$MAIN" || fail "the main window stayed minimised with the options dialog"
        frame_becomes "$DIALOG" same_frame "$first_dialog" ||
            fail "the options dialog came back at $FRAME, not $first_dialog"
    fi
    keys_to "$DIALOG" Escape
    wait_for 50 hidden "$DIALOG" || fail "Esc left the options dialog open"
    options_top=$(stored frmOptions top) options_left=$(stored frmOptions left)
    [ "$(px "$options_left") $(px "$options_top")" = "$dx $dy" ] ||
        fail "session $session: options stored $options_left,$options_top twips for a frame at $dx,$dy"
    exit_client "$MAIN"
done

# Message boxes ask for their frame's corner like every window, and are
# centred by their frame over their owner's.
check_box() {  # what box owner
    [ "$(gravity_of "$2")" = NorthWest ] || fail "$1: asks $(gravity_of "$2") gravity, not NorthWest"
    OWNER=$3
    over_owner() { local owner; owner=$(frame_of "$OWNER") && centred_over "$1" "$owner" $((CENTRE_SLACK + 1)); }
    frame_becomes "$2" over_owner || fail "$1: frame $FRAME, not centred over $(frame_of "$3")"
}

echo "== $MANAGER: message boxes over a moved main window"
# A start-up search whose first row has no code in one of the classifications
# shown: a click on that classification's label asks for the details of an
# empty code, which a box refuses. The labels and Copy All lie at these
# pixels of the main window's client area.
case $SETTINGS_NAME in
    Druvel) EMPTY_WORD=élevage EMPTY_LABEL=(139 322) ;;  # SCIAN 2017
    *) EMPTY_WORD=veterinarian EMPTY_LABEL=(44 322) ;;   # NAF rev. 2
esac
COPY_ALL=(207 146)
# The box came at the screen's corner now and then after Copy All: often
# enough to be seen in 20 tries under openbox. A few elsewhere, and scaled.
case $MANAGER in openbox|metacity|xfwm4) box_tries=20 ;; *) box_tries=3 ;; esac
[ "$SCALE" = 1 ] || box_tries=3
start_client -c -t "$EMPTY_WORD" || exit 1
manager_move "$MAIN" 260 180 || fail "the window manager did not move the window"
main_frame=$FRAME
# Each box is waited for until it stands centred (a box put elsewhere
# stays there), without waiting for it to settle: twenty tries take a
# twentieth of the time.
box_centred() { local frame; frame=$(frame_of "$BOX") && centred_over "$frame" "$main_frame" $((CENTRE_SLACK + 1)); }
for ((try = 1; try <= box_tries; try++)); do
    click_in "$MAIN" "${COPY_ALL[@]}"
    click_in "$MAIN" "${EMPTY_LABEL[@]}"
    if ! wait_for 100 find_window "^$SETTINGS_NAME\$"; then
        fail "try $try: a click on the label of an empty code showed no box"
        break
    fi
    BOX=$WINDOW
    wait_for 100 box_centred || fail "try $try: the box of an empty code at $(frame_of "$BOX"), not centred over $main_frame"
    [ "$(gravity_of "$BOX")" = NorthWest ] || fail "try $try: the box asks $(gravity_of "$BOX") gravity, not NorthWest"
    keys_to "$BOX" Return
    wait_for 50 hidden "$BOX" || { fail "try $try: Enter left the box open"; break; }
done
exit_client "$MAIN"

echo "== $MANAGER: a stored top of 50, centred by the frame"
store frmSearch top 50
start_client || exit 1
frame_becomes "$MAIN" centred || fail "main window frame $FRAME, not centred"
# The options dialog's first opening in the session, centred as well.
store frmOptions top 50
keys_to "$MAIN" ctrl+o
if wait_for 100 find_window "Options"; then
    DIALOG=$WINDOW
    frame_becomes "$DIALOG" centred || fail "options dialog frame $FRAME, not centred"
    keys_to "$DIALOG" Escape
    wait_for 50 hidden "$DIALOG"
else
    fail "Ctrl+O opened no options dialog"
fi

echo "== $MANAGER: a message box minimised, put back with the main window"
# Enter in the empty description box (the focus at the start): the box that
# asks for a description.
keys_to "$MAIN" Return
if wait_for 100 find_window "^$SETTINGS_NAME\$"; then
    BOX=$WINDOW
    check_box "the box that asks for a description" "$BOX" "$MAIN"
    xdotool windowminimize "$BOX" >/dev/null 2>&1
    sleep 0.5
    wait_for 30 viewable "$BOX" || fail "the message box stayed minimised"
    wait_for 30 viewable "$MAIN" || fail "the main window stayed minimised with the message box"
    keys_to "$BOX" Return
    wait_for 50 hidden "$BOX" || fail "Enter left the message box open"
else
    fail "Enter in the empty description box showed no box"
fi
exit_client "$MAIN"

echo "== $MANAGER: the connection question minimised, put back"
minimised_put_back() {
    xdotool windowminimize "$1" >/dev/null 2>&1
    sleep 0.5
    wait_for 30 viewable "$1" || fail "the connection question stayed minimised"
}
connection_question minimised_put_back

echo "== $MANAGER: the launcher's banner, centred by the frame, its size at $FONT_DPI dpi"
start "$LAUNCHER"
if wait_for 600 find_window "."; then
    frame_becomes "$WINDOW" centred || fail "banner frame $FRAME, not centred"
    window_info "$WINDOW"
    [ "$WW $WH" = "$(px 7815) $(px 5520)" ] || fail "the banner is ${WW}x$WH, not $(px 7815)x$(px 5520)"
else
    fail "the launcher showed no window"
fi
stop_program

finish "$MANAGER at scale $SCALE ($FONT_DPI dpi)" "all places and sizes held"

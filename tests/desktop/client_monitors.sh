#!/usr/bin/env bash
# The real client and launcher on a virtual X server split into two
# monitors side by side, the primary one on the right or on the left, under
# a window manager: the place rules' screen is the primary monitor where it
# lies. The designed place is by its corner, the first options dialog too,
# a kept place on it comes back, a place on the other monitor is kept, a
# window whose stored place does not fit and the help viewer are centred on
# it, and the launcher's banner and the client it starts come up on it.
# With "none", the screen is cut to one monitor's size with no monitor
# listed (as on some remote and VNC sessions): the rules' screen is the
# whole screen, and every box, menu and the connection question is shown
# on it, with the manager and without, and once a monitor is listed while
# the client runs. With SCALED "scaled" the other monitor has twice the
# primary one's scaling (QT_SCREEN_SCALE_FACTORS): a window moved there is
# drawn at twice its size in device pixels, its place is kept, a message box
# is centred over it, and moved back it has its size of scale 1 again.
#   client_monitors.sh CLIENT SETTINGS_NAME LAUNCHER DATABASE right|left|none [WINDOW_MANAGER [SCALED]]
set -uo pipefail

CLIENT=$(realpath "$1")
SETTINGS_NAME=$2
LAUNCHER=$(realpath "$3")
DATABASE=$(realpath "$4")
SIDE=$5
MANAGER=${6:-metacity}
SCALED=${7:-}
MONITOR_W=1280 MONITOR_H=1024
# The main window at twice its size fits a monitor this large.
[ -n "$SCALED" ] && MONITOR_W=1920 MONITOR_H=1200
SCREEN_W=$((2 * MONITOR_W)) SCREEN_H=$MONITOR_H
source "$(dirname "$0")/desktop_session.sh"
[ -n "$SCALED" ] && export QT_SCREEN_SCALE_FACTORS="P=1;S=2"
need xrandr
wm_start "$MANAGER"
DESIGNED=$(px 100)

case $SIDE in
    right) PRIMARY_X=$MONITOR_W OTHER_X=0 ;;
    left) PRIMARY_X=0 OTHER_X=$MONITOR_W ;;
    none) PRIMARY_X=0 OTHER_X="" ;;
    *) echo "the primary monitor is right or left, or there is none, not $SIDE"; exit 1 ;;
esac
monitors() { [ "$(xrandr --listmonitors | sed -n 's/^Monitors: //p')" = "$1" ]; }
if [ "$SIDE" = none ]; then
    # The output off and the screen cut to the size of one monitor.
    xrandr --output screen --off --fb "${MONITOR_W}x$MONITOR_H" >/dev/null ||
        { echo "xrandr could not cut the screen"; exit 1; }
    cut_to_one() { monitors 0 && xwininfo -root | grep -q "Width: $MONITOR_W\$"; }
    wait_for 50 cut_to_one || { echo "the screen is not cut"; xrandr --listmonitors; exit 1; }
else
    monitor() { echo "$MONITOR_W/338x$MONITOR_H/270+$1+0"; }
    xrandr --setmonitor P "$(monitor "$PRIMARY_X")" screen >/dev/null &&
        xrandr --setmonitor S "$(monitor "$OTHER_X")" none >/dev/null &&
        xrandr --output screen --primary >/dev/null || { echo "xrandr could not split the screen"; exit 1; }
    wait_for 50 monitors 2 || { echo "the screen is not split"; xrandr --listmonitors; exit 1; }
fi

# Whether frame "x y w h" ($1) lies centred on the primary monitor, within
# a pixel.
centred_on_primary() {
    centred_over "$1" "$PRIMARY_X 0 $MONITOR_W $MONITOR_H" 1
}

echo "== $SIDE: the designed place, by the primary monitor's corner"
start_client || exit 1
frame_becomes "$MAIN" corner_at $((PRIMARY_X + DESIGNED)) "$DESIGNED" ||
    fail "first frame at $FRAME, not at $((PRIMARY_X + DESIGNED)),$DESIGNED"
keys_to "$MAIN" ctrl+o
if wait_for 100 find_window "Options"; then
    DIALOG=$WINDOW
    frame_becomes "$DIALOG" corner_at $((PRIMARY_X + DESIGNED)) "$DESIGNED" ||
        fail "options first at $FRAME, not at $((PRIMARY_X + DESIGNED)),$DESIGNED"
    keys_to "$DIALOG" Escape
    wait_for 50 hidden "$DIALOG" || fail "Esc left the options dialog open"
else
    fail "Ctrl+O opened no options dialog"
fi
keys_to "$MAIN" F1
# The help viewer's title names the page; the French main window's holds
# "Aide" too.
help_viewer() {
    WINDOW=$(xdotool search --all --pid "$PROGRAM" --onlyvisible --name "Help|Aide" 2>/dev/null |
        grep -vx "$MAIN" | head -n 1)
    [ -n "$WINDOW" ]
}
if wait_for 100 help_viewer; then
    VIEWER=$WINDOW
    frame_becomes "$VIEWER" centred_on_primary || fail "the help viewer at $FRAME, not centred on the primary monitor"
    keys_to "$VIEWER" Escape
    wait_for 50 hidden "$VIEWER" || fail "Esc left the help viewer open"
else
    fail "F1 showed no help viewer"
fi
exit_client "$MAIN"
[ "$(stored frmSearch left),$(stored frmSearch top)" = "$(((PRIMARY_X + DESIGNED) * 15)),$((DESIGNED * 15))" ] ||
    fail "stored $(stored frmSearch left),$(stored frmSearch top) for the designed place"

# A place on either monitor comes back where it was moved to.
places=("primary $((PRIMARY_X + 120)) 100")
[ -n "$OTHER_X" ] && places+=("other $((OTHER_X + 200)) 100")
for where in "${places[@]}"; do
    read -r name x y <<<"$where"
    echo "== $SIDE: moved onto the $name monitor, restarted, where it was moved"
    start_client || exit 1
    xdotool windowmove "$MAIN" "$x" "$y" >/dev/null 2>&1
    frame_becomes "$MAIN" corner_at "$x" "$y" || fail "the window manager did not move the window to $x,$y"
    moved=$FRAME
    exit_client "$MAIN"
    start_client || exit 1
    frame_becomes "$MAIN" same_frame "$moved" || fail "moved to $moved on the $name monitor, back at $FRAME"
    exit_client "$MAIN"
done

echo "== $SIDE: a stored top of 50, centred on the primary monitor"
store frmSearch top 50
start_client || exit 1
frame_becomes "$MAIN" centred_on_primary || fail "a stored top of 50: frame $FRAME, not centred on the primary monitor"
exit_client "$MAIN"

if [ -n "$SCALED" ]; then
    echo "== $SIDE: moved onto the monitor of twice the scaling, drawn there at twice its size"
    rm -f "$INI"  # from the designed place on the primary monitor
    start_client || exit 1
    window_info "$MAIN"
    w1=$WW h1=$WH
    x=$((OTHER_X + 200)) y=100
    xdotool windowmove "$MAIN" "$x" "$y" >/dev/null 2>&1
    frame_becomes "$MAIN" corner_at "$x" "$y" || fail "the window manager did not move the window to $x,$y"
    twice() { window_info "$MAIN" && [ "$WW $WH" = "$((2 * w1)) $((2 * h1))" ]; }
    wait_for 100 twice || fail "on the scaled monitor the window is ${WW}x$WH, not $((2 * w1))x$((2 * h1))"
    frame_becomes "$MAIN" corner_at "$x" "$y" || fail "grown on the scaled monitor, the frame moved to $FRAME from $x,$y"
    main_frame=$FRAME
    # A box over it, scaled too.
    empty_description_box frame_of "$main_frame" 3
    exit_client "$MAIN"
    # 15 twips to a device-independent pixel of the monitor, counted from
    # its corner, which has the same numbers in both units.
    want="$(( (OTHER_X + 100) * 15 )),$((50 * 15))"
    [ "$(stored frmSearch left),$(stored frmSearch top)" = "$want" ] ||
        fail "stored $(stored frmSearch left),$(stored frmSearch top) for $x,$y on the scaled monitor, not $want"
    start_client || exit 1
    frame_becomes "$MAIN" same_frame "$main_frame" || fail "left at $main_frame on the scaled monitor, back at $FRAME"
    x=$((PRIMARY_X + 120))
    xdotool windowmove "$MAIN" "$x" "$y" >/dev/null 2>&1
    frame_becomes "$MAIN" corner_at "$x" "$y" || fail "the window manager did not move the window back to $x,$y"
    once() { window_info "$MAIN" && [ "$WW $WH" = "$w1 $h1" ]; }
    wait_for 100 once || fail "back on the primary monitor the window is ${WW}x$WH, not ${w1}x$h1"
    exit_client "$MAIN"
fi

echo "== $SIDE: the launcher's banner and the client it starts, on the primary monitor"
rm -f "$INI"
start "$LAUNCHER"
if wait_for 600 find_window "."; then
    BANNER=$WINDOW
    frame_becomes "$BANNER" centred_on_primary || fail "banner frame $FRAME, not centred on the primary monitor"
    # The button of this build's language.
    case $SETTINGS_NAME in Druvel) button=alt+f ;; *) button=alt+e ;; esac
    keys_to "$BANNER" "$button"
    started() { WINDOW=$(xdotool search --all --onlyvisible --name "$MAIN_TITLE" 2>/dev/null | head -n 1); [ -n "$WINDOW" ]; }
    if wait_for 600 started; then
        STARTED=$WINDOW
        frame_becomes "$STARTED" corner_at $((PRIMARY_X + DESIGNED)) "$DESIGNED" ||
            fail "the client the banner started at $FRAME, not at $((PRIMARY_X + DESIGNED)),$DESIGNED"
        started_pid=$(xdotool getwindowpid "$STARTED" 2>/dev/null)
        keys_to "$STARTED" ctrl+x
        [ -n "$started_pid" ] && { wait_for 100 bash -c "! kill -0 $started_pid 2>/dev/null" || kill "$started_pid"; }
    else
        fail "the banner's $button started no client"
    fi
else
    fail "the launcher showed no window"
fi
stop_program

if [ "$SIDE" = none ]; then
    # Window "x y w h" ($1) lies whole on the screen.
    on_screen() {
        local x y w h
        read -r x y w h <<<"$1"
        [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$MONITOR_W" ] && [ $((y + h)) -le "$MONITOR_H" ]
    }
    # A client area "x y w h", for windows without a frame.
    place_of() { window_info "$1" && echo "$WX $WY $WW $WH"; }
    # A click on the File menu's title shows its pop-up (a window of the
    # client's own, mapped on the root window, on the screen; found by its
    # class, as it has no WM_NAME); Esc closes it, a second Esc leaves the
    # menu bar. (A click, not Alt+F: with no window manager no window is
    # active, and Qt takes no Alt keys.)
    file_menu() {
        click_in "$MAIN" 18 8
        popup() {
            WINDOW=$(xdotool search --all --pid "$PROGRAM" --onlyvisible --class . 2>/dev/null | grep -vx "$MAIN" | head -n 1)
            [ -n "$WINDOW" ]
        }
        if wait_for 50 popup; then
            local menu=$WINDOW
            xwininfo -id "$menu" -tree 2>/dev/null | grep -q '^ *Parent window id: .*(the root window)' ||
                fail "$1: the File menu's pop-up is not on the root window"
            on_screen "$(place_of "$menu")" || fail "$1: the File menu's pop-up at $(place_of "$menu"), off the screen"
            xdotool key Escape >/dev/null 2>&1
            wait_for 50 hidden "$menu" || fail "$1: Esc left the File menu open"
            xdotool key Escape >/dev/null 2>&1
        else
            fail "$1: a click on File showed no menu"
        fi
    }
    # The box that asks for a description, then the File menu, over the
    # main window ($1: how the windows' places are read).
    box_and_menu() {
        local main
        main=$("$1" "$MAIN")
        empty_description_box "$1" "$main" 3
        file_menu "$2"
    }

    echo "== none: a box and the File menu shown"
    start_client || exit 1
    box_and_menu frame_of "under $MANAGER"
    echo "== none: a monitor listed while the client runs"
    xrandr --setmonitor P "$MONITOR_W/338x$MONITOR_H/270+0+0" none >/dev/null || fail "xrandr could not list a monitor"
    wait_for 50 monitors 1 || fail "no monitor listed"
    sleep 0.5
    box_and_menu frame_of "a monitor listed"
    exit_client "$MAIN"
    xrandr --delmonitor P >/dev/null
    wait_for 50 monitors 0 || fail "the monitor is still listed"

    # The connection question of a missing database mapped on the screen
    # ($1: how its place is read).
    mapped_on_screen() {
        local place
        wait_for 50 viewable "$3" || fail "$2: the connection question is not mapped"
        place=$("$1" "$3")
        on_screen "$place" || fail "$2: the connection question at $place, off the screen"
    }
    connection_question mapped_on_screen frame_of "under $MANAGER"

    echo "== none: with no window manager, a box, the File menu and the connection question shown"
    wm_stop
    start "$CLIENT"
    if wait_for 600 find_window "$MAIN_TITLE" && MAIN=$WINDOW && wait_for 50 viewable "$MAIN"; then
        box_and_menu place_of "no manager"
        exit_client "$MAIN"
    else
        fail "no main window without a manager"
    fi
    connection_question mapped_on_screen place_of "no manager"
fi

finish "$SIDE${SCALED:+ $SCALED}" "every place held on the primary monitor"

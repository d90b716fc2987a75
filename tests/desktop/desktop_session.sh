# Shared by the desktop tests (sourced, not run): a virtual X server of the
# test's own with a window manager, the client started in a folder of its
# own, and the frames of its windows as the X server has them.
#   wm_start NAME   starts Xvfb and the window manager NAME (openbox,
#                   metacity, mutter, xfwm4, icewm, fluxbox or none); once
#                   Xvfb runs, only the manager
#   wm_stop         ends the window manager; the X server runs on, its
#                   windows as the manager's end leaves them
#   xvfb_start      starts Xvfb alone (wm_start does when it is not running)
# The caller sets CLIENT, SETTINGS_NAME and DATABASE, and counts failures
# with fail; it may set SCALE, the display scaling the programs run under:
# 1 (none, the default), qtF (QT_SCALE_FACTOR=F) or dpiN (Xft.dpi: N, as
# desktops set it; Qt scales by N/96), SCREEN_W and SCREEN_H, and X_SCREENS,
# how many X screens of that size the server has (1 by default; DISPLAY
# names the first). After dpiN, "off" turns Qt's scaling off
# (QT_ENABLE_HIGHDPI_SCALING=0, as a forced font DPI has it), "floor",
# "round", "preferfloor" and "ceil" round its ratio
# (QT_SCALE_FACTOR_ROUNDING_POLICY): the font DPI that the scaling leaves
# grows the windows (or shrinks them, rounded up).

# The character set of a desktop session: a caller without a locale (su -,
# a bare ssh) has POSIX, under which Qt writes a title's UTF-8 bytes into
# WM_NAME as Latin-1, and "À propos du Druvel" is not found by its name.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

# Only the scaling asked for: none that the caller's desktop has.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_SCALE_FACTOR_ROUNDING_POLICY \
    QT_ENABLE_HIGHDPI_SCALING QT_USE_PHYSICAL_DPI QT_FONT_DPI
SCALE=${SCALE:-1}
# SCALE_PCT: the device pixels to a hundred of Qt's device-independent ones.
# FONT_DPI: Qt's logical DPI, which text is drawn at and twips are turned
# into pixels at (1440 twips to its inch).
XFT_DPI="" FONT_DPI=96
case $SCALE in
    1) SCALE_PCT=100 ;;
    qt*) export QT_SCALE_FACTOR=${SCALE#qt}
         SCALE_PCT=$(awk "BEGIN { printf \"%d\", ${SCALE#qt} * 100 + 0.5 }") ;;
    dpi*) XFT_DPI=${SCALE#dpi} XFT_DPI=${XFT_DPI%%[a-z]*}
          case ${SCALE#dpi"$XFT_DPI"} in
              "") SCALE_PCT=$(( XFT_DPI * 100 / 96 )) ;;
              off) export QT_ENABLE_HIGHDPI_SCALING=0
                   SCALE_PCT=100 ;;
              floor) export QT_SCALE_FACTOR_ROUNDING_POLICY=Floor
                     SCALE_PCT=$(( XFT_DPI / 96 * 100 )) ;;
              round) export QT_SCALE_FACTOR_ROUNDING_POLICY=Round  # halves up
                     SCALE_PCT=$(( (XFT_DPI * 2 + 96) / 192 * 100 )) ;;
              preferfloor) export QT_SCALE_FACTOR_ROUNDING_POLICY=RoundPreferFloor
                           SCALE_PCT=$(( (XFT_DPI * 2 + 95) / 192 * 100 )) ;;
              ceil) export QT_SCALE_FACTOR_ROUNDING_POLICY=Ceil
                    SCALE_PCT=$(( (XFT_DPI + 95) / 96 * 100 )) ;;
              *) echo "unknown scaling $SCALE"; exit 1 ;;
          esac
          FONT_DPI=$(( XFT_DPI * 100 / SCALE_PCT )) ;;
    *) echo "unknown scaling $SCALE"; exit 1 ;;
esac
# A scaled or grown window needs a screen as many times larger (the main
# window is 689 x 500 at scale 1 and 96 dpi).
if [ "$SCALE_PCT" != 100 ] || [ "$FONT_DPI" != 96 ]; then
    SCREEN_W=${SCREEN_W:-2560}
    SCREEN_H=${SCREEN_H:-1440}
fi
SCREEN_W=${SCREEN_W:-1024}
SCREEN_H=${SCREEN_H:-768}
# Device-independent pixels to the device pixels of the X server and back,
# rounded as Qt rounds them (on a screen whose corner is at 0,0, or for
# distances). Centring by halves of scaled sizes may be this many device
# pixels off.
to_device() { echo $(( ($1 * SCALE_PCT * 2 + 100) / 200 )); }
to_logical() { echo $(( ($1 * 200 + SCALE_PCT) / (SCALE_PCT * 2) )); }
# A device pixel corner as a place restored from where it was saved comes
# back: "x y".
snapped() { echo "$(to_device "$(to_logical "$1")") $(to_device "$(to_logical "$2")")"; }
if [ "$SCALE_PCT" = 100 ]; then CENTRE_SLACK=1; else CENTRE_SLACK=$(( (SCALE_PCT + 99) / 100 + 1 )); fi

WORK=$(mktemp -d)
XVFB="" WM="" PROGRAM=""
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cleanup() {
    if [ "$failures" -gt 0 ] && [ -s "$WORK/program.log" ]; then
        echo "the programs' output:"
        cat "$WORK/program.log"
    fi
    [ -n "$PROGRAM" ] && kill "$PROGRAM" 2>/dev/null
    wm_stop
    [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# Polls a command until it succeeds, for at most $1 tenths of a second.
wait_for() {
    local tenths=$1; shift
    for ((i = 0; i < tenths; i++)); do "$@" && return 0; sleep 0.1; done
    return 1
}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
    done
}

# The window manager leads a process group of its own, with the D-Bus bus
# it may have started. One that does not end on SIGTERM (fluxbox can hang
# in its own handler) is killed.
wm_stop() {
    [ -n "$WM" ] || return 0
    kill -- "-$WM" 2>/dev/null
    wait_for 20 bash -c "! kill -0 -- -$WM 2>/dev/null" || kill -KILL -- "-$WM" 2>/dev/null
    wait "$WM" 2>/dev/null
    WM=""
}

xvfb_start() {
    # With XVFB_COOKIE the server lets in only the programs that hold that
    # cookie: the file that XAUTHORITY names, for the caller's programs.
    local auth=()
    if [ -n "${XVFB_COOKIE:-}" ]; then
        : >"$WORK/server.auth"
        : >>"${XAUTHORITY:?XVFB_COOKIE needs XAUTHORITY}"
        xauth -q -f "$WORK/server.auth" add :0 . "$XVFB_COOKIE"
        auth=(-auth "$WORK/server.auth")
    fi
    # Xvfb picks a free display number itself: tests started side by side
    # would race for one. It must not reset when its last client leaves (the
    # probe below): a program connecting during the reset is refused.
    # In a session of its own: a test may stop it (a server that never
    # answers), and the kernel goes on with every stopped process of a
    # process group left without a parent outside it (the test run from a
    # shell that then ended).
    local screens=() n
    for ((n = 0; n < ${X_SCREENS:-1}; n++)); do screens+=(-screen "$n" "${SCREEN_W}x${SCREEN_H}x24"); done
    setsid Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp -noreset "${auth[@]}" \
        3>"$WORK/display" >/dev/null 2>&1 &
    XVFB=$!
    wait_for 100 test -s "$WORK/display" || { echo "Xvfb did not start"; exit 1; }
    export DISPLAY=":$(head -n 1 "$WORK/display")"
    [ -z "${XVFB_COOKIE:-}" ] || xauth -q add "$DISPLAY" . "$XVFB_COOKIE"
    wait_for 100 xprop -root >/dev/null 2>&1 || { echo "Xvfb did not answer on $DISPLAY"; exit 1; }
    if [ -n "$XFT_DPI" ]; then
        need xrdb
        echo "Xft.dpi: $XFT_DPI" | xrdb -merge || { echo "xrdb could not set Xft.dpi"; exit 1; }
    fi
}

wm_start() {
    local name=$1
    need Xvfb xdotool xwininfo xprop
    [ -n "$XVFB" ] || xvfb_start
    # The window managers keep their settings and session files in a home
    # of their own.
    mkdir -p "$WORK/home"
    local wm_command
    case $name in
        none) return 0 ;;
        openbox|icewm|fluxbox) wm_command=("$name") ;;
        metacity) wm_command=(metacity --replace) ;;
        # Both read their settings over a D-Bus session bus of their own.
        mutter) wm_command=(dbus-run-session -- mutter --replace --x11) ;;
        xfwm4) wm_command=(dbus-run-session -- xfwm4 --compositor=off) ;;
        *) echo "unknown window manager $name"; exit 1 ;;
    esac
    need "${wm_command[0]}"
    [ "${wm_command[0]}" = dbus-run-session ] && need "${wm_command[2]}"
    # No accessibility bus: nothing here reads it, and it would outlive us.
    HOME="$WORK/home" NO_AT_BRIDGE=1 setsid "${wm_command[@]}" >"$WORK/wm.log" 2>&1 &
    WM=$!
    wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_for 300 wm_ready || { echo "$name did not start"; cat "$WORK/wm.log"; exit 1; }
    # Some managers finish their set-up after they announce themselves (on
    # a busy machine, long after): the manager is ready once it frames a
    # window of a program of its own.
    need xlogo
    local probe window="" ready=""
    probe_framed() {
        window=$(xdotool search --onlyvisible --classname xlogo 2>/dev/null)
        window=${window%%$'\n'*}
        [ -n "$window" ] && frame_of "$window" >/dev/null
    }
    # A window mapped just before the manager took the screen over stays
    # unframed: a probe not framed in a while gives way to a new one.
    for _ in 1 2 3 4 5 6; do
        xlogo >/dev/null 2>&1 &
        probe=$!
        wait_for 50 probe_framed && ready=1
        kill "$probe" 2>/dev/null
        wait "$probe" 2>/dev/null
        [ -n "$ready" ] && return 0
    done
    echo "$name frames no window"
    cat "$WORK/wm.log"
    exit 1
}

# The programs run on the display in a folder of their own, with settings
# of their own.
export XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=xcb
# Under the sanitizers: libxkbcommon-x11 (Qt's keyboard on X11) strndup()s
# names that end at their length, not at a NUL, which strict string checks
# take for an overrun; the rest of the checks stay.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
mkdir -p "$XDG_CONFIG_HOME" "$WORK/run"
INI="$XDG_CONFIG_HOME/$SETTINGS_NAME.ini"
write_engine_ini() {  # database file [Debug, default 0]
    printf '[Server]\nDebug=%s\nMDBFile=%s\n' "${2:-0}" "$1" >"$WORK/run/orven.ini"
}
write_engine_ini "$DATABASE"

start() {  # program [arguments]
    (cd "$WORK/run" && exec "$@" >>"$WORK/program.log" 2>&1) &
    PROGRAM=$!
}
# The program's visible top-level window whose name matches $1.
WINDOW=""
find_window() {
    WINDOW=$(xdotool search --all --pid "$PROGRAM" --onlyvisible --name "$1" 2>/dev/null)
    WINDOW=${WINDOW%%$'\n'*}
    [ -n "$WINDOW" ]
}
# Window $1's client area as the X server has it, in WX WY WW WH, and in
# WVIEW 1 when it is viewable. The shell's own words, no sed: the tests
# ask this often, and every process started costs on a busy machine.
window_info() {
    local info line
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    WVIEW=0
    while read -r line; do
        case $line in
            "Absolute upper-left X:"*) WX=${line##* } ;;
            "Absolute upper-left Y:"*) WY=${line##* } ;;
            "Width:"*) WW=${line##* } ;;
            "Height:"*) WH=${line##* } ;;
            "Map State: IsViewable"*) WVIEW=1 ;;
        esac
    done <<<"$info"
}
viewable() { window_info "$1" && [ "$WVIEW" = 1 ]; }
hidden() { ! viewable "$1"; }
# The frame's outer corner and size of window $1: "x y w h".
frame_of() {
    local extents left right top bottom
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) || return 1
    case $extents in *" = "*) extents=${extents#* = } ;; *) return 1 ;; esac
    IFS=', ' read -r left right top bottom <<<"$extents"
    window_info "$1" || return 1
    echo "$((WX - left)) $((WY - top)) $((WW + left + right)) $((WH + top + bottom))"
}
# What command $1 tells of window $2 once it has stayed the same for half
# a second (at most six seconds of looking), in SETTLED.
SETTLED=""
settled() {  # command window
    local last="" now still=0
    for ((i = 0; i < 60; i++)); do
        if now=$("$1" "$2") && [ "$now" = "$last" ]; then
            still=$((still + 1))
            [ "$still" -ge 5 ] && { SETTLED=$now; return 0; }
        else
            still=0
        fi
        last=$now
        sleep 0.1
    done
    SETTLED=$last
    [ -n "$SETTLED" ]
}
# The frame once it has stayed put, in FRAME.
FRAME=""
settled_frame() {
    settled frame_of "$1"
    local held=$?
    FRAME=$SETTLED
    return $held
}
# Waits for window $1's frame to pass a check (a command, given the frame
# "x y w h" as its last argument) and to hold still there; the frame in
# FRAME. A window manager and the client may take their time putting it
# in place on a busy machine: the check is asked until it holds, for at
# most ten seconds.
frame_becomes() {  # window check [arguments]
    local window=$1; shift
    frame_passes() { FRAME=$(frame_of "$window") && "$@" "$FRAME"; }
    wait_for 100 frame_passes "$@" || return 1
    settled_frame "$window"
    "$@" "$FRAME"
}
# Moves window $1 by the window manager to x,y ($2 $3): true once its
# frame has left where it was, with the frame where it settled in FRAME.
manager_move() {  # window x y
    local window=$1 before
    before=$(frame_of "$window")
    xdotool windowmove "$window" "$2" "$3" >/dev/null 2>&1
    moved_away() { [ "$(frame_of "$window")" != "$before" ]; }
    wait_for 50 moved_away || return 1
    settled_frame "$window"
}
# Checks for frame_becomes: the frame's corner at x,y; the very frame given.
corner_at() {  # x y frame
    local x y
    read -r x y _ <<<"$3"
    [ "$x $y" = "$1 $2" ]
}
same_frame() { [ "$2" = "$1" ]; }
# Keys to window $1, activated first. With no window manager the keys go
# to the window under the pointer: the pointer goes to the window's corner.
keys_to() {
    local window=$1; shift
    if [ -z "$WM" ] && window_info "$window"; then
        xdotool mousemove --sync $((WX + 2)) $((WY + 2)) >/dev/null 2>&1
    fi
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --clearmodifiers "$@" >/dev/null 2>&1
}
# Waits for the program to end and reaps it; its status in STATUS.
STATUS=""
await_end() {
    if ! wait_for 300 bash -c "! kill -0 $PROGRAM 2>/dev/null"; then
        fail "$1: the program did not end"
        kill -KILL "$PROGRAM" 2>/dev/null
    fi
    wait "$PROGRAM" 2>/dev/null
    STATUS=$?
    PROGRAM=""
}
# Ends the client as File > Exit does (Ctrl+X) and waits for it: status 0
# (a sanitizer's report ends it otherwise).
exit_client() {
    keys_to "$1" ctrl+x
    await_end "Ctrl+X"
    [ "$STATUS" = 0 ] || fail "Ctrl+X: status $STATUS"
}
# Ends the program by SIGTERM and reaps it, whatever its status.
stop_program() {
    kill "$PROGRAM" 2>/dev/null
    wait "$PROGRAM" 2>/dev/null
    PROGRAM=""
}
# The test's end: its status, and a last line naming what ran ($1) and what
# held ($2).
finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$1: $failures failure(s)"
        exit 1
    fi
    echo "$1: $2"
    exit 0
}
stored() {  # section key
    sed -n "/^\[$1\]/,/^\[/s/^$2=//p" "$INI" 2>/dev/null | head -n 1
}
store() {  # section key value: sets one stored value, the section made when missing
    touch "$INI"
    grep -q "^\[$1\]" "$INI" || printf '\n[%s]\n' "$1" >>"$INI"
    if sed -n "/^\[$1\]/,/^\[/p" "$INI" | grep -q "^$2="; then
        sed -i "/^\[$1\]/,/^\[/s/^$2=.*/$2=$3/" "$INI"
    else
        sed -i "/^\[$1\]/a $2=$3" "$INI"
    fi
}
# Twips to device pixels (FONT_DPI to 1440 twips, 15 twips to a
# device-independent pixel at 96), rounded; device-independent pixels to
# twips, rounded.
px() { to_device $(( ($1 * FONT_DPI * 2 + 1440) / 2880 )); }
tw() { echo $(( ($1 * 2880 + FONT_DPI) / (FONT_DPI * 2) )); }
MAIN_TITLE="Coding Assist|Aide au codage"
# The main window's client area at FONT_DPI: 689 x 500 at 96, as many
# times larger as FONT_DPI is than 96; the width to the pixel, the height
# to a few (the menu bar holds its text).
MAIN_W=$(px 10335) MAIN_H=$(to_device $(( (500 * FONT_DPI + 48) / 96 )))
main_size_held() {
    local slack
    slack=$(to_device 3)
    window_info "$MAIN" && [ "$WW" = "$MAIN_W" ] && [ $((WH - MAIN_H)) -ge -"$slack" ] &&
        [ $((WH - MAIN_H)) -le "$slack" ]
}
# Starts the client, returns its main window in MAIN and its settled frame
# in FRAME.
start_client() {
    start "$CLIENT" "$@"
    wait_for 600 find_window "$MAIN_TITLE" || { fail "no main window"; return 1; }
    MAIN=$WINDOW
    settled_frame "$MAIN" || { fail "the main window has no frame"; return 1; }
}
# Whether frame "x y w h" ($1) is centred over frame $2 within $3 pixels.
centred_over() {
    local x y w h ox oy ow oh dx dy
    read -r x y w h <<<"$1"
    read -r ox oy ow oh <<<"$2"
    dx=$(( (x + w / 2) - (ox + ow / 2) )) dy=$(( (y + h / 2) - (oy + oh / 2) ))
    [ "${dx#-}" -le "$3" ] && [ "${dy#-}" -le "$3" ]
}
# Enter in the main window's empty description box (the focus at the
# start) shows the box that asks for a description: it is to stand centred
# over the place "x y w h" $2 within $3 pixels, as command $1 tells the
# box's place (frame_of, or a caller's for windows without a frame); Enter
# closes it.
empty_description_box() {  # place_command owner_place slack
    BOX_PLACE=$1 BOX_OWNER=$2 BOX_SLACK=$3
    keys_to "$MAIN" Return
    if ! wait_for 100 find_window "^$SETTINGS_NAME\$"; then
        fail "Enter in the empty description box showed no box"
        return 1
    fi
    BOX=$WINDOW
    box_over_owner() { local place; place=$("$BOX_PLACE" "$BOX") && centred_over "$place" "$BOX_OWNER" "$BOX_SLACK"; }
    wait_for 100 box_over_owner || fail "the box at $("$BOX_PLACE" "$BOX"), not centred over $BOX_OWNER"
    keys_to "$BOX" Return
    wait_for 50 hidden "$BOX" || fail "Enter left the box open"
}
# Starts the client on a database that does not exist: the question that
# the connection failed comes up, command $1 runs with the arguments after
# it and the question's window, then No (Alt+N) ends the client, status 0.
connection_question() {  # command [arguments]
    write_engine_ini "$WORK/missing.mdb"
    start "$CLIENT"
    if wait_for 200 find_window "^$SETTINGS_NAME\$"; then
        local box=$WINDOW
        "$@" "$box"
        keys_to "$box" alt+n
        await_end "No to the connection question"
        [ "$STATUS" = 0 ] || fail "No to the connection question: status $STATUS"
    else
        fail "no connection question for a missing database"
        kill "$PROGRAM" 2>/dev/null
        await_end "the connection question"
    fi
    write_engine_ini "$DATABASE"
}
# A click of the first button at device-independent pixel $2,$3 of window
# $1's client area as it is laid out at 96 dpi: at FONT_DPI, the point as
# many times further from the corner.
click_in() {
    window_info "$1" || return 1
    local x=$(( ($2 * FONT_DPI + 48) / 96 )) y=$(( ($3 * FONT_DPI + 48) / 96 ))
    xdotool mousemove --sync $((WX + $(to_device "$x"))) $((WY + $(to_device "$y"))) click 1 >/dev/null 2>&1
}
# The window gravity that window $1 asks of the window manager.
gravity_of() {
    local hints
    hints=$(xprop -id "$1" WM_NORMAL_HINTS 2>/dev/null)
    case $hints in *"window gravity: "*) hints=${hints#*window gravity: }; echo "${hints%%$'\n'*}" ;; esac
}
# Whether frame "x y w h" ($1) is centred on the screen, to a pixel
# (CENTRE_SLACK under scaling).
centred() {
    local x y w h ex ey
    read -r x y w h <<<"$1"
    ex=$(( (SCREEN_W - w) / 2 )) ey=$(( (SCREEN_H - h) / 2 ))
    [ $((x - ex)) -ge -$CENTRE_SLACK ] && [ $((x - ex)) -le $CENTRE_SLACK ] &&
        [ $((y - ey)) -ge -$CENTRE_SLACK ] && [ $((y - ey)) -le $CENTRE_SLACK ]
}

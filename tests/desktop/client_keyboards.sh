#!/usr/bin/env bash
# The real client on a virtual X server under openbox, under each keyboard
# layout coders use (us, fr, be, de, ca, ca fr-legacy, ca multix), driven
# by keys as xdotool types them on that layout: every menu-bar title opens
# its menu by Alt and its letter, the About item answers its letter without
# an accent (the French "&À propos" on keyboards without an À key, also
# after a dead key), Ctrl+O opens the options dialog and its Cancel
# button's access key closes it, F1 shows the help viewer, Ctrl+X ends the
# client. The programs run under GTK's dark theme (qt6-gtk-platformtheme,
# Adwaita:dark): the Search button and the launcher's banner, whose grounds
# the programs fix, read back by their pixels with dark text on them.
#   client_keyboards.sh CLIENT SETTINGS_NAME LAUNCHER DATABASE
set -uo pipefail

CLIENT=$(realpath "$1")
SETTINGS_NAME=$2
LAUNCHER=$(realpath "$3")
DATABASE=$(realpath "$4")
source "$(dirname "$0")/desktop_session.sh"
need setxkbmap xmodmap xwd xwdtopnm pamcut pnmtoplainpnm
[ -n "$(find /usr/lib -path '*qt6/plugins/platformthemes/libqgtk3.so' -print -quit 2>/dev/null)" ] ||
    { echo "missing Qt's GTK theme (scripts/install-deps.sh installs qt6-gtk-platformtheme)"; exit 1; }
# Without GTK's accessibility bridge, which nothing here reads (and which
# keeps two strings it never frees: LeakSanitizer would report them).
export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark NO_AT_BRIDGE=1
wm_start openbox

# The build's menu-bar titles by their letters, in order; the About item of
# the Help menu by the keys that answer it; the options dialog's Cancel.
case $SETTINGS_NAME in
    Druvel) TITLES=(f r e o i) ABOUT_TITLE="^À propos du Druvel\$"
            ABOUT_KEYS=(a shift+a "dead_grave a" agrave) CANCEL=alt+a ;;
    *) TITLES=(f e s o h) ABOUT_TITLE="^About Mervo\$" ABOUT_KEYS=(a shift+a) CANCEL=alt+n ;;
esac
HELP_TITLE=${TITLES[${#TITLES[@]} - 1]}

# The left edge of the program's open menu (its one window that the window
# manager does not handle) in MENU_X.
MENU_X=""
menu_open() {
    local w
    for w in $(xdotool search --all --pid "$PROGRAM" --onlyvisible "" 2>/dev/null); do
        [ "$w" != "$MAIN" ] && xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        window_info "$w" && MENU_X=$WX && return 0
    done
    return 1
}
menu_closed() { ! menu_open; }
# Keys (xdotool's words, one key each) to the main window that are to show
# the window named $1; Esc closes it again, or the keys after "--".
shows_window() {  # title keys... [-- closing keys...]
    local title=$1 keys=() closing=(Escape)
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do keys+=("$1"); shift; done
    [ "${1:-}" = -- ] && { shift; closing=("$@"); }
    keys_to "$MAIN" "${keys[@]}"
    if ! wait_for 50 find_window "$title"; then
        fail "$LAYOUT: ${keys[*]} showed no window $title"
        return 1
    fi
    local shown=$WINDOW
    keys_to "$shown" "${closing[@]}"
    wait_for 50 hidden "$shown" || fail "$LAYOUT: ${closing[*]} left $title open"
    wait_for 50 viewable "$MAIN"
}

# Of window $1's pixels in the rectangle x y w h: the darkest and the
# lightest grey (the mean of the three channels, 0 to 255) in GREYS; with
# a sixth argument "pale-yellow", only within the bounding box of the pale
# yellow pixels of the rectangle (the Search button's ground), inside its
# bevel.
GREYS=""
greys_in() {  # window x y w h [pale-yellow]
    GREYS=$(xwd -id "$1" -silent 2>/dev/null | xwdtopnm 2>/dev/null |
        pamcut -left "$2" -top "$3" -width "$4" -height "$5" 2>/dev/null | pnmtoplainpnm 2>/dev/null |
        awk -v within="${6:-}" '
            NR == 2 { w = $1 } NR <= 3 { next }
            { for (i = 1; i <= NF; i++) v[n++] = $i }
            END {
                pixels = n / 3; x0 = 0; y0 = 0; x1 = w - 1; y1 = pixels / w - 1
                if (within == "pale-yellow") {
                    x0 = w; y0 = pixels; x1 = -1; y1 = -1
                    for (p = 0; p < pixels; p++) {
                        r = v[3 * p]; g = v[3 * p + 1]; b = v[3 * p + 2]
                        if (r > 220 && g > 220 && b < 190 && r - b > 60) {
                            x = p % w; y = int(p / w)
                            if (x < x0) x0 = x; if (x > x1) x1 = x
                            if (y < y0) y0 = y; if (y > y1) y1 = y
                        }
                    }
                    if (x1 < 0) exit 1
                    # Inside the bevel of the button.
                    x0 += 2; y0 += 2; x1 -= 2; y1 -= 2
                }
                dark = 255; light = 0
                for (y = y0; y <= y1; y++) for (x = x0; x <= x1; x++) {
                    p = y * w + x; grey = (v[3 * p] + v[3 * p + 1] + v[3 * p + 2]) / 3
                    if (grey < dark) dark = grey; if (grey > light) light = grey
                }
                printf "%d %d\n", dark, light
            }')
    [ -n "$GREYS" ]
}

# Dark text (grey 60 at most) in GREYS, on white as well with "white".
dark_text() { local dark light; read -r dark light <<<"$GREYS"; [ "$dark" -le 60 ] && { [ -z "${1:-}" ] || [ "$light" -ge 250 ]; }; }

echo "== $SETTINGS_NAME under Adwaita:dark: the Search button's caption on its pale yellow"
start_client || exit 1
# The button lies in the window's upper left corner, under the menu bar;
# the window may still be drawing itself.
search_caption_dark() { greys_in "$MAIN" 0 0 240 90 pale-yellow && dark_text; }
wait_for 50 search_caption_dark ||
    fail "the Search button's pixels inside its bevel, darkest and lightest grey of 255: ${GREYS:-none pale yellow}"
echo "Search button: darkest and lightest grey $GREYS"
exit_client "$MAIN"

for LAYOUT in us fr be de ca "ca fr-legacy" "ca multix"; do
    echo "== $SETTINGS_NAME on the $LAYOUT keyboard"
    read -r layout variant <<<"$LAYOUT"
    setxkbmap -layout "$layout" ${variant:+-variant "$variant"} || { fail "setxkbmap $LAYOUT"; continue; }
    start_client || exit 1
    # Each title opens its own menu, each further right than the one before.
    last_x=-1
    for letter in "${TITLES[@]}"; do
        keys_to "$MAIN" "alt+$letter"
        if ! wait_for 30 menu_open; then
            fail "$LAYOUT: Alt+$letter opened no menu"
            continue
        fi
        [ "$MENU_X" -gt "$last_x" ] || fail "$LAYOUT: Alt+$letter opened a menu at $MENU_X, left of the one before ($last_x)"
        last_x=$MENU_X
        keys_to "$MAIN" Escape Escape
        wait_for 30 menu_closed || fail "$LAYOUT: Esc left the menu of Alt+$letter open"
    done
    for about in "${ABOUT_KEYS[@]}"; do
        # A key the layout lacks xdotool types by mapping a spare key code to
        # it for a moment: a program that reads the keymap late then sees
        # the code unmapped again. Typed only where a key gives it.
        if [ "$about" = agrave ] && ! xmodmap -pke | grep -qw agrave; then continue; fi
        # shellcheck disable=SC2086  # a dead key and its letter are two keys
        shows_window "$ABOUT_TITLE" "alt+$HELP_TITLE" $about
    done
    shows_window "Options" ctrl+o -- "$CANCEL"
    shows_window "^Mervo Help|^Aide de Druvel" F1
    exit_client "$MAIN"
done

echo "== the launcher's banner under Adwaita:dark: dark texts on its white"
start "$LAUNCHER"
if wait_for 600 find_window "."; then
    BANNER=$WINDOW
    # The product names' column (lblTitle1, Mervo, and its sub-titles).
    banner_text_dark() {
        greys_in "$BANNER" "$(to_device 88)" "$(to_device 32)" "$(to_device 185)" "$(to_device 96)" && dark_text white
    }
    wait_for 50 banner_text_dark ||
        fail "the banner's titles, darkest and lightest grey of 255: ${GREYS:-not read}, not dark on white"
    echo "banner titles: darkest and lightest grey $GREYS"
else
    fail "the launcher showed no window"
fi
stop_program

finish "$SETTINGS_NAME on seven keyboards" "every key held, and the fixed grounds' texts show"

#!/usr/bin/env bash
# Installs the Debian packages the project needs; skips what is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  unixodbc unixodbc-dev odbcinst libsqliteodbc
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6test6 libgl-dev
  # ICU's headers: the client's texts to the engine (characters that show
  # nothing, composing).
  libicu-dev
  fonts-liberation
  xvfb xauth xdotool x11-apps x11-utils x11-xserver-utils netpbm libxcb1-dev libxcb-randr0-dev
  # A headless Wayland compositor and Qt's Wayland platform for the client
  # under Wayland.
  weston qt6-wayland
  # GTK's desktop theme for Qt: the client under a dark desktop theme.
  qt6-gtk-platformtheme
  # The window managers of the desktop tests; xfwm4 and mutter run on a
  # D-Bus session bus of their own (dbus-run-session).
  openbox metacity mutter xfwm4 icewm fluxbox dbus-daemon
  clang libclang-rt-dev
  locales
  # The engine's log tests hold a system call of another engine midway.
  strace
  # ss: the desktop tests see a program's connection wait in a stopped X
  # server's queue.
  iproute2
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# A user who is not root runs the steps that need root through sudo: at once
# where sudo needs no password, else where there is a terminal for sudo to
# ask it on. Otherwise the script names what is to be done and stops before
# anything fails halfway. $1 says what needs root, $2 is the command.
SUDO=""
need_root() {
  [ "$(id -u)" -eq 0 ] && return 0
  if command -v sudo >/dev/null 2>&1; then
    if sudo -n true 2>/dev/null || { : </dev/tty; } 2>/dev/null; then
      SUDO="sudo"
      return 0
    fi
    echo "install-deps.sh: $1 needs root, and sudo cannot run here without a password" \
         "(there is no terminal to ask it on): run this script again with sudo from a" \
         "terminal, or as root run:" >&2
  else
    echo "install-deps.sh: $1 needs root, and there is no sudo here: as root run:" >&2
  fi
  echo "  $2" >&2
  exit 1
}

# Another package tool (a desktop's automatic updates, a second install)
# may hold apt's and dpkg's locks for minutes: each apt-get waits for them up
# to APT_LOCK_WAIT seconds in all (default 900). dpkg's locks apt waits for
# itself (DPkg::Lock::Timeout); the package lists' lock, which apt-get update
# takes, and the download folder's it does not, so a command refused a lock
# is run again until the bound.
APT_LOCK_WAIT=${APT_LOCK_WAIT:-900}
apt_patiently() {
  local deadline=$((SECONDS + APT_LOCK_WAIT)) log status told=""
  log=$(mktemp)
  while :; do
    status=0
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get \
      -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 0)) "$@" 2>&1 |
      tee "$log" || status=$?
    [ "$status" -eq 0 ] && break
    if ! grep -q -E '^E: (Could not get lock|Unable to lock)' "$log"; then
      rm -f "$log"
      return "$status"
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "install-deps.sh: another package tool has held apt's locks for more than" \
           "$APT_LOCK_WAIT s (APT_LOCK_WAIT); let it finish and run this again" >&2
      rm -f "$log"
      return 1
    fi
    [ -n "$told" ] || echo "install-deps.sh: another package tool holds apt's locks;" \
                           "waiting for it (at most $APT_LOCK_WAIT s)"
    told=1
    sleep $((deadline - SECONDS < 5 ? deadline - SECONDS : 5))
  done
  rm -f "$log"
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Missing packages: ${missing[*]}"
  need_root "installing them" \
    "apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  apt_patiently update
  apt_patiently install -y --no-install-recommends "${missing[@]}"
fi

# The SQLite3 ODBC driver registers itself under the name SQLite3; make sure it is.
if ! odbcinst -q -d -n SQLite3 >/dev/null 2>&1; then
  drv=$(find /usr/lib -name libsqlite3odbc.so 2>/dev/null | head -n 1)
  if [ -n "$drv" ]; then
    # The entry on standard input: no file of a fixed name in /tmp, which
    # another user's earlier run may hold.
    entry="[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=$drv\nSetup=$drv\nUsageCount=1\n"
    need_root "registering the SQLite3 ODBC driver" "printf '$entry' | odbcinst -i -d -r"
    printf '%b' "$entry" | $SUDO odbcinst -i -d -r >/dev/null
  fi
fi

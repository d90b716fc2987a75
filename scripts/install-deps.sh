#!/usr/bin/env bash
# Installs the Debian packages the project needs; skips what is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  unixodbc unixodbc-dev odbcinst libsqliteodbc
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6test6 libgl-dev
  fonts-liberation
  xvfb xdotool x11-apps x11-utils x11-xserver-utils netpbm libxcb1-dev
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
)

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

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
  echo "Installing: ${missing[*]}"
  apt_patiently update
  apt_patiently install -y --no-install-recommends "${missing[@]}"
fi

# The SQLite3 ODBC driver registers itself under the name SQLite3; make sure it is.
if ! odbcinst -q -d -n SQLite3 >/dev/null 2>&1; then
  drv=$(find /usr/lib -name libsqlite3odbc.so 2>/dev/null | head -n 1)
  if [ -n "$drv" ]; then
    printf '[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=%s\nSetup=%s\nUsageCount=1\n' "$drv" "$drv" > /tmp/sqlite3-odbc.ini
    $SUDO odbcinst -i -d -f /tmp/sqlite3-odbc.ini >/dev/null
  fi
fi

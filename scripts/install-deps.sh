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
  # The window managers of the desktop tests; xfwm4 and mutter run on a
  # D-Bus session bus of their own (dbus-run-session).
  openbox metacity mutter xfwm4 icewm fluxbox dbus-daemon
  clang libclang-rt-dev
  locales
)

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The SQLite3 ODBC driver registers itself under the name SQLite3; make sure it is.
if ! odbcinst -q -d -n SQLite3 >/dev/null 2>&1; then
  drv=$(find /usr/lib -name libsqlite3odbc.so 2>/dev/null | head -n 1)
  if [ -n "$drv" ]; then
    printf '[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=%s\nSetup=%s\nUsageCount=1\n' "$drv" "$drv" > /tmp/sqlite3-odbc.ini
    $SUDO odbcinst -i -d -f /tmp/sqlite3-odbc.ini >/dev/null
  fi
fi

#!/usr/bin/env bash
# What scripts/install-deps.sh tells a user who is not root: it runs against
# stand-ins for dpkg-query, apt-get, odbcinst and sudo (none of them touches
# the machine), on a PATH that holds nothing else, as a user who is not root.
#   install_deps.sh <source dir>
set -u
SOURCE=${1:?usage: install_deps.sh <source dir>}

T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The script as it is, where the other user may read it.
cp "$SOURCE/scripts/install-deps.sh" "$T/install-deps.sh"
mkdir -p "$T/bin" "$T/sudo-free" "$T/sudo-asks"
for tool in bash env id grep mktemp tee rm sleep head cat true; do
    ln -s "$(type -P "$tool")" "$T/bin/$tool"
done
# Every stand-in notes its call in $T/calls.
stand_in() {  # path, body
    printf '#!/bin/bash\n%s\n' "$2" >"$1"
    chmod 755 "$1"
}
stand_in "$T/bin/dpkg-query" 'for p in ${FAKE_MISSING//,/ }; do [ "$p" = "${!#}" ] && exit 1; done
printf "install ok installed"'
stand_in "$T/bin/apt-get" '[ "$1" = -o ] && shift 2; echo "apt-get $*" >>"$CALLS"'
stand_in "$T/bin/odbcinst" 'if [ "$1" = -q ]; then [ -z "${FAKE_NO_DRIVER:-}" ]; exit; fi
echo "odbcinst $*: $(cat)" >>"$CALLS"'
stand_in "$T/bin/find" 'echo /usr/lib/odbc/libsqlite3odbc.so'
# sudo with rights that need no password, and sudo that asks for one (on the
# terminal only: -n refuses at once).
stand_in "$T/sudo-free/sudo" 'echo "sudo $*" >>"$CALLS"; [ "$1" = -n ] && shift; exec "$@"'
stand_in "$T/sudo-asks/sudo" 'if [ "$1" = -n ]; then echo "sudo: a password is required" >&2; exit 1; fi
if ! { : </dev/tty; } 2>/dev/null; then
    echo "sudo: a terminal is required to read the password" >&2; exit 1
fi
echo "sudo $*" >>"$CALLS"; exec "$@"'
export CALLS="$T/calls"
# Run as root, the test runs the script as nobody.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$T"
    as_user=("$(command -v setpriv)" --reuid=65534 --regid=65534 --clear-groups)
fi

# Runs the script with PATH $1 and the stand-ins' settings $2 (words
# NAME=VALUE, or none), with no terminal, or on one of its own when $3 is "tty".
# Sets STATUS, OUT (stdout and stderr) and CALLED (the stand-ins' calls).
run_script() {
    local path=$1 settings=$2 terminal=${3:-}
    : >"$CALLS"
    chmod 666 "$CALLS"
    local command=(env -i PATH="$path" CALLS="$CALLS" ${settings:+"$settings"} "${as_user[@]}"
                   bash "$T/install-deps.sh")
    if [ "$terminal" = tty ]; then
        script -qec "$(printf '%q ' "${command[@]}")" /dev/null >"$T/out" 2>&1 </dev/null
        STATUS=$?
        OUT=$(tr -d '\r' <"$T/out")
    else
        OUT=$(setsid -w "${command[@]}" </dev/null 2>&1)
        STATUS=$?
    fi
    CALLED=$(cat "$CALLS")
}

has() {  # case, text, what is searched, its name
    grep -qF -- "$2" <<<"$3" || fail "$1: no \"$2\" in the $4:"$'\n'"$3"
}

INSTALL="apt-get update && apt-get install -y --no-install-recommends fonts-liberation xvfb"
MISSING="FAKE_MISSING=fonts-liberation,xvfb"
NO_SUDO=$T/bin
FREE=$T/sudo-free:$T/bin
ASKS=$T/sudo-asks:$T/bin

# case # PATH # settings # terminal # status # lines the user reads # calls made
while IFS='#' read -r name path settings terminal status said calls; do
    run_script "$path" "$settings" "$terminal"
    [ "$STATUS" = "$status" ] || fail "$name: status $STATUS, not $status; it said:"$'\n'"$OUT"
    while IFS= read -r line; do
        [ -n "$line" ] && has "$name" "$line" "$OUT" output
    done <<<"${said//;;/$'\n'}"
    if [ -z "$calls" ]; then
        [ -z "$CALLED" ] || fail "$name: nothing should have run, but:"$'\n'"$CALLED"
    else
        while IFS= read -r line; do has "$name" "$line" "$CALLED" calls; done <<<"${calls//;;/$'\n'}"
    fi
done <<EOF
no sudo#$NO_SUDO#$MISSING##1#Missing packages: fonts-liberation xvfb;;installing them needs root, and there is no sudo here: as root run:;;  $INSTALL#
sudo asks, no terminal#$ASKS#$MISSING##1#Missing packages: fonts-liberation xvfb;;sudo cannot run here without a password (there is no terminal to ask it on): run this script again with sudo from a terminal, or as root run:;;  $INSTALL#
sudo asks on the terminal#$ASKS#$MISSING#tty#0#Missing packages: fonts-liberation xvfb#sudo env DEBIAN_FRONTEND=noninteractive apt-get;;apt-get update;;apt-get install -y --no-install-recommends fonts-liberation xvfb
sudo without a password#$FREE#$MISSING##0#Missing packages: fonts-liberation xvfb#sudo env DEBIAN_FRONTEND=noninteractive apt-get;;apt-get update;;apt-get install -y --no-install-recommends fonts-liberation xvfb
nothing missing, no sudo#$NO_SUDO###0##
driver not registered, no sudo#$NO_SUDO#FAKE_NO_DRIVER=1##1#registering the SQLite3 ODBC driver needs root, and there is no sudo here: as root run:;;  printf '[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=/usr/lib/odbc/libsqlite3odbc.so\nSetup=/usr/lib/odbc/libsqlite3odbc.so\nUsageCount=1\n' | odbcinst -i -d -r#
driver not registered, sudo without a password#$FREE#FAKE_NO_DRIVER=1##0##odbcinst -i -d -r: [SQLite3]
EOF

[ "$failures" -eq 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }

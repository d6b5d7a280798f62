#!/bin/sh
# Runs a command inside a private D-Bus session with an unlocked Secret Service
# (gnome-keyring-daemon) whose keyrings live in a throw-away home.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config"
export XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# What runs inside knows that the session bus is a private one (tests/support/with_atspi.sh).
export TAVORO_PRIVATE_SESSION_BUS=1
exec dbus-run-session -- sh -c '
  printf "tavoro-test" | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  keyring=$!
  # Wait until the daemon owns the Secret Service name, so nothing starts a locked one instead.
  i=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true; do
    i=$((i + 1)); [ $i -lt 100 ] || { echo "no Secret Service" >&2; kill $keyring; exit 1; }
    sleep 0.05
  done
  status=0
  "$@" || status=$?
  kill $keyring 2>/dev/null || true
  wait $keyring 2>/dev/null || true
  exit $status' sh "$@"

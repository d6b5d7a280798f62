#!/bin/sh
# Runs a command where a screen reader would see the programs it starts: inside the private D-Bus
# session of with_secret_service.sh, with the accessibility bus (at-spi2-core) started on it and
# Qt's accessibility bridge on, so that a test can walk the real AT-SPI tree of the app (what
# Orca reads), not only the toolkit's interfaces inside the program. Needs dbus, at-spi2-core and
# gnome-keyring (scripts/setup installs them); give it a display (with_own_display.sh).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TAVORO_PRIVATE_SESSION_BUS:-}" ]; then
  # Never on the desktop's own session bus: first a private session (with its Secret Service).
  exec "$here/../foundation/preferences/with_secret_service.sh" "$here/with_atspi.sh" "$@"
fi
launcher=""
for p in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  if [ -x "$p" ]; then launcher=$p; break; fi
done
[ -n "$launcher" ] || { echo "with_atspi: at-spi2-core is not installed (scripts/setup installs it)" >&2; exit 2; }
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
# The launcher must not come up under a bus address or display of an outer desktop session.
unset AT_SPI_BUS_ADDRESS
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
# The launcher owns its name once it is up (asking for the address before would start a second
# one through D-Bus activation): give it up to five seconds, then the bus answers.
i=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true &&
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
  i=$((i + 1))
  if [ $i -ge 100 ] || ! kill -0 $bus 2>/dev/null; then echo "with_atspi: no accessibility bus" >&2; exit 2; fi
  sleep 0.05
done
status=0
"$@" || status=$?
kill $bus 2>/dev/null || true
wait $bus 2>/dev/null || true
exit $status

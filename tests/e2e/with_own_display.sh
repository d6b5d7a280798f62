#!/bin/sh
# Runs a command on a virtual X display of its own, so that end-to-end programs run side by side
# without one app's window taking another's focus. Xvfb picks a free display number itself and
# writes it to the given descriptor, so programs started at once never race for one.
set -eu
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; rm -rf "$dir"' EXIT
i=0
until grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; do
  i=$((i + 1))
  if [ $i -ge 200 ] || ! kill -0 $xvfb 2>/dev/null; then
    echo "no X display:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(cat "$dir/display")"
export DISPLAY
status=0
"$@" || status=$?
exit $status

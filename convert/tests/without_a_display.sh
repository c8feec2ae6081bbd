#!/bin/sh
# convert where no display can be opened: one line on its error output and status 3.
#
#   without_a_display.sh CONVERT
set -u
output=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY= "$1" 2>&1)
status=$?
[ "$status" -eq 3 ] || { echo "FAIL: status $status: $output"; exit 1; }
[ "$output" = "convert: no display could be opened" ] || { echo "FAIL: it said: $output"; exit 1; }
echo "ok"

#!/bin/sh
# The example started where no display can be opened: one line on its error output, status 3,
# for no display named, and for one named that does not answer.
#
#   without_a_display.sh EXAMPLE
set -u
example=$1
for display in "" ":719"; do
    output=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" "$example" 1 2>&1)
    status=$?
    [ "$status" -eq 3 ] || { echo "FAIL: status $status for DISPLAY='$display': $output"; exit 1; }
    [ "$output" = "sliding-card-example: no display could be opened" ] ||
        { echo "FAIL: it said: $output"; exit 1; }
done
echo "ok"

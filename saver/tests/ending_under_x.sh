#!/bin/sh
# How `vancal /s` ends when no input ends it (run it through with_xvfb.sh), with a tick every
# 65 seconds: the card shows at once; SIGTERM ends the saver at once with status 0; when
# another program destroys the saver's window, the saver ends with status 1 and says so,
# and the keyboard and the pointer are free again.
#
#   ending_under_x.sh VANCAL SCREEN_PROBE INPUT_PROBE HOST_WINDOW
set -u
vancal=$1
screen_probe=$2
input_probe=$3
host_window=$4
title="تقويم الفانتوق"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
export VANCAL_CONFIG_DIR
printf '[ScreenSaver.VanCal]\nSpeed=65535\n' >"$VANCAL_CONFIG_DIR/control.ini"

card_shows() { [ "$("$screen_probe" count 0 70 700 302)" -gt 20000 ]; }
input_held() { [ "$("$input_probe")" = "keyboard held pointer held" ]; }
input_free() { [ "$("$input_probe")" = "keyboard free pointer free" ]; }

# 10 seconds, and the 15 of ends_well, are far from the 65 a tick takes, and allow for a
# loaded machine.
start() {
    launch "$vancal" /s
    within 10 card_shows || fail "the card did not show before the first period ended"
    within 10 input_held || fail "the saver does not hold the keyboard and the pointer"
}

start
kill -TERM "$pid"
ends_well "SIGTERM did not end the saver at once"

start
window=$(xdotool search --pid "$pid" --name "^$title\$" | head -n 1)
[ -n "$window" ] || fail "the saver's window was not found"
"$host_window" destroy "$window" || fail "the saver's window could not be destroyed"
within 10 ended || fail "the saver runs on without its window"
reap
[ "$status" -eq 1 ] || fail "the saver without its window ended with status $status"
grep -q "destroyed the saver's window" "$log" || fail "it did not say why it ended"
pid=
input_free || fail "the keyboard and the pointer are still held: $("$input_probe")"
echo "the saver ends at once on SIGTERM and when its window is destroyed"

#!/bin/sh
# The saver drawn into a window that another program made, as a host screen saver runs it
# (run it through with_xvfb.sh): the card shows in that window and moves; SIGTERM ends the saver
# with status 0; so does the window's destruction, with the window named by
# XSCREENSAVER_WINDOW, which wins over -root and -window-id. With a tick of 65 seconds the
# card shows at once and the saver still ends at once.
#
#   host_window_under_x.sh VANCAL HOST_WINDOW SCREEN_PROBE
set -u
vancal=$1
host_window=$2
screen_probe=$3

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
export VANCAL_CONFIG_DIR
fifo="$scratch/host"
mkfifo "$fifo"

lit() { "$screen_probe" count "$@"; }
card_shows() { [ "$(lit 0 70 800 302)" -gt 20000 ]; }

# The host keeps its window while the fifo is held open for writing. Its number is read once
# the host has written the whole line into a file made afresh: the host's shell empties the
# file only after the fifo opens, so the last host's number, or nothing, could be read else.
start_host() {
    rm -f "$scratch/id"
    "$host_window" 800 500 <"$fifo" >"$scratch/id" &
    host=$!
    exec 3>"$fifo"
    within 10 grep -qx '0x[0-9a-f]*' "$scratch/id" || fail "the host window was not made"
    id=$(cat "$scratch/id")
}

start_host
launch "$vancal" -window-id "$id" 3>&-
within 20 card_shows || fail "the card did not show in the host's window"
before=$(lit 0 70 300 302)
moved() { [ "$(lit 0 70 300 302)" -ne "$before" ]; }
within 10 moved || fail "the card does not move"
[ "$(lit 0 0 800 68)" -eq 0 ] || fail "the window above the card is not black"
kill -TERM "$pid"
ends_well "SIGTERM did not end the saver"
exec 3>&-
wait "$host"

start_host
launch env XSCREENSAVER_WINDOW="$id" "$vancal" 3>&-
within 20 card_shows || fail "the card did not show in the window XSCREENSAVER_WINDOW names"
exec 3>&-  # the host destroys its window
ends_well "the window's destruction did not end the saver"

# From here on a tick every 65 seconds: the card shows with the first tick, which comes at
# once, and neither SIGTERM nor the window's going waits for the next one.
printf '[ScreenSaver.VanCal]\nSpeed=65535\n' >"$VANCAL_CONFIG_DIR/control.ini"
# ends_well waits at most 15 seconds: far from the 65 a tick takes.

# XScreenSaver 6 runs a hack's -root as --root, with its own window, above the root, named.
start_host
launch env XSCREENSAVER_WINDOW="$id" "$vancal" --root 3>&-
within 20 card_shows || fail "--root did not draw into the window XSCREENSAVER_WINDOW names"
kill -TERM "$pid"
ends_well "SIGTERM did not end the saver at once"
exec 3>&-
wait "$host"

start_host
launch env XSCREENSAVER_WINDOW="$id" "$vancal" -window-id 0x1 3>&-
within 20 card_shows || fail "-window-id did not give way to XSCREENSAVER_WINDOW"
exec 3>&-
ends_well "the window's destruction did not end the saver at once"

# Without the variable, -root draws on the root window itself.
launch "$vancal" -root
within 20 card_shows || fail "-root did not draw on the root window"
kill -TERM "$pid"
ends_well "SIGTERM did not end the saver on the root window at once"

# A variable that names no window is said to be one.
XSCREENSAVER_WINDOW=nowhere "$vancal" --root 2>"$log"
status=$?
[ "$status" -eq 2 ] && grep -q 'XSCREENSAVER_WINDOW "nowhere" is not the number of a window' \
    "$log" || fail "a bad XSCREENSAVER_WINDOW gave status $status: $(cat "$log")"
echo "the saver draws into another program's window and ends with it or on SIGTERM"

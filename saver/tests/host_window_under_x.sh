#!/bin/sh
# The saver drawn into a window that another program made, as a host screen saver runs it
# (run it inside xvfb-run): the card shows in that window and moves; SIGTERM ends the saver
# with status 0; so does the window's destruction, with the window named by
# XSCREENSAVER_WINDOW.
#
#   host_window_under_x.sh VANCAL HOST_WINDOW SCREEN_PROBE
set -u
vancal=$1
host_window=$2
screen_probe=$3

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$(mktemp -d)
export VANCAL_CONFIG_DIR
fifo="$VANCAL_CONFIG_DIR/host"
mkfifo "$fifo"
trap 'rm -rf "$VANCAL_CONFIG_DIR"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT

lit() { "$screen_probe" count "$@"; }
card_shows() { [ "$(lit 0 70 800 302)" -gt 20000 ]; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

# The host keeps its window while the fifo is held open for writing.
start_host() {
    "$host_window" 800 500 <"$fifo" >"$VANCAL_CONFIG_DIR/id" &
    host=$!
    exec 3>"$fifo"
    within 10 test -s "$VANCAL_CONFIG_DIR/id" || fail "the host window was not made"
    id=$(cat "$VANCAL_CONFIG_DIR/id")
}

start_host
"$vancal" -window-id "$id" 3>&- &
pid=$!
within 20 card_shows || fail "the card did not show in the host's window"
before=$(lit 0 70 300 302)
moved() { [ "$(lit 0 70 300 302)" -ne "$before" ]; }
within 10 moved || fail "the card does not move"
[ "$(lit 0 0 800 68)" -eq 0 ] || fail "the window above the card is not black"
kill -TERM "$pid"
within 10 ended || fail "SIGTERM did not end the saver"
wait "$pid" || fail "the saver ended with status $? on SIGTERM"
pid=
exec 3>&-
wait "$host"

start_host
XSCREENSAVER_WINDOW=$id "$vancal" 3>&- &
pid=$!
within 20 card_shows || fail "the card did not show in the window XSCREENSAVER_WINDOW names"
exec 3>&-  # the host destroys its window
within 10 ended || fail "the window's destruction did not end the saver"
wait "$pid" || fail "the saver ended with status $? when its window went"
pid=
echo "the saver draws into another program's window and ends with it or on SIGTERM"

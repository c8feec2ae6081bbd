#!/bin/sh
# A dialog gets the keyboard back after a dialog or a message box of its own has closed, on
# an X display with no window manager, or with the one named (run it inside xvfb-run).
# Return opens the inner dialog and closes it; Return then presses the outer dialog's OK,
# which has the focus. The same with a message box, reached with Tab.
#
#   nested_dialogs_under_x.sh PROBE [WINDOW_MANAGER]
set -u
probe=$1
manager=${2:-}

. "$(dirname "$0")/x_helpers.sh"

output=$(mktemp)
trap 'rm -f "$output"; [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null' EXIT

if [ -n "$manager" ]; then
    "$manager" >/dev/null 2>&1 &
    wm=$!
    sleep 1
fi

said() { grep -qx "$1" "$output"; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

# Starts the probe and waits for its outer dialog to show and hold the keyboard.
start() {
    : >"$output"
    "$probe" >"$output" 2>&1 &
    pid=$!
    within 20 shows Outer || fail "the outer dialog did not show"
    within 10 said "outer open" || fail "the outer dialog did not open"
    sleep 0.5
}

# Fails unless the probe said it ended on OK and ended well.
ends_on_ok() {
    within 10 said "outer ok" || fail "$1: Return did not reach the outer dialog's OK"
    within 10 ended || fail "$1: the probe did not end"
    wait "$pid" || fail "$1: the probe ended with status $?"
    pid=
}

start
xdotool key Return
within 10 shows Inner || fail "Return did not open the inner dialog"
sleep 0.5
xdotool key Return
within 10 said "inner ok" || fail "Return did not reach the inner dialog"
within 10 said "inner closed" || fail "the inner dialog did not close"
sleep 0.5
xdotool key Return
ends_on_ok "after the inner dialog"

start
xdotool key Tab
sleep 0.2
xdotool key Return
within 10 shows Box || fail "Return did not open the message box"
sleep 0.5
xdotool key Return
within 10 said "box closed" || fail "Return did not close the message box"
sleep 0.5
xdotool key Return
ends_on_ok "after the message box"

echo "nested dialogs give the keyboard back${manager:+ under $manager}"

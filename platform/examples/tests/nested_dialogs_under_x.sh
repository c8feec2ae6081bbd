#!/bin/sh
# A dialog gets the keyboard back after a dialog or a message box of its own has closed, on
# an X display with no window manager, or with the one named (run it through with_xvfb.sh).
# Return opens the inner dialog and closes it; Return then presses the outer dialog's OK,
# which has the focus. The same with a message box, reached with Tab.
#
#   nested_dialogs_under_x.sh PROBE [WINDOW_MANAGER]
set -u
probe=$1
manager=${2:-}

. "$(dirname "$0")/x_helpers.sh"

if [ -n "$manager" ]; then
    "$manager" >"$scratch/manager.log" 2>&1 &
    wm=$!
    trap 'kill "$wm" 2>/dev/null; end_test' EXIT
    # A window manager that has taken the screen tells its desktops on the root window.
    manages() { xdotool get_num_desktops >/dev/null 2>&1; }
    within 20 manages || fail "$manager did not take the screen: $(cat "$scratch/manager.log")"
fi

said() { grep -qx "$1" "$log"; }

# Starts the probe and waits for its outer dialog to show and hold the keyboard.
start() {
    launch "$probe"
    within 20 shows Outer || fail "the outer dialog did not show"
    within 10 said "outer open" || fail "the outer dialog did not open"
    within 10 focused Outer || fail "the outer dialog did not take the keyboard"
}

# Fails unless the probe said it ended on OK and ended well.
ends_on_ok() {
    within 10 said "outer ok" || fail "$1: Return did not reach the outer dialog's OK"
    ends_well "$1: the probe did not end"
}

start
xdotool key Return
within 10 shows Inner || fail "Return did not open the inner dialog"
within 10 focused Inner || fail "the inner dialog did not take the keyboard"
xdotool key Return
within 10 said "inner ok" || fail "Return did not reach the inner dialog"
within 10 said "inner closed" || fail "the inner dialog did not close"
within 10 focused Outer || fail "the outer dialog did not take the keyboard back from the inner one"
xdotool key Return
ends_on_ok "after the inner dialog"

start
xdotool key Tab Return
within 10 shows Box || fail "Return did not open the message box"
within 10 focused Box || fail "the message box did not take the keyboard"
xdotool key Return
within 10 said "box closed" || fail "Return did not close the message box"
within 10 focused Outer || fail "the outer dialog did not take the keyboard back from the box"
xdotool key Return
ends_on_ok "after the message box"

echo "nested dialogs give the keyboard back${manager:+ under $manager}"

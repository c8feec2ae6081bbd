#!/bin/sh
# The example's menu on an X display (run it inside xvfb-run): Alt with the marked letter of
# its command "&حوار" opens the dialog, whether the letter comes from a US keyboard or from
# the key a person with the Arabic layout presses for it, and Alt with another letter does
# nothing.
#
#   menu_mnemonic_under_x.sh EXAMPLE
set -u
example=$1
title="تحويل التاريخ"

. "$(dirname "$0")/x_helpers.sh"
ended() { ! kill -0 "$pid" 2>/dev/null; }
# Whether the window with exactly this name has the keyboard.
focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = \
        "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)" ]
}
# Opens the dialog with these keys, then closes it with Esc once it has the keyboard.
opens_dialog() {
    xdotool key "$1"
    within 10 shows "$title" || fail "$2 did not open the dialog"
    within 10 focused "$title" || fail "the dialog did not take the keyboard"
    xdotool key Escape
    within 10 hidden "$title" || fail "Esc did not close the dialog"
}

"$example" 30 &
pid=$!
within 30 shows "Sliding card" || fail "the example's window never showed"
window=$(xdotool search --onlyvisible --name "^Sliding card\$" | head -n 1)
xdotool windowfocus --sync "$window" || fail "the example's window took no focus"

# The US layout has no ح: xdotool lends the letter a spare key while it types it.
opens_dialog alt+Arabic_hah "Alt+ح from a US keyboard"

# The Arabic layout has ح on the key marked P, and خ on the one marked O.
setxkbmap ara || fail "the Arabic keyboard layout could not be set"
xdotool key alt+Arabic_khah
sleep 1
shows "$title" && fail "Alt+خ opened the dialog"
opens_dialog alt+Arabic_hah "Alt+ح on the Arabic layout"
within 10 focused "Sliding card" || fail "the example's window did not take the keyboard back"
xdotool key Escape
within 10 ended || fail "Esc left the example running"
wait "$pid" || fail "the example ended with status $?"
pid=
echo "ok"

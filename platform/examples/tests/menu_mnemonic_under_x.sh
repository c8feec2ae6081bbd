#!/bin/sh
# The example's menu on an X display (run it through with_xvfb.sh): Alt with the marked
# letter of its command "&حوار" opens the dialog, whether the letter comes from a US keyboard
# or from the key a person with the Arabic layout presses for it, and Alt with another letter
# does nothing.
#
#   menu_mnemonic_under_x.sh EXAMPLE INPUT_PROBE
set -u
example=$1
input_probe=$2
title="تحويل التاريخ"

. "$(dirname "$0")/x_helpers.sh"

# Opens the dialog with these keys, then closes it with Esc once it has the keyboard.
opens_dialog() {
    xdotool key "$1"
    within 10 shows "$title" || fail "$2 did not open the dialog"
    within 10 focused "$title" || fail "the dialog did not take the keyboard"
    xdotool key Escape
    within 10 hidden "$title" || fail "Esc did not close the dialog"
    within 10 focused "Sliding card" || fail "the example's window did not take the keyboard back"
}

# The US layout has no ح: it goes on a spare key for good, before the program starts, so
# that no change of the keyboard map can come after the key.
"$input_probe" lend 0x5cd 0x5ce || fail "no spare key for ح and خ"
launch "$example" 30
within 30 shows "Sliding card" || fail "the example's window never showed"
window=$(xdotool search --onlyvisible --name "^Sliding card\$" | head -n 1)
xdotool windowfocus --sync "$window" || fail "the example's window took no focus"

opens_dialog alt+Arabic_hah "Alt+ح from a US keyboard"

# The Arabic layout has ح on the key marked P, and خ on the one marked O.
setxkbmap ara || fail "the Arabic keyboard layout could not be set"
opens_dialog alt+Arabic_hah "Alt+ح on the Arabic layout"
# Esc ends the example only when it reaches the window itself, after Alt+خ: had Alt+خ opened
# the dialog, Esc would close the dialog and the example would run on.
xdotool key alt+Arabic_khah Escape
within 10 ended || fail "Alt+خ opened the dialog, or Esc left the example running"
ends_well "Esc did not end the example"
echo "ok"

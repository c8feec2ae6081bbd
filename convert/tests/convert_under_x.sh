#!/bin/sh
# The converter on an X display, driven as a person drives it (run it through
# with_xvfb.sh): Alt and the marked letter open the dialog, Enter converts the opening date,
# a date typed into the three fields converts, the product button opens the about box and
# Enter closes it, "إنهاء" ends the dialog, and Alt with the exit command's letter ends the
# converter with 0.
#
#   convert_under_x.sh CONVERT SCREEN_PROBE INPUT_PROBE [SCREENSHOT.png]
# The screenshot, when asked for, shows the dialog with the typed date's results.
set -u
convert=$1
screen_probe=$2
input_probe=$3
screenshot=${4:-}
title="تحويل التاريخ"  # the main window's and the dialog's
about="تقويم الفانتوق"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }
# Whether this many windows titled "تحويل التاريخ" show: 1 the main window, 2 with the dialog.
windows() { [ "$(titled "$title" | wc -l)" -eq "$1" ]; }
# The results' part of the dialog, from the weekday row down to the buttons, in pixels of
# the dialog: how many of its pixels are not black. Black text lowers the count.
results_lit() {
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    "$screen_probe" count $((X + 8)) $((Y + 70)) 410 92
}
changed_from() { [ "$(results_lit)" -ne "$1" ]; }
# Whether the results' part has been drawn and reads the same as when last asked.
settled=
drawn() {
    now=$(results_lit)
    [ "$now" -gt 0 ] && [ "$now" = "$settled" ]
    answer=$?
    settled=$now
    return $answer
}
# Whether the dialog has the keyboard.
dialog_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; }
# Clicks at a point of the dialog given in pixels of its client area.
click() {
    xdotool mousemove --window "$dialog" "$1" "$2" click 1
}

# The US layout has no Arabic letters: those the test types (ت and خ of the menu, the
# letters of فبراير) go on spare keys for good before the program starts, so that no change
# of the keyboard map can come after a key.
"$input_probe" lend 0x5ca 0x5ce 0x5c1 0x5c8 0x5d1 0x5c7 0x5ea || fail "no spare keys left"
launch "$convert"
within 30 windows 1 || fail "the main window never showed"
main=$(titled "$title" | head -n 1)
xdotool windowfocus --sync "$main" || fail "the main window took no focus"

# "&تحويل التاريخ": Alt and ت.
xdotool key alt+Arabic_teh
within 30 windows 2 || fail "Alt+ت did not open the dialog"
dialog=$(titled "$title" | grep -v "^$main\$" | head -n 1)
within 10 dialog_focused || fail "the dialog did not take the keyboard"
within 10 drawn || fail "the dialog was not drawn"
empty=$(results_lit)

xdotool key Return
within 10 changed_from "$empty" || fail "Enter did not show the results of 22 June 1994"
opening=$(results_lit)

# Tab to the day field, then on to the month and the year; each field's text is selected as
# the focus enters it, so typing replaces it.
xdotool key Tab
xdotool type --delay 50 "29"
xdotool key Tab
xdotool type --delay 50 "فبراير"
xdotool key Tab
xdotool type --delay 50 "2000"
xdotool key Return
within 10 changed_from "$opening" || fail "the typed date 29 February 2000 did not convert"
[ -n "$screenshot" ] && "$screen_probe" save "$screenshot"

# A year typed short is what it says, not a listed year it begins: "185" is no 1850.
xdotool key ctrl+a
xdotool type --delay 50 "185"
xdotool key Return
within 10 shows "خـطــأ" || fail "the typed year 185 drew no error message"
xdotool key Return
within 10 hidden "خـطــأ" || fail "Enter did not close the error message"

# Clicks at a point of the dialog given in its units: 220 by 118 of them.
click_units() {
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    click $((WIDTH * $1 / 220)) $((HEIGHT * $2 / 118))
}

# "الـفانتـوق" at 86, 98 dialog units, 40 by 11.
click_units 106 103
within 10 shows "$about" || fail "the product button did not open the about box"
# Nothing that the about box does on Esc can be seen: a second's watch must do.
xdotool key Escape
within 1 hidden "$about" && fail "Esc closed the about box"
xdotool key Return
within 10 hidden "$about" || fail "Enter did not close the about box"

# "إنهاء" at 36, 98 units.
click_units 56 103
within 10 windows 1 || fail "إنهاء did not end the dialog"
xdotool windowfocus --sync "$main" 2>/dev/null
# "&خروج": Alt and خ.
xdotool key alt+Arabic_khah
ends_well "Alt+خ did not end the converter"
echo "ok"

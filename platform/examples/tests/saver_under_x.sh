#!/bin/sh
# The example as a screen saver on an X display (run it through with_xvfb.sh --dbus). Its
# window covers the whole screen and holds the keyboard and the pointer, even when another
# program held the keyboard as it started, or when it was taken off the screen and back. A
# nudge of the pointer leaves it running; a larger move ends it. A dialog shown over it
# takes the keyboard over and keeps it when a drop-down list has opened and closed; when the
# dialog closes, the saver holds the input again and ends on a key. Keys typed while the
# dialog is on its way land in the dialog.
#
#   saver_under_x.sh EXAMPLE PROBE READ_WINDOW
set -u
example=$1
probe=$2
read_window=$3
title="تحويل التاريخ"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

. "$(dirname "$0")/x_helpers.sh"

input_held() { [ "$("$probe")" = "keyboard held pointer held" ]; }
month_is() {
    month=$("$read_window" "$title" 1 | sed -n 's/^11\tcombo box\t//p')
    [ "$month" = "$1" ]
}
# Whether the month's drop-down list shows: a window of its own, named after the program.
list_open() {
    for window in $(xdotool search --onlyvisible --class "^$program\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$window")" = "$program" ] && return 0
    done
    return 1
}

screen=$(xdotool getdisplaygeometry) || fail "no X display"

# The saver alone, started while another program holds the keyboard.
xdotool mousemove 300 200
hold_keyboard "$probe"
launch "$example" 30 saver
within 30 shows "Sliding card" || fail "the saver's window never showed"
saver=$(xdotool search --onlyvisible --name "^Sliding card\$" | head -n 1)
size=$(xdotool getwindowgeometry "$saver" | sed -n 's/^ *Geometry: //p' | tr x ' ')
position=$(xdotool getwindowgeometry "$saver" | sed -n 's/^ *Position: \([0-9,]*\).*/\1/p')
[ "$size" = "$screen" ] || fail "the saver covers $size, the screen is $screen"
[ "$position" = "0,0" ] || fail "the saver's window is at $position"
let_go
within 10 input_held || fail "the saver does not hold the keyboard and the pointer"
# A nudge of 3 pixels; then, taken off the screen and back, the window has lost its grabs
# and takes them again, which it can only do once it has read the nudge.
xdotool mousemove_relative 1 2
xdotool windowunmap --sync "$saver"
xdotool windowmap --sync "$saver"
within 10 input_held || fail "the saver did not take the input again when it came back"
ended && fail "a move of 3 pixels ended the saver"
xdotool mousemove_relative 1 0
ends_well "a move of 4 pixels did not end the saver"

# A dialog over the saver.
launch "$example" 30 saver dialog
within 30 shows "$title" || fail "the dialog never showed"
within 10 input_held || fail "nothing holds the input while the dialog shows"
xdotool key alt+Down   # opens the month's drop-down list, which takes the input a while
within 10 list_open || fail "Alt+Down did not open the month's list"
xdotool key Down Return
within 10 month_is "فبراير" || fail "the drop-down list chose no month: the month reads $month"
within 10 input_held || fail "nothing holds the input after the drop-down list closed"
xdotool key Escape
within 10 hidden "$title" || fail "Esc did not reach the dialog"
ended && fail "Esc in the dialog ended the saver"
within 10 input_held || fail "the saver did not take the input back from the dialog"
xdotool key a
ends_well "a key did not end the saver"

# A key opens the dialog, and the keys typed at once after it land in the dialog.
launch "$example" 30 saver ask
within 30 shows "Sliding card" || fail "the saver's window never showed"
within 10 input_held || fail "the saver does not hold the keyboard and the pointer"
xdotool key --delay 0 x p w
within 10 month_is "ينايرpw" || fail "the keys typed as the dialog opened left the month as $month"
xdotool key Escape
within 10 hidden "$title" || fail "Esc did not reach the dialog"
xdotool key a
ends_well "a key did not end the saver after its dialog"
echo "ok"

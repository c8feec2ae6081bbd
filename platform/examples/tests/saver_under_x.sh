#!/bin/sh
# The example as a screen saver on an X display (run it inside xvfb-run and
# dbus-run-session): its window covers the whole screen and holds the keyboard and the
# pointer; a nudge of the pointer leaves it running and a larger move ends it. A dialog
# shown over it takes the keyboard over, keeps it when a drop-down list has opened and
# closed, and when the dialog closes the saver holds the input again and ends on a key.
# Keys typed while the dialog is on its way reach the dialog.
#
#   saver_under_x.sh EXAMPLE PROBE READ_WINDOW
set -u
example=$1
probe=$2
read_window=$3
title="تحويل التاريخ"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

fail() {
    echo "FAIL: $*" >&2
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

# Waits up to 5 s for a visible window with this exact name; prints its id.
window_named() {
    for _ in $(seq 50); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to 5 s until another program holds both the keyboard and the pointer.
input_held() {
    for _ in $(seq 50); do
        [ "$("$probe")" = "keyboard held pointer held" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 5 s until the dialog's month field reads this text.
month_reads() {
    for _ in $(seq 50); do
        month=$("$read_window" "$title" 1 | sed -n 's/^11\tcombo box\t//p')
        [ "$month" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 5 s until the dialog has gone from the screen.
dialog_gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 5 s for the example to end; fails unless it ended well.
ends_well() {
    for _ in $(seq 50); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" || fail "the example ended with status $?"
            pid=
            return 0
        fi
        sleep 0.1
    done
    fail "$1"
}

screen=$(xdotool getdisplaygeometry) || fail "no X display"

# The saver alone.
xdotool mousemove 300 200
"$example" 30 saver &
pid=$!
saver=$(window_named "Sliding card") || fail "the saver's window never showed"
size=$(xdotool getwindowgeometry "$saver" | sed -n 's/^ *Geometry: //p' | tr x ' ')
position=$(xdotool getwindowgeometry "$saver" | sed -n 's/^ *Position: \([0-9,]*\).*/\1/p')
[ "$size" = "$screen" ] || fail "the saver covers $size, the screen is $screen"
[ "$position" = "0,0" ] || fail "the saver's window is at $position"
input_held || fail "the saver does not hold the keyboard and the pointer"
xdotool mousemove_relative 1 2
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "a move of 3 pixels ended the saver"
xdotool mousemove_relative 1 0
ends_well "a move of 4 pixels left the saver running"

# A dialog over the saver.
"$example" 30 saver dialog &
pid=$!
window_named "Sliding card" >/dev/null || fail "the saver's window never showed"
window_named "$title" >/dev/null || fail "the dialog never showed"
input_held || fail "nothing holds the input while the dialog shows"
xdotool key alt+Down   # opens the month's drop-down list, which takes the input a while
sleep 0.5
xdotool key Down Return
month_reads "فبراير" || fail "the drop-down list chose no month: the month reads $month"
input_held || fail "nothing holds the input after the drop-down list closed"
xdotool key Escape
dialog_gone || fail "Esc did not reach the dialog"
kill -0 "$pid" 2>/dev/null || fail "Esc in the dialog ended the saver"
input_held || fail "the saver did not take the input back from the dialog"
xdotool key a
ends_well "a key left the saver running"

# A key opens the dialog, and the keys typed right after it land in the dialog.
"$example" 30 saver ask &
pid=$!
window_named "Sliding card" >/dev/null || fail "the saver's window never showed"
input_held || fail "the saver does not hold the keyboard and the pointer"
xdotool key --delay 40 x p w  # faster than people type
month_reads "ينايرpw" || fail "the keys typed as the dialog opened left the month as $month"
xdotool key Escape
dialog_gone || fail "Esc did not reach the dialog"
xdotool key a
ends_well "a key left the saver running after its dialog"
echo "ok"

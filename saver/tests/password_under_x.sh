#!/bin/sh
# Password protection on an X display, as a person sets it up and meets it (run it inside
# xvfb-run): in the configuration dialog, switch protection on, set a password and pick a
# city; then run the saver, give a wrong password (the saver stays and its card goes on
# moving), and the right one (it ends with status 0).
#
# A protected saver that cannot hold the keyboard and the pointer says so on the screen and
# on its error output; on a Wayland desktop a protected saver does not start.
#
#   password_under_x.sh VANCAL SCREEN_PROBE INPUT_PROBE
set -u
vancal=$1
screen_probe=$2
input_probe=$3
title="تقويم الفانتوق"
change_title="تغير كلمة المرور"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$(mktemp -d)
export VANCAL_CONFIG_DIR
trap 'rm -rf "$VANCAL_CONFIG_DIR"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT
profile="$VANCAL_CONFIG_DIR/control.ini"

ended() { ! kill -0 "$pid" 2>/dev/null; }
ends_well() {
    within 15 ended || fail "$1"
    wait "$pid" || fail "$1: status $?"
    pid=
}
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
two_shown() { [ "$(windows_named "$title")" -ge 2 ]; }
one_shown() { [ "$(windows_named "$title")" -eq 1 ]; }
# The wrong-password notice, told from the request by its height: 79 dialog units of 13/8
# pixels against the request's 96.
notice_shown() {
    for window in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$HEIGHT" -eq 128 ] && return 0
    done
    return 1
}
lit() { "$screen_probe" count "$@"; }
card_shows() { [ "$(lit 0 70 1000 302)" -gt 20000 ]; }

# The configuration dialog: its OK has the focus. Tab twice reaches the check box (the
# password button is greyed), space checks it, Shift+Tab reaches the password button now
# enabled, and Return opens the change-password dialog.
"$vancal" /c &
pid=$!
within 20 shows "$title" || fail "the configuration dialog did not show"
sleep 0.5
xdotool key Tab Tab space
sleep 0.3
xdotool key shift+Tab Return
within 10 shows "$change_title" || fail "the change-password dialog did not open"
sleep 0.5
# No password is stored yet: the focus is on the new one; then its repetition.
xdotool type sesame
xdotool key Tab
xdotool type sesame
xdotool key Return
within 10 hidden "$change_title" || fail "the change-password dialog did not close"
sleep 0.5
# The focus is back on OK: five Tabs reach the city list; Down picks the next city; Return
# presses OK, the default button.
xdotool key Tab Tab Tab Tab Tab Down Return
ends_well "the configuration dialog did not end on OK"
grep -q '^PWProtected=1$' "$profile" || fail "protection was not stored: $(cat "$profile")"
grep -q '^COUNTRY=3$' "$profile" || fail "the city was not stored: $(cat "$profile")"
grep -q '^Password=\$argon2id\$' "$profile" || fail "the password is not stored as a hash"
grep -q 'sesame' "$profile" && fail "the password is stored as it was typed"

# The saver: a key asks for the password.
"$vancal" /s &
pid=$!
within 20 card_shows || fail "the card did not show"
sleep 0.5
xdotool key space
within 10 two_shown || fail "a key did not bring up the password request"
sleep 0.5
xdotool type wrong
xdotool key Return
sleep 1
# The wrong-password notice; Return closes it, and the saver stays.
within 10 notice_shown || fail "no wrong-password notice"
xdotool key Return
within 10 one_shown || fail "the wrong-password notice did not close"
ended && fail "a wrong password ended the saver"
before=$(lit 0 70 300 302)
sleep 1
after=$(lit 0 70 300 302)
[ "$before" -ne "$after" ] || fail "the card stopped moving under the dialogs"

# After the wait that a wrong password brings, the right one ends the saver.
sleep 1.5
xdotool key space
within 10 two_shown || fail "the password request did not come again"
sleep 0.5
xdotool type sesame
xdotool key Return
ends_well "the right password did not end the saver"

# Another program holds the keyboard for 6 s as the saver starts: the saver says on the
# screen, above its card, that its password does not protect it, and says it once on its
# error output; once it holds the input the line goes.
warning_shows() { [ "$(lit 0 0 1000 60)" -gt 0 ]; }
warning_gone() { [ "$(lit 0 0 1000 60)" -eq 0 ]; }
"$input_probe" hold 6000 &
holder=$!
sleep 0.3
"$vancal" /s 2>"$VANCAL_CONFIG_DIR/err" &
pid=$!
within 10 warning_shows || fail "a saver that cannot hold the input did not say so on the screen"
grep -q "cannot hold the keyboard" "$VANCAL_CONFIG_DIR/err" || fail "nor on its error output"
wait "$holder"
within 10 warning_gone || fail "the warning stayed once the saver held the input"
kill "$pid"
wait "$pid" 2>/dev/null
pid=

# On a Wayland desktop the X server reaches only some programs: a protected saver refuses.
WAYLAND_DISPLAY=wayland-9 "$vancal" /s 2>"$VANCAL_CONFIG_DIR/err"
[ $? -eq 1 ] || fail "a protected saver started on a Wayland desktop"
grep -q "does not start" "$VANCAL_CONFIG_DIR/err" || fail "it said: $(cat "$VANCAL_CONFIG_DIR/err")"
echo "protection set up in the dialog; a wrong password keeps the saver, the right one ends it;"
echo "without the input the saver says so, and on Wayland a protected saver does not start"

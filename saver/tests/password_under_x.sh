#!/bin/sh
# Password protection on an X display, as a person sets it up and meets it (run it inside
# xvfb-run): in the configuration dialog, switch protection on, try a password of Cyrillic
# letters (refused: it would be the empty one), set a password and pick a city; then run the
# saver: the wheel asks for the password, Esc on the request is no wrong password, a nudge of
# the mouse asks nothing, a wrong password keeps the saver and its card moving, settings made
# unreadable while it runs do not open it to the empty password, and the right password ends
# it with status 0. A protected saver with no password it can check does not start.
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
# No password is stored yet: the focus is on the new one. Letters that the settings' code
# page cannot hold are not taken, so the password is empty, and that is refused with a
# message (its caption is the dialog's).
xdotool type "пароль"
xdotool key Tab
xdotool type "пароль"
xdotool key Return
change_windows() { [ "$(windows_named "$change_title")" -ge 2 ]; }
within 10 change_windows || fail "an empty new password was not refused with a message"
xdotool key Return
within 10 shows "$change_title" || fail "the change-password dialog closed on an empty password"
[ -e "$profile" ] && grep -q '^Password=' "$profile" && fail "the empty password was stored"
sleep 0.5
# The message put the focus back on the new password; then its repetition.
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

# The saver: a turn of the wheel asks for the password.
"$vancal" /s &
pid=$!
within 20 card_shows || fail "the card did not show"
sleep 0.5
xdotool mousemove 500 350 click 5
within 10 two_shown || fail "the wheel did not bring up the password request"
sleep 0.5
# Esc is no wrong password: the request goes, and no notice comes.
xdotool key Escape
within 10 one_shown || fail "Esc did not close the password request"
sleep 0.5
notice_shown && fail "Esc on the password request showed the wrong-password notice"
# A nudge of one pixel asks nothing.
xdotool mousemove_relative 1 0
sleep 1
one_shown || fail "a nudge of one pixel brought up the password request"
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

# After the wait that a wrong password brings, a nudge still asks nothing.
sleep 1.5
xdotool mousemove_relative 1 0
sleep 1
one_shown || fail "a nudge after a wrong password brought up the password request"

# The settings file becomes a folder while the saver runs: the saver keeps the hash it
# started with, so an empty field is a wrong password, and the right one still ends it.
mv "$profile" "$profile.saved"
mkdir "$profile"
xdotool key space
within 10 two_shown || fail "the password request did not come again"
sleep 0.5
xdotool key Return
within 10 notice_shown || fail "an empty password, with the settings unreadable, was not refused"
ended && fail "an empty password ended the saver whose settings became unreadable"
xdotool key Return
within 10 one_shown || fail "the wrong-password notice did not close"
sleep 2.5  # the wait after a second wrong password
xdotool key space
within 10 two_shown || fail "the password request did not come again"
sleep 0.5
xdotool type sesame
xdotool key Return
ends_well "the right password did not end the saver"
rmdir "$profile"
mv "$profile.saved" "$profile"

# A protected saver with no password it can check does not start, and says how to set one:
# no Password, one that is no hash, settings that cannot be read.
mv "$profile" "$profile.saved"
for case in none plain folder; do
    case $case in
        none) printf '[ScreenSaver.VanCal]\nPWProtected=1\n' >"$profile" ;;
        plain) printf '[ScreenSaver.VanCal]\nPWProtected=1\n[ScreenSaver]\nPassword=sesame\n' >"$profile" ;;
        folder) mkdir "$profile" ;;
    esac
    "$vancal" /s 2>"$VANCAL_CONFIG_DIR/err" &
    pid=$!
    within 20 ended || fail "$case: a protected saver with no usable password started"
    wait "$pid"
    status=$?
    pid=
    [ "$status" -eq 1 ] || fail "$case: status $status"
    grep -q "does not start.*vancal /c" "$VANCAL_CONFIG_DIR/err" ||
        fail "$case: it said: $(cat "$VANCAL_CONFIG_DIR/err")"
    rm -rf "$profile"
done
mv "$profile.saved" "$profile"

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
echo "protection set up in the dialog, an empty password refused; the wheel asks, Esc and a nudge"
echo "do not count; a wrong password keeps the saver, settings made unreadable do not open it, the"
echo "right one ends it; without a usable password, without the input or on Wayland it says so"

#!/bin/sh
# Password protection on an X display, as a person sets it up and meets it (run it inside
# with_xvfb.sh): in the configuration dialog, switch protection on, try a password of
# Cyrillic letters (refused: it would be the empty one), set a password and pick a city; then
# run the saver: the wheel asks for the password, Esc on the request is no wrong password, a
# nudge of the mouse asks nothing, a wrong password keeps the saver and its card moving,
# settings made unreadable while it runs do not open it to the empty password, and the right
# password ends it with status 0. A wrong password checked against a slow hash does not stop
# the card. A protected saver with no password it can check does not start.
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

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
export VANCAL_CONFIG_DIR
profile="$VANCAL_CONFIG_DIR/control.ini"

windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
two_shown() { [ "$(windows_named "$title")" -ge 2 ]; }
one_shown() { [ "$(windows_named "$title")" -eq 1 ]; }
# The wrong-password notice, told from the request by its height: 79 dialog units of 16/8
# pixels against the request's 96.
notice_shown() {
    for window in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$HEIGHT" -eq 158 ] && return 0
    done
    return 1
}
lit() { "$screen_probe" count "$@"; }
card_shows() { [ "$(lit 0 70 1000 302)" -gt 20000 ]; }
input_held() { [ "$("$input_probe")" = "keyboard held pointer held" ]; }
# Whether the password request, the window of that title other than the saver's, has the
# keyboard.
request_focused() {
    focus=$(xdotool getwindowfocus 2>/dev/null)
    [ "$focus" != "$saver" ] && [ "$(xdotool getwindowname "$focus" 2>/dev/null)" = "$title" ]
}

# The configuration dialog: its OK has the focus. Tab twice reaches the check box (the
# password button is greyed), space checks it, Shift+Tab reaches the password button now
# enabled, and Return opens the change-password dialog.
launch "$vancal" /c
within 20 shows "$title" || fail "the configuration dialog did not show"
within 10 focused "$title" || fail "the configuration dialog did not take the keyboard"
xdotool key Tab Tab space shift+Tab Return
within 10 shows "$change_title" || fail "the change-password dialog did not open"
within 10 focused "$change_title" || fail "the change-password dialog did not take the keyboard"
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
# The message goes and gives the focus back to the dialog, on the new password.
back_in_dialog() { [ "$(windows_named "$change_title")" -eq 1 ] && focused "$change_title"; }
within 10 back_in_dialog || fail "the change-password dialog closed on an empty password"
[ -e "$profile" ] && grep -q '^Password=' "$profile" && fail "the empty password was stored"
# Now a password it takes, and its repetition.
xdotool type sesame
xdotool key Tab
xdotool type sesame
xdotool key Return
within 10 hidden "$change_title" || fail "the change-password dialog did not close"
within 10 focused "$title" || fail "the configuration dialog did not take the keyboard back"
# The focus is back on OK: five Tabs reach the city list; Down picks the next city; Return
# presses OK, the default button.
xdotool key Tab Tab Tab Tab Tab Down Return
ends_well "the configuration dialog did not end on OK"
grep -q '^PWProtected=1$' "$profile" || fail "protection was not stored: $(cat "$profile")"
grep -q '^COUNTRY=3$' "$profile" || fail "the city was not stored: $(cat "$profile")"
grep -q '^Password=\$argon2id\$' "$profile" || fail "the password is not stored as a hash"
grep -q 'sesame' "$profile" && fail "the password is stored as it was typed"

# The saver. The card moving twice shows that the saver has handled what came before.
launch "$vancal" /s
within 20 card_shows || fail "the card did not show"
within 10 input_held || fail "the saver does not hold the keyboard and the pointer"
saver=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
card_band() { "$screen_probe" save "$scratch/$1.png" 0 70 1000 302; }
band_changed() { card_band now && ! cmp -s "$scratch/now.png" "$scratch/before.png"; }
card_moves() {
    card_band before && within 10 band_changed || return 1
    card_band before && within 10 band_changed
}
# A turn of the wheel, where the pointer already is (the screen's middle), asks for the
# password.
xdotool mousemove 500 350 click 5
within 10 two_shown || fail "the wheel did not bring up the password request"
within 10 request_focused || fail "the password request did not take the keyboard"
# Esc is no wrong password: the request goes, no notice comes, and there is no wait: a key
# at once brings the request, not the notice.
xdotool key Escape
within 10 one_shown || fail "Esc did not close the password request"
xdotool key space
within 10 two_shown || fail "after Esc a key did not bring up the request at once"
notice_shown && fail "Esc on the password request showed the wrong-password notice"
xdotool key Escape
within 10 one_shown || fail "Esc did not close the password request"
# A nudge of one pixel asks nothing.
xdotool mousemove_relative 1 0
card_moves || fail "the card stopped moving"
one_shown || fail "a nudge of one pixel brought up the password request"
xdotool key space
within 10 two_shown || fail "a key did not bring up the password request"
within 10 request_focused || fail "the password request did not take the keyboard"
xdotool type wrong
xdotool key Return
# The wrong-password notice; Return closes it, and the saver stays.
within 10 notice_shown || fail "no wrong-password notice"
xdotool key Return
within 10 one_shown || fail "the wrong-password notice did not close"
ended && fail "a wrong password ended the saver"
before=$(lit 0 70 300 302)
moved() { [ "$(lit 0 70 300 302)" -ne "$before" ]; }
within 10 moved || fail "the card stopped moving under the dialogs"

# The saver takes no input for a second from the wrong answer, which came before the notice
# showed: this sleep is that wait, not a guess. After it, a nudge still asks nothing.
sleep 1
xdotool mousemove_relative 1 0
card_moves || fail "the card stopped moving"
one_shown || fail "a nudge after a wrong password brought up the password request"

# The settings file becomes a folder while the saver runs: the saver keeps the hash it
# started with, so an empty field is a wrong password, and the right one still ends it.
mv "$profile" "$profile.saved"
mkdir "$profile"
xdotool key space
within 10 two_shown || fail "the password request did not come again"
within 10 request_focused || fail "the password request did not take the keyboard again"
xdotool key Return
within 10 notice_shown || fail "an empty password, with the settings unreadable, was not refused"
ended && fail "an empty password ended the saver whose settings became unreadable"
xdotool key Return
within 10 one_shown || fail "the wrong-password notice did not close"
sleep 2  # the wait after a second wrong password, as above
xdotool key space
within 10 two_shown || fail "the password request did not come again"
within 10 request_focused || fail "the password request did not take the keyboard again"
xdotool type sesame
xdotool key Return
ends_well "the right password did not end the saver"
rmdir "$profile"
mv "$profile.saved" "$profile"

# A hash as costly as a stored one may be, four times the memory and the passes that
# 'vancal /c' writes, takes a second or so to check. It is checked beside the message loop:
# while a wrong password is checked the card goes on moving, three times before the notice.
mv "$profile" "$profile.saved"
slow_hash='$argon2id$v=19$m=262144,t=8,p=1$x/zAn61p+OyE22/nC1/+0Q$FcQEdRiXK1xOG7BaPImFTs0qjyIv1S0vsX26VQJHGHw'
printf '[ScreenSaver.VanCal]\nPWProtected=1\n[ScreenSaver]\nPassword=%s\n' "$slow_hash" >"$profile"
launch "$vancal" /s
within 20 card_shows || fail "the card did not show with a slow hash stored"
within 10 input_held || fail "the saver does not hold the keyboard and the pointer"
saver=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
xdotool key space
within 10 two_shown || fail "a key did not bring up the password request"
within 10 request_focused || fail "the password request did not take the keyboard"
xdotool type wrong
moves=0
moves_before_notice() {
    card_band before
    for _ in $(seq 300); do
        notice_shown && return 1
        if band_changed; then
            moves=$((moves + 1))
            [ "$moves" -eq 3 ] && return 0
            card_band before
        fi
    done
    return 1
}
xdotool key Return
moves_before_notice ||
    fail "the card stopped while a wrong password was checked: it moved $moves times before the notice"
within 10 notice_shown || fail "no wrong-password notice after the slow check"
xdotool key Return
within 10 one_shown || fail "the wrong-password notice did not close"
kill "$pid"
ends_well "SIGTERM did not end the saver"

# A protected saver with no password it can check does not start, and says how to set one:
# no Password, one that is no hash, the empty password's hash that an earlier version stored
# when both fields were left empty, a hash asking for more passes than anyone would wait for,
# settings that cannot be read.
empty_hash='$argon2id$v=19$m=65536,t=2,p=1$/+CQwR6x3zf/RnJZcf8edQ$fIe5IzrWK/15s1rcWZY4aL+0qCDTUkipYk+IZkmS9AY'
costly_hash='$argon2id$v=19$m=8,t=4294967295,p=1$/+CQwR6x3zf/RnJZcf8edQ$fIe5IzrWK/15s1rcWZY4aL+0qCDTUkipYk+IZkmS9AY'
for case in none plain empty costly folder; do
    case $case in
        none) printf '[ScreenSaver.VanCal]\nPWProtected=1\n' >"$profile" ;;
        plain) printf '[ScreenSaver.VanCal]\nPWProtected=1\n[ScreenSaver]\nPassword=sesame\n' >"$profile" ;;
        empty) printf '[ScreenSaver.VanCal]\nPWProtected=1\n[ScreenSaver]\nPassword=%s\n' "$empty_hash" >"$profile" ;;
        costly) printf '[ScreenSaver.VanCal]\nPWProtected=1\n[ScreenSaver]\nPassword=%s\n' "$costly_hash" >"$profile" ;;
        folder) mkdir "$profile" ;;
    esac
    launch "$vancal" /s
    within 20 ended || fail "$case: a protected saver with no usable password started"
    reap
    [ "$status" -eq 1 ] || fail "$case: status $status"
    grep -q "does not start.*vancal /c" "$log" || fail "$case: it did not say how to set one"
    case $case in
        empty) grep -q "is the empty password" "$log" || fail "empty: it did not say why" ;;
        costly) grep -q "memory or passes" "$log" || fail "costly: it did not say why" ;;
    esac
    pid=
    rm -rf "$profile"
done
mv "$profile.saved" "$profile"

# Another program holds the keyboard as the saver starts: the saver says on the screen,
# above its card, that its password does not protect it, and says it once on its error
# output; once the other program lets go and the saver holds the input, the line goes.
warning_shows() { [ "$(lit 0 0 1000 60)" -gt 0 ]; }
warning_gone() { [ "$(lit 0 0 1000 60)" -eq 0 ]; }
hold_keyboard "$input_probe"
launch "$vancal" /s
within 20 warning_shows || fail "a saver that cannot hold the input did not say so on the screen"
grep -q "cannot hold the keyboard" "$log" || fail "nor on its error output"
let_go
within 10 warning_gone || fail "the warning stayed once the saver held the input"
kill "$pid"
wait "$pid" 2>/dev/null
pid=

# On a Wayland desktop the X server reaches only some programs: a protected saver refuses.
WAYLAND_DISPLAY=wayland-9 "$vancal" /s 2>"$scratch/err"
[ $? -eq 4 ] || fail "a protected saver started on a Wayland desktop"
grep -q "does not start" "$scratch/err" || fail "it said: $(cat "$scratch/err")"
echo "protection set up in the dialog, an empty password refused; the wheel asks, Esc and a nudge"
echo "do not count; a wrong password keeps the saver, settings made unreadable do not open it, the"
echo "right one ends it; without a usable password, without the input or on Wayland it says so"

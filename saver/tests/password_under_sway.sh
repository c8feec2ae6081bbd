#!/bin/sh
# A password-protected saver on a Wayland compositor with the layer shell and the input
# inhibitor (run it through with_sway.sh, 800x600, with a keyboard): a key brings up the
# password request over the moving card, a wrong password typed on a virtual keyboard brings
# the wrong-password notice and keeps the saver, and after it the right password ends the
# saver with status 0. The dialogs are told apart by their heights, as on X: the request is
# 192 pixels high and the notice 158, both centred on the output, in the dialogs' grey.
#
#   password_under_sway.sh VANCAL SCREEN_PROBE [SCREENSHOT_FOLDER]
set -u
vancal=$1
screen_probe=$2
screenshots=${3:-}

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
export VANCAL_CONFIG_DIR
# The password is "sesame".
printf '[ScreenSaver.VanCal]\nPWProtected=1\n[ScreenSaver]\nPassword=%s\n' \
    '$argon2id$v=19$m=65536,t=2,p=1$8zLpj1d9Fmh91e3PWAYilA$Pe6FcD8r3mJn2LImgbzAD8uQdOWYU1D21jjeySDTEgs' \
    >"$VANCAL_CONFIG_DIR/control.ini"

shot() { grim "$scratch/shot.png" 2>/dev/null; }
grey_in() { "$screen_probe" --in "$scratch/shot.png" count 300 "$1" 200 8 EFEFEF; }
card_shows() {
    shot && [ "$("$screen_probe" --in "$scratch/shot.png" count 0 0 800 600 008000)" -gt 1000 ]
}
# The request reaches 17 rows higher than the notice would: (600 - 192) / 2 against
# (600 - 158) / 2.
request_shows() { shot && [ "$(grey_in 204)" -gt 1000 ]; }
notice_shows() { shot && [ "$(grey_in 204)" -eq 0 ] && [ "$(grey_in 221)" -gt 1000 ]; }
no_dialog() { shot && [ "$(grey_in 221)" -eq 0 ]; }
keep() { [ -n "$screenshots" ] && cp "$scratch/shot.png" "$screenshots/$1.png"; }
# A key that the saver answers once it waits no more after a wrong password. Those sent
# while the request was being drawn went into its field: Ctrl+A selects them, and what is
# typed next takes their place.
asked() { wtype a && request_shows; }
type_password() { wtype -M ctrl a -m ctrl && wtype "$1" && wtype -k Return; }

launch "$vancal" /s
within 30 card_shows || fail "the saver's card did not show"
within 20 asked || fail "a key did not bring up the password request"
keep request
type_password wrong || fail "wtype could not type"
within 30 notice_shows || fail "a wrong password did not bring the wrong-password notice"
keep notice
ended && fail "a wrong password ended the saver"
wtype -k Return
within 10 no_dialog || fail "Return did not close the wrong-password notice"
within 20 asked || fail "a key after the wrong password did not bring the request back"
type_password sesame || fail "wtype could not type"
ends_well "the right password did not end the saver"
echo "the protected saver asks, refuses a wrong password and ends on the right one"

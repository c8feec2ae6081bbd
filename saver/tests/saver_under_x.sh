#!/bin/sh
# The screen saver on an X display, as a person meets it (run it through with_xvfb.sh): a black
# screen with the card near (6, 70); a 2-pixel move of the pointer leaves it running, a
# 5-pixel move or a key ends it, with status 0.
#
#   saver_under_x.sh VANCAL SCREEN_PROBE INPUT_PROBE [SCREENSHOT.png]
set -u
vancal=$1
screen_probe=$2
input_probe=$3
screenshot=${4:-}
title="تقويم الفانتوق"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
export VANCAL_CONFIG_DIR

lit() { "$screen_probe" count "$@"; }
input_held() { [ "$("$input_probe")" = "keyboard held pointer held" ]; }
card_shows() { [ "$(lit 0 70 700 302)" -gt 20000 ]; }

# Starts the saver and waits until its card shows and it holds the keyboard and pointer.
start() {
    launch "$vancal" /s
    within 20 shows "$title" || fail "the saver's window did not show"
    within 20 card_shows || fail "the card did not show"
    within 10 input_held || fail "the saver does not hold the keyboard and the pointer"
}

# Whether the card has moved twice since this was first asked: the saver has gone round its
# loop since, and so has read the input sent before.
last=
card_moved_twice() {
    now=$(lit 0 70 300 302)
    if [ -z "$last" ]; then
        moves=0
    elif [ "$now" != "$last" ]; then
        moves=$((moves + 1))
    fi
    last=$now
    [ "$moves" -ge 2 ]
}

start
# Above and below the card the screen is black; the card is where its first tick put it,
# its left edge a little right of 6 by now.
[ "$(lit 0 0 1000 68)" -eq 0 ] || fail "the screen above the card is not black"
[ "$(lit 0 374 1000 326)" -eq 0 ] || fail "the screen below the card is not black"
[ "$(lit 0 70 6 302)" -eq 0 ] || fail "the strip left of the card is not black"
[ -n "$screenshot" ] && "$screen_probe" save "$screenshot"
xdotool mousemove_relative 1 1
within 10 card_moved_twice || fail "the card stopped moving after a 2-pixel move"
ended && fail "a 2-pixel move ended the saver"
xdotool mousemove_relative 2 1
ends_well "a 5-pixel move did not end the saver"

start
xdotool key space
ends_well "a key did not end the saver"
echo "the saver shows its card, holds the input and ends on input"

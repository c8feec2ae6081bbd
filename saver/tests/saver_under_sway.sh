#!/bin/sh
# The screen saver on a Wayland compositor with the layer shell, as a person meets it (run it
# through with_sway.sh with two outputs of 800x600): the first output is black with the card
# on it, pixel for pixel the card `vancal --snapshot` draws for the same minute, the second
# is all black; the card moves from one screenshot to the next; a key from a virtual
# keyboard ends the saver with status 0.
#
#   saver_under_sway.sh VANCAL SCREEN_PROBE
set -u
vancal=$1
screen_probe=$2

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
TZ=UTC
export VANCAL_CONFIG_DIR TZ
command -v grim >/dev/null || fail "grim is not installed (Debian package grim)"
command -v wtype >/dev/null || fail "wtype is not installed (Debian package wtype)"
[ -n "$faketime" ] || fail "libfaketime is not installed (Debian package libfaketime)"
"$vancal" --snapshot "$scratch/card.png" --date 2026-12-23 --time 09:05 ||
    fail "the snapshot could not be drawn"

shot() { grim -o "$1" "$scratch/$2.png" 2>/dev/null; }
# Where the snapshot's card lies on the first output, as "X Y"; fails while it is not there.
where() { shot HEADLESS-1 first && "$screen_probe" --in "$scratch/first.png" find "$scratch/card.png"; }
card_shows() { where >/dev/null; }
moved() { now=$(where) && [ "$now" != "$first_place" ]; }

launch env FAKETIME="@2026-12-23 09:05:00" LD_PRELOAD="$faketime" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$vancal" /s
within 30 card_shows || fail "the first output does not show the snapshot's card"
first_place=$(where)
set -- $first_place
x=$1 y=$2
# Around the card the first output is black: all it lights is the card's own 264x302.
lit=$("$screen_probe" --in "$scratch/first.png" count 0 0 800 600)
card=$("$screen_probe" --in "$scratch/first.png" count "$x" "$y" 264 302)
[ "$lit" -eq "$card" ] || fail "the first output lights $lit pixels, the card only $card"
[ "$("$screen_probe" --in "$scratch/first.png" count 0 0 800 600 FFFFFF)" -gt 20000 ] &&
    [ "$("$screen_probe" --in "$scratch/first.png" count 0 0 800 600 008000)" -gt 1000 ] ||
    fail "the card's white and green are not on the first output"
shot HEADLESS-2 second || fail "grim could not take the second output"
[ "$("$screen_probe" --in "$scratch/second.png" count 0 0 800 600)" -eq 0 ] ||
    fail "the second output is not all black"
within 10 moved || fail "the card did not move from $first_place"

wtype a || fail "wtype could not type"
ends_well "a key from the virtual keyboard did not end the saver"
echo "the saver covers both outputs, its card moves on the first, and a key ends it"

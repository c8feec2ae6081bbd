#!/bin/sh
# What a protected saver's hold on the input is worth on a compositor that offers only the
# input inhibitor (sway 1.7; run it through with_sway.sh with a keyboard): a card window
# that Esc ends stands for the desktop below. While the saver runs, Esc does not reach it;
# once the saver is killed, the inhibitor goes with it and Esc reaches the window, as the
# README warns: only the compositor's session lock outlasts a killed saver.
#
#   inhibitor_under_sway.sh VANCAL SCREEN_PROBE
set -u
vancal=$1
screen_probe=$2

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
export VANCAL_CONFIG_DIR
# The password is "sesame".
printf '[ScreenSaver.VanCal]\nPWProtected=1\n[ScreenSaver]\nPassword=%s\n' \
    '$argon2id$v=19$m=65536,t=2,p=1$8zLpj1d9Fmh91e3PWAYilA$Pe6FcD8r3mJn2LImgbzAD8uQdOWYU1D21jjeySDTEgs' \
    >"$VANCAL_CONFIG_DIR/control.ini"

[ -n "$faketime" ] || fail "libfaketime is not installed (Debian package libfaketime)"
"$vancal" --snapshot "$scratch/card.png" --date 2026-12-23 --time 09:05 ||
    fail "the snapshot could not be drawn"
asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

shot() { grim "$scratch/shot.png" 2>/dev/null; }
lit() { "$screen_probe" --in "$scratch/shot.png" count "$@"; }
grey() { lit 0 0 800 600 EFEFEF; }
request_shows() { shot && [ "$(grey)" -gt 20000 ]; }
# The snapshot's card shows, and nothing else: the card window and its frame are covered.
only_a_card() {
    shot && place=$("$screen_probe" --in "$scratch/shot.png" find "$scratch/card.png") &&
        set -- $place && [ "$(lit 0 0 800 600)" -eq "$(lit "$1" "$2" 264 302)" ]
}
card_shows() { shot && "$screen_probe" --in "$scratch/shot.png" find "$scratch/card.png" >/dev/null; }

env FAKETIME="@2026-12-23 09:05:00" LD_PRELOAD="$faketime" ASAN_OPTIONS="$asan" \
    "$vancal" --window >"$scratch/window.log" 2>&1 &
window=$!
window_alive() { kill -0 "$window" 2>/dev/null; }
# Its card, with the window's frame around it.
window_shows() { window_alive && card_shows && ! only_a_card; }
within 30 window_shows || fail "the card window did not show: $(cat "$scratch/window.log")"

launch env FAKETIME="@2026-12-23 09:05:00" LD_PRELOAD="$faketime" ASAN_OPTIONS="$asan" \
    "$vancal" /s
within 30 only_a_card || fail "the protected saver did not cover the card window"
# The first key brings up the saver's password request; Esc then cancels it. Neither reaches
# the window.
asked() { wtype -k Escape && request_shows; }
within 20 asked || fail "Esc did not bring up the saver's password request"
wtype -k Escape
window_alive || fail "Esc reached the card window below a protected saver"

kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=
# Nothing holds the input now: Esc ends the card window, which has the keyboard again.
esc_ends_window() { wtype -k Escape; ! window_alive; }
within 15 esc_ends_window || fail "after the saver was killed Esc did not reach the card window"
echo "a protected saver keeps keys from the window below; killed, its inhibitor goes with it"

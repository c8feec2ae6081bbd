#!/bin/sh
# The card in a window of its own on a Wayland desktop, natively (run it through
# with_weston.sh): the compositor's screenshot holds the very card `vancal --snapshot` draws
# for the same minute; a second start ends at once with 0 and makes no second window;
# SIGTERM ends the window with 0. The full-screen saver and a host's forms say in one line
# that they need X, with status 4.
#
#   card_window_under_wayland.sh VANCAL SCREEN_PROBE
set -u
vancal=$1
screen_probe=$2
title="تقويم الفانتوق"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR" "$scratch/shots"
TZ=UTC
export VANCAL_CONFIG_DIR TZ
[ -z "${DISPLAY:-}" ] || fail "an X display is set: the test would not show that no X is needed"

[ -n "$faketime" ] || fail "libfaketime is not installed (Debian package libfaketime)"
"$vancal" --snapshot "$scratch/card.png" --date 2026-12-23 --time 09:05 ||
    fail "the snapshot could not be drawn"

# Takes the compositor's screen and says how many times the card lies in it.
cards_shown() {
    rm -f "$scratch/shots"/*.png
    (cd "$scratch/shots" && weston-screenshooter >/dev/null 2>&1) || return 1
    shot=$(ls "$scratch/shots"/*.png 2>/dev/null | head -n 1)
    [ -n "$shot" ] && "$screen_probe" find "$scratch/card.png" "$shot" >/dev/null
}

launch env FAKETIME="@2026-12-23 09:05:00" LD_PRELOAD="$faketime" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$vancal" --window
within 30 cards_shown || fail "the compositor's screen does not show the snapshot's card"

"$vancal" --window >"$scratch/second.log" 2>&1 || fail "a second start failed: $(cat "$scratch/second.log")"
ended && fail "a second start ended the first"
cards_shown || fail "the card went after a second start"
[ "$(ls "$XDG_RUNTIME_DIR"/vancal/card-*.socket | wc -l)" -eq 1 ] || fail "more than one card claims"

for words in /s -s "-root" "-window-id 0x200001"; do
    # shellcheck disable=SC2086 # the words of a command line
    "$vancal" $words >"$scratch/saver.log" 2>&1
    got=$?
    [ "$got" -eq 4 ] || fail "vancal $words on Wayland ended with $got, not 4"
    [ "$(wc -l <"$scratch/saver.log")" -ge 1 ] && grep -q "needs X" "$scratch/saver.log" ||
        fail "vancal $words on Wayland said: $(cat "$scratch/saver.log")"
done

kill -TERM "$pid"
ends_well "SIGTERM did not end the card window"
echo "the card window shows the snapshot's card natively on Wayland, a second start adds none,"
echo "and the full-screen saver says it needs X"

#!/bin/sh
# The card in a window of its own on an X display, as a person meets it (run it through
# with_xvfb.sh): the window shows the very card `vancal --snapshot` draws for the same day
# and minute, moves where it is put, shows the new day's card after midnight, is kept on
# top with T, comes forward when `vancal --window` starts again (which ends at once with 0),
# and ends with Esc.
#
#   card_window_under_x.sh VANCAL SCREEN_PROBE HOST_WINDOW
set -u
vancal=$1
screen_probe=$2
host_window=$3
title="تقويم الفانتوق"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
XDG_RUNTIME_DIR=$scratch/run
mkdir "$VANCAL_CONFIG_DIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
TZ=UTC
export VANCAL_CONFIG_DIR XDG_RUNTIME_DIR TZ

[ -n "$faketime" ] || fail "libfaketime is not installed (Debian package libfaketime)"

"$vancal" --snapshot "$scratch/before.png" --date 2026-12-23 --time 23:59 &&
    "$vancal" --snapshot "$scratch/after.png" --date 2026-12-24 --time 00:00 ||
    fail "the snapshots could not be drawn"

# Where the picture shows on the screen, pixel for pixel.
card_at() { [ "$("$screen_probe" find "$1")" = "$2" ]; }
card_anywhere() { "$screen_probe" find "$1" >/dev/null; }
card_hidden() { ! card_anywhere "$1"; }

# Half a minute before midnight; the sanitizers' runtime must come first but for the clock.
launch env FAKETIME="@2026-12-23 23:59:30" LD_PRELOAD="$faketime" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$vancal" --window
within 20 shows "$title" || fail "the card window did not show"
within 10 card_anywhere "$scratch/before.png" || fail "the window does not show the card of the snapshot"
window=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)

xdotool windowmove "$window" 300 200
within 10 card_at "$scratch/before.png" "300 200" || fail "the card did not move to (300, 200)"

within 60 card_at "$scratch/after.png" "300 200" || fail "the card did not turn to the new day"

# T keeps it on top, and the choice is stored in the saver's section.
xdotool windowfocus --sync "$window" key t
stored() { grep -q '^CardOnTop=1' "$VANCAL_CONFIG_DIR/control.ini" 2>/dev/null; }
within 10 stored || fail "T did not store the choice to keep the card on top"
within 10 card_at "$scratch/after.png" "300 200" || fail "the card went with T"

# Another window over the card, kept while the fifo is held open; a second start brings the
# card forward and ends at once.
mkfifo "$scratch/host"
"$host_window" 1000 700 <"$scratch/host" >/dev/null &
host=$!
exec 3>"$scratch/host"
within 10 card_hidden "$scratch/after.png" || fail "the other window did not cover the card"
"$vancal" --window >"$scratch/second.log" 2>&1 3>&- || fail "a second start failed: $(cat "$scratch/second.log")"
within 10 card_at "$scratch/after.png" "300 200" || fail "a second start did not bring the card forward"
[ "$(xdotool search --onlyvisible --name "^$title\$" | wc -l)" -eq 1 ] ||
    fail "a second start made a second card window"
exec 3>&-
wait "$host"

xdotool windowfocus --sync "$window" key Escape
ends_well "Esc did not end the card window"
echo "the card window shows the snapshot's card, moves, turns to the new day at midnight, keeps"
echo "the choice to stay on top, comes forward on a second start and ends with Esc"

#!/bin/sh
# The saver drawn into a host's white window keeps the window its own (run it through
# with_xvfb.sh): from the first frame on, no white of the host's shows anywhere but in the
# card; and a part of the card and the black around it that another window covered and left
# is back at once, pixel for pixel, with a tick of 65 seconds and so no tick in between.
#
#   host_covered_under_x.sh VANCAL HOST_WINDOW SCREEN_PROBE
set -u
vancal=$1
host_window=$2
screen_probe=$3

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
TZ=UTC
export VANCAL_CONFIG_DIR TZ
printf '[ScreenSaver.VanCal]\nSpeed=65535\n' >"$VANCAL_CONFIG_DIR/control.ini"

[ -n "$faketime" ] || fail "libfaketime is not installed (Debian package libfaketime)"
"$vancal" --snapshot "$scratch/card.png" --date 2026-12-23 --time 12:00 ||
    fail "the snapshot could not be drawn"
# The card's width and height, from its PNG header.
set -- $(od -An -tu1 -j16 -N8 "$scratch/card.png")
card_width=$(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4))
card_height=$(($5 * 16777216 + $6 * 65536 + $7 * 256 + $8))

card_where() { "$screen_probe" find "$scratch/card.png"; }
card_anywhere() { card_where >/dev/null; }
card_hidden() { ! card_anywhere; }
white() { "$screen_probe" count "$@" FFFFFF; }

# The host keeps its window while the fifo is held open for writing.
mkfifo "$scratch/host"
"$host_window" 800 500 white <"$scratch/host" >"$scratch/id" &
host=$!
exec 3>"$scratch/host"
within 10 test -s "$scratch/id" || fail "the host window was not made"
id=$(cat "$scratch/id")

launch env FAKETIME="@2026-12-23 12:00:02" LD_PRELOAD="$faketime" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$vancal" -window-id "$id" 3>&-
within 20 card_anywhere || fail "the first frame is not the card of the snapshot"
set -- $(card_where)
card_x=$1 card_y=$2
host_white=$(white 0 0 800 500)
card_white=$(white "$card_x" "$card_y" "$card_width" "$card_height")
[ "$host_white" -eq "$card_white" ] ||
    fail "$((host_white - card_white)) white pixels of the host show outside the card"

# The part another window covers: the card's top two thirds and the black above and beside it.
"$screen_probe" save "$scratch/before.png" 0 0 300 300 || fail "the screen could not be read"
# Compared as pictures saved alike: the screen's own pixels keep what the server padded them
# with, which a picture's do not.
covered_as_before() {
    "$screen_probe" save "$scratch/after.png" 0 0 300 300 &&
        [ "$("$screen_probe" find "$scratch/before.png" "$scratch/after.png")" = "0 0" ]
}
mkfifo "$scratch/cover"
"$host_window" 300 300 <"$scratch/cover" >/dev/null &
cover=$!
exec 4>"$scratch/cover"
within 10 card_hidden || fail "the other window did not cover the card"
exec 4>&-
wait "$cover"
within 5 covered_as_before ||
    fail "the covered part is not as it was before a tick ($(white 0 0 300 300) white pixels)"
ended && fail "another window over the card ended the saver"

kill -TERM "$pid"
ends_well "SIGTERM did not end the saver"
exec 3>&-
wait "$host"
echo "the host's window is the saver's from the first frame, and its covered part comes back"

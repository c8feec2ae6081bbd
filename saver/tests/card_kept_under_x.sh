#!/bin/sh
# The saver's card on an X display keeps its face (run it through with_xvfb.sh): the first
# tick shows the very card `vancal --snapshot` draws for the same day and minute; the ticks
# after it copy the card read back from that first frame, face and all; and a part of the
# card that another window covered and left is back at once, with no tick in between.
#
#   card_kept_under_x.sh VANCAL SCREEN_PROBE HOST_WINDOW
set -u
vancal=$1
screen_probe=$2
host_window=$3
title="تقويم الفانتوق"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
TZ=UTC
export VANCAL_CONFIG_DIR TZ

[ -n "$faketime" ] || fail "libfaketime is not installed (Debian package libfaketime)"
"$vancal" --snapshot "$scratch/card.png" --date 2026-12-23 --time 12:00 ||
    fail "the snapshot could not be drawn"

card_where() { "$screen_probe" find "$scratch/card.png"; }
card_anywhere() { card_where >/dev/null; }
card_hidden() { ! card_anywhere; }
card_at() { [ "$(card_where)" = "$1" ]; }
card_moved_from() { where=$(card_where) && [ "$where" != "$1" ]; }

# Starts the saver at a tick of this many ms, early in the snapshot's minute, the pointer
# out of the way.
start() {
    printf '[ScreenSaver.VanCal]\nSpeed=%s\n' "$1" >"$VANCAL_CONFIG_DIR/control.ini"
    xdotool mousemove 990 690
    launch env FAKETIME="@2026-12-23 12:00:02" LD_PRELOAD="$faketime" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$vancal" /s
    within 20 shows "$title" || fail "the saver's window did not show"
}

# A tick of 65.5 s: the first frame, then a minute with no tick.
start 65535
within 20 card_anywhere || fail "the first frame is not the card of the snapshot"
first=$(card_where)
mkfifo "$scratch/host"
"$host_window" 300 300 <"$scratch/host" >/dev/null &
host=$!
exec 3>"$scratch/host"
within 10 card_hidden || fail "the other window did not cover the card"
exec 3>&-
wait "$host"
within 5 card_at "$first" || fail "the covered part of the card did not come back before a tick"
ended && fail "another window over the card ended the saver"
xdotool key space
ends_well "a key did not end the saver"

# A tick of 20 ms: the card moves on, still with the face the first frame drew on it.
start 20
within 20 card_anywhere || fail "the first frame is not the card of the snapshot"
first=$(card_where)
within 10 card_moved_from "$first" ||
    fail "the card that moved on is not the card of the snapshot (it was at $first)"
xdotool key space
ends_well "a key did not end the saver"
echo "the card shows the snapshot's face, keeps it as it moves, and is back at once when uncovered"

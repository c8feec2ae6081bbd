#!/bin/sh
# The saver's card on an X display after the clock's minute turns within a day (run it
# through with_xvfb.sh): the moving card first shows the card `vancal --snapshot` draws for
# 12:00, then, once the clock reads 12:01, the very card it draws for 12:01, its new clock
# sent into the card where it belongs.
#
#   minute_turns_under_x.sh VANCAL SCREEN_PROBE
set -u
vancal=$1
screen_probe=$2
title="تقويم الفانتوق"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
TZ=UTC
export VANCAL_CONFIG_DIR TZ

[ -n "$faketime" ] || fail "libfaketime is not installed (Debian package libfaketime)"
for minute in 00 01; do
    "$vancal" --snapshot "$scratch/card$minute.png" --date 2026-12-23 --time "12:$minute" ||
        fail "the snapshot of 12:$minute could not be drawn"
done

# The saver's clock runs from the time set here, read afresh at every tick.
clock_file=$scratch/clock
set_clock() {
    printf '%+d\n' "$(($(date -u -d "2026-12-23 $1" +%s) - $(date +%s)))" >"$clock_file"
}
shows_card() { "$screen_probe" find "$scratch/card$1.png" >/dev/null; }

set_clock 12:00:02
printf '[ScreenSaver.VanCal]\nSpeed=20\n' >"$VANCAL_CONFIG_DIR/control.ini"
xdotool mousemove 990 690
launch env LD_PRELOAD="$faketime" FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_NO_CACHE=1 \
    FAKETIME_DONT_FAKE_MONOTONIC=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$vancal" /s
within 20 shows "$title" || fail "the saver's window did not show"
within 20 shows_card 00 || fail "the card is not the snapshot's card of 12:00"
set_clock 12:00:59
within 20 shows_card 01 || fail "after the minute turned the card is not the snapshot's of 12:01"
xdotool key space
ends_well "a key did not end the saver"
echo "after the minute turns the moving card is the card drawn for the new minute"

# Shared by the tests that drive vancal-desk on an X display; sourced after x_helpers.sh,
# with `scratch` set.
#
# The fake clock: libfaketime runs the program's clock at the real pace from an offset the
# test sets, read afresh at each call; the monotonic clock stays real, as when a clock is set.
clock_file=$scratch/clock
offset=0
set_clock() {
    offset=$(($1 - $(date +%s)))
    printf '%+d\n' "$offset" >"$clock_file"
}
# How vancal-desk is started on that clock: `launch env $fake_clock_env PROGRAM`. The
# sanitizer's runtime must come first; libfaketime goes after it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
fake_clock_env="LD_PRELOAD=$faketime FAKETIME_TIMESTAMP_FILE=$clock_file FAKETIME_NO_CACHE=1 \
FAKETIME_DONT_FAKE_MONOTONIC=1"

# The notifications sent, as dbus-monitor writes them to $scratch/bus.log.
notified() { [ "$(grep -c 'member=Notify' "$scratch/bus.log")" -eq "$1" ]; }
bus() { cat "$scratch/bus.log"; }
# The newest notification's call, and whether it holds this string.
newest() { awk '/member=Notify/ { n = "" } { n = n $0 "\n" } END { printf "%s", n }' "$scratch/bus.log"; }
says() { newest | grep -q "string \"$1\""; }
# The newest notification's time on the companion's clock, which must be within 3 s after
# the instant given.
notified_at() {
    at=$(grep 'member=Notify' "$scratch/bus.log" | tail -n 1 | sed 's/.*time=\([0-9]*\)\..*/\1/')
    late=$((at + offset - $1))
    [ "$late" -ge 0 ] && [ "$late" -le 3 ] ||
        fail "the reminder for $(date -u -d "@$1" +%T) UTC came $late s after it on the companion's clock"
}

# The tray is the top right 96 x 24 pixels of a 640 pixel wide screen (trayer's, as the tests
# start it). The tooltip shows while the pointer rests on the icon; it is read afresh each
# time, into `tip`, with read_tray_tip.py named by `read_tip`.
tip=
tip_reads() {
    xdotool mousemove 300 300
    xdotool mousemove 630 12
    sleep 0.2
    xdotool mousemove 628 11
    sleep 1.5
    tip=$(/usr/bin/python3 "$read_tip" vancal-desk) || return 1
    printf '%s\n' "$tip" | grep -q "$1"
}
# Reads the tooltip until it shows the pattern, for at most this many seconds: each reading
# rests the pointer a while, so the bound is the clock's, not a count of tries.
tip_shows() {
    deadline=$(($(date +%s) + $1))
    until tip_reads "$2"; do
        ended && return 1
        [ "$(date +%s)" -lt "$deadline" ] || return 1
    done
}

#!/bin/sh
# The idle companion: vancal-desk in a tray on a virtual display with a D-Bus session, left
# alone for a while; prints its resident memory at the start and the end, the share of one
# core it used in between, and how often its threads woke.
#
#   bench/desk_idle.sh [--minutes N] [VANCAL_DESK]
#
# N defaults to 10; VANCAL_DESK to the optimised build's build/release/desk/vancal-desk.
set -u
here=$(cd "$(dirname "$0")" && pwd)
minutes=10
while [ $# -gt 0 ]; do
    case $1 in
        --minutes) minutes=$2; shift 2 ;;
        -*) echo "usage: desk_idle.sh [--minutes N] [VANCAL_DESK]" >&2; exit 2 ;;
        *) break ;;
    esac
done

if [ "${DESK_IDLE_INSIDE:-}" != 1 ]; then
    desk=${1:-$here/../build/release/desk/vancal-desk}
    [ -x "$desk" ] || { echo "desk_idle.sh: no program $desk (make release, then build vancal-desk)" >&2; exit 2; }
    DESK_IDLE_INSIDE=1 exec "$here/../test_support/desktop/with_xvfb.sh" --dbus -- \
        "$0" --minutes "$minutes" "$desk"
fi

desk=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/desk-idle.XXXXXX")
export VANCAL_CONFIG_DIR="$scratch"
trayer --edge top --align right --widthtype pixel --width 96 --height 24 >/dev/null 2>&1 &
tray=$!
"$desk" >"$scratch/desk.log" 2>&1 &
pid=$!
trap 'kill $pid $tray 2>/dev/null; rm -rf "$scratch"' EXIT

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$pid/status"; }
# Each time one of its threads was switched in: a wakeup, whatever woke it.
switches() { cat /proc/"$pid"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'; }
# Start-up is not idling: the first reading is taken once the program has settled.
sleep 5
kill -0 "$pid" 2>/dev/null || { echo "vancal-desk ended:"; cat "$scratch/desk.log"; exit 1; }
rss_start=$(rss)
ticks_start=$(ticks)
switches_start=$(switches)
seconds=$((minutes * 60))
sleep "$seconds"
kill -0 "$pid" 2>/dev/null || { echo "vancal-desk ended:"; cat "$scratch/desk.log"; exit 1; }
rss_end=$(rss)
ticks_end=$(ticks)
switches_end=$(switches)
hertz=$(getconf CLK_TCK)
echo "vancal-desk idle for $minutes min"
echo "RSS at start: $rss_start KiB, at end: $rss_end KiB"
awk -v t=$((ticks_end - ticks_start)) -v hz="$hertz" -v s="$seconds" \
    'BEGIN { printf "CPU: %.1f ms in %d s, %.4f %% of a core\n", t * 1000 / hz, s, t * 100 / (hz * s) }'
awk -v n=$((switches_end - switches_start)) -v m="$minutes" \
    'BEGIN { printf "Wakeups: %d in %d min, %.1f a minute (all threads)\n", n, m, n / m }'

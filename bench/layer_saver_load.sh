#!/bin/sh
# What the layer-shell saver costs on a Wayland compositor, beside the least a sliding card
# can cost there: `vancal /s` and layer-floor each on a headless sway of their own (through
# test_support/desktop/with_sway.sh, as a throwaway user when run as root), side by side, for
# the same stretch of time. For each it prints the client's and sway's CPU (% of one core,
# from /proc/PID/stat), their sum, the client's peak resident memory, and the sum's ratio to
# the floor's, and how often the client's threads woke (voluntary context switches).
#
#   layer_saver_load.sh [--size WxH] [--seconds N] [--speed MS] [BUILD_DIR]
#
# --size defaults to 1920x1080, --seconds to 60, --speed (the saver's Speed, its tick in ms;
# 0 is the shortest, 10 ms) to 50. BUILD_DIR is an optimised build (default build/release)
# holding saver/vancal and bench/layer-floor; the throwaway user must be able to read it.
#
# Inside each sway it runs itself as: layer_saver_load.sh --measure PROGRAM SECONDS ARGS...
set -eu
here=$(cd "$(dirname "$0")" && pwd)

# Runs PROGRAM ARGS in the sway it was started in, and prints the client's and sway's clock
# ticks over SECONDS, after a start of 3 seconds, the client's peak resident KB and its
# threads' voluntary context switches over SECONDS.
if [ "${1:-}" = --measure ]; then
    program=$2
    seconds=$3
    shift 3
    config=$(mktemp -d "${TMPDIR:-/tmp}/layer-load.XXXXXX")
    printf '[ScreenSaver.VanCal]\nSpeed=%s\n' "$LAYER_LOAD_SPEED" >"$config/control.ini"
    VANCAL_CONFIG_DIR=$config "$program" "$@" >"$config/log" 2>&1 &
    client=$!
    # sway names its IPC socket after its process.
    sway=$(basename "$SWAYSOCK" .sock)
    sway=${sway##*.}
    ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
    wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n }'; }
    sleep 3  # past the start: fonts opened, the first frame drawn
    kill -0 "$client" 2>/dev/null || { echo "ended early: $(cat "$config/log")" >&2; exit 1; }
    c0=$(ticks "$client")
    s0=$(ticks "$sway")
    w0=$(wakeups "$client")
    sleep "$seconds"
    kill -0 "$client" 2>/dev/null || { echo "ended early: $(cat "$config/log")" >&2; exit 1; }
    c1=$(ticks "$client")
    s1=$(ticks "$sway")
    w1=$(wakeups "$client")
    rss=$(awk '/^VmHWM:/ { print $2 }' "/proc/$client/status")
    kill "$client"
    rm -rf "$config"
    echo "$((c1 - c0)) $((s1 - s0)) $rss $((w1 - w0))"
    exit 0
fi

size=1920x1080
seconds=60
speed=50
build=build/release
while [ $# -gt 0 ]; do
    case $1 in
        --size) size=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --speed) speed=$2; shift 2 ;;
        -*) echo "usage: $0 [--size WxH] [--seconds N] [--speed MS] [BUILD_DIR]" >&2; exit 2 ;;
        *) build=$1; shift ;;
    esac
done
build=$(cd "$build" && pwd)
vancal=$build/saver/vancal
floor=$build/bench/layer-floor
for program in "$vancal" "$floor"; do
    [ -x "$program" ] || { echo "$0: no $program; build it first" >&2; exit 1; }
done
with_sway=$here/../test_support/desktop/with_sway.sh

scratch=$(mktemp -d "${TMPDIR:-/tmp}/layer-saver-load.XXXXXX")
chmod 755 "$scratch"
trap 'rm -rf "$scratch"' EXIT
floor_tick=$speed
[ "$speed" -lt 10 ] && floor_tick=10
export LAYER_LOAD_SPEED=$speed
"$with_sway" --size "$size" -- "$here/layer_saver_load.sh" --measure "$vancal" "$seconds" /s \
    >"$scratch/saver" 2>"$scratch/saver.err" &
saver=$!
"$with_sway" --size "$size" -- "$here/layer_saver_load.sh" --measure "$floor" "$seconds" \
    "$floor_tick" >"$scratch/floor" 2>"$scratch/floor.err" &
floor_run=$!
wait "$saver" || { echo "$0: vancal /s: $(cat "$scratch/saver.err")" >&2; exit 1; }
wait "$floor_run" || { echo "$0: layer-floor: $(cat "$scratch/floor.err")" >&2; exit 1; }

hz=$(getconf CLK_TCK)
echo "$size, Speed=$speed, $seconds s; CPU in % of one core"
printf '%-26s %8s %8s %8s %10s %8s %10s\n' program client sway sum "peak RSS" "÷ floor" "wakeups/s"
set -- $(cat "$scratch/floor")
floor_sum=$(($1 + $2))
for name in saver floor; do
    set -- $(cat "$scratch/$name")
    case $name in
        saver) label="vancal /s" ;;
        floor) label="layer-floor" ;;
    esac
    awk -v label="$label" -v c="$1" -v s="$2" -v rss="$3" -v w="$4" -v f="$floor_sum" -v hz="$hz" \
        -v t="$seconds" 'BEGIN {
            k = 100 / hz / t
            ratio = f > 0 ? sprintf("%.2f", (c + s) / f) : "-"
            printf "%-26s %8.2f %8.2f %8.2f %7.1f MB %8s %10.1f\n", label, c * k, s * k,
                   (c + s) * k, rss / 1024, ratio, w / t
        }'
done

#!/bin/sh
# What the running saver costs, beside the least a sliding card can cost: `vancal /s`, the
# hack (`vancal -root`, and `vancal -window-id` on a plain window as a host makes one) and
# saver-floor each on an Xvfb server of their own, side by side, for the same stretch of
# time. For each it prints the client's and the X server's CPU (% of one core, from
# /proc/PID/stat), their sum, the client's peak resident memory, and the sum's ratio to the
# floor's.
#
#   saver_load.sh [--size WxH] [--seconds N] [--speed MS] [--displays FIRST] [BUILD_DIR]
#
# --size defaults to 1920x1080, --seconds to 60, --speed (the saver's Speed, its tick in ms;
# 0 is the shortest, 10 ms) to 50. The servers take the free display numbers from FIRST up
# (default 100). BUILD_DIR is an optimised build (default build/release) holding
# saver/vancal and bench/saver-floor.
set -eu
size=1920x1080
seconds=60
speed=50
build=build/release
next_display=100
while [ $# -gt 0 ]; do
    case $1 in
        --size) size=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --speed) speed=$2; shift 2 ;;
        --displays) next_display=$2; shift 2 ;;
        -*) echo "usage: $0 [--size WxH] [--seconds N] [--speed MS] [--displays FIRST]" \
                "[BUILD_DIR]" >&2; exit 2 ;;
        *) build=$1; shift ;;
    esac
done
vancal=$build/saver/vancal
floor=$build/bench/saver-floor
for program in "$vancal" "$floor"; do
    [ -x "$program" ] || { echo "$0: no $program; build it first" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "$0: Xvfb is not installed" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/saver-load.XXXXXX")
pids=
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT INT TERM

mkdir "$scratch/config"
printf '[ScreenSaver.VanCal]\nSpeed=%s\n' "$speed" >"$scratch/config/control.ini"
export VANCAL_CONFIG_DIR="$scratch/config"

# Starts an Xvfb on the next free display; sets `display` and `server`.
start_server() {
    while [ -e "/tmp/.X$next_display-lock" ] || [ -e "/tmp/.X11-unix/X$next_display" ]; do
        next_display=$((next_display + 1))
    done
    Xvfb ":$next_display" -displayfd 5 -screen 0 "${size}x24" -nolisten tcp 5>"$scratch/fd.$1" \
        >"$scratch/xvfb.$1.log" 2>&1 &
    next_display=$((next_display + 1))
    server=$!
    pids="$pids $server"
    for _ in $(seq 100); do
        [ -s "$scratch/fd.$1" ] && break
        sleep 0.1
    done
    display=:$(cat "$scratch/fd.$1")
    [ "$display" != ":" ] || { echo "$0: Xvfb did not start" >&2; exit 1; }
    eval "server_$1=$server"
}

# A plain black window the size of the screen, as a host makes one, its id in $host_id.
plain_window() {
    DISPLAY=$1 "$floor" --window-only >"$scratch/window.id" &
    pids="$pids $!"
    for _ in $(seq 100); do
        [ -s "$scratch/window.id" ] && break
        sleep 0.1
    done
    host_id=$(cat "$scratch/window.id")
}

floor_tick=$speed
[ "$speed" -lt 10 ] && floor_tick=10
names="saver hack_root hack_window floor"
for name in $names; do
    start_server "$name"
    case $name in
        saver) DISPLAY=$display "$vancal" /s >"$scratch/$name.log" 2>&1 & ;;
        hack_root) DISPLAY=$display "$vancal" -root >"$scratch/$name.log" 2>&1 & ;;
        hack_window)
            plain_window "$display"
            DISPLAY=$display "$vancal" -window-id "$host_id" >"$scratch/$name.log" 2>&1 & ;;
        floor) DISPLAY=$display "$floor" "$floor_tick" >"$scratch/$name.log" 2>&1 & ;;
    esac
    eval "client_$name=$!"
    pids="$pids $!"
done

# The user and system time of a process, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

sleep 3  # past the start: fonts opened, the first frame drawn
for name in $names; do
    eval "c=\$client_$name; s=\$server_$name"
    kill -0 "$c" 2>/dev/null || { echo "$0: $name ended early:" >&2; cat "$scratch/$name.log" >&2; exit 1; }
    eval "c0_$name=$(ticks "$c"); s0_$name=$(ticks "$s")"
done
sleep "$seconds"
hz=$(getconf CLK_TCK)
echo "$size, Speed=$speed, $seconds s; CPU in % of one core"
printf '%-26s %8s %8s %8s %10s %8s\n' program client server sum "peak RSS" "÷ floor"
for name in $names; do
    eval "c=\$client_$name; s=\$server_$name; c0=\$c0_$name; s0=\$s0_$name"
    kill -0 "$c" 2>/dev/null || { echo "$0: $name ended early:" >&2; cat "$scratch/$name.log" >&2; exit 1; }
    c1=$(ticks "$c")
    s1=$(ticks "$s")
    rss=$(peak_kb "$c")
    eval "line_$name=\"$((c1 - c0)) $((s1 - s0)) $rss\""
done
eval "set -- \$line_floor"
floor_sum=$(($1 + $2))
for name in $names; do
    eval "set -- \$line_$name"
    case $name in
        saver) label="vancal /s" ;;
        hack_root) label="vancal -root" ;;
        hack_window) label="vancal -window-id" ;;
        floor) label="saver-floor" ;;
    esac
    awk -v label="$label" -v c="$1" -v s="$2" -v rss="$3" -v f="$floor_sum" -v hz="$hz" \
        -v t="$seconds" 'BEGIN {
            k = 100 / hz / t
            ratio = f > 0 ? sprintf("%.2f", (c + s) / f) : "-"
            printf "%-26s %8.2f %8.2f %8.2f %7.1f MB %8s\n", label, c * k, s * k, (c + s) * k,
                   rss / 1024, ratio
        }'
done

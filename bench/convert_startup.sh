#!/bin/sh
# Sets the converter beside qt-floor, a plain Qt Widgets program showing the same window,
# menu and dialog, on a virtual X server of its own: the time from exec to the main window's
# first paint and from Alt+ت to the dialog's first paint, with the processor time the
# program spent from each until it was still (which a busy machine disturbs less, and which
# counts work done after the paint too), and the resident memory once the
# dialog shows, each the median of RUNS runs (the two programs take turns, after one run
# each that warms the caches). Prints both programs' figures and their ratios.
#
#   bench/convert_startup.sh BUILD [RUNS]
# BUILD is an optimised build tree (make bench builds build/release) holding convert,
# bench/qt-floor, bench/paint-clock and input-probe.
set -eu
build=${1:?usage: convert_startup.sh BUILD [RUNS]}
runs=${2:-15}
convert=$build/convert/convert
floor=$build/bench/qt-floor
clock=$build/bench/paint-clock
probe=$build/platform/examples/input-probe
for program in "$convert" "$floor" "$clock" "$probe"; do
    [ -x "$program" ] || { echo "convert_startup.sh: $program is not built" >&2; exit 2; }
done

scratch=$(mktemp -d)
server=
end() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap end EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The server stays as it is between clients (-noreset), so the key lent once stays lent.
mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1000x700x24 -nolisten tcp -noreset 3>"$scratch/display" \
    >"$scratch/server.log" 2>&1 &
server=$!
read -r number <"$scratch/display" || true
[ -n "${number:-}" ] || { echo "convert_startup.sh: Xvfb did not start" >&2; cat "$scratch/server.log" >&2; exit 2; }
DISPLAY=:$number
XDG_RUNTIME_DIR=$scratch/runtime
export DISPLAY XDG_RUNTIME_DIR
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$probe" lend 0x5ca || { echo "convert_startup.sh: no spare key for ت" >&2; exit 2; }

# One run: "first_paint_ms dialog_ms rss_kb" appended to the program's file.
measure() {
    "$clock" --key 0x5ca -- "$2" >>"$scratch/$1" 2>>"$scratch/errors" ||
        { echo "convert_startup.sh: $1 failed:" >&2; cat "$scratch/errors" >&2; exit 1; }
}
measure warm "$convert"
measure warm "$floor"
# Each goes first in every other pair, so that neither always starts as the other ends.
for run in $(seq "$runs"); do
    if [ $((run % 2)) -eq 1 ]; then
        measure convert "$convert"
        measure floor "$floor"
    else
        measure floor "$floor"
        measure convert "$convert"
    fi
done

median() {  # of column $2 of file $1
    cut -d' ' -f"$2" "$scratch/$1" | sort -n | awk '{ v[NR] = $1 } END {
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
row() {  # the program's medians: wall and processor times, memory
    echo "$(median "$1" 1) $(median "$1" 2) $(median "$1" 3) $(median "$1" 4) $(median "$1" 5)"
}
echo "$(row convert) $(row floor)" | awk -v runs="$runs" '{
    printf "medians of %d runs   first paint (cpu)        dialog after Alt+ت (cpu)   resident\n", runs
    printf "vancal-convert     %7.1f ms (%5.1f ms)    %6.2f ms (%5.2f ms)       %5.1f MB\n", $1, $2, $3, $4, $5 / 1024
    printf "qt-floor           %7.1f ms (%5.1f ms)    %6.2f ms (%5.2f ms)       %5.1f MB\n", $6, $7, $8, $9, $10 / 1024
    printf "ratio              %7.3fx   (%5.3fx)     %6.3fx  (%5.3fx)         %5.3fx\n", $1 / $6, $2 / $7, $3 / $8, $4 / $9, $5 / $10
}'

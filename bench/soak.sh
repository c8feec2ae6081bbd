#!/bin/sh
# The programs through 72 hours of clock time, run fast under libfaketime: the saver on a
# display of its own (vancal /s), the saver drawn into a host's window, and the companion in
# the tray with a session bus and a notification daemon. The clock runs through three days:
# the last of 2024 into 2025 (a midnight, a month end, a year end), the last of February
# 2025 into 1 Ramadan 1446, and 29 March 2025, the last of that Ramadan, into 30 March, when
# London's clocks go forward; the stored place is London, whose clock the machine keeps.
#
# At each hour of clock time it writes a row: each program's resident memory and open
# descriptors, and whether each saver's card is the card `vancal --snapshot` draws for that
# minute; at the end, whether every reminder came at its time and once. A program whose
# memory is more than 2 MB from its first hour's, whose descriptors change, a card that is
# not the snapshot's, or a reminder missed, late or twice makes the status 1.
#
#   bench/soak.sh [BUILD_DIR]      (default build/soak, a Release build; its tests' helpers
#                                   screen-probe and host-window are built with it)
#   SOAK_SPEED=150                 clock seconds per real second: 72 h in 29 minutes
#   SOAK_HOURS=24                  hours of each of the three days
# The table also goes to BUILD_DIR/soak.csv.
set -u
[ -n "${SOAK_TRACE:-}" ] && set -x
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

if [ "${1:-}" != --inner ]; then
    build=$(cd "${1:-$root/build/soak}" && pwd) || exit 2
    for tool in Xvfb xdotool trayer dunst dbus-monitor; do
        command -v "$tool" >/dev/null || { echo "soak: $tool is not installed" >&2; exit 2; }
    done
    for program in saver/vancal desk/vancal-desk tools/facts/vancal-facts saver/screen-probe \
        saver/host-window; do
        [ -x "$build/$program" ] || {
            echo "soak: no $build/$program: cmake --build $build --target $(basename $program)" >&2
            exit 2
        }
    done
    # The saver's display, then the host's and the companion's with its session bus.
    exec "$root/test_support/desktop/with_xvfb.sh" --screen 1024x768x24 -- sh -c \
        'SOAK_SAVER_DISPLAY=$DISPLAY SOAK_SAVER_AUTHORITY=$XAUTHORITY exec "$0" --screen 1024x768x24 --dbus -- "$1" --inner "$2"' \
        "$root/test_support/desktop/with_xvfb.sh" "$0" "$build"
fi
build=$2
speed=${SOAK_SPEED:-150}
hours=${SOAK_HOURS:-24}
faketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
[ -n "$faketime" ] || { echo "soak: libfaketime is not installed" >&2; exit 2; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/soak.XXXXXX") || exit 2
pids=
finish() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    exec 3>&- 2>/dev/null
    rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 143' TERM INT

vancal=$build/saver/vancal
probe=$build/saver/screen-probe
export TZ=Europe/London LC_ALL=C.UTF-8
export VANCAL_CONFIG_DIR=$scratch/config XDG_CONFIG_HOME=$scratch/xdg
mkdir -p "$VANCAL_CONFIG_DIR"
# A tick every 10 s of clock time: the card's clock is never more than that behind, and at
# this speed the saver draws some fifteen frames a second.
settings='[ScreenSaver.VanCal]
Speed=10000
COUNTRY=5
PlaceName=London
PlaceLatitude=51.5072
PlaceLongitude=-0.1276
PlaceZone=Europe/London
PlaceMethod=umm-al-qura'
# Replaced whole, as every writer does: the companion works its schedule out afresh.
store() {
    printf '%s\n' "$settings" >"$scratch/control.ini.new"
    mv "$scratch/control.ini.new" "$VANCAL_CONFIG_DIR/control.ini"
}
store

# The three days' starts, at 06:00 and 18:00 on London's clock.
starts="$(date -d '2024-12-31 06:00' +%s) $(date -d '2025-02-28 06:00' +%s) \
$(date -d '2025-03-29 18:00' +%s)"

# The clock of every program is the one file's: a new text sets each program's clock to its
# time at the program's next reading, running `speed` times as fast. `jumps` keeps each
# setting's real and clock time, so that the clock can be told from the real time.
clock_file=$scratch/clock
jumps=$scratch/jumps
: >"$jumps"
set_clock() {
    printf '@%s x%s\n' "$(date -d "@$1" '+%F %T')" "$speed" >"$clock_file"
    printf '%s %s\n' "$(date +%s.%N)" "$1" >>"$jumps"
}
# The clock time at a real time, and the real time of a clock time, by the last setting.
clock_at() { awk -v r="$1" -v s="$speed" '$1 <= r { c = $2 + (r - $1) * s } END { printf "%d", c }' "$jumps"; }
real_of() { tail -n 1 "$jumps" | awk -v c="$1" -v s="$speed" '{ printf "%.3f", $1 + (c - $2) / s }'; }
sleep_until_clock() {
    wait_for=$(awk -v t="$(real_of "$1")" -v n="$(date +%s.%N)" 'BEGIN { d = t - n; printf "%.3f", (d > 0 ? d : 0) }')
    sleep "$wait_for"
}

first=${starts%% *}
set_clock $((first - 3 * 3600))
# Run in the background, the program takes the subshell's place, so that $! is its own.
under_faketime() {
    exec env LD_PRELOAD="$faketime" FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_NO_CACHE=1 "$@"
}

# The companion's world: a tray, a notification daemon, and a record of what it is sent.
dbus-monitor "interface='org.freedesktop.Notifications',member='Notify'" >"$scratch/bus.log" 2>&1 &
pids="$pids $!"
printf '[global]\n    font = DejaVu Sans 10\n[urgency_normal]\n    timeout = 2\n' >"$scratch/dunstrc"
dunst -conf "$scratch/dunstrc" >"$scratch/dunst.log" 2>&1 &
pids="$pids $!"
trayer --edge top --align right --widthtype pixel --width 96 --height 24 >/dev/null 2>&1 &
pids="$pids $!"

# The host's window, kept while the fifo is held open.
mkfifo "$scratch/host"
"$build/saver/host-window" 640 480 <"$scratch/host" >"$scratch/host.id" &
pids="$pids $!"
exec 3>"$scratch/host"
for _ in $(seq 100); do grep -qx '0x[0-9a-f]*' "$scratch/host.id" && break; sleep 0.1; done
host_id=$(cat "$scratch/host.id")
[ -n "$host_id" ] || { echo "soak: the host window was not made" >&2; exit 1; }

under_faketime "$build/desk/vancal-desk" >"$scratch/desk.log" 2>&1 3>&- &
desk=$!
under_faketime "$vancal" -window-id "$host_id" >"$scratch/hack.log" 2>&1 3>&- &
hack=$!
DISPLAY=$SOAK_SAVER_DISPLAY XAUTHORITY=$SOAK_SAVER_AUTHORITY under_faketime "$vancal" /s >"$scratch/saver.log" 2>&1 3>&- &
saver=$!
pids="$pids $desk $hack $saver"

# The cards of the minute of each hour and the two after it, drawn beforehand: at this
# speed a minute is 0.4 s, in which the card is found or not.
mkdir "$scratch/cards"
stretch=0
for start in $starts; do
    for hour in $(seq 0 $((hours - 1))); do
        for minute in 0 1 2; do
            at=$((start + hour * 3600 + minute * 60))
            "$vancal" --snapshot "$scratch/cards/$stretch-$hour-$minute.png" \
                --date "$(date -d "@$at" +%F)" --time "$(date -d "@$at" +%H:%M)" ||
                { echo "soak: no snapshot of $(date -d "@$at")" >&2; exit 1; }
        done
    done
    stretch=$((stretch + 1))
done

# The reminders due: the five prayers of each day (never sunrise), at their minute's start.
"$build/tools/facts/vancal-facts" --stored --prayer-tsv \
    --from "$(date -d "@$first" +%F)" --to 2025-03-31 >"$scratch/prayers.tsv" ||
    { echo "soak: vancal-facts gave no prayer times" >&2; exit 1; }
while IFS='	' read -r day _ _ _ fajr _ dhuhr asr maghrib isha; do
    for time in $fajr $dhuhr $asr $maghrib $isha; do date -d "$day $time" +%s; done
done <"$scratch/prayers.tsv" >"$scratch/due.all"

alive() { for p in $saver $hack $desk; do kill -0 "$p" 2>/dev/null || return 1; done; }
resident() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
descriptors() { ls "/proc/$1/fd" 2>/dev/null | wc -l; }
# Whether a display (and its authority) shows one of the hour's three cards.
shows_card() {
    for minute in 0 1 2; do
        DISPLAY=$1 XAUTHORITY=$2 "$probe" find "$scratch/cards/$3-$4-$minute.png" >/dev/null 2>&1 && return 0
    done
    return 1
}
# The reminders sent so far, at the companion's clock time of each.
sent() {
    sed -n 's/.*time=\([0-9.]*\).*member=Notify.*/\1/p' "$scratch/bus.log" |
        while read -r real; do clock_at "$real"; echo; done
}

csv=$build/soak.csv
echo "hour,clock,saver_kb,hack_kb,desk_kb,saver_fd,hack_fd,desk_fd,saver_card,hack_card,due,sent" >"$csv"
printf '%4s  %-16s %9s %9s %9s  %4s %4s %4s  %5s %5s  %7s\n' hour "clock (London)" saver_kb \
    hack_kb desk_kb fd fd fd saver hack due/sent
: >"$scratch/due"
stretch=0 row=0 status=0
for start in $starts; do
    # The jump to the day's start; the settings are written after it, as a real clock change
    # tells the companion, which would else wake at the time its timer was set for.
    set_clock "$start"
    store
    end=$((start + hours * 3600))
    awk -v a="$start" -v b="$end" '$1 > a + 60 && $1 < b - 30' "$scratch/due.all" >>"$scratch/due"
    for hour in $(seq 0 $((hours - 1))); do
        at=$((start + hour * 3600))
        sleep_until_clock $((at + 30))
        alive || { echo "soak: a program ended: $(cat "$scratch"/*.log)" >&2; exit 1; }
        s_card=ok h_card=ok
        shows_card "$SOAK_SAVER_DISPLAY" "$SOAK_SAVER_AUTHORITY" $stretch "$hour" || s_card=DIFF
        shows_card "$DISPLAY" "$XAUTHORITY" $stretch "$hour" || h_card=DIFF
        now=$(clock_at "$(date +%s.%N)")
        due=$(awk -v n="$now" '$1 < n - 90' "$scratch/due" | wc -l)
        got=$(sent | awk -v n="$now" '$1 < n - 90' | wc -l)
        set -- "$(resident $saver)" "$(resident $hack)" "$(resident $desk)" \
            "$(descriptors $saver)" "$(descriptors $hack)" "$(descriptors $desk)"
        printf '%4s  %-16s %9s %9s %9s  %4s %4s %4s  %5s %5s  %3s/%-3s\n' $row \
            "$(date -d "@$at" '+%F %H:%M')" "$@" $s_card $h_card "$due" "$got"
        echo "$row,$(date -d "@$at" '+%F %H:%M'),$1,$2,$3,$4,$5,$6,$s_card,$h_card,$due,$got" >>"$csv"
        row=$((row + 1))
    done
    # The day runs to its end before the next one starts: its last hour's reminders too.
    sleep_until_clock "$end"
    stretch=$((stretch + 1))
done

# The reminders: each one due is sent once, from its time to 90 s after it; nothing else is.
sent >"$scratch/sent"
awk 'NR == FNR { due[++n] = $1; next } { s[++m] = $1 }
    END {
        for (i = 1; i <= n; i++) {
            k = 0
            for (j = 1; j <= m; j++) if (s[j] >= due[i] - 5 && s[j] <= due[i] + 90) { k++; used[j] = 1 }
            if (k == 0) { missing++; print "missed: " strftime("%F %H:%M", due[i]) }
            if (k > 1) { twice++; print "sent " k " times: " strftime("%F %H:%M", due[i]) }
        }
        for (j = 1; j <= m; j++) if (!used[j]) { extra++; print "not due: " strftime("%F %H:%M:%S", s[j]) }
        printf "reminders: %d due, %d sent, %d missed, %d twice, %d not due\n", n, m, missing, twice, extra
        exit (missing + twice + extra > 0)
    }' "$scratch/due" "$scratch/sent" || status=1

# Memory and descriptors against the first hour's.
awk -F, 'NR == 2 { for (i = 3; i <= 8; i++) first[i] = $i }
    NR > 1 {
        for (i = 3; i <= 5; i++) {
            if ($i > max[i]) max[i] = $i
            d = $i - first[i]; if (d > 2048 || d < -2048) far[i]++
            last[i] = $i
        }
        for (i = 6; i <= 8; i++) if ($i != first[i]) fd[i]++
        if ($9 != "ok") scards++
        if ($10 != "ok") hcards++
        rows++
    }
    END {
        split("saver hack companion", name, " ")
        for (i = 3; i <= 5; i++)
            printf "%-9s memory first %d KB, last %d KB, max %d KB; %d hours past 2 MB; descriptors %d, %d hours other\n",
                name[i - 2], first[i], last[i], max[i], far[i], first[i + 3], fd[i + 3]
        printf "cards: %d of %d hours not the snapshot on the saver, %d on the host\n", scards, rows, hcards
        exit (far[3] + far[4] + far[5] + fd[6] + fd[7] + fd[8] + scards + hcards > 0)
    }' "$csv" || status=1
echo "the table is in $csv"
exit $status

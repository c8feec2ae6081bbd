#!/bin/sh
# vancal-desk as a user meets it, on a virtual display with a D-Bus session (run it through
# with_xvfb.sh --dbus), a real tray (trayer) and a real notification service (dunst), its
# clock set by libfaketime around Riyadh's Maghrib of 23 December 2026: the icon shows in the
# tray, the tooltip reads the day and the next prayer, a jump forward past Maghrib announces
# nothing, a jump back announces it at its time, with reminders off nothing comes, a place
# anywhere gives its own next prayer, and a second start asks the first to show the card.
#
#   desk_under_x.sh VANCAL_DESK SCREEN_PROBE VANCAL_FACTS READ_TRAY_TIP
set -u
desk=$1
probe=$2
facts=$3
read_tip=$4
. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

faketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
for tool in trayer dunst dbus-monitor; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 0; }
done
[ -e "$faketime" ] || { echo "SKIP: no libfaketime"; exit 0; }

export VANCAL_CONFIG_DIR="$scratch/config" XDG_CONFIG_HOME="$scratch/xdg"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -p "$VANCAL_CONFIG_DIR"
printf '[ScreenSaver.VanCal]\nCOUNTRY=2\n' >"$VANCAL_CONFIG_DIR/control.ini"

# Maghrib on the card's dial ("05:07"): on the 24-hour clock, five hours later in the day.
maghrib=$("$facts" --city 2 --json 2026-12-23 | sed -n 's/.*"maghrib":"\([0-9:]*\)".*/\1/p')
[ -n "$maghrib" ] || fail "vancal-facts gave no Maghrib"
hour=$((1${maghrib%:*} - 100 + 12))
maghrib_utc=$(date -u -d "2026-12-23 $hour:${maghrib#*:}:00 +0300" +%s)

# The fake clock runs at the real pace from an offset the test sets, read afresh at each call;
# the monotonic clock stays real, as when a clock is set.
clock_file=$scratch/clock
set_clock() { printf '%+d\n' "$(($1 - $(date +%s)))" >"$clock_file"; }
set_clock $((maghrib_utc - 300))

dbus-monitor "interface='org.freedesktop.Notifications',member='Notify'" >"$scratch/bus.log" 2>&1 &
monitor=$!
printf '[global]\n    font = DejaVu Sans 10\n[urgency_normal]\n    timeout = 0\n' >"$scratch/dunstrc"
dunst -conf "$scratch/dunstrc" >"$scratch/dunst.log" 2>&1 &
daemon=$!
trayer --edge top --align right --widthtype pixel --width 96 --height 24 --transparent false \
    --tint 0xffffff >"$scratch/trayer.log" 2>&1 &
tray=$!
trap 'kill $monitor $daemon $tray 2>/dev/null; end_test' EXIT

# A stand-in for the card window's program, which only says that it was started.
mkdir -p "$scratch/bin"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$scratch/card" >"$scratch/bin/vancal"
chmod +x "$scratch/bin/vancal"
export PATH="$scratch/bin:$PATH"

# The accessibility bus is up before the program starts, as in a desktop session.
/usr/bin/python3 "$read_tip" vancal-desk >/dev/null 2>&1

# The sanitizer's runtime must come first; libfaketime goes after it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
launch env LD_PRELOAD="$faketime" FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_NO_CACHE=1 \
    FAKETIME_DONT_FAKE_MONOTONIC=1 "$desk"

# The tray is the top right 96 x 24 pixels; the icon's tile is deep green.
icon_shows() { [ "$("$probe" count 544 0 96 24 0B5D3B)" -gt 40 ]; }
within 30 icon_shows || fail "no icon in the tray"

# The tooltip shows while the pointer rests on the icon; it is read afresh each time.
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
within 20 tip_reads "دقائق" || fail "the tooltip reads: $tip"
expected="الأربعاء، 14 رجب 1448 هـ
23 ديسمبر 2026 م
الصلاة القادمة: المغرب $maghrib، بعد [3-5] دقائق في الرياض"
printf '%s' "$tip" | tr '\n' '|' | grep -qx "$(printf '%s' "$expected" | tr '\n' '|')" ||
    fail "the tooltip reads:
$tip"

notified() { [ "$(grep -c 'member=Notify' "$scratch/bus.log")" -eq "$1" ]; }

# Forward past Maghrib: the next wake sees Isha next and announces nothing late.
set_clock $((maghrib_utc + 300))
within 90 tip_reads "العشاء" || fail "after the jump forward the tooltip reads: $tip"
notified 0 || fail "a prayer jumped over was announced: $(cat "$scratch/bus.log")"

# Back to 40 s before Maghrib: it is announced at its time, with its name, time and city.
set_clock $((maghrib_utc - 40))
within 150 notified 1 || fail "no reminder at Maghrib: $(cat "$scratch/bus.log")"
grep -q "string \"حان وقت صلاة المغرب\"" "$scratch/bus.log" || fail "the summary: $(cat "$scratch/bus.log")"
grep -q "string \"المغرب $maghrib في الرياض\"" "$scratch/bus.log" ||
    fail "the body: $(cat "$scratch/bus.log")"
# The daemon shows it (its own count, as its window may sit anywhere on the screen).
shown() { [ "$(dunstctl count displayed 2>/dev/null)" -gt 0 ]; }
within 30 shown || fail "dunst shows no notification (waiting: $(dunstctl count waiting)): \
$(cat "$scratch/dunst.log")"

# The clock back once more, and reminders off, which the companion reads at once: Maghrib
# passes without one.
set_clock $((maghrib_utc - 40))
printf '[ScreenSaver.VanCal]\nCOUNTRY=2\n[VanCal.Desk]\nReminders=0\n' \
    >"$VANCAL_CONFIG_DIR/control.ini.new"
mv "$VANCAL_CONFIG_DIR/control.ini.new" "$VANCAL_CONFIG_DIR/control.ini"
within 30 tip_reads "المغرب" || fail "after the jump back the tooltip reads: $tip"
within 150 tip_reads "العشاء" || fail "Maghrib never passed: $tip"
notified 1 || fail "a reminder came with reminders off: $(cat "$scratch/bus.log")"

# A place anywhere, which the companion reads at once: its next prayer on its own clock
# (Cairo keeps UTC+2 in December, an hour behind Riyadh), by its method, and its name.
cairo_maghrib=$("$facts" --place 30.0444,31.2357 --zone Africa/Cairo --method egyptian --json \
    2026-12-23 | sed -n 's/.*"maghrib":"\([0-9:]*\)".*/\1/p')
[ -n "$cairo_maghrib" ] || fail "vancal-facts gave no Maghrib for Cairo"
cairo_dial=$(printf '%02d:%s' $((1${cairo_maghrib%:*} - 100 - 12)) "${cairo_maghrib#*:}")
printf '%s\n' '[ScreenSaver.VanCal]' COUNTRY=5 PlaceName=القاهرة PlaceLatitude=30.0444 \
    PlaceLongitude=31.2357 PlaceZone=Africa/Cairo PlaceMethod=egyptian '[VanCal.Desk]' Reminders=0 \
    >"$VANCAL_CONFIG_DIR/control.ini.new"
mv "$VANCAL_CONFIG_DIR/control.ini.new" "$VANCAL_CONFIG_DIR/control.ini"
within 30 tip_reads "في القاهرة" || fail "with a place the tooltip reads: $tip"
printf '%s\n' "$tip" | grep -q "الصلاة القادمة: المغرب $cairo_dial، بعد [0-9]* دقيقة في القاهرة" ||
    fail "with Cairo's Maghrib at $cairo_dial the tooltip reads: $tip"

# A second start finds the first, which starts the card window, and ends well.
"$desk" >"$scratch/second.log" 2>&1 || fail "the second start failed: $(cat "$scratch/second.log")"
within 10 grep -q -- "--window" "$scratch/card" 2>/dev/null || fail "the card was not asked for"
ended && fail "the first companion ended"
echo "ok"

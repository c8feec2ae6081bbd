#!/bin/sh
# vancal-desk as a user meets it, on a virtual display with a D-Bus session (run it through
# with_xvfb.sh --dbus), a real tray (trayer) and a real notification service (dunst), its
# clock set by libfaketime around Riyadh's Maghrib of 23 December 2026: the icon shows in the
# tray, the tooltip reads the day and the next prayer on the locale's 24-hour clock, the
# first settings stored are read at once, a jump forward past Maghrib announces nothing, a
# jump back announces it at its time, with ص or م on the 12-hour clock, a lead gives a
# reminder before it and one at it, with reminders off nothing comes, a place anywhere gives
# its own next prayer, and a second start asks the first to show the card.
#
# libfaketime moves the program's clock without the kernel's notice that the clock was set,
# which a real jump (a setting, NTP, a resume) gives it; so each jump is followed by a write of
# the settings, on which the companion works its schedule out afresh as on that notice.
#
#   desk_under_x.sh VANCAL_DESK SCREEN_PROBE VANCAL_FACTS READ_TRAY_TIP
set -u
desk=$1
probe=$2
facts=$3
read_tip=$4
. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"
. "$(dirname "$0")/desk_helpers.sh"

for tool in trayer dunst dbus-monitor; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 0; }
done
[ -n "$faketime" ] || { echo "SKIP: no libfaketime"; exit 0; }

# A new user's: no settings folder yet when the companion starts.
export VANCAL_CONFIG_DIR="$scratch/config" XDG_CONFIG_HOME="$scratch/xdg"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Maghrib on the card's dial ("05:07"): on the 24-hour clock, five hours later in the day.
maghrib=$("$facts" --city 2 --json 2026-12-23 | sed -n 's/.*"maghrib":"\([0-9:]*\)".*/\1/p')
[ -n "$maghrib" ] || fail "vancal-facts gave no Maghrib"
hour=$((1${maghrib%:*} - 100 + 12))
maghrib24="$hour:${maghrib#*:}"
maghrib_utc=$(date -u -d "2026-12-23 $maghrib24:00 +0300" +%s)

set_clock $((maghrib_utc - 300))

# Replaces the settings file whole, as every writer does; the companion reads it at once.
store() {
    mkdir -p "$VANCAL_CONFIG_DIR"
    printf '%s\n' '[ScreenSaver.VanCal]' "$@" >"$scratch/control.ini.new"
    mv "$scratch/control.ini.new" "$VANCAL_CONFIG_DIR/control.ini"
}

dbus-monitor "interface='org.freedesktop.Notifications',member='Notify'" >"$scratch/bus.log" 2>&1 &
monitor=$!
printf '[global]\n    font = DejaVu Sans 10\n[urgency_normal]\n    timeout = 0\n' >"$scratch/dunstrc"
# The desktop's own programs lay themselves out as the test expects, whatever language the
# companion is asked to speak: trayer mirrors its icons for a language read right to left.
env -u LANGUAGE dunst -conf "$scratch/dunstrc" >"$scratch/dunst.log" 2>&1 &
daemon=$!
env -u LANGUAGE trayer --edge top --align right --widthtype pixel --width 96 --height 24 --transparent false \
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

# The C locale keeps the 24-hour clock; a zone that names no place keeps the new user's site
# the card's Riyadh, whatever the machine's zone.
# shellcheck disable=SC2086 # the variable holds several words
launch env TZ=Etc/UTC LC_ALL=C.UTF-8 $fake_clock_env "$desk"

# The tray is the top right 96 x 24 pixels; the icon's tile is deep green.
icon_shows() { [ "$("$probe" count 544 0 96 24 0B5D3B)" -gt 40 ]; }
within 30 icon_shows || fail "no icon in the tray"

tip_shows 20 "دقائق" || fail "the tooltip reads: $tip"
expected="الأربعاء، 14 رجب 1448 هـ
23 ديسمبر 2026 م
الصلاة القادمة: المغرب $maghrib24، بعد [3-5] دقائق في الرياض"
printf '%s' "$tip" | tr '\n' '|' | grep -qx "$(printf '%s' "$expected" | tr '\n' '|')" ||
    fail "the tooltip reads:
$tip"

# Forward past Maghrib, with the first settings (the 12-hour clock) stored: the companion
# reads them at once, sees Isha next, and announces nothing late.
set_clock $((maghrib_utc + 300))
store COUNTRY=2 '[VanCal.Desk]' HourClock=12
tip_shows 30 "العشاء [0-9:]* م،" || fail "after the jump forward the tooltip reads: $tip"
notified 0 || fail "a prayer jumped over was announced: $(bus)"

# Back to 3 s before Maghrib: it is announced at its time, with its name, time and city.
set_clock $((maghrib_utc - 3))
store COUNTRY=2 '[VanCal.Desk]' HourClock=12
within 30 notified 1 || fail "no reminder at Maghrib: $(bus)"
notified_at "$maghrib_utc"
says "حان وقت صلاة المغرب" || fail "the summary: $(bus)"
says "المغرب $maghrib م في الرياض" || fail "the body: $(bus)"
# The daemon shows it (its own count, as its window may sit anywhere on the screen).
shown() { [ "$(dunstctl count displayed 2>/dev/null)" -gt 0 ]; }
within 30 shown || fail "dunst shows no notification (waiting: $(dunstctl count waiting)): \
$(cat "$scratch/dunst.log")"

# A minute's lead: a reminder a minute before Maghrib, and one at its time.
set_clock $((maghrib_utc - 63))
store COUNTRY=2 '[VanCal.Desk]' MinutesBefore=1 HourClock=24
within 30 notified 2 || fail "no reminder a minute before Maghrib: $(bus)"
notified_at $((maghrib_utc - 60))
says "صلاة المغرب بعد دقيقة واحدة" || fail "the early summary: $(bus)"
says "المغرب $maghrib24 في الرياض" || fail "the early body: $(bus)"
set_clock $((maghrib_utc - 3))
store COUNTRY=2 '[VanCal.Desk]' MinutesBefore=1 HourClock=24
within 30 notified 3 || fail "with a lead, no reminder at Maghrib itself: $(bus)"
notified_at "$maghrib_utc"
says "حان وقت صلاة المغرب" || fail "the summary at the time: $(bus)"

# The clock back once more, and reminders off: Maghrib passes without one.
set_clock $((maghrib_utc - 3))
store COUNTRY=2 '[VanCal.Desk]' Reminders=0
tip_shows 30 "العشاء" || fail "Maghrib never passed: $tip"
notified 3 || fail "a reminder came with reminders off: $(bus)"

# A place anywhere, which the companion reads at once: its next prayer on its own clock
# (Cairo keeps UTC+2 in December, an hour behind Riyadh), by its method, and its name.
cairo_maghrib=$("$facts" --place 30.0444,31.2357 --zone Africa/Cairo --method egyptian --json \
    2026-12-23 | sed -n 's/.*"maghrib":"\([0-9:]*\)".*/\1/p')
[ -n "$cairo_maghrib" ] || fail "vancal-facts gave no Maghrib for Cairo"
store COUNTRY=5 PlaceName=القاهرة PlaceLatitude=30.0444 PlaceLongitude=31.2357 \
    PlaceZone=Africa/Cairo PlaceMethod=egyptian '[VanCal.Desk]' Reminders=0
tip_shows 30 "في القاهرة" || fail "with a place the tooltip reads: $tip"
printf '%s\n' "$tip" | grep -q "الصلاة القادمة: المغرب $cairo_maghrib، بعد [0-9]* دقيقة في القاهرة" ||
    fail "with Cairo's Maghrib at $cairo_maghrib the tooltip reads: $tip"

# A second start finds the first, which starts the card window, and ends well.
"$desk" >"$scratch/second.log" 2>&1 || fail "the second start failed: $(cat "$scratch/second.log")"
within 10 grep -q -- "--window" "$scratch/card" 2>/dev/null || fail "the card was not asked for"
ended && fail "the first companion ended"
echo "ok"

#!/bin/sh
# Imports the iCalendar file of vancal-facts --ics into calcurse, a calendar program, and
# reads the appointments back: each time an instant at the card's time, read in the zone
# of the file (Asia/Riyadh, UTC+3) and shown on a UTC clock; the days before 14 March 1947,
# written in UTC, at the same UTC+3 card times.
#
#     prayer_calendar_calcurse.sh VANCAL_FACTS
set -eu

facts=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

fail() {
    echo "prayer_calendar_calcurse: $1" >&2
    exit 1
}

# Imports one range of city 0 into a fresh calcurse and lists it on a UTC clock.
appointments() {
    "$facts" --city 0 --from "$1" --to "$2" --ics > "$home/times.ics"
    rm -rf "$home/data"
    mkdir "$home/data"
    HOME=$home TZ=UTC calcurse -D "$home/data" -i "$home/times.ics" > "$home/report" ||
        fail "calcurse refused the file from $1 to $2"
    grep -q "12 apps / 0 events / 0 todos / 0 skipped" "$home/report" ||
        fail "calcurse did not import twelve appointments: $(cat "$home/report")"
    HOME=$home TZ=UTC calcurse -D "$home/data" -Q --from "$3" --days 2 --format-apt '%S %E %m\n'
}

# The card, --prayer-tsv, on 23 and 24 December 2026:
#   [ 07:15  05:45  03:26 12:20 06:56  05:31] and [ 07:16  05:46  03:26 12:20 06:56  05:32]
seen=$(appointments 2026-12-23 2026-12-24 12/23/2026)
expected="12/23/26:
02:31 02:31 الفجر
03:56 03:56 الإشراق
09:20 09:20 الظهر
12:26 12:26 العصر
14:45 14:45 المغرب
16:15 16:15 العشاء

12/24/26:
02:32 02:32 الفجر
03:56 03:56 الإشراق
09:20 09:20 الظهر
12:26 12:26 العصر
14:46 14:46 المغرب
16:16 16:16 العشاء"
[ "$seen" = "$expected" ] || fail "December 2026 reads back as:
$seen"

# 13 March 1947: [ 08:00  06:30  03:56 12:30 06:32  05:14]; the 14th:
# [ 08:00  06:30  03:56 12:30 06:32  05:13]
seen=$(appointments 1947-03-13 1947-03-14 03/13/1947)
expected="03/13/47:
02:14 02:14 الفجر
03:32 03:32 الإشراق
09:30 09:30 الظهر
12:56 12:56 العصر
15:30 15:30 المغرب
17:00 17:00 العشاء

03/14/47:
02:13 02:13 الفجر
03:32 03:32 الإشراق
09:30 09:30 الظهر
12:56 12:56 العصر
15:30 15:30 المغرب
17:00 17:00 العشاء"
[ "$seen" = "$expected" ] || fail "March 1947 reads back as:
$seen"

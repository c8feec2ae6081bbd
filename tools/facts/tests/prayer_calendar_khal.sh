#!/bin/sh
# Imports two overlapping iCalendar files of vancal-facts --ics into khal, a calendar
# program that keeps one event per UID: the second file's events replace the first one's
# on the days both hold, and no day holds more than its six times.
#
#     prayer_calendar_khal.sh VANCAL_FACTS
set -eu

facts=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

fail() {
    echo "prayer_calendar_khal: $1" >&2
    exit 1
}

mkdir "$home/calendar"
cat > "$home/config" <<EOF
[calendars]
[[prayers]]
path = $home/calendar
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = Asia/Riyadh
default_timezone = Asia/Riyadh
EOF

khal() {
    HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home command khal -c "$home/config" "$@"
}

# 6 February 2027 is 29 Sha'ban 1448 in the table, Isha at 19:12; with the month seen a day
# early it is 1 Ramadan, Isha two hours after Maghrib, at 19:42.
"$facts" --city 2 --from 2027-02-01 --to 2027-02-10 --ics > "$home/first.ics"
"$facts" --city 2 --from 2027-02-05 --to 2027-02-15 --hijri-adjust 1 --ics > "$home/second.ics"
khal import --batch "$home/first.ics" || fail "khal refused the first file"
day() {
    khal list --day-format "" --format "{start-time} {title}" 2027-02-06 1d
}
seen=$(day)
expected="05:11 الفجر
06:33 الإشراق
12:08 الظهر
15:19 العصر
17:42 المغرب
19:12 العشاء"
[ "$seen" = "$expected" ] || fail "the first file's 6 February reads back as:
$seen"

khal import --batch "$home/second.ics" || fail "khal refused the second file"
count=$(find "$home/calendar" -name '*.ics' | wc -l)
[ "$count" -eq 90 ] || fail "15 days hold $count events, not 90"
seen=$(day)
expected="05:11 الفجر
06:33 الإشراق
12:08 الظهر
15:19 العصر
17:42 المغرب
19:42 العشاء"
[ "$seen" = "$expected" ] || fail "after the second file, 6 February reads back as:
$seen"

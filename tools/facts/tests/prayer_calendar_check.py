#!/usr/bin/python3
"""Reads the iCalendar files of vancal-facts --ics with the icalendar library.

    prayer_calendar_check.py VANCAL_FACTS

Writes a year of prayer times for one city, and the days around 14 March 1947 for another,
parses them, and checks each event's start, as an instant, against the card's times of
--prayer-tsv read at UTC+3; and the names, categories, UIDs, line form and size of the
year's file. Then a year of two places with summer time, and a day whose Fajr falls in the
hour the clock repeats: each start against --prayer-tsv read on the zone's clock by Python's
own zone database, and the file's own VTIMEZONE against the same. Exit status 1, after a
line per fault, when anything is wrong.

Run it with the system's Python: it needs Debian's python3-icalendar.
"""
import datetime as dt
import subprocess
import sys
import zoneinfo

import icalendar
import pytz

NAMES = ["الفجر", "الإشراق", "الظهر", "العصر", "المغرب", "العشاء"]
KEYS = ["fajr", "sunrise", "dhuhr", "asr", "maghrib", "isha"]
SUNRISE = 1
CITY_OFFSET = dt.timezone(dt.timedelta(hours=3))
MAX_YEAR_BYTES = 1 << 20

faults = []


def fault(text):
    faults.append(text)
    sys.stderr.write(f"prayer_calendar_check: {text}\n")


def run(program, *arguments):
    return subprocess.run([program, *arguments], check=True, capture_output=True).stdout


def card_times(program, city, first, last):
    """{date: [six aware datetimes]} from --prayer-tsv, Fajr first, at UTC+3.

    The card's line runs Isha to Fajr on a 12-hour dial; the times follow each other
    through the day, which places each on the clock."""
    days = {}
    text = run(program, "--city", str(city), "--from", first, "--to", last, "--prayer-tsv")
    for line in text.decode().splitlines():
        date_text, _, _, card = line.split("\t")
        date = dt.date.fromisoformat(date_text)
        dial = [tuple(map(int, t.split(":"))) for t in card.strip("[]").split()][::-1]
        times, previous = [], 0
        for hour, minute in dial:
            minutes = hour % 12 * 60 + minute
            while minutes < previous:
                minutes += 12 * 60
            previous = minutes
            start = dt.datetime.combine(date, dt.time(), CITY_OFFSET)
            times.append(start + dt.timedelta(minutes=minutes))
        days[date] = times
    return days


def check_lines(data, what):
    if not data.endswith(b"\r\n"):
        fault(f"{what}: the file does not end in CRLF")
    for number, line in enumerate(data.split(b"\r\n")[:-1], 1):
        if b"\r" in line or b"\n" in line:
            fault(f"{what}: line {number} holds a bare CR or LF")
        if len(line) > 75:
            fault(f"{what}: line {number} has {len(line)} octets")
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            fault(f"{what}: line {number} is cut inside a UTF-8 sequence")


def check_events(calendar, expected, city, what):
    """The events against the card's times; returns the events."""
    events = calendar.walk("VEVENT")
    if len(events) != 6 * len(expected):
        fault(f"{what}: {len(events)} events for {len(expected)} days")
    uids = [str(event["UID"]) for event in events]
    if len(set(uids)) != len(uids):
        fault(f"{what}: {len(uids) - len(set(uids))} UIDs repeat")
    for index, event in enumerate(events):
        date = sorted(expected)[index // 6]
        i = index % 6
        start = event["DTSTART"].dt
        if not isinstance(start, dt.datetime) or start.utcoffset() is None:
            fault(f"{what}: {date} {KEYS[i]} starts at {start!r}, no instant")
            continue
        if start != expected[date][i]:
            fault(f"{what}: {date} {KEYS[i]} starts at {start}, not {expected[date][i]}")
        if str(event["SUMMARY"]) != NAMES[i]:
            fault(f"{what}: {date} {KEYS[i]} is called {event['SUMMARY']}")
        uid = f"{date:%Y%m%d}-{KEYS[i]}-city{city}@vancal-facts.invalid"
        if str(event["UID"]) != uid:
            fault(f"{what}: {date} {KEYS[i]} has the UID {event['UID']}")
        category = event["CATEGORIES"].to_ical().decode()
        if category != ("شروق الشمس" if i == SUNRISE else "صلاة"):
            fault(f"{what}: {date} {KEYS[i]} is in the category {category}")
        if i == SUNRISE and not str(event["DESCRIPTION"]).startswith("ليس وقت صلاة\n"):
            fault(f"{what}: {date} sunrise does not say it is no prayer time")
        if str(event["TRANSP"]) != "TRANSPARENT":
            fault(f"{what}: {date} {KEYS[i]} blocks time")
        if "DTEND" in event or "DURATION" in event:
            fault(f"{what}: {date} {KEYS[i]} has an end")
    return events


def check_year(program):
    city = 2
    data = run(program, "--city", str(city), "--from", "2026-01-01", "--to", "2026-12-31", "--ics")
    print(f"a year for city {city}: {len(data)} bytes")
    if len(data) > MAX_YEAR_BYTES:
        fault(f"the year's file has {len(data)} bytes")
    check_lines(data, "2026")
    calendar = icalendar.Calendar.from_ical(data)
    for name, value in [("VERSION", "2.0"), ("CALSCALE", "GREGORIAN"),
                        ("X-WR-CALNAME", "مواقيت الصلاة في الرياض")]:
        if str(calendar.get(name)) != value:
            fault(f"the calendar's {name} is {calendar.get(name)}")
    zones = calendar.walk("VTIMEZONE")
    if len(zones) != 1 or str(zones[0]["TZID"]) != "Asia/Riyadh":
        fault("the calendar does not hold the one zone Asia/Riyadh")
        return
    observances = zones[0].walk("STANDARD")
    if len(observances) != 1 or observances[0]["TZOFFSETTO"].td != dt.timedelta(hours=3):
        fault("the zone is not one standard observance at +03:00")
    events = check_events(calendar, card_times(program, city, "2026-01-01", "2026-12-31"), city,
                          "2026")
    # The file's own zone, read by the library, places every start where the zone database
    # does.
    own = zones[0].to_tz()
    for event in events:
        start = event["DTSTART"].dt
        if own.localize(start.replace(tzinfo=None)) != start:
            fault(f"the file's zone puts {start} elsewhere")
            break


def check_fixed_offset_switch(program):
    city = 0
    data = run(program, "--city", str(city), "--from", "1947-03-11", "--to", "1947-03-16", "--ics")
    check_lines(data, "1947")
    calendar = icalendar.Calendar.from_ical(data)
    events = check_events(calendar, card_times(program, city, "1947-03-11", "1947-03-16"), city,
                          "1947")
    # Read at the zone's local mean time, a start before the 14th would miss the card's
    # instant by 6 minutes 52 seconds, which check_events sees; here the form is checked.
    for event in events:
        start = event["DTSTART"].dt
        if start.date() >= dt.date(1947, 3, 14):
            if getattr(start.tzinfo, "zone", None) != "Asia/Riyadh":
                fault(f"{start} is not a clock time of Asia/Riyadh")
        elif start.tzinfo != pytz.utc:
            fault(f"{start}, before the zone kept UTC+3, is not in UTC")


def place_times(program, place, zone, first, last, *more):
    """[(date, key, aware datetime)] of the times --prayer-tsv gives, on the zone's clock.

    A reading after midnight belongs to the next day; the fold picks the second of two
    readings, as the one test case that has one needs."""
    fold = 1 if "--adjust" in more else 0
    tz = zoneinfo.ZoneInfo(zone)
    times = []
    text = run(program, "--place", place, "--zone", zone, "--from", first, "--to", last,
               "--prayer-tsv", *more)
    for line in text.decode().splitlines():
        fields = line.split("\t")
        date = dt.date.fromisoformat(fields[0])
        previous = None
        for key, clock in zip(KEYS, fields[4:]):
            if clock == "-":
                continue
            hour, minute = map(int, clock.split(":"))
            day = date
            if previous is not None and (hour, minute) < previous:
                day += dt.timedelta(days=1)
            previous = (hour, minute)
            times.append((date, key, dt.datetime.combine(day, dt.time(hour, minute, fold=fold),
                                                         tz)))
    return times


def check_place(program, place, zone, first, last, *more):
    what = f"{zone} {first}"
    data = run(program, "--place", place, "--zone", zone, "--from", first, "--to", last, "--ics",
               *more)
    check_lines(data, what)
    calendar = icalendar.Calendar.from_ical(data)
    zones = calendar.walk("VTIMEZONE")
    if len(zones) != 1 or str(zones[0]["TZID"]) != zone:
        fault(f"{what}: the calendar does not hold the one zone {zone}")
        return
    own = zones[0].to_tz()
    events = calendar.walk("VEVENT")
    expected = place_times(program, place, zone, first, last, *more)
    if len(events) != len(expected):
        fault(f"{what}: {len(events)} events for {len(expected)} times")
        return
    tz = zoneinfo.ZoneInfo(zone)
    for event, (date, key, instant) in zip(events, expected):
        start = event["DTSTART"].dt
        # Instants compared as such: an aware time of fold 1 equals none of another zone.
        if start.timestamp() != instant.timestamp():
            fault(f"{what}: {date} {key} starts at {start}, not {instant.astimezone(dt.timezone.utc)}")
        if not str(event["UID"]).startswith(f"{date:%Y%m%d}-{key}-at"):
            fault(f"{what}: {date} {key} has the UID {event['UID']}")
        if "TZID" in event["DTSTART"].params:
            # The file's own zone reads the clock time as the zone database does.
            naive = dt.datetime.fromisoformat(event["DTSTART"].to_ical().decode())
            if own.localize(naive, is_dst=None).timestamp() != instant.timestamp():
                fault(f"{what}: the file's zone puts {date} {key} elsewhere")
            if naive.replace(tzinfo=tz, fold=0).timestamp() != instant.timestamp():
                fault(f"{what}: {date} {key} names a reading the clock shows twice")
        elif instant.fold == 0:
            fault(f"{what}: {date} {key} is in UTC without a reason")


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    check_year(sys.argv[1])
    check_fixed_offset_switch(sys.argv[1])
    check_place(sys.argv[1], "51.5074,-0.1278", "Europe/London", "2026-01-01", "2026-12-31")
    check_place(sys.argv[1], "-33.4489,-70.6693", "America/Santiago", "2026-01-01", "2026-12-31",
                "--method", "muslim-world-league")
    check_place(sys.argv[1], "69,10.75", "Europe/Oslo", "2026-10-25", "2026-10-25", "--method",
                "muslim-world-league", "--adjust", "fajr=-120")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

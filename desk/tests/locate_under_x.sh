#!/bin/sh
# "تحديد موقعي" in the companion's tray menu, run through with_xvfb.sh --dbus: with a stand-in
# for the location service on a private system bus the companion asks it as a client should
# (its desktop id, a city's accuracy, start, the location, stop), stores the database's city
# nearest the answer and says so; on a system bus where nothing offers the service it says
# that clearly and keeps the site of the time zone.
#
#   locate_under_x.sh VANCAL_DESK SCREEN_PROBE TRAY_MENU_CLICK GEOCLUE_STANDIN
set -u
desk=$1
probe=$2
click=$3
standin=$4
. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

# The system bus of the test's own, given to the companion as the system's.
dbus-daemon --session --nofork --address="unix:path=$scratch/system_bus" \
    --print-address=1 >"$scratch/address" 2>"$scratch/bus.log" &
bus=$!
standing=
trap 'kill $bus $standing 2>/dev/null; end_test' EXIT
within 10 test -s "$scratch/address" || fail "the private bus did not start: $(cat "$scratch/bus.log")"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$scratch/system_bus"

# The service answers Cairo's coordinates.
/usr/bin/python3 "$standin" "$DBUS_SYSTEM_BUS_ADDRESS" "$scratch/service.log" 30.0444 31.2357 &
standing=$!
within 10 grep -q ready "$scratch/service.log" || fail "the stand-in service did not start"
/usr/bin/python3 "$click" "$desk" "$probe" "تحديد موقعي" "تحديد موقعي" "موقعك الآن: القاهرة" \
    --setting COUNTRY=2 --config "$scratch/found" || fail "the service's place was not shown"
for asked in "set DesktopId vancal-desk" "set RequestedAccuracyLevel 4" Start Stop; do
    grep -qx "$asked" "$scratch/service.log" ||
        fail "the service was not asked \"$asked\": $(cat "$scratch/service.log")"
done
for key in COUNTRY=5 PlaceName=القاهرة PlaceZone=Africa/Cairo PlaceMethod=egyptian; do
    grep -qx "$key" "$scratch/found/control.ini" ||
        fail "the settings hold no $key: $(cat "$scratch/found/control.ini")"
done
kill $standing
wait $standing 2>/dev/null
standing=

# Nothing offers the service: a new user in London keeps the zone's place, and is told so.
TZ=:Europe/London /usr/bin/python3 "$click" "$desk" "$probe" "تحديد موقعي" "تحديد موقعي" \
    "لا تتوفر خدمة تحديد الموقع على هذا الجهاز." --also "يبقى موقعك: لندن" \
    --config "$scratch/none" || fail "no word came that the service is missing"
grep -qx "PlaceZone=Europe/London" "$scratch/none/control.ini" ||
    fail "the zone's place was not kept: $(cat "$scratch/none/control.ini")"
echo "PASS"

#!/bin/sh
# vancal-facts --stored takes the city or place that the saver's section of control.ini
# chooses, as the card shows it: the same times as --city or --place naming it, and Riyadh's,
# with a word on why, for a place that cannot be used.
#
#     stored_site.sh VANCAL_FACTS
set -eu

facts=$1
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export VANCAL_CONFIG_DIR="$settings"

fail() {
    echo "stored_site: $1" >&2
    exit 1
}

# The same output from the stored choice and from the command line naming it; what they say
# on the error output is left to the caller.
same() {
    what=$1
    shift
    stored=$("$facts" --stored "$@") || fail "$what: --stored failed"
    named=$("$facts" $named_site "$@") || fail "$what: $named_site failed"
    [ "$stored" = "$named" ] || fail "$what: --stored gave
$stored
where $named_site gave
$named"
}

named_site="--city 2"
same "without a settings file" --prayer-tsv 2026-12-23
same "without a settings file" --next --json

printf '[ScreenSaver.VanCal]\r\nCOUNTRY=4\r\nHijriAdjust=1\r\n' > "$settings/control.ini"
named_site="--city 4"
same "with COUNTRY=4" --prayer-tsv --from 2025-02-27 --to 2025-03-03
same "with COUNTRY=4" --json 2026-12-23

cairo='PlaceName=Cairo\nPlaceLatitude=30.05\nPlaceLongitude=31.25\nPlaceZone=Africa/Cairo\nPlaceMethod=egyptian\n'
printf "[ScreenSaver.VanCal]\nCOUNTRY=5\n$cairo" > "$settings/control.ini"
named_site="--place 30.05,31.25 --zone Africa/Cairo --method egyptian"
same "with the place" --tsv 2025-08-16
same "with the place" --next
line=$("$facts" --stored --prayer-tsv 2025-08-16)
[ "$(printf '%s' "$line" | cut -f 2)" = Cairo ] || fail "the place's name: $line"

printf '[ScreenSaver.VanCal]\nCOUNTRY=5\nPlaceName=Cairo\n' > "$settings/control.ini"
named_site="--city 2"
same "with a place that cannot be read" --prayer-tsv 2026-12-23 2>/dev/null
"$facts" --stored 2026-12-23 2>&1 >/dev/null | grep -q "cannot be read; giving Riyadh's" ||
    fail "no word on the place that cannot be read"

if message=$("$facts" --stored --city 1 2>&1); then fail "--stored with --city ran"; fi
case $message in
    *"leave out --city"*) ;;
    *) fail "--stored with --city: $message" ;;
esac

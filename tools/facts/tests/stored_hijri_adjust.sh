#!/bin/sh
# vancal-facts as installed takes HijriAdjust from the saver's section of control.ini in the
# settings folder, and --hijri-adjust overrides it for one run.
#
#     stored_hijri_adjust.sh VANCAL_FACTS
set -eu

facts=$1
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export VANCAL_CONFIG_DIR="$settings"

fail() {
    echo "stored_hijri_adjust: $1" >&2
    exit 1
}

# The Hijri year, month and day of 10 March 2024: fields 6 to 8 of the tab-separated line.
hijri() {
    "$facts" --tsv "$@" 2024-03-10 | cut -f 6-8 | tr '\t' -
}

[ "$(hijri)" = 1445-8-30 ] || fail "without a settings file: $(hijri)"
printf '[ScreenSaver.VanCal]\r\nCOUNTRY=2\r\nHijriAdjust=1\r\n' > "$settings/control.ini"
[ "$(hijri)" = 1445-9-1 ] || fail "with HijriAdjust=1: $(hijri)"
[ "$(hijri --hijri-adjust 0)" = 1445-8-30 ] || fail "--hijri-adjust 0 over the file: $(hijri --hijri-adjust 0)"
printf '[ScreenSaver.VanCal]\nHijriAdjust=5\n' > "$settings/control.ini"
[ "$(hijri)" = 1445-8-30 ] || fail "with HijriAdjust=5, out of range: $(hijri)"

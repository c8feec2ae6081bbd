#!/bin/sh
# The place dialog on an X display, as a person uses it (run it through with_xvfb.sh): the
# configuration dialog's sixth city line, clicked or reached by the arrow keys, opens it,
# "القاهرة" typed and Enter lists Cairo first, Enter takes it and returns to the configuration
# dialog, whose OK stores it with COUNTRY 5, and the card then shows the same as one drawn for
# Cairo by name, not Riyadh's.
#
#   place_dialog_under_x.sh VANCAL SCREEN_PROBE INPUT_PROBE [SCREENSHOT.png]
set -u
vancal=$1
screen_probe=$2
input_probe=$3
screenshot=${4:-}
title="تقويم الفانتوق"
place_title="مدينة أخرى"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
export VANCAL_CONFIG_DIR

titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
focused_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(titled "$1")" ]; }
# The selected line's colour in the place dialog's result list.
result_selected() {
    eval "$(xdotool getwindowgeometry --shell "$(titled "$place_title")")"
    [ "$("$screen_probe" count $((X + 10)) $((Y + 50)) 290 110 308CC6)" -gt 200 ]
}

# ا ل ق ه ر ة on spare keys before the program starts.
"$input_probe" lend 0x5c7 0x5e4 0x5e2 0x5e7 0x5d1 0x5c9 || fail "no spare keys left"
ini=$VANCAL_CONFIG_DIR/control.ini
# The sixth line opens the place dialog by the mouse and by the keyboard alike, and the place
# dialog's OK returns to the configuration dialog, which stores the place only on its own OK.
for way in mouse keyboard; do
    rm -f "$ini"
    launch "$vancal" /c
    within 30 shows "$title" || fail "$way: the configuration dialog did not show"
    within 10 focused_on "$title" || fail "$way: the configuration dialog took no keyboard"
    case $way in
        # The sixth line of the city list, below Dammam's.
        mouse) xdotool mousemove --window "$(titled "$title")" 123 123 click 1 ;;
        # From OK, four Tabs reach the list (the password button is greyed), on Riyadh's line,
        # the third; three Downs reach the sixth.
        keyboard) xdotool key Tab Tab Tab Tab Down Down Down ;;
    esac
    within 20 shows "$place_title" || fail "$way: the sixth city line did not open the place dialog"
    within 10 focused_on "$place_title" || fail "$way: the place dialog took no keyboard"
    xdotool key Arabic_alef Arabic_lam Arabic_qaf Arabic_alef Arabic_heh Arabic_ra Arabic_tehmarbuta
    xdotool key Return
    within 20 result_selected || fail "$way: Enter in the search field listed no place"
    [ -n "$screenshot" ] && "$screen_probe" save "$screenshot"
    xdotool key Return
    within 10 hidden "$place_title" || fail "$way: Enter with a result selected did not take it"
    within 10 focused_on "$title" ||
        fail "$way: the configuration dialog did not stay and get the keyboard back"
    [ -e "$ini" ] && fail "$way: the place dialog's OK stored the settings: $(cat "$ini")"
    xdotool key Return
    ends_well "$way: the configuration dialog's OK did not end it"
    for line in "PlaceName=القاهرة" "PlaceZone=Africa/Cairo" "PlaceMethod=umm-al-qura" "COUNTRY=5"; do
        grep -qx "$line" "$ini" || fail "$way: control.ini has no line $line: $(cat "$ini")"
    done
done

# The card of the stored settings is the one of Cairo by name, and not Riyadh's.
day="--date 2026-03-01 --time 21:30"
# shellcheck disable=SC2086
"$vancal" --snapshot "$scratch/stored.png" $day || fail "no card of the stored settings"
# shellcheck disable=SC2086
env VANCAL_CONFIG_DIR="$scratch/none" "$vancal" --snapshot "$scratch/cairo.png" $day \
    --place-name القاهرة || fail "no card of Cairo by name"
# shellcheck disable=SC2086
"$vancal" --snapshot "$scratch/riyadh.png" $day --city 2 || fail "no card of Riyadh"
cmp -s "$scratch/stored.png" "$scratch/cairo.png" || fail "the stored place's card is not Cairo's"
cmp -s "$scratch/stored.png" "$scratch/riyadh.png" && fail "the stored place's card is Riyadh's"
echo "the place dialog stores Cairo, and the card shows it"

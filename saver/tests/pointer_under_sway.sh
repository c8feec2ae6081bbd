#!/bin/sh
# The layer saver and the pointer, as on X (run it through with_sway.sh): with a virtual
# pointer on the seat, the pointer's first place over the saver is where it starts; a move of
# 2 pixels (across and down together) from there leaves the saver running, a further move
# that makes 5 ends it with status 0, and a click ends the next one.
#
#   pointer_under_sway.sh VANCAL SCREEN_PROBE VIRTUAL_POINTER
set -u
vancal=$1
screen_probe=$2
virtual_pointer=$3

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
TZ=UTC
export VANCAL_CONFIG_DIR TZ
[ -n "$faketime" ] || fail "libfaketime is not installed (Debian package libfaketime)"
"$vancal" --snapshot "$scratch/card.png" --date 2026-12-23 --time 09:05 ||
    fail "the snapshot could not be drawn"

# The pointer stays on the seat for the whole test, as a mouse would.
mkfifo "$scratch/commands" "$scratch/answers"
"$virtual_pointer" <"$scratch/commands" >"$scratch/answers" 2>"$scratch/pointer.log" &
exec 3>"$scratch/commands" 4<"$scratch/answers"
read -r answer <&4 && [ "$answer" = ready ] || fail "no virtual pointer: $(cat "$scratch/pointer.log")"
# Sends a command and waits until the compositor has taken it.
point() { echo "$*" >&3 && read -r answer <&4 && [ "$answer" = done ]; }

where() {
    grim "$scratch/shot.png" 2>/dev/null &&
        "$screen_probe" --in "$scratch/shot.png" find "$scratch/card.png"
}
card_shows() { where >/dev/null; }
# Whether the card has moved twice since this was first asked: the saver has gone round its
# loop since, and so has read the input sent before.
last=
card_moved_twice() {
    now=$(where) || return 1
    if [ -z "$last" ]; then
        moves=0
    elif [ "$now" != "$last" ]; then
        moves=$((moves + 1))
    fi
    last=$now
    [ "$moves" -ge 2 ]
}
start() {
    launch env FAKETIME="@2026-12-23 09:05:00" LD_PRELOAD="$faketime" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$vancal" /s
    within 30 card_shows || fail "the saver's card did not show"
}

start
# The first move brings the pointer over the saver: that is where it starts from.
point move 1 0 || fail "the pointer did not move"
last=
within 10 card_moved_twice || fail "the card stopped moving after the pointer came over it"
ended && fail "the pointer coming over the saver ended it"
point move 1 1 || fail "the pointer did not move"
last=
within 10 card_moved_twice || fail "the card stopped moving after a 2-pixel move"
ended && fail "a 2-pixel move ended the saver"
point move 2 1 || fail "the pointer did not move"
ends_well "a move to 5 pixels did not end the saver"

start
point click || fail "the pointer did not click"
ends_well "a click did not end the saver"
echo "a small move leaves the layer saver, a larger move or a click ends it"

#!/bin/sh
# Each program that starts the toolkit, where XDG_RUNTIME_DIR is unset (run it through
# with_xvfb.sh --dbus): what it prints on its error output is its own, every line opened by
# its name, and nothing of the toolkit's. The card is drawn into a picture, and each program
# with a window or a bus name is stopped once it is up.
#
#   own_words_under_x.sh VANCAL CONVERT DESK
set -u
vancal=$1
convert=$2
desk=$3

. "$(dirname "$0")/../../examples/tests/x_helpers.sh"

unset XDG_RUNTIME_DIR
VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
export VANCAL_CONFIG_DIR

# The lines of the program's output that are not its own.
strays() { grep -v "^$program: " "$log"; }
own_words_only() {
    if strays >/dev/null; then fail "$program printed words not its own: $(strays)"; fi
}
stop() {
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
}

launch "$vancal" --snapshot "$scratch/card.png"
within 30 ended || fail "the snapshot did not end"
reap
[ "$status" -eq 0 ] || fail "the snapshot ended with status $status"
own_words_only

launch "$convert"
within 30 shows "تحويل التاريخ" || fail "the converter's window did not show"
own_words_only
stop

launch "$vancal" --window
within 30 shows "تقويم الفانتوق" || fail "the card's window did not show"
own_words_only
stop

owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.vancal.Desk 2>/dev/null | grep -q true
}
launch "$desk"
within 30 owned || fail "the companion took no bus name"
own_words_only
stop
echo "ok"

#!/bin/sh
# The saver started by swayidle as the README says, with a one-second timeout in place of
# its 300 (run it through with_sway.sh with a keyboard): once the seat has been idle that
# long the card shows, a key ends the saver, and idle again the seat gets it again.
#
#   swayidle_under_sway.sh VANCAL SCREEN_PROBE README
set -u
vancal=$1
screen_probe=$2
readme=$3

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

command -v swayidle >/dev/null || fail "swayidle is not installed (Debian package swayidle)"
VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
export VANCAL_CONFIG_DIR
# The README's line, with the test's timeout and this build's program.
line=$(grep -o "swayidle -w timeout 300 'vancal /s'" "$readme")
[ -n "$line" ] || fail "the README has no swayidle line"
mkdir "$scratch/bin"
ln -s "$vancal" "$scratch/bin/vancal"

saver_pid() { pgrep -u "$(id -u)" -x vancal; }
card_shows() {
    grim "$scratch/shot.png" 2>/dev/null &&
        [ "$("$screen_probe" --in "$scratch/shot.png" count 0 0 800 600 008000)" -gt 1000 ]
}
another_saver() { now=$(saver_pid) && [ "$now" != "$first" ]; }

saver_pid >/dev/null && fail "a saver runs before swayidle has started one"
launch env PATH="$scratch/bin:$PATH" sh -c "exec $(echo "$line" | sed 's/timeout 300/timeout 1/')"
within 30 card_shows || fail "swayidle did not start the saver"
first=$(saver_pid) || fail "the card shows, but no saver of this user runs"
wtype a || fail "wtype could not type"
within 15 eval '! kill -0 "$first" 2>/dev/null' || fail "a key did not end the saver swayidle started"
ended && fail "swayidle ended with the saver"
# Idle again for the timeout, the seat gets the saver again.
within 30 another_saver || fail "swayidle did not start the saver again"
kill "$now"
echo "swayidle starts the saver after its timeout, a key ends it, and it comes again"

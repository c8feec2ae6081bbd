#!/bin/sh
# vancal as a hack of Debian's XScreenSaver, set up as the README says (run it through
# with_xvfb.sh, as root): a throwaway user, whose ~/.xscreensaver holds the README's programs
# line, runs xscreensaver; on -activate the card shows (its white and its green), on
# -deactivate the hack ends. With --system the hack is the vancal a package put in /usr/bin,
# and nothing is installed.
#
#   xscreensaver_under_x.sh CMAKE BUILD_DIR SCREEN_PROBE README
#   xscreensaver_under_x.sh --system SCREEN_PROBE README
set -u
if [ "$1" = --system ]; then
    cmake=
    build=
    shift
else
    cmake=$1
    build=$2
    shift 2
fi
screen_probe=$1
readme=$2

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"
. "$(dirname "$0")/host_user.sh"
command -v xscreensaver >/dev/null || skip "Debian's xscreensaver is not installed"

daemon=
cleanup() {
    if [ -n "$daemon" ]; then
        as_user xscreensaver-command -exit >/dev/null 2>&1 || kill "$daemon" 2>/dev/null
        wait "$daemon"
    fi
    host_user_end
}
trap cleanup EXIT

host_user_start xss "$cmake" "$build"
log="$root/xscreensaver.log"
# The README's line, word for word; one program, chosen, and no fading to wait through.
line=$(grep '^"Vantoq Calender"' "$readme")
[ -n "$line" ] || fail "the README has no programs line"
cat >"$home/.xscreensaver" <<PREFERENCES
mode: one
selected: 0
fade: False
unfade: False
splash: False
lock: False
programs: \\
$line

PREFERENCES
chown "$user:$user" "$home/.xscreensaver"

as_user xscreensaver --no-splash --verbose >"$log" 2>&1 &
daemon=$!
daemon_up() {
    kill -0 "$daemon" 2>/dev/null || fail "xscreensaver ended: $(cat "$log")"
    as_user xscreensaver-command -time >/dev/null 2>&1
}
within 30 daemon_up || fail "xscreensaver did not start: $(cat "$log")"

as_user xscreensaver-command -activate >/dev/null 2>&1 || fail "-activate failed: $(cat "$log")"
within 30 hack_runs || fail "xscreensaver did not run vancal: $(cat "$log")"
within 30 card_shows || fail "the card did not show: $(grep -i vancal "$log")"
as_user xscreensaver-command -deactivate >/dev/null 2>&1 || fail "-deactivate failed"
within 10 eval '! hack_runs' || fail "the hack did not end on -deactivate: $(cat "$log")"
echo "XScreenSaver shows the card with the README's line and ends the hack on -deactivate"

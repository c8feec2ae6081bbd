#!/bin/sh
# vancal as a hack of Debian's XScreenSaver, set up as the README says (run it through
# with_xvfb.sh, as root): a throwaway user, whose ~/.xscreensaver holds the README's programs
# line, runs xscreensaver; on -activate the card shows (its white and its green), on
# -deactivate the hack ends. XScreenSaver launches no hacks for root, hence the user; the
# installed tree goes under /tmp, which the user can enter, unlike the build tree perhaps.
# With --system the hack is the vancal a package put in /usr/bin, and nothing is installed.
#
#   xscreensaver_under_x.sh CMAKE BUILD_DIR SCREEN_PROBE README
#   xscreensaver_under_x.sh --system SCREEN_PROBE README
set -u
if [ "$1" = --system ]; then
    cmake=
    shift
else
    cmake=$1
    build=$2
    shift 2
fi
screen_probe=$1
readme=$2
skip() { echo "SKIP: $*"; exit 77; }

[ "$(id -u)" -eq 0 ] || skip "making a throwaway user needs root"
command -v xscreensaver >/dev/null || skip "Debian's xscreensaver is not installed"
[ -n "${XAUTHORITY:-}" ] && [ -r "$XAUTHORITY" ] || skip "no X authority file to hand on"
. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"
. "$(dirname "$0")/../../test_support/desktop/plain_user.sh"

root=$(mktemp -d /tmp/vancal-xscreensaver.XXXXXX)
home="$root/home"
log="$root/xscreensaver.log"
if [ -n "$cmake" ]; then bin=$root/usr/bin; else bin=/usr/bin; fi
as_user() {
    runuser -u "$user" -- env -i HOME="$home" DISPLAY="$DISPLAY" \
        XAUTHORITY="$home/.Xauthority" PATH="$bin:/usr/bin:/bin" "$@"
}
cleanup() {
    if [ -n "${daemon:-}" ]; then
        as_user xscreensaver-command -exit >/dev/null 2>&1 || kill "$daemon" 2>/dev/null
        wait "$daemon"
    fi
    remove_plain_user
    rm -rf "$root"
    end_test
}
trap cleanup EXIT

chmod 755 "$root"
if [ -n "$cmake" ]; then
    "$cmake" --install "$build" --prefix "$root/usr" >"$root/install.log" 2>&1 ||
        fail "the install failed: $(cat "$root/install.log")"
fi
[ -x "$bin/vancal" ] || fail "no $bin/vancal"
make_plain_user vancal-xss "$home" ||
    skip "this machine does not let a throwaway user be made: $plain_user_error"
user=$plain_user
xauth -f "$XAUTHORITY" extract - "$DISPLAY" | xauth -f "$home/.Xauthority" merge - ||
    fail "the X authority could not be handed on"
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
chown -R "$user:$user" "$home"

as_user xscreensaver --no-splash --verbose >"$log" 2>&1 &
daemon=$!
daemon_up() {
    kill -0 "$daemon" 2>/dev/null || fail "xscreensaver ended: $(cat "$log")"
    as_user xscreensaver-command -time >/dev/null 2>&1
}
within 30 daemon_up || fail "xscreensaver did not start: $(cat "$log")"

# A live hack of the user's: a process named vancal that is no zombie, run from $bin.
hack_runs() {
    for hack in $(ps -u "$user" -o pid=,stat=,comm= | awk '$2 !~ /^Z/ && $3 == "vancal" {print $1}'); do
        [ "$(readlink "/proc/$hack/exe")" = "$bin/vancal" ] && return 0
    done
    return 1
}
lit() { "$screen_probe" count 0 0 10000 10000 "$1"; }
card_shows() { [ "$(lit FFFFFF)" -gt 20000 ] && [ "$(lit 008000)" -gt 1000 ]; }

as_user xscreensaver-command -activate >/dev/null 2>&1 || fail "-activate failed: $(cat "$log")"
within 30 hack_runs || fail "xscreensaver did not run vancal: $(cat "$log")"
within 30 card_shows || fail "the card did not show: $(grep -i vancal "$log")"
as_user xscreensaver-command -deactivate >/dev/null 2>&1 || fail "-deactivate failed"
within 10 eval '! hack_runs' || fail "the hack did not end on -deactivate: $(cat "$log")"
echo "XScreenSaver shows the card with the README's line and ends the hack on -deactivate"

#!/bin/sh
# vancal as xsecurelock's saver module, as the README sets it up (run it through
# with_xvfb.sh, as root): a throwaway user locks the display with XSECURELOCK_SAVER naming
# the installed vancal; the card shows under the lock; a key brings xsecurelock's own prompt,
# the user's password typed there unlocks, and vancal ends with the lock. With --system the
# saver is the vancal a package put in /usr/bin, and nothing is installed.
#
#   xsecurelock_under_x.sh CMAKE BUILD_DIR SCREEN_PROBE
#   xsecurelock_under_x.sh --system SCREEN_PROBE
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

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"
. "$(dirname "$0")/host_user.sh"
command -v xsecurelock >/dev/null || skip "xsecurelock is not installed"

# A lock that does not end goes with its user.
trap host_user_end EXIT

host_user_start xsl "$cmake" "$build"
# The user unlocks with their login password, checked through PAM as on a desktop.
password=Lock-Card-7
echo "$user:$password" | chpasswd || skip "the throwaway user's password could not be set"

launch as_user env XSECURELOCK_SAVER="$bin/vancal" xsecurelock
helper_runs() { ps -u "$user" -o comm= | grep -qx "$1"; }
within 30 hack_runs || fail "xsecurelock did not run vancal"
within 30 card_shows || fail "the card did not show under the lock"

# The first key only wakes the prompt (xsecurelock drops it); the password then unlocks.
xdotool key space
within 30 helper_runs auth_x11 || fail "no password prompt came up on a key"
xdotool type --delay 20 "$password"
xdotool key Return
ends_well "xsecurelock did not unlock on the user's password"
within 10 eval '! hack_runs' || fail "vancal did not end with the lock"
echo "xsecurelock shows the card as its saver and ends it when unlocked"

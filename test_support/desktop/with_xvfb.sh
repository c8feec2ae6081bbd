#!/bin/sh
# Runs a command on a virtual X display of its own, and ends the display with it.
#
#   with_xvfb.sh [--screen WIDTHxHEIGHTxDEPTH] [--dbus] [--timeout SECONDS] [--]
#                COMMAND [ARGUMENT...]
#
# The server picks a display no other server holds and tells its number through a pipe, so
# that any number of these can start at once beside other X servers. Once the server accepts
# connections, COMMAND runs with DISPLAY set (under a D-Bus session of its own with --dbus),
# and its exit status is this script's. The server is killed however COMMAND ends, and dies
# with this script even when the script itself is killed.
#
# A test keeps the output of the program it drives in the folder VANCAL_TEST_OUTPUT names
# (x_helpers.sh does so): when COMMAND fails, whatever the test left there unsaid is shown,
# so a failure always comes with the program's own words. With --timeout, COMMAND and all it
# started are ended after that many seconds (status 124), and what they printed is shown:
# a test runner that kills on its own deadline kills too hard for anything to be said.
set -u
screen=640x480x24
dbus=
timeout=
while [ $# -gt 0 ]; do
    case $1 in
        --screen) screen=$2; shift 2 ;;
        --dbus) dbus=1; shift ;;
        --timeout) timeout=$2; shift 2 ;;
        --) shift; break ;;
        -*) echo "with_xvfb.sh: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] ||
    { echo "usage: with_xvfb.sh [--screen WxHxD] [--dbus] [--timeout S] [--] COMMAND..." >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/with_xvfb.XXXXXX") || exit 2
server=
end_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$scratch"
}
trap end_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Only clients given the server's cookie may connect, as with a desktop's own display: the
# server takes every cookie of its file whatever display the entry names, and the clients'
# entry is added once the number is known.
XAUTHORITY=$scratch/authority
export XAUTHORITY
cookie=$(mcookie)
xauth -q add :0 . "$cookie" 2>/dev/null

# The server writes its display number to the pipe once it is ready; the read ends early,
# empty, when the server dies first.
mkfifo "$scratch/display"
setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
    -auth "$XAUTHORITY" 3>"$scratch/display" >"$scratch/server.log" 2>&1 &
server=$!
read -r number <"$scratch/display"
if [ -z "${number:-}" ]; then
    echo "with_xvfb.sh: the X server did not start:" >&2
    cat "$scratch/server.log" >&2
    exit 2
fi
DISPLAY=:$number
export DISPLAY
xauth -q add "$DISPLAY" . "$cookie"

tries=100
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    tries=$((tries - 1))
    if [ "$tries" -eq 0 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "with_xvfb.sh: the X server on $DISPLAY accepts no connection:" >&2
        cat "$scratch/server.log" >&2
        exit 2
    fi
    sleep 0.1
done

VANCAL_TEST_OUTPUT=$scratch/output
mkdir "$VANCAL_TEST_OUTPUT"
export VANCAL_TEST_OUTPUT
[ -z "$dbus" ] || set -- dbus-run-session -- "$@"
# timeout signals COMMAND's whole process group, the programs it started included.
[ -z "$timeout" ] || set -- timeout --kill-after=5 "$timeout" "$@"
"$@"
status=$?
if [ "$status" -ne 0 ]; then
    [ "$status" -ne 124 ] || [ -z "$timeout" ] ||
        echo "with_xvfb.sh: the test was ended after $timeout s; it had not finished" >&2
    for kept in "$VANCAL_TEST_OUTPUT"/*; do
        [ -s "$kept" ] || continue
        echo "--- what ${kept##*/} holds, which the test left unsaid:" >&2
        cat "$kept" >&2
        echo "---" >&2
    done
fi
exit "$status"

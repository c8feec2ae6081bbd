#!/bin/sh
# Runs a command on a headless Wayland compositor of its own, and ends the compositor with it.
#
#   with_weston.sh [--size WIDTHxHEIGHT] [--dbus] [--] COMMAND [ARGUMENT...]
#
# The compositor is weston's headless backend with its software renderer, so that what it
# shows can be read back: it runs with --debug, which lets `weston-screenshooter` (run from
# COMMAND) write the screen to a PNG in its working folder. COMMAND runs with its own
# XDG_RUNTIME_DIR and WAYLAND_DISPLAY, with no X display, under a D-Bus session of its own
# with --dbus; its exit status is this script's. Status 77 (a skipped test) where weston is
# not installed.
set -u
size=800x600
dbus=
while [ $# -gt 0 ]; do
    case $1 in
        --size) size=$2; shift 2 ;;
        --dbus) dbus=1; shift ;;
        --) shift; break ;;
        -*) echo "with_weston.sh: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: with_weston.sh [--size WxH] [--dbus] [--] COMMAND..." >&2; exit 2; }
if ! command -v weston >/dev/null 2>&1 || ! command -v weston-screenshooter >/dev/null 2>&1; then
    echo "with_weston.sh: weston is not installed (Debian package weston): skipped" >&2
    exit 77
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/with_weston.XXXXXX") || exit 2
chmod 700 "$scratch"
compositor=
end_compositor() {
    if [ -n "$compositor" ]; then
        kill "$compositor" 2>/dev/null
        wait "$compositor" 2>/dev/null
    fi
    rm -rf "$scratch"
}
trap end_compositor EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

XDG_RUNTIME_DIR=$scratch
WAYLAND_DISPLAY=wayland-test
export XDG_RUNTIME_DIR WAYLAND_DISPLAY
unset DISPLAY
setpriv --pdeathsig TERM weston --backend=headless-backend.so --use-pixman --debug \
    --socket="$WAYLAND_DISPLAY" --width="${size%x*}" --height="${size#*x}" --idle-time=0 \
    >"$scratch/compositor.log" 2>&1 &
compositor=$!

# Ready once a client can connect and read its globals.
tries=100
until [ -S "$scratch/$WAYLAND_DISPLAY" ] && weston-info >/dev/null 2>&1; do
    tries=$((tries - 1))
    if [ "$tries" -eq 0 ] || ! kill -0 "$compositor" 2>/dev/null; then
        echo "with_weston.sh: the compositor did not start:" >&2
        cat "$scratch/compositor.log" >&2
        exit 2
    fi
    sleep 0.1
done

if [ -n "$dbus" ]; then
    dbus-run-session -- "$@"
else
    "$@"
fi

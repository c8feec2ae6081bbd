#!/bin/sh
# Runs a command on a headless sway of its own, and ends sway with it.
#
#   with_sway.sh [--size WIDTHxHEIGHT] [--outputs N] [--dbus] [--keyboard]
#                [--config-line LINE]... [--timeout SECONDS] [--] COMMAND [ARGUMENT...]
#
# sway refuses to run as root, so as root a throwaway plain user is made (plain_user.sh) and
# sway and COMMAND run as that user; as anyone else they run as the caller. The user gets a
# runtime folder of its own (0700), sway runs wlroots' headless back end with the pixman
# renderer and no input devices (clients such as wtype bring virtual ones), on N outputs of
# WIDTHxHEIGHT (default one of 800x600), with a config of this script's: no bar, no
# wallpaper, plus each --config-line given. Once sway answers on its IPC socket, COMMAND runs
# with WAYLAND_DISPLAY and SWAYSOCK set and no DISPLAY (under a D-Bus session of its own with
# --dbus); its exit status is this script's. With --keyboard the seat has a keyboard before
# COMMAND starts, as a desktop has: a virtual one that stays until the end, so that the keys
# wtype sends later reach clients that took the seat's keyboard when they started (without
# it each wtype brings the seat's first keyboard, and its first keys may reach a client
# before the client has a keyboard to take them). COMMAND can find its compositor's log in
# $VANCAL_SWAY_LOG. Status 77 (a skipped test), with a word, where sway is missing or no
# user can be made. With --timeout, COMMAND is ended after that many seconds (status 124).
set -u
size=800x600
outputs=1
dbus=
keyboard=
timeout=
config_lines=
while [ $# -gt 0 ]; do
    case $1 in
        --size) size=$2; shift 2 ;;
        --outputs) outputs=$2; shift 2 ;;
        --dbus) dbus=1; shift ;;
        --keyboard) keyboard=1; shift ;;
        --config-line) config_lines="$config_lines$2
"; shift 2 ;;
        --timeout) timeout=$2; shift 2 ;;
        --) shift; break ;;
        -*) echo "with_sway.sh: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] || {
    echo "usage: with_sway.sh [--size WxH] [--outputs N] [--dbus] [--keyboard] [--config-line L]... [--timeout S] [--] COMMAND..." >&2
    exit 2
}
skip() { echo "with_sway.sh: $*: skipped" >&2; exit 77; }
command -v sway >/dev/null 2>&1 || skip "sway is not installed (Debian package sway)"
command -v swaymsg >/dev/null 2>&1 || skip "swaymsg is not installed (Debian package sway)"
if [ -n "$keyboard" ] && ! command -v wtype >/dev/null 2>&1; then
    skip "wtype is not installed (Debian package wtype)"
fi
if [ -n "$dbus" ] && ! command -v dbus-daemon >/dev/null 2>&1; then
    skip "dbus-daemon is not installed (Debian package dbus)"
fi

# The scratch folder must be enterable by the plain user: the runtime folder inside it is
# the private one.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/with_sway.XXXXXX") || exit 2
chmod 755 "$scratch"
runtime=$scratch/runtime
home=$scratch/home
output=$scratch/output
compositor=
bus=
stand_in=
end_sway() {
    [ -n "$stand_in" ] && kill "$stand_in" 2>/dev/null
    if [ -n "$compositor" ]; then
        kill "$compositor" 2>/dev/null
        wait "$compositor" 2>/dev/null
    fi
    [ -n "$bus" ] && kill "$bus" 2>/dev/null
    [ "$(id -u)" -eq 0 ] && remove_plain_user
    rm -rf "$scratch"
}
trap end_sway EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ "$(id -u)" -eq 0 ]; then
    . "$(dirname "$0")/plain_user.sh"
    make_plain_user vancal-sway "$home" ||
        skip "no throwaway user can be made for sway: $plain_user_error"
    user=$plain_user
    # Runs a command as the plain user; exec, so that $! is the command itself.
    as_user() { setpriv --reuid="$user" --regid="$user" --init-groups --pdeathsig TERM "$@"; }
else
    user=$(id -un)
    mkdir -p "$home"
    as_user() { setpriv --pdeathsig TERM "$@"; }
fi
mkdir -p "$runtime" "$output"
chown "$user:" "$runtime" "$home" "$output"
chmod 700 "$runtime"

# Outputs are named HEADLESS-1, HEADLESS-2, ...; every one gets the size asked for.
cat >"$scratch/config" <<CONFIG
output * mode ${size}@60Hz
output * bg #000000 solid_color
default_border none
focus_follows_mouse no
$config_lines
CONFIG
chmod 644 "$scratch/config"

HOME=$home
XDG_RUNTIME_DIR=$runtime
WLR_BACKENDS=headless
WLR_RENDERER=pixman
WLR_LIBINPUT_NO_DEVICES=1
WLR_HEADLESS_OUTPUTS=$outputs
VANCAL_TEST_OUTPUT=$output
VANCAL_SWAY_LOG=$scratch/compositor.log
export HOME XDG_RUNTIME_DIR WLR_BACKENDS WLR_RENDERER WLR_LIBINPUT_NO_DEVICES \
    WLR_HEADLESS_OUTPUTS VANCAL_TEST_OUTPUT VANCAL_SWAY_LOG
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
[ "$(id -u)" -eq 0 ] && { USER=$user; LOGNAME=$user; export USER LOGNAME; }

if [ -n "$dbus" ]; then
    DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/bus
    export DBUS_SESSION_BUS_ADDRESS
    as_user dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" \
        >"$scratch/bus.log" 2>&1 &
    bus=$!
fi

touch "$VANCAL_SWAY_LOG"
chown "$user:" "$VANCAL_SWAY_LOG"
as_user sway --config "$scratch/config" >"$VANCAL_SWAY_LOG" 2>&1 &
compositor=$!

# Ready once the Wayland socket is there and sway answers on its IPC socket with its outputs.
tries=150
while :; do
    WAYLAND_DISPLAY=$(cd "$runtime" && ls wayland-* 2>/dev/null | grep -v '\.lock$' | head -n 1)
    SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n 1)
    if [ -n "$WAYLAND_DISPLAY" ] && [ -n "$SWAYSOCK" ] &&
        [ "$(SWAYSOCK=$SWAYSOCK as_user swaymsg -t get_outputs -r 2>/dev/null |
            grep -c '"name": "HEADLESS-')" -ge "$outputs" ]; then
        break
    fi
    tries=$((tries - 1))
    if [ "$tries" -eq 0 ] || ! kill -0 "$compositor" 2>/dev/null; then
        echo "with_sway.sh: sway did not start:" >&2
        cat "$VANCAL_SWAY_LOG" >&2
        exit 2
    fi
    sleep 0.1
done
export WAYLAND_DISPLAY SWAYSOCK

if [ -n "$keyboard" ]; then
    # wtype makes its keyboard, then waits a day before its one key; it is ended long before.
    as_user wtype -s 86400000 x >"$scratch/keyboard.log" 2>&1 &
    stand_in=$!
    tries=100
    until as_user swaymsg -t get_inputs 2>/dev/null | grep -q '"type": "keyboard"'; do
        tries=$((tries - 1))
        if [ "$tries" -eq 0 ] || ! kill -0 "$stand_in" 2>/dev/null; then
            echo "with_sway.sh: the seat got no keyboard: $(cat "$scratch/keyboard.log")" >&2
            exit 2
        fi
        sleep 0.1
    done
fi

if [ -n "$timeout" ]; then
    as_user timeout --kill-after=5 "$timeout" "$@"
else
    as_user "$@"
fi
status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    for file in "$output"/*; do
        [ -s "$file" ] || continue
        echo "--- $(basename "$file"), kept by the test:" >&2
        cat "$file" >&2
    done
    [ "$status" -eq 124 ] && echo "with_sway.sh: the command ran out of its $timeout seconds" >&2
fi
exit "$status"

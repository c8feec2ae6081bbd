#!/bin/sh
# vancal as a theme of MATE's screen saver, as a user meets it (run it through with_xvfb.sh,
# as root): a throwaway user's session, with a session bus of its own, runs mate-screensaver
# with the theme chosen in its settings; on --activate the card shows, on --deactivate vancal
# ends, and the preferences list the theme by its name.
#
# MATE's saver runs a theme's program only from its hack folders, never from the PATH: the
# link that debian/vancal.links puts there is made in a private view of /usr/libexec (an
# overlay kept in memory, in a mount namespace of the test's own), so the machine is not
# changed. With --system the package's own entry and link are used and nothing is installed
# or linked.
#
#   mate_under_x.sh CMAKE BUILD_DIR SCREEN_PROBE
#   mate_under_x.sh --system SCREEN_PROBE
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
here=$(dirname "$0")
links=$here/../../debian/vancal.links
if [ -n "$cmake" ] && [ -z "${VANCAL_PRIVATE_LIBEXEC:-}" ]; then
    if [ "$(id -u)" -ne 0 ] || ! unshare --mount --propagation private true 2>/dev/null; then
        echo "SKIP: no mount namespace of the test's own here (it needs root and unshare)"
        exit 77
    fi
    VANCAL_PRIVATE_LIBEXEC=1 exec unshare --mount --propagation private "$0" "$cmake" "$build" \
        "$screen_probe"
fi

. "$here/../../platform/examples/tests/x_helpers.sh"
. "$here/host_user.sh"
command -v mate-screensaver >/dev/null || skip "MATE's screen saver is not installed"

daemon=
bus=
layer=
cleanup() {
    [ -z "$daemon" ] || { as_user mate-screensaver-command --exit >/dev/null 2>&1 ||
        kill "$daemon" 2>/dev/null; wait "$daemon" 2>/dev/null; }
    [ -z "$bus" ] || { kill "$bus" 2>/dev/null; wait "$bus" 2>/dev/null; }
    # Detached, the layer's mount point is a folder again, which the removal takes with the
    # rest (the mounts themselves go with the namespace).
    [ -z "$layer" ] || { umount -l /usr/libexec; umount -l "$layer"; } 2>/dev/null
    host_user_end
}
trap cleanup EXIT

host_user_start mate "$cmake" "$build"
log=$root/mate-screensaver.log
if [ -n "$cmake" ]; then
    # The package's link, as its links file gives it, pointing at the installed program.
    set -- $(sed -n 's|^\(usr/bin/vancal\) \(usr/libexec/[^ ]*\)$|\1 \2|p' "$links")
    [ $# -eq 2 ] || fail "$links links vancal into no hack folder of /usr/libexec"
    layer=$root/libexec-layer
    mkdir "$layer"
    mount -t tmpfs -o mode=0755 vancal-mate "$layer" &&
        mkdir "$layer/upper" "$layer/work" &&
        mount -t overlay overlay \
            -o "lowerdir=/usr/libexec,upperdir=$layer/upper,workdir=$layer/work" /usr/libexec ||
        skip "no overlay in memory over /usr/libexec here"
    mkdir -p "$(dirname "/$2")"
    ln -s "$root/$1" "/$2" || fail "the link /$2 could not be made"
fi

# The user's session bus, through which the settings, the daemon and its command talk.
as_user dbus-daemon --session --nofork --address="unix:path=$home/bus" >"$root/bus.log" 2>&1 &
bus=$!
within 10 test -S "$home/bus" || fail "the session bus did not start: $(cat "$root/bus.log")"
host_env="DBUS_SESSION_BUS_ADDRESS=unix:path=$home/bus XDG_DATA_DIRS=$share:/usr/share"

# The theme as the preferences choose it: its id is the entry's name in the screensavers
# folder. No locking, and no start on idle while the test waits.
theme=screensavers-vancal
[ -s "$share/applications/screensavers/vancal.desktop" ] || fail "no theme entry in $share"
for setting in "mode single" "themes ['$theme']" "lock-enabled false" \
               "idle-activation-enabled false"; do
    # shellcheck disable=SC2086  # the key, then its value, which holds no space
    as_user gsettings set org.mate.screensaver $setting || fail "gsettings set $setting failed"
done

as_user mate-screensaver --no-daemon --debug >"$log" 2>&1 &
daemon=$!
daemon_up() {
    kill -0 "$daemon" 2>/dev/null || fail "mate-screensaver ended: $(tail -n 20 "$log")"
    as_user mate-screensaver-command --query 2>&1 | grep -q 'is inactive'
}
within 30 daemon_up || fail "mate-screensaver did not start: $(tail -n 20 "$log")"

as_user mate-screensaver-command --activate >/dev/null 2>&1 || fail "--activate failed"
within 30 hack_runs ||
    fail "mate-screensaver did not run vancal: $(grep -E 'command|job' "$log" | tail -n 5)"
within 30 card_shows || fail "the card did not show: $(grep -i vancal "$log" | tail -n 5)"
as_user mate-screensaver-command --deactivate >/dev/null 2>&1 || fail "--deactivate failed"
within 10 eval '! hack_runs' || fail "vancal did not end on --deactivate"

# The preferences' list of themes, read as a screen reader reads it.
name=$(sed -n 's/^Name=//p' "$share/applications/screensavers/vancal.desktop")
cp "$here/listed_themes.py" "$root/"
as_user mate-screensaver-preferences >"$root/preferences.log" 2>&1 &
preferences=$!
listed=$(as_user /usr/bin/python3 "$root/listed_themes.py" 30)
kill "$preferences" 2>/dev/null
wait "$preferences" 2>/dev/null
echo "$listed" | grep -qxF "$name" ||
    fail "the preferences do not list \"$name\": $(echo $listed) $(cat "$root/preferences.log")"
echo "MATE's screen saver lists \"$name\", shows the card and ends vancal on --deactivate"

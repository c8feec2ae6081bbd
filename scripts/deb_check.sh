#!/bin/sh
# Checks the Debian package as a user's machine meets it: builds it, has lintian judge it,
# installs it with apt, runs the installed programs, checks what the desktop, XScreenSaver
# and MATE's screen saver find, installs the next version over it, purges it, and checks
# that the purge left nothing of the package's behind. A user's control.ini is left byte
# for byte.
#
#   deb_check.sh [WORK [SCREEN_PROBE]]
#
# WORK holds the builds (build/deb-check unless told). With SCREEN_PROBE (the test build's
# saver/screen-probe) and Xvfb, a throwaway user's XScreenSaver, MATE's screen saver and
# xsecurelock run the installed saver and the card is seen on their screens.
#
# The machine itself is never changed. The install, upgrade and purge run in a mount
# namespace of their own, where /usr, /etc and /var are overlays whose upper layers, in
# memory, take every write; what those layers hold after the purge is exactly what the
# package's life changed, and nothing that other programs of the machine wrote meanwhile.
# The layers go with the namespace. Only the hosts' tests' throwaway users are made and
# removed in the machine's own account files, as every X test's are.
#
# Exit status 77 (skipped) where the machine does not allow it: not root, no apt, no mount
# namespaces or overlays, a vancal package already here, or dependencies that are not
# installed yet.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$top/build/deb-check}
screen_probe=${2:-}
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

installed() { dpkg-query -W -f='${db:Status-Status}' vancal 2>/dev/null; }

# The overlays over the three trees a package's life touches, their upper layers in memory;
# the machine's own trees, which the overlays do not cover, seen read-only through the root
# file system bound elsewhere; and the files compared below, as they read before.
layers=
mount_layers() {
    layers=$scratch/layers
    mkdir "$layers" "$scratch/machine"
    mount -t tmpfs -o mode=0755 vancal-check "$layers" &&
        mount --bind / "$scratch/machine" && mount -o remount,bind,ro "$scratch/machine" ||
        skip "no folder in memory or no read-only bind mount here"
    for path in $compared; do
        [ -f "$path" ] && echo "$(sha256sum <"$path" | cut -d' ' -f1) $path"
    done >"$scratch/compared"
    for tree in usr etc var; do
        mkdir "$layers/$tree" "$layers/$tree.work"
        mount -t overlay overlay \
            -o "lowerdir=/$tree,upperdir=$layers/$tree,workdir=$layers/$tree.work" "/$tree" ||
            skip "this kernel gives no overlay over /$tree"
    done
    # The machine's dpkg may be at work meanwhile: its status is taken into the upper layer
    # now, whole, so that its later changes no longer show here, and its journal of a change
    # under way is not this dpkg's (this one keeps its own in memory).
    touch -c /var/lib/dpkg/status
    mount -t tmpfs -o mode=0755 vancal-check-journal /var/lib/dpkg/updates ||
        skip "no folder in memory for dpkg's journal"
    case "$(installed)" in
        "" | not-installed) ;;
        *) skip "the machine's dpkg is installing or removing a vancal package right now" ;;
    esac
}

# What apt, dpkg and the triggers of other packages write on every install and purge, and
# so what the upper layers may hold when the package is gone:
allowed() {
    case $1 in
        # dpkg's database (its own record of the install and the purge), its journal and
        # its locks; a file of the package's own under info/ is not among them.
        /var/lib/dpkg/status | /var/lib/dpkg/status-old | /var/lib/dpkg/available | \
            /var/lib/dpkg/available-old | /var/lib/dpkg/lock | /var/lib/dpkg/lock-frontend | \
            /var/lib/dpkg/triggers/* | /var/lib/dpkg/updates/*) ;;
        # apt's record of which packages it chose by itself, its lock and its caches.
        /var/lib/apt/extended_states | /var/lib/apt/lists/lock | /var/cache/apt/*) ;;
        # The logs of what apt and dpkg did.
        /var/log/apt/* | /var/log/dpkg.log | /var/log/alternatives.log) ;;
        # debconf's database, which every apt run rewrites; man-db's index and AppStream's
        # catalogue, rebuilt by their triggers with dates inside; ldconfig's note of the
        # libraries' inodes and times, which differ as seen through the overlay.
        /var/cache/debconf/* | /var/cache/man/* | /var/cache/swcatalog/* | \
            /var/cache/ldconfig/aux-cache) ;;
        # fontconfig's caches, which any program that reads fonts as root rewrites when it
        # finds them stale (the package ships no font, checked above).
        /var/cache/fontconfig/*) ;;
        # The login records of the throwaway users who run the hosts' tests.
        /var/log/lastlog | /var/log/faillog) ;;
        *) return 1 ;;
    esac
}
# Files that triggers rewrite in place: rewritten, they must say what they said before.
compared="/etc/ld.so.cache /etc/mailcap /usr/share/applications/mimeinfo.cache
    $(ls -d /usr/share/icons/*/icon-theme.cache 2>/dev/null)"

# Every entry of the upper layers that the purge should have taken away: a file or link the
# package or its programs left, a file of the machine removed (a whiteout), a folder that
# the machine did not have or that now has another mode or owner.
judge_layers() {
    for tree in usr etc var; do
        (cd "$layers/$tree" && find . -mindepth 1 -printf "%y %m %u:%g /$tree/%P\n")
    done | LC_ALL=C sort -k4 | while read -r type mode owner path; do
        allowed "$path" && continue
        case $type in
            d)
                [ "$(stat -c '%a %U:%G' "$scratch/machine$path" 2>/dev/null)" = \
                    "$mode $owner" ] && continue ;;
            f)
                grep -qxF "$(sha256sum <"$path" | cut -d' ' -f1) $path" "$scratch/compared" &&
                    continue ;;
            c) [ -e "$scratch/machine$path" ] && type="removed" ;;
        esac
        echo "$type $mode $owner $path"
    done >"$scratch/left"
    if [ -s "$scratch/left" ]; then
        head -n 40 "$scratch/left"
        fail "install, upgrade and purge left the above in /usr, /etc or /var"
    fi
}

# A host's test of the saver in its --system form, the package's vancal on a virtual display
# of its own: run_host_test NAME HOST_PROGRAM SCRIPT [ARGUMENT...]. The test's throwaway user
# is made in the machine's own account files, as every X test's is, not in the overlay over
# /etc: there useradd would not see the users other programs make meanwhile, could give ours
# the id of one of them, and the user's removal would then end that one's processes. So the
# test runs in a namespace of its own without the overlay over /etc; the package puts
# nothing there that the hosts read.
run_host_test() {
    name=$1
    host=$2
    script=$3
    shift 3
    if [ -z "$screen_probe" ]; then
        echo "note: no screen probe given: $name is not run"
        return
    elif ! command -v "$host" >/dev/null || ! command -v Xvfb >/dev/null; then
        echo "note: no $host or Xvfb here: $name is not run"
        return
    fi
    unshare --mount --propagation private sh -c 'umount -l /etc && exec "$@"' sh \
        "$top/test_support/desktop/with_xvfb.sh" --screen 1000x700x24 -- \
        "$top/saver/tests/$script" --system "$screen_probe" "$@" >"$scratch/$host.log" 2>&1
    case $? in
        0) echo "ok: $(tail -n 1 "$scratch/$host.log")" ;;
        77) echo "note: $name is not run: $(tail -n 1 "$scratch/$host.log")" ;;
        *) cat "$scratch/$host.log"; fail "$name does not run the installed vancal" ;;
    esac
}

# The install, the installed programs, the upgrade and the purge, on the overlays: run in a
# mount namespace of its own, as deb_check.sh --overlaid WORK SCRATCH DEB [SCREEN_PROBE].
overlaid_check() {
    work=$1
    scratch=$2
    deb=$3
    screen_probe=${4:-}
    version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
    arch=$(dpkg --print-architecture)
    mount_layers

    # A user's own settings, which the programs read and the package must never touch.
    home=$scratch/home
    mkdir -p "$home/.config/vancal"
    printf '[ScreenSaver.VanCal]\r\nSpeed=50\r\nCOUNTRY=4\r\nHijriAdjust=1\r\n' \
        >"$home/.config/vancal/control.ini"
    settings_before=$(sha256sum <"$home/.config/vancal/control.ini")
    mkdir -m 700 "$scratch/runtime"
    # No display and no session bus: the runtime folder is empty, so none is found there either.
    as_user() { env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME \
        -u VANCAL_CONFIG_DIR -u XDG_CACHE_HOME HOME="$home" XDG_RUNTIME_DIR="$scratch/runtime" "$@"; }

    apt-get install -y -q --no-install-recommends "$deb" >"$scratch/install.log" 2>&1 ||
        { cat "$scratch/install.log"; fail "apt-get install of the package failed"; }
    [ "$(installed)" = installed ] || fail "vancal is not installed after apt-get install"

    # The programs where the desktop finds them, each with its manual page, whatever programs
    # the build installs, and none that would shadow the image tool.
    dpkg -L vancal >"$scratch/files" || fail "dpkg has no file list for vancal"
    programs=$(sed -n 's|^/usr/bin/\([^/]*\)$|\1|p' "$scratch/files")
    for program in vancal vancal-convert vancal-facts; do
        echo "$programs" | grep -qx "$program" || fail "no /usr/bin/$program"
    done
    for program in $programs; do
        [ -x "/usr/bin/$program" ] || fail "/usr/bin/$program is no program"
        [ -s "/usr/share/man/man1/$program.1.gz" ] || fail "no manual page for $program"
    done
    [ "$(dpkg -S /usr/bin/convert 2>/dev/null | cut -d: -f1)" != vancal ] ||
        fail "the package owns /usr/bin/convert"
    for size in 16 32 64 128; do
        [ -s "/usr/share/icons/hicolor/${size}x$size/apps/vancal-convert.png" ] ||
            fail "no ${size}x$size icon"
    done
    [ -s /usr/share/vancal/help/control.html ] || fail "no help page"
    # Every desktop entry the package ships, the menu's and the session's autostart alike, and
    # every AppStream description.
    grep -qx /usr/share/applications/vancal-convert.desktop "$scratch/files" ||
        fail "no desktop entry for the converter"
    for entry in $(grep -E '^(/usr/share/applications|/etc/xdg/autostart)/.*\.desktop$' "$scratch/files"); do
        desktop-file-validate "$entry" || fail "the installed $entry is not valid"
    done
    grep -qx /usr/share/metainfo/org.vancal.Convert.metainfo.xml "$scratch/files" ||
        fail "no AppStream description for the converter"
    for metainfo in $(grep '^/usr/share/metainfo/.*\.xml$' "$scratch/files"); do
        appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
            { cat "$scratch/appstream.log"; fail "the installed $metainfo is not valid"; }
    done
    # A software centre lists each program of the menu by the description that launches it
    # (the entries of applications/screensavers are themes of MATE's saver, in no menu).
    for entry in $(grep '^/usr/share/applications/[^/]*\.desktop$' "$scratch/files"); do
        # shellcheck disable=SC2046
        grep -lqs "<launchable type=\"desktop-id\">${entry##*/}</launchable>" \
            $(grep '^/usr/share/metainfo/.*\.xml$' "$scratch/files") ||
            fail "no AppStream description launches ${entry##*/}"
    done
    # The companion's autostart entry is a conffile, starts vancal-desk, and stays hidden (starts
    # nothing) until a user turns it on with an entry of their own.
    autostart=/etc/xdg/autostart/vancal-desk.desktop
    if grep -qx "$autostart" "$scratch/files"; then
        dpkg-query -W -f='${Conffiles}\n' vancal | grep -q "^ $autostart " ||
            fail "$autostart is not a conffile"
        case "$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$autostart")" in
            vancal-desk | /usr/bin/vancal-desk) ;;
            *) fail "$autostart does not start vancal-desk" ;;
        esac
        grep -qx 'Hidden=true' "$autostart" || fail "$autostart starts vancal-desk for every user"
    fi

    # The installed programs run, reading the user's settings: with HijriAdjust=1 the day the
    # table calls 30 Sha'ban 1445 (10 March 2024) shows 1 Ramadan.
    facts=$(as_user /usr/bin/vancal-facts --json 2024-03-10) || fail "the installed vancal-facts"
    echo "$facts" | grep -q '"hijri":{"year":1445,"month":9,"day":1,' ||
        fail "vancal-facts did not apply the user's HijriAdjust: $facts"
    # The card as the README shows it, with no settings (the user's would move its Hijri date).
    mkdir "$scratch/no-settings"
    as_user env VANCAL_CONFIG_DIR="$scratch/no-settings" \
        /usr/bin/vancal --snapshot "$scratch/card.png" --date 2026-12-23 --time 21:30 --city 2 ||
        fail "the installed vancal --snapshot"
    [ "$(head -c 8 "$scratch/card.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
        fail "vancal --snapshot wrote no PNG"
    # With the packaged fonts the installed saver draws the README's card, pixel for pixel.
    cmp -s "$scratch/card.png" "$top/docs/card.png" ||
        fail "the installed saver's card differs from docs/card.png (fonts or data missing?)"

    # The companion answers --help from the package's own folder, without a desktop or a bus.
    # The sound it plays and GStreamer's player and sound-service sink that play it come from
    # packages it recommends, and the sound is named in the copyright file with its licence.
    if [ -x /usr/bin/vancal-desk ]; then
        as_user /usr/bin/vancal-desk --help >"$scratch/desk-help" 2>&1 ||
            { cat "$scratch/desk-help"; fail "the installed vancal-desk --help"; }
        grep -q vancal-desk "$scratch/desk-help" || fail "vancal-desk --help names no vancal-desk"
        recommends=$(dpkg-query -W -f='${Recommends}' vancal | tr -d ' ' | tr ',|' '\n\n')
        # The sounds are named in the source: an optimised program may build a name into its
        # code a few bytes at a time, where no search of its bytes finds it whole.
        sounds=$(grep -o '/usr/share/sounds/[[:alnum:]/._-]*' "$top/desk/prayer_sound.h" | sort -u)
        [ -n "$sounds" ] || fail "desk/prayer_sound.h names no sound file"
        players=$(ls /usr/lib/*/gstreamer-1.0/libgstplayback.so \
            /usr/lib/*/gstreamer-1.0/libgstpulseaudio.so 2>/dev/null)
        for needed in $sounds $players; do
            owner=$(dpkg -S "$needed" 2>/dev/null | cut -d: -f1)
            [ -n "$owner" ] || fail "no package here has $needed"
            echo "$recommends" | grep -qx "$owner" || fail "vancal does not recommend $owner ($needed)"
        done
        for sound in $sounds; do
            grep -qF "$sound" /usr/share/doc/vancal/copyright || fail "the copyright file omits $sound"
        done
    fi

    # XScreenSaver reads the descriptions of the hacks it offers from its config folder, under
    # the label the README's programs line gives the hack.
    config=/usr/share/xscreensaver/config/vancal.xml
    xmllint --noout "$config" || fail "$config does not parse"
    [ "$(xmllint --xpath 'string(/screensaver/@name)' "$config")" = vancal ] ||
        fail "$config does not name vancal"
    label=$(xmllint --xpath 'string(/screensaver/@_label)' "$config")
    grep -q "^\"$label\"  vancal -root" "$top/README.md" ||
        fail "the README's programs line does not give the hack its label \"$label\""
    [ "$(command -v vancal)" = /usr/bin/vancal ] || fail "vancal is not the one on the PATH"
    # Debian's XScreenSaver offers only the hacks of its programs list, which lives in another
    # package's conffile or the user's ~/.xscreensaver: with the README's one line there, a
    # fresh user's XScreenSaver runs the installed vancal and shows the card.
    run_host_test XScreenSaver xscreensaver xscreensaver_under_x.sh "$top/README.md"
    # MATE's screen saver lists the theme entry by itself, and runs its program only from its
    # hack folders: the package's link there, run as a user's chosen theme, shows the card.
    [ "$(readlink -f /usr/libexec/xscreensaver/vancal)" = /usr/bin/vancal ] ||
        fail "/usr/libexec/xscreensaver/vancal does not lead to /usr/bin/vancal"
    run_host_test "MATE's screen saver" mate-screensaver mate_under_x.sh
    # xsecurelock runs the installed vancal as its saver module under its lock.
    run_host_test xsecurelock xsecurelock xsecurelock_under_x.sh

    # The next version installs over this one.
    next=$version+check1
    source=$work/vancal-$version
    {
        printf 'vancal (%s) unstable; urgency=medium\n\n  * The next version, for the upgrade check.\n\n' "$next"
        printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Maintainer)" \
            "$(date -R)"
        cat "$source/debian/changelog"
    } >"$scratch/changelog"
    cp "$scratch/changelog" "$source/debian/changelog"
    # The programs are built already: -nc keeps the build and packages it as the new version.
    (cd "$source" && DEB_BUILD_OPTIONS="nocheck parallel=${JOBS:-2}" dpkg-buildpackage -us -uc -b -nc) \
        >"$scratch/next.log" 2>&1 || { tail -n 40 "$scratch/next.log"; fail "the next version does not build"; }
    apt-get install -y -q --no-install-recommends "$work/vancal_${next}_$arch.deb" \
        >"$scratch/upgrade.log" 2>&1 || { cat "$scratch/upgrade.log"; fail "the upgrade failed"; }
    [ "$(dpkg-query -W -f='${Version}' vancal)" = "$next" ] || fail "the upgrade did not take"
    as_user /usr/bin/vancal-facts 2000-02-29 | grep -q 2000 || fail "vancal-facts after the upgrade"

    apt-get purge -y -q vancal >"$scratch/purge.log" 2>&1 ||
        { cat "$scratch/purge.log"; fail "apt-get purge failed"; }
    case "$(installed)" in
        "" | not-installed) ;;
        *) fail "vancal is still $(installed) after the purge" ;;
    esac
    [ ! -e "$autostart" ] || fail "the purge left $autostart"

    judge_layers
    [ "$(sha256sum <"$home/.config/vancal/control.ini")" = "$settings_before" ] ||
        fail "the user's control.ini changed"
    echo "ok: vancal $version built, passed lintian, installed, upgraded to $next, purged clean"
}

if [ "${1:-}" = --overlaid ]; then
    shift
    overlaid_check "$@"
    exit
fi

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in apt-get dpkg-buildpackage dpkg-parsechangelog lintian xmllint desktop-file-validate \
            appstreamcli; do
    command -v "$tool" >/dev/null || skip "no $tool here (scripts/setup.sh installs it)"
done
case "$(installed)" in
    "" | not-installed) ;;
    *) skip "a vancal package is on this machine already ($(installed)): the check would remove it" ;;
esac

unshare --mount --propagation private true 2>/dev/null ||
    skip "this machine gives no mount namespace of its own (unshare --mount)"
# The build installs nothing: the build dependencies must be here, as scripts/setup.sh
# installs them.
dpkg-checkbuilddeps "$top/debian/control" >/dev/null 2>&1 ||
    skip "$(dpkg-checkbuilddeps "$top/debian/control" 2>&1 | sed 's/^dpkg-checkbuilddeps: [a-z]*: //')"

export DEBIAN_FRONTEND=noninteractive
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP

"$top/scripts/deb_build.sh" "$work" >/dev/null || fail "the package does not build"
work=$(cd "$work" && pwd)  # apt takes a file for a package's name only by its path
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb=$work/vancal_${version}_$arch.deb
[ -f "$deb" ] || fail "no $deb after the build"

# Lintian: no error, no warning, and every informational tag fixed or overridden.
lintian --display-info --fail-on error,warning,info "$work/vancal_${version}_$arch.changes" \
    >"$scratch/lintian.log" 2>&1 ||
    { grep -v '^running with root' "$scratch/lintian.log"; fail "lintian found something"; }

# The package runs nothing of its own when installed or removed: no maintainer script
# that could reach into a home folder or another package's files.
mkdir "$scratch/control"
dpkg-deb -e "$deb" "$scratch/control"
for script in preinst postinst prerm postrm config; do
    [ ! -e "$scratch/control/$script" ] || fail "the package has a $script script"
done

# The fonts are Debian's, as dependencies: the package carries no copy of its own.
dpkg-deb -c "$deb" | grep -Ei '\.(ttf|otf|ttc|pfb|woff2?)$' &&
    fail "the package ships font files"


# Everything the package needs must be here already, or the purge would leave it behind.
apt-get install -s --no-install-recommends "$deb" >"$scratch/simulate.log" 2>&1 ||
    { cat "$scratch/simulate.log"; fail "apt cannot install the package"; }
others=$(sed -n 's/^Inst \([^ ]*\) .*/\1/p' "$scratch/simulate.log" | grep -vx vancal)
[ -z "$others" ] || skip "install the package's dependencies first:" $others


# The namespace's mounts, and with them the upper layers, end with its last process.
unshare --mount --propagation private -- "$top/scripts/deb_check.sh" --overlaid "$work" "$scratch" \
    "$deb" $screen_probe

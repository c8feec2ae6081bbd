#!/bin/sh
# Installs the built tree under a prefix into a folder of its own, as a package would, and
# checks the tree: the three programs (the converter under a name of its own), the help page,
# the desktop entries (the companion's autostart entry under /etc), the icon, the AppStream
# description and the manual pages.
#
#   install_tree.sh CMAKE BUILD_DIR DESKTOP_FILE_VALIDATE APPSTREAMCLI
set -u
cmake=$1
build=$2
validate_desktop=$3
appstreamcli=$4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$root" "$cmake" --install "$build" --prefix /usr >"$root.log" 2>&1 ||
    { cat "$root.log"; rm -f "$root.log"; fail "the install failed"; }
rm -f "$root.log"
for program in vancal vancal-convert vancal-facts; do
    [ -x "$root/usr/bin/$program" ] || fail "no program $program"
done
# Whatever programs the build installs, each comes with its manual page.
for program in "$root"/usr/bin/*; do
    [ -s "$root/usr/share/man/man1/${program##*/}.1" ] || fail "no manual page for ${program##*/}"
done
[ ! -e "$root/usr/bin/convert" ] || fail "the converter would shadow the image tool's convert"
for file in share/vancal/help/control.html share/applications/vancal-convert.desktop \
            share/icons/hicolor/16x16/apps/vancal-convert.png \
            share/icons/hicolor/32x32/apps/vancal-convert.png \
            share/icons/hicolor/64x64/apps/vancal-convert.png \
            share/icons/hicolor/128x128/apps/vancal-convert.png \
            share/metainfo/org.vancal.Convert.metainfo.xml share/xscreensaver/config/vancal.xml \
            share/man/man1/vancal.1 share/man/man1/vancal-convert.1 share/man/man1/vancal-facts.1; do
    [ -s "$root/usr/$file" ] || fail "no $file"
done
"$validate_desktop" "$root/usr/share/applications/vancal-convert.desktop" ||
    fail "the desktop entry is not valid"
# The companion's session entry lies under /etc for the /usr prefix, hidden until the user's
# own entry of the same name stands over it.
autostart=$root/etc/xdg/autostart/vancal-desk.desktop
if [ -e "$root/usr/bin/vancal-desk" ]; then
    [ -s "$autostart" ] || fail "no etc/xdg/autostart/vancal-desk.desktop"
    grep -qx 'Hidden=true' "$autostart" || fail "the autostart entry would start the companion"
    for entry in "$autostart" "$root/usr/share/applications/vancal-desk.desktop"; do
        "$validate_desktop" "$entry" || fail "${entry#"$root"} is not valid"
    done
fi
"$appstreamcli" validate --no-net "$root/usr/share/metainfo/org.vancal.Convert.metainfo.xml" \
    >/dev/null || fail "the AppStream description is not valid"
# The installed programs run: the facts of a day, from the installed tree.
"$root/usr/bin/vancal-facts" 2000-02-29 | grep -q "2000" || fail "the installed vancal-facts"
echo "ok"

#!/bin/sh
# Installs the built tree under a prefix into a folder of its own, as a package would, and
# checks the tree: the programs (the converter under a name of its own), the help page, the
# desktop entries (the companion's autostart entry under /etc, the saver's theme for MATE),
# the icon, the AppStream descriptions and the manual pages.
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
for program in vancal vancal-convert vancal-facts vancal-desk; do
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
            share/applications/vancal-desk.desktop share/metainfo/org.vancal.Convert.metainfo.xml \
            share/metainfo/org.vancal.Desk.metainfo.xml share/xscreensaver/config/vancal.xml \
            share/applications/screensavers/vancal.desktop; do
    [ -s "$root/usr/$file" ] || fail "no $file"
done
# Every entry of the menu is valid and has an AppStream description, which a software
# centre shows for it; every description is valid.
# Each description files its program under the categories its entry gives, so that the
# software centre and the menu show it in the same place.
for entry in "$root"/usr/share/applications/*.desktop; do
    "$validate_desktop" "$entry" || fail "${entry##*/} is not valid"
    metainfo=$(grep -ls "<launchable type=\"desktop-id\">${entry##*/}</launchable>" \
        "$root"/usr/share/metainfo/*.metainfo.xml) || fail "no AppStream description for ${entry##*/}"
    in_menu=$(sed -n 's/^Categories=//p' "$entry" | tr ';' '\n' | sed '/^$/d' | LC_ALL=C sort)
    in_centre=$(xmllint --xpath '//categories/category/text()' "$metainfo" 2>/dev/null |
        sed 's/^ *//;s/ *$//;/^$/d' | LC_ALL=C sort)
    [ -n "$in_menu" ] && [ "$in_menu" = "$in_centre" ] ||
        fail "${entry##*/} is in the categories $(echo $in_menu), ${metainfo##*/} in $(echo $in_centre)"
done
for metainfo in "$root"/usr/share/metainfo/*.xml; do
    "$appstreamcli" validate --no-net "$metainfo" >/dev/null || fail "${metainfo##*/} is not valid"
done
# The saver's theme entry for MATE's screen saver, which is no entry of the menu.
"$validate_desktop" "$root/usr/share/applications/screensavers/vancal.desktop" ||
    fail "share/applications/screensavers/vancal.desktop is not valid"
# The companion's session entry lies under /etc for the /usr prefix, hidden until the user's
# own entry of the same name stands over it.
autostart=$root/etc/xdg/autostart/vancal-desk.desktop
[ -s "$autostart" ] || fail "no etc/xdg/autostart/vancal-desk.desktop"
grep -qx 'Hidden=true' "$autostart" || fail "the autostart entry would start the companion"
"$validate_desktop" "$autostart" || fail "etc/xdg/autostart/vancal-desk.desktop is not valid"
# The installed programs run: the facts of a day, from the installed tree.
"$root/usr/bin/vancal-facts" 2000-02-29 | grep -q "2000" || fail "the installed vancal-facts"
echo "ok"

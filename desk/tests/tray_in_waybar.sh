#!/bin/sh
# vancal-desk in waybar's tray, a StatusNotifier host, as on a sway desktop (run it through
# with_sway.sh --dbus): waybar holds only its tray, in a white bar along the top of the
# output; the companion runs natively on Wayland, so its icon can reach the bar only over the
# session bus. The icon's deep green shows in a grim picture of the bar; the tooltip and the
# menu that the bar reads for the icon give the day with the next prayer, and the
# companion's entries right to left.
#
#   tray_in_waybar.sh VANCAL_DESK SCREEN_PROBE TRAY_ITEM
set -u
desk=$1
probe=$2
tray_item=$3
. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"
for tool in waybar grim dbus-send; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done

height=32
cat >"$scratch/waybar.json" <<CONFIG
{"layer": "top", "position": "top", "height": $height, "modules-right": ["tray"],
 "tray": {"icon-size": 24, "spacing": 4}}
CONFIG
printf '%s\n' '* { font-family: "DejaVu Sans"; font-size: 12px; }' \
    'window#waybar { background: #ffffff; }' >"$scratch/waybar.css"
# The bar lays itself out as the test expects, whatever language the companion speaks.
env -u LANGUAGE waybar -c "$scratch/waybar.json" -s "$scratch/waybar.css" >"$scratch/waybar.log" 2>&1 &
bar=$!
trap 'kill $bar 2>/dev/null; end_test' EXIT
watcher_up() {
    kill -0 "$bar" 2>/dev/null || fail "waybar ended: $(cat "$scratch/waybar.log")"
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher 2>/dev/null |
        grep -q 'boolean true'
}
# The companion looks for the tray when it starts, as it does at a session's start.
within 30 watcher_up || fail "waybar's tray keeps no StatusNotifier watcher: $(cat "$scratch/waybar.log")"

launch env QT_QPA_PLATFORM=wayland VANCAL_CONFIG_DIR="$scratch/config" \
    XDG_CONFIG_HOME="$scratch/xdg" "$desk"
# The icon's tile is deep green, on the bar's white.
icon_shows() {
    grim "$scratch/bar.png" 2>>"$scratch/grim.log" &&
        [ "$("$probe" --in "$scratch/bar.png" count 0 0 10000 "$height" 0B5D3B)" -gt 40 ]
}
within 30 icon_shows || fail "no icon in waybar's tray: $(cat "$scratch/waybar.log" "$scratch/grim.log")"

# The weekday and Hijri date, the Gregorian date, then the next prayer in Riyadh (the city
# of a user with no settings yet).
tip=$(/usr/bin/python3 "$tray_item" tooltip 30) || fail "the bar has no tooltip to read for the icon"
echo "$tip" | tr '\n' '|' |
    grep -qx '[^|]*، [0-9]* [^|]* [0-9]* هـ|[0-9]* [^|]* [0-9]* م|الصلاة القادمة: [^|]* في الرياض|' ||
    fail "the tooltip reads:
$tip"

menu=$(/usr/bin/python3 "$tray_item" menu 30) || fail "the bar has no menu to read for the icon"
[ "$(echo "$menu" | head -n 1)" = rtl ] ||
    fail "the tray menu is drawn \"$(echo "$menu" | head -n 1)\", not \"rtl\""
expected="عرض البطاقة
جدول الشهر
محول التاريخ
القبلة
تحديد موقعي
الإعدادات...
التذكير بأوقات الصلاة
خروج"
[ "$(echo "$menu" | tail -n +2)" = "$expected" ] || fail "the tray menu reads:
$(echo "$menu" | tail -n +2)"
echo "waybar's tray shows the companion's icon and reads its tooltip and its menu, right to left"

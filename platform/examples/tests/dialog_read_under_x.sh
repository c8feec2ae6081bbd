#!/bin/sh
# The example's dialog on an X display, read as a screen reader reads it (run it through
# with_xvfb.sh --dbus): every control shows its text with its id, in code page
# 1256's Arabic turned into Unicode, and a month chosen from the keyboard shows in the combo
# box.
#
#   dialog_read_under_x.sh EXAMPLE READ_WINDOW
set -u
example=$1
read_window=$2
title="تحويل التاريخ"

. "$(dirname "$0")/x_helpers.sh"
month_is() {
    seen=$("$read_window" "$title" | sed -n '2p')
    [ "$seen" = "11	combo box	$1" ]
}

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
launch "$example" 30 dialog
within 30 shows "$title" || fail "the dialog never showed"

expected="10	label	الشهر :
11	combo box	يناير
11	entry	يناير
11	entry	فبراير
11	entry	مارس
12	check box	تذكر الشهر
1	push button	موافق
2	push button	الغاء الأمر"
seen=$("$read_window" "$title") || fail "the dialog never showed"
[ "$seen" = "$expected" ] || fail "the dialog reads:
$seen"

# The focus is on the month; Down chooses the next one.
xdotool key Down
within 10 month_is "فبراير" || fail "after Down the month reads: $seen"

xdotool key Escape
within 10 hidden "$title" || fail "Esc left the dialog open"
echo "ok"

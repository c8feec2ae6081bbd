#!/bin/sh
# The saver's dialogs read as a screen reader reads them (run it through with_xvfb.sh --dbus):
# every list and field, which has no text of its own, is named by its label: the
# configuration dialog's city list, the change-password dialog's three fields, the place
# dialog's search field and result list, and the password request's field.
#
#   dialogs_read_under_x.sh VANCAL READ_WINDOW
set -u
vancal=$1
read_window=$2
title="تقويم الفانتوق"
change_title="تغير كلمة المرور"
place_title="مدينة أخرى"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
export VANCAL_CONFIG_DIR
profile="$VANCAL_CONFIG_DIR/control.ini"

# Whether the window reads, for the control of this id, the role and name given.
reads() {
    seen=$("$read_window" "$1" 5) || return 1
    printf '%s\n' "$seen" | grep -qx "$2	$3	$4"
}
# Fails unless each "ID<tab>ROLE<tab>NAME" line is read from the window.
expect_names() {
    window=$1
    shift
    for line in "$@"; do
        id=${line%%	*}
        within 10 reads "$window" "$id" "$(printf '%s' "$line" | cut -f2)" \
            "$(printf '%s' "$line" | cut -f3)" ||
            fail "$window: control $id does not read as '$line'; it reads:
$seen"
    done
}

launch "$vancal" /c
within 20 shows "$title" || fail "the configuration dialog did not show"
within 10 focused "$title" || fail "the configuration dialog did not take the keyboard"
expect_names "$title" "7002	list	الـمـديـنـــة"
# The password button, reached as in the password test: the check box on, then the button.
xdotool key Tab Tab space shift+Tab Return
within 10 shows "$change_title" || fail "the change-password dialog did not open"
expect_names "$change_title" "104	password text	 كلمة المرور القديمة" \
    "105	password text	كلمة المرور الجديدة" "106	password text	اعد كتابة كلمة المرور الجديدة"
xdotool key Escape
within 10 hidden "$change_title" || fail "Esc did not close the change-password dialog"
within 10 focused "$title" || fail "the configuration dialog did not take the keyboard back"
# From OK five Tabs reach the city list on its third line; three Downs reach the sixth.
xdotool key Tab Tab Tab Tab Tab Down Down Down
within 10 shows "$place_title" || fail "the sixth city line did not open the place dialog"
expect_names "$place_title" "9002	text	اسم المدينة" "9004	list	اسم المدينة"
xdotool key Escape
within 10 hidden "$place_title" || fail "Esc did not close the place dialog"
kill "$pid"
wait "$pid" 2>/dev/null
pid=

# The password request, over a protected saver whose password is "sesame".
printf '[ScreenSaver.VanCal]\nPWProtected=1\n[ScreenSaver]\nPassword=%s\n' \
    '$argon2id$v=19$m=65536,t=2,p=1$8zLpj1d9Fmh91e3PWAYilA$Pe6FcD8r3mJn2LImgbzAD8uQdOWYU1D21jjeySDTEgs' \
    >"$profile"
two_shown() { [ "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l)" -ge 2 ]; }
launch "$vancal" /s
within 20 shows "$title" || fail "the saver did not show"
# A key once the saver holds the keyboard: the saver's first expose comes before its grab.
asked() { xdotool key space && two_shown; }
within 20 asked || fail "a key did not bring up the password request"
expect_names "$title" "107	password text	كلمة المرور"
kill "$pid"
wait "$pid" 2>/dev/null
pid=
echo "the city list, the three password fields, the search field and its results, and the"
echo "password request's field are named by their labels"

#!/bin/sh
# The converter natively on a Wayland desktop (run it through with_weston.sh --dbus): its
# menu command, pressed through the accessibility bus, opens the dialog at 22 June 1994;
# SIGTERM ends the converter.
#
#   convert_under_wayland.sh CONVERT OPEN_DIALOG
set -u
convert=$1
open_dialog=$2

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

[ -z "${DISPLAY:-}" ] || fail "an X display is set: the test would not show that no X is needed"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
export VANCAL_CONFIG_DIR

launch "$convert"
day=$("$open_dialog") || fail "the converter's dialog did not open"
[ "$day" = "22" ] || fail "the dialog's day field reads '$day', not 22"
ended && fail "the converter ended"
echo "the converter runs on Wayland and opens its dialog at 22 June 1994"

#!/bin/sh
# The converter's dialogs under a window manager (run it through with_xvfb.sh): each asks for a
# title, a Close command only where its template has a system menu, and never a minimise or
# maximise button, and the manager offers them so; a minimise asked for anyway leaves the
# dialog shown and active, so no owner is left disabled behind a hidden dialog.
#
#   frames_under_openbox.sh CONVERT INPUT_PROBE
set -u
convert=$1
input_probe=$2
title="تحويل التاريخ"
about="تقويم الفانتوق"
error="خـطــأ"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

wm=
trap 'kill $wm 2>/dev/null; end_test' EXIT

titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }
windows() { [ "$(titled "$title" | wc -l)" -eq "$1" ]; }
state_is() { xprop -id "$1" WM_STATE | grep -q "window state: $2"; }
managed() { xprop -root _NET_CLIENT_LIST | grep -qw "$(printf '0x%x' "$1")"; }

# The Motif functions and decorations the window asks for, as "FUNCTIONS DECORATIONS".
motif() { xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= *\([^,]*\), *\([^,]*\), *\([^,]*\),.*/\2 \3/p'; }
# MWM_FUNC_MINIMIZE 0x08, MWM_FUNC_MAXIMIZE 0x10, MWM_FUNC_CLOSE 0x20; MWM_DECOR_MINIMIZE
# 0x20, MWM_DECOR_MAXIMIZE 0x40.
check_frame() {
    window=$1 name=$2 close=$3
    set -- $(motif "$window")
    [ $# -eq 2 ] || fail "$name asks for no Motif hints"
    [ $(($1 & 0x18)) -eq 0 ] || fail "$name offers minimise or maximise (functions $1)"
    [ $(($2 & 0x60)) -eq 0 ] || fail "$name shows minimise or maximise buttons (decorations $2)"
    [ $(($1 & 0x20)) -eq "$close" ] || fail "$name: Close is $(($1 & 0x20)), not $close"
    # The manager handles the main window's move after the minimise, so once the move has
    # shown, the minimise has been carried out (and must be undone) or refused; none is
    # still on its way while the test types.
    xdotool windowminimize "$window"
    x=$(xdotool getwindowgeometry --shell "$main" | sed -n 's/^X=//p')
    timeout 10 xdotool windowmove --sync --relative "$main" 1 0 ||
        fail "openbox did not move the main window from x $x"
    within 10 state_is "$window" Normal || fail "$name stayed minimised"
}

# ت of the menu on a spare key for good, so that no change of the keyboard map comes after
# the key.
"$input_probe" lend 0x5ca || fail "no spare key for ت"
# The main window shows first and the manager then takes it over as it starts: a window
# that asks to be shown while the manager is still starting may be left unshown.
launch "$convert"
within 30 windows 1 || fail "the main window never showed"
main=$(titled "$title" | head -n 1)
openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm=$!
within 30 managed "$main" || fail "openbox did not take the main window: $(cat "$scratch/openbox.log")"
xdotool windowfocus --sync "$main" || fail "the main window took no focus"
xdotool key alt+Arabic_teh
within 30 windows 2 || fail "Alt+ت did not open the dialog"
dialog=$(titled "$title" | grep -v "^$main\$" | head -n 1)
check_frame "$dialog" "the conversion dialog" 0   # its template has no system menu

# A year no field accepts: the error box, which Esc or its Close answer.
xdotool windowfocus --sync "$dialog"
xdotool key Tab Tab Tab
xdotool type --delay 50 "67530"
xdotool key Return
within 10 shows "$error" || fail "the year 67530 drew no error message"
check_frame "$(titled "$error" | head -n 1)" "the error box" 32
xdotool windowfocus --sync "$(titled "$error" | head -n 1)"
xdotool key Return
within 10 hidden "$error" || fail "Enter did not close the error box"

eval "$(xdotool getwindowgeometry --shell "$dialog")"
# "الـفانتـوق": the middle button of the three along the bottom.
xdotool mousemove --window "$dialog" $((WIDTH * 106 / 220)) $((HEIGHT * 103 / 118)) click 1
within 10 shows "$about" || fail "the product button did not open the about box"
box=$(titled "$about" | head -n 1)
check_frame "$box" "the about box" 32
xdotool windowfocus --sync "$box"
xdotool key Return
within 10 hidden "$about" || fail "Enter did not close the about box"

echo "ok"

#!/bin/sh
# The converter's dialogs under a window manager (run it through with_xvfb.sh): each asks for a
# title, a Close command only where its template has a system menu, and never a minimise or
# maximise button; a minimise the manager makes anyway is undone, so no owner is left
# disabled behind a hidden dialog.
#
#   frames_under_openbox.sh CONVERT INPUT_PROBE
set -u
convert=$1
input_probe=$2
title="تحويل التاريخ"
about="تقويم الفانتوق"
error="خـطــأ"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm=$!
spy=
trap 'kill $wm $spy 2>/dev/null; end_test' EXIT
within 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not take the screen"

titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }
windows() { [ "$(titled "$title" | wc -l)" -eq "$1" ]; }
# Whether the window's states, as xprop watched them change, went to Iconic and then back to
# Normal. Looking at the state now and then cannot tell: before the manager has even handled
# the minimise it reads Normal, and the way back may come before the next look.
states="$scratch/states"
back_from_iconic() {
    sed -n 's/.*window state: //p' "$states" | tr '\n' ' ' | grep -q 'Iconic Normal'
}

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
    xprop -spy -id "$window" WM_STATE >"$states" 2>&1 &
    spy=$!
    within 10 grep -q "window state: Normal" "$states" || fail "$name is not shown: $(cat "$states")"
    xdotool windowminimize "$window"
    within 10 back_from_iconic || fail "$name stayed minimised: $(sed -n 's/.*state: //p' "$states")"
    kill "$spy"
    wait "$spy" 2>/dev/null
    spy=
}

# ت of the menu on a spare key for good, so that no change of the keyboard map comes after
# the key.
"$input_probe" lend 0x5ca || fail "no spare key for ت"
launch "$convert"
within 30 windows 1 || fail "the main window never showed"
main=$(titled "$title" | head -n 1)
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

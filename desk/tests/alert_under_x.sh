#!/bin/sh
# vancal-desk's alert as a user meets it, on a virtual display with a D-Bus session (run it
# through with_xvfb.sh --dbus), a tray (trayer), a notification service that draws actions
# (dunst), a sound server of the test's own (PulseAudio with a null sink) and the companion's
# clock set by libfaketime on Friday 12 February 2027, 6 Ramadan 1448, in Riyadh: the tooltip
# names Friday's prayer and gives Ramadan's Imsak and iftar; the alert comes at Dhuhr with
# Friday's name, its two actions and its sound's stream on the server; dunst's "إيقاف" ends
# the stream; "ذكّرني بعد 5 دقائق" brings the alert and its sound back five minutes later on
# the companion's clock; Asr, switched off, passes without one; and in ten minutes' silence
# after Maghrib no reminder comes, and dunst holds the others' notifications until it ends,
# or until the companion is ended.
#
# The actions are chosen as a user chooses them, from dunst's context menu, whose menu
# program is a stand-in that picks the line asked for.
#
#   alert_under_x.sh VANCAL_DESK SCREEN_PROBE VANCAL_FACTS READ_TRAY_TIP STORE_DESK_SETTINGS
# With VANCAL_ALERT_SHOT set, the screen with the alert on it is saved there.
set -u
desk=$1
probe=$2
facts=$3
read_tip=$4
store_desk=$5
. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"
. "$(dirname "$0")/desk_helpers.sh"
. "$(dirname "$0")/../../test_support/desktop/sound_server.sh"

for tool in trayer dunst dunstctl dbus-monitor pulseaudio pactl; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool"; exit 77; }
done
[ -n "$faketime" ] || { echo "SKIP: no libfaketime"; exit 77; }

export VANCAL_CONFIG_DIR="$scratch/config" XDG_CONFIG_HOME="$scratch/xdg"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The sound server, which lets any client of the session in; its sink plays into nothing.
if ! start_sound_server "$scratch/pulse"; then
    echo "SKIP: the sound server did not start: $(cat "$scratch/pulse/pulse.log")"
    exit 77
fi
trap 'kill $sound_server 2>/dev/null; end_test' EXIT
streams() { pactl list sink-inputs 2>/dev/null | grep -c 'application.name = "vancal-desk"'; }
sounds() { [ "$(streams)" -gt 0 ]; }
silent() { [ "$(streams)" -eq 0 ]; }

# An adhan of the user's own: a minute of a tone, longer than any wait here.
/usr/bin/python3 - "$scratch/adhan.wav" <<'PYTHON'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(8000)
    out.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(i * 0.35))) for i in range(8000 * 60)))
PYTHON

# Riyadh's times that day and Imsak, ten minutes before the next day's Fajr, on the 24-hour
# clock.
times=$("$facts" --city 2 --tsv 2027-02-12) || fail "vancal-facts: $times"
dhuhr=$(printf '%s' "$times" | cut -f 19)
asr=$(printf '%s' "$times" | cut -f 20)
maghrib=$(printf '%s' "$times" | cut -f 21)
fajr=$("$facts" --city 2 --tsv 2027-02-13 | cut -f 17)
imsak=$(date -u -d "2027-02-13 $fajr:00 10 minutes ago" +%H:%M)
utc() { date -u -d "2027-02-12 $1:00 +0300" +%s; }
dhuhr_utc=$(utc "$dhuhr")

# Riyadh; Dhuhr plays the user's file, Asr is switched off, the snooze is five minutes.
mkdir -p "$VANCAL_CONFIG_DIR"
printf '[ScreenSaver.VanCal]\nCOUNTRY=2\n' >"$VANCAL_CONFIG_DIR/control.ini"
# After a jump of the clock the file is written anew, unchanged or not, as the companion
# works its schedule out afresh on that (see desk_under_x.sh).
store() {
    "$store_desk" 2.sound=file "2.file=$scratch/adhan.wav" 3.remind=0 snooze=5 hour=24 "$@" ||
        return
    cp "$VANCAL_CONFIG_DIR/control.ini" "$scratch/control.ini.new"
    mv "$scratch/control.ini.new" "$VANCAL_CONFIG_DIR/control.ini"
}
store silence=0
case $? in
    0) ;;
    3) echo "SKIP: the settings file keeps no settings of each prayer"; exit 77 ;;
    *) fail "the settings could not be stored" ;;
esac

dbus-monitor "interface='org.freedesktop.Notifications',member='Notify'" \
    "interface='org.freedesktop.Notifications',member='ActionInvoked'" >"$scratch/bus.log" 2>&1 &
monitor=$!
# dunst's context menu lists the actions of what it shows; `choose` picks the line that holds
# the words asked for, as a user picks it.
printf '#!/bin/sh\ntee "%s" | grep -F -m 1 -- "$(cat "%s")"\n' "$scratch/menu" "$scratch/want" \
    >"$scratch/pick"
chmod +x "$scratch/pick"
printf '[global]\n    font = DejaVu Sans 10\n    dmenu = %s\n[urgency_normal]\n    timeout = 0\n' \
    "$scratch/pick" >"$scratch/dunstrc"
# The desktop's own programs lay themselves out as the test expects, whatever language the
# companion is asked to speak: trayer mirrors its icons for a language read right to left.
env -u LANGUAGE dunst -conf "$scratch/dunstrc" >"$scratch/dunst.log" 2>&1 &
daemon=$!
env -u LANGUAGE trayer --edge top --align right --widthtype pixel --width 96 --height 24 --transparent false \
    --tint 0xffffff >"$scratch/trayer.log" 2>&1 &
tray=$!
trap 'kill $monitor $daemon $tray $sound_server 2>/dev/null; end_test' EXIT
choose() {
    printf '%s' "$1" >"$scratch/want"
    : >"$scratch/menu"
    dunstctl context
    within 10 grep -qF -- "$1" "$scratch/menu" || fail "dunst's menu offers no \"$1\": $(cat "$scratch/menu")"
}

/usr/bin/python3 "$read_tip" vancal-desk >/dev/null 2>&1
set_clock $((dhuhr_utc - 120))
# shellcheck disable=SC2086 # the variable holds several words
launch env LC_ALL=C.UTF-8 $fake_clock_env "$desk"

# Before Dhuhr: Friday's prayer comes next, and Ramadan's two times follow.
tip_shows 30 "الصلاة القادمة: الجمعة $dhuhr،" || fail "before Friday's prayer the tooltip reads: $tip"
printf '%s\n' "$tip" | grep -q "^الإمساك $imsak، بعد [0-9]* دقيقة$" ||
    fail "no Imsak at $imsak in the tooltip: $tip"
printf '%s\n' "$tip" | grep -q "^الإفطار $maghrib، بعد [0-9]* دقيقة$" ||
    fail "no iftar at $maghrib in the tooltip: $tip"

# At Dhuhr: the alert, by Friday's name, with its actions, and the adhan's stream.
set_clock $((dhuhr_utc - 3))
store
within 30 notified 1 || fail "no alert at Friday's prayer: $(bus)"
notified_at "$dhuhr_utc"
says "حان وقت صلاة الجمعة" || fail "the summary: $(bus)"
says "الجمعة $dhuhr في الرياض" || fail "the body: $(bus)"
says "إيقاف" && says "ذكّرني بعد 5 دقائق" || fail "the actions: $(bus)"
within 15 sounds || fail "no stream on the sound server: $(pactl list sink-inputs)"
shown() { [ "$(dunstctl count displayed 2>/dev/null)" -gt 0 ]; }
within 30 shown || fail "dunst shows no notification: $(cat "$scratch/dunst.log")"
[ -z "${VANCAL_ALERT_SHOT:-}" ] || { sleep 1; "$probe" save "$VANCAL_ALERT_SHOT"; }

# "إيقاف" ends the stream, well before the sound's own end.
choose "إيقاف"
within 10 silent || fail "the stream plays on after إيقاف: $(pactl list sink-inputs)"

# The clock back before Dhuhr: the alert comes again; its snooze ends the sound now and brings
# both back five minutes after it on the companion's clock, through a jump of the clock to
# just before then.
set_clock $((dhuhr_utc - 3))
store
within 30 notified 2 || fail "no alert at Dhuhr after the clock was set back: $(bus)"
within 15 sounds || fail "no stream for the second alert"
choose "ذكّرني"
within 10 grep -q 'member=ActionInvoked' "$scratch/bus.log" || fail "dunst invoked nothing: $(bus)"
snoozed_at=$(($(grep 'member=ActionInvoked' "$scratch/bus.log" | tail -n 1 |
    sed 's/.*time=\([0-9]*\)\..*/\1/') + offset))
within 10 silent || fail "the stream plays on after the snooze"
set_clock $((snoozed_at + 300 - 3))
store
within 30 notified 3 || fail "the snoozed alert did not come back: $(bus)"
notified_at $((snoozed_at + 300))
says "حان وقت صلاة الجمعة" || fail "the snoozed alert's summary: $(bus)"
within 15 sounds || fail "no stream for the snoozed alert"
choose "إيقاف"
within 10 silent || fail "the snoozed alert's stream plays on after إيقاف"

# Asr, switched off: it passes, and nothing comes.
set_clock $(($(utc "$asr") - 3))
store
tip_shows 30 "الصلاة القادمة: المغرب" || fail "Asr never passed: $tip"
notified 3 || fail "Asr, switched off, was announced: $(bus)"
# Ten minutes' silence after Maghrib: its alert comes; Isha's early reminder, five minutes
# into the quiet, does not; dunst holds other programs' notifications from the quiet's first
# minute on, and shows them again once it is over.
maghrib_utc=$(utc "$maghrib")
quiet() { store silence=10 5.before=115; }
set_clock $((maghrib_utc - 3))
quiet
within 30 notified 4 || fail "no alert at Maghrib: $(bus)"
notified_at "$maghrib_utc"
paused() { [ "$(dunstctl is-paused)" = true ]; }
not_paused() { [ "$(dunstctl is-paused)" = false ]; }
paused && fail "dunst was paused at once, over the companion's own alert"
set_clock $((maghrib_utc + 300 - 3))
quiet
within 30 paused || fail "dunst was not paused in the quiet"
tip_shows 30 "العشاء [0-9:]*، بعد 115 دقيقة" || fail "the quiet's fifth minute never came: $tip"
notified 4 || fail "a reminder came in the quiet: $(bus)"
set_clock $((maghrib_utc + 600 - 3))
quiet
within 30 not_paused || fail "dunst was left paused after the quiet"
ended && fail "the companion ended"

# Back in the quiet, the session ends the companion: dunst is given back on the way out.
set_clock $((maghrib_utc + 300 - 3))
quiet
within 30 paused || fail "dunst was not paused in the quiet again"
kill "$pid"
within 15 ended || fail "the companion did not end on SIGTERM"
pid=
not_paused || fail "the companion ended and left dunst paused"
echo "ok"

#!/bin/sh
# What a playing sound costs: the companion's player (sound-play, desk::SoundPlayer alone)
# and GStreamer's own example player (gst-play-1.0) each play the same files into a sound
# server of the script's own (PulseAudio with a null sink); prints, for each, the medians of
# its runs: the processor time it took (user and system) and its peak resident memory; and
# sound-play's floor, which plays nothing, so that what the sound itself costs shows.
#
#   bench/desk_sound.sh [--runs N] [SOUND_PLAY]
#
# N defaults to 3; SOUND_PLAY to the optimised build's build/release/bench/sound-play.
set -u
here=$(cd "$(dirname "$0")" && pwd)
runs=3
while [ $# -gt 0 ]; do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        -*) echo "usage: desk_sound.sh [--runs N] [SOUND_PLAY]" >&2; exit 2 ;;
        *) break ;;
    esac
done
ours=${1:-$here/../build/release/bench/sound-play}
[ -x "$ours" ] || { echo "desk_sound.sh: no program $ours (make release, then build sound-play)" >&2; exit 2; }
for tool in pulseaudio pactl gst-play-1.0 gst-launch-1.0; do
    command -v "$tool" >/dev/null || { echo "desk_sound.sh: no $tool" >&2; exit 2; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/desk-sound.XXXXXX")
# shellcheck source=../test_support/desktop/sound_server.sh
. "$here/../test_support/desktop/sound_server.sh"
trap 'kill $sound_server 2>/dev/null; rm -rf "$scratch"' EXIT
start_sound_server "$scratch/pulse" ||
    { echo "desk_sound.sh: the sound server did not start: $(cat "$scratch/pulse/pulse.log")" >&2; exit 1; }

# Twenty seconds of a tone, as a WAV file (an adhan of the user's own) and as Ogg Vorbis (the
# chime's format), 44.1 kHz stereo.
tone="audiotestsrc num-buffers=862 samplesperbuffer=1024 freq=440 ! audio/x-raw,rate=44100,channels=2"
# shellcheck disable=SC2086 # the pipeline's words are split on purpose
gst-launch-1.0 -q $tone ! wavenc ! filesink location="$scratch/tone.wav" >/dev/null
# shellcheck disable=SC2086
gst-launch-1.0 -q $tone ! audioconvert ! vorbisenc ! oggmux ! filesink location="$scratch/tone.oga" \
    >/dev/null

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Runs the player `runs` times; prints the medians of CPU ms and peak KiB.
measure() {
    : >"$scratch/cpu"
    : >"$scratch/rss"
    for _ in $(seq "$runs"); do
        /usr/bin/time -f '%U %S %M' -o "$scratch/time" "$@" >/dev/null 2>&1 ||
            { echo "desk_sound.sh: $* failed" >&2; exit 1; }
        awk '{ printf "%d\n", ($1 + $2) * 1000 }' "$scratch/time" >>"$scratch/cpu"
        awk '{ print $3 }' "$scratch/time" >>"$scratch/rss"
    done
    printf '%6s ms CPU  %7s KiB peak\n' "$(median <"$scratch/cpu")" "$(median <"$scratch/rss")"
}

echo "20 s of sound, medians of $runs runs:"
printf '%-9s sound-play    ' "(none)"
measure "$ours" --none
for file in tone.wav tone.oga; do
    printf '%-9s sound-play    ' "$file"
    measure "$ours" "$scratch/$file" 80
    printf '%-9s gst-play-1.0  ' "$file"
    measure gst-play-1.0 --no-interactive -q --audiosink=pulsesink "$scratch/$file"
done

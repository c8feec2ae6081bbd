#!/bin/sh
# One card window per X session, whatever stands in its way (run it through with_xvfb.sh):
# every spelling of the display finds the first card, which removes its socket when it ends;
# with no runtime folder the card keeps a folder of the user's own, closed to others, and one
# card still; a lock that is a link is not followed; a start that meets a held lock, or a
# first card that takes the call and never answers, says so within a bounded time and ends
# with status 5.
#
#   one_card_under_x.sh VANCAL
set -u
vancal=$1
title="تقويم الفانتوق"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
mkdir "$VANCAL_CONFIG_DIR"
TZ=UTC
export VANCAL_CONFIG_DIR TZ
# Each case names its runtime folder, or has none.
unset XDG_RUNTIME_DIR
number=${DISPLAY#:}
session=card-x-$number
uid=$(id -u)

cards() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l; }
one_card() { [ "$(cards)" -eq 1 ]; }

# Starts the card with its own runtime folder, or none for "-", and waits for it.
first_card() {
    if [ "$1" = - ]; then
        launch env TMPDIR="$scratch/tmp" "$vancal" --window
    else
        launch env XDG_RUNTIME_DIR="$1" "$vancal" --window
    fi
    within 20 one_card || fail "the first card did not show"
}

end_card() {
    kill "$pid"
    ends_well "the card did not end on SIGTERM"
}

# A later start in the environment given (env's words), its output in $later_log; it writes
# its status to a file when it ends, which `later_ends` waits for and reads as $later_status.
later_start() {
    later_log=$scratch/later.log
    rm -f "$scratch/later.status"
    (
        env "$@" "$vancal" --window >"$later_log" 2>&1 &
        echo $! >"$scratch/later.pid"
        wait $!
        echo $? >"$scratch/later.status"
    ) &
    later=$!
}
later_ended() { test -s "$scratch/later.status"; }
later_ends() {
    within 20 later_ended || {
        kill "$(cat "$scratch/later.pid")"
        wait "$later"
        fail "a later start ($*) was still running after 20 s; it printed: $(cat "$later_log")"
    }
    wait "$later"
    later_status=$(cat "$scratch/later.status")
}
# A later start that finds the first card: it ends at once with 0, and there is still one card.
finds_the_first() {
    later_start "$@"
    later_ends "$@"
    [ "$later_status" -eq 0 ] ||
        fail "a later start ($*) ended with status $later_status: $(cat "$later_log")"
    one_card || fail "a later start ($*) left $(cards) cards"
}
# A later start that cannot reach the first card: it says so and ends with status 5.
gets_no_answer() {
    why=$1
    shift
    later_start "$@"
    later_ends "$@"
    [ "$later_status" -eq 5 ] && grep -q "^vancal: the first card does not answer: .*$why" "$later_log" ||
        fail "a later start ($*) ended with status $later_status, not 5 with \"$why\": $(cat "$later_log")"
}

# Every spelling of the display is one session.
run=$scratch/run-spellings
mkdir -m 700 "$run"
first_card "$run"
for spelling in ":$number.0" "unix/:$number" "unix:$number" ":$number"; do
    finds_the_first XDG_RUNTIME_DIR="$run" DISPLAY="$spelling"
done
end_card
[ ! -e "$run/vancal/$session.socket" ] || fail "the card left its socket behind when it ended"

# With no runtime folder, a folder of the user's own in the temporary folder, closed to others.
mkdir "$scratch/tmp"
first_card -
finds_the_first TMPDIR="$scratch/tmp"
folder=$scratch/tmp/vancal-$uid
[ -d "$folder" ] && [ ! -L "$folder" ] && [ "$(stat -c '%u %a' "$folder")" = "$uid 700" ] ||
    fail "the folder in the temporary folder is not the user's alone: $(ls -ld "$folder" 2>&1)"
end_card

# That folder open to others is not used: the card says so and shows, alone.
rm -f "$folder"/*
chmod 755 "$folder"
first_card -
grep -q "^vancal: a second card will not find this one: $folder is open to other users" "$log" ||
    fail "the card did not say that the folder is open to other users"
[ ! -e "$folder/$session.socket" ] || fail "the card listens in a folder open to others"
end_card

# A lock in a link's place: the link is not followed, the card says why and shows.
run=$scratch/run-link
mkdir -m 700 "$run" "$run/vancal"
ln -s "$scratch/target" "$run/vancal/$session.lock"
first_card "$run"
[ ! -e "$scratch/target" ] || fail "the lock's link was followed: it made $scratch/target"
grep -q "^vancal: a second card will not find this one: .*$session.lock is a link" "$log" ||
    fail "the card did not say that its lock is a link"
end_card

# A lock another program keeps: the later start gives up within its bounded wait.
run=$scratch/run-held
mkdir -m 700 "$run" "$run/vancal"
python3 -c '
import fcntl, sys, time
lock = open(sys.argv[1], "w")
fcntl.flock(lock, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(600)
' "$run/vancal/$session.lock" "$scratch/locked" >/dev/null 2>&1 &
holder=$!
within 10 test -e "$scratch/locked" || fail "the lock could not be taken"
gets_no_answer "another start has held .*$session.lock" XDG_RUNTIME_DIR="$run"
kill "$holder"
holder=

# A socket that takes the call and never answers.
run=$scratch/run-silent
mkdir -m 700 "$run" "$run/vancal"
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
s.listen(8)
time.sleep(600)
' "$run/vancal/$session.socket" >/dev/null 2>&1 &
holder=$!
within 10 test -S "$run/vancal/$session.socket" || fail "the silent socket was not made"
gets_no_answer "gave no answer" XDG_RUNTIME_DIR="$run"
one_card && fail "a start that got no answer showed a card"
kill "$holder"
holder=

echo "every spelling of the display finds the one card; without a runtime folder the card keeps"
echo "a folder of the user's own; a link is not followed; a held lock and a silent card are told"

#!/bin/sh
# The companion's "show the card" over D-Bus, as a burst of calls and as a second start meets
# it (run it through with_xvfb.sh --dbus): 200 ShowCard calls start one card window, which
# shows; once it has ended a call starts another; a second vancal-desk that finds the name
# held by a program that is not a companion says so and ends with status 1.
#
#   show_card_under_x.sh VANCAL_DESK VANCAL BUS_NAME_HOLDER
set -u
desk=$1
vancal=$2
holder_program=$3
title="تقويم الفانتوق"

. "$(dirname "$0")/../../platform/examples/tests/x_helpers.sh"

VANCAL_CONFIG_DIR=$scratch/config
XDG_RUNTIME_DIR=$scratch/run
XDG_CONFIG_HOME=$scratch/config-home
mkdir "$VANCAL_CONFIG_DIR" "$XDG_CONFIG_HOME" "$scratch/bin"
mkdir -m 700 "$XDG_RUNTIME_DIR"
TZ=UTC
export VANCAL_CONFIG_DIR XDG_RUNTIME_DIR XDG_CONFIG_HOME TZ

# The card's program as the companion finds it on PATH: it notes each start, with the
# process's id, and becomes the real card.
printf '#!/bin/sh\necho $$ >>"%s"\nexec "%s" "$@"\n' "$scratch/starts" "$vancal" >"$scratch/bin/vancal"
chmod +x "$scratch/bin/vancal"
export PATH="$scratch/bin:$PATH"
starts() { [ -f "$scratch/starts" ] && wc -l <"$scratch/starts" || echo 0; }

show_card() {
    dbus-send --session --type=method_call ${1:+--print-reply} --dest=org.vancal.Desk \
        /org/vancal/Desk org.vancal.Desk.ShowCard >/dev/null 2>&1
}
answers() { show_card --print-reply; }
cards() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l; }
one_card() { [ "$(cards)" -eq 1 ]; }
no_card() { [ "$(cards)" -eq 0 ]; }

# The cards started are ended with the test, however it ends.
trap 'kill $(cat "$scratch/starts" 2>/dev/null) 2>/dev/null; end_test' EXIT

launch "$desk"
within 30 answers || fail "the companion did not take its name on the bus"
started() { [ "$(starts)" -ge "$1" ]; }
within 10 started 1 || fail "the first call started no card"

# The first call's card is still starting, or already shows, for the rest of the burst; the
# last call waits for its answer, so every call before it has been served.
for _ in $(seq 198); do show_card; done
answers || fail "the companion did not answer the last call"
within 30 one_card || fail "the card did not show"
[ "$(starts)" -eq 1 ] || fail "200 calls started $(starts) cards"

# Once the card has ended, a call starts a card again.
card=$(head -n 1 "$scratch/starts")
kill "$card"
card_ended() { no_card && ! kill -0 "$card" 2>/dev/null; }
within 15 card_ended || fail "the card did not end on SIGTERM"
answers || fail "the companion did not answer after the card ended"
within 10 started 2 || fail "a call after the card ended started none"
within 30 one_card || fail "no card showed after the first one ended; starts: $(cat "$scratch/starts"); $(ps -eo pid,ppid,stat,args | grep "[v]ancal")"
[ "$(starts)" -eq 2 ] || fail "a call after the card ended made $(starts) starts in all, not 2"
kill "$(tail -n 1 "$scratch/starts")"
kill "$pid"
within 15 ended || fail "the companion did not end on SIGTERM"
reap
pid=

# The name held by a program that does not show the card.
"$holder_program" org.vancal.Desk >"$scratch/holder.out" 2>&1 &
holder=$!
within 10 grep -q held "$scratch/holder.out" || fail "the name could not be held: $(cat "$scratch/holder.out")"
launch "$desk"
within 30 ended || fail "a companion that found the name held by another program kept running"
reap
[ "$status" -eq 1 ] || fail "a companion that found the name held by another program ended with $status, not 1"
grep -q "^vancal-desk: org.vancal.Desk is held by a program that does not show the card" "$log" ||
    fail "a companion that found the name held by another program did not say so"
pid=

echo "200 ShowCard calls start one card; once it ends a call starts another; a second companion"
echo "says when the name is held by a program that is not one, and ends with status 1"

#!/bin/sh
# vancal --snapshot from the command line: a picture of the card for good arguments in any
# order, one line and status 2 for bad ones, status 1 and the system's reason when the
# picture cannot be written. Also --help, which prints the usage and writes nothing.
#
#   snapshot_cli.sh VANCAL
set -u
vancal=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export VANCAL_CONFIG_DIR="$dir"
fail() { echo "FAIL: $*"; exit 1; }

"$vancal" --snapshot "$dir/card.png" --date 2026-12-23 --time 09:05 --city 2 2>"$dir/err" ||
    fail "a good snapshot ended with status $?: $(cat "$dir/err")"
[ "$(head -c 8 "$dir/card.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    fail "the snapshot is not a PNG"
# Width and height in the PNG's header: 264 by 302.
[ "$(od -An -tx1 -j16 -N8 "$dir/card.png" | tr -d ' \n')" = "000001080000012e" ] ||
    fail "the snapshot is not the card's size"
"$vancal" --snapshot "$dir/today.png" 2>/dev/null || fail "a snapshot of today failed"
# The options in another order draw the same card.
"$vancal" --city 2 --time 09:05 --date 2026-12-23 --snapshot "$dir/again.png" 2>"$dir/err" ||
    fail "the options in another order ended with status $?: $(cat "$dir/err")"
cmp -s "$dir/card.png" "$dir/again.png" || fail "the options in another order drew another card"

# Each bad command line: status 2, and the first line says what was wrong.
bad() {
    expected=$1
    shift
    "$vancal" "$@" >/dev/null 2>"$dir/err"
    status=$?
    [ "$status" -eq 2 ] || fail "status $status for: $*"
    head -n 1 "$dir/err" | grep -q -- "$expected" || fail "for $*, it said: $(cat "$dir/err")"
    [ ! -e "$dir/bad.png" ] || fail "a bad command line wrote a picture: $*"
}
bad "is not a day of the calendar" --snapshot "$dir/bad.png" --date 2026-02-29
bad "is not a day of the calendar" --snapshot "$dir/bad.png" --date 2026-04-31
bad "is not a day of the calendar" --snapshot "$dir/bad.png" --date 2026-13-01
bad "is not a day of the calendar" --snapshot "$dir/bad.png" --date 1582-10-10
bad "is not a date YYYY-MM-DD" --snapshot "$dir/bad.png" --date 2026-2-28
bad "is not a date YYYY-MM-DD" --snapshot "$dir/bad.png" --date "$(printf '2026\n12-01')"
bad "wants a file name" --date 2026-02-28
bad "is not a time" --snapshot "$dir/bad.png" --time 24:00
bad "is not a city" --snapshot "$dir/bad.png" --city 5
bad "is not a city" --snapshot "$dir/bad.png" --city -1
bad "wants a value" --snapshot "$dir/bad.png" --date
bad "is not an option" --snapshot "$dir/bad.png" --speed 3
bad "wants a value" --snapshot
# A control character in an argument shows escaped, on the one line.
"$vancal" --snapshot "$dir/bad.png" --date "$(printf '\033[31m')" 2>"$dir/err"
grep -q '\\x1b' "$dir/err" || fail "an escape byte was not shown escaped: $(cat "$dir/err")"
# So does a control character of UTF-8's own, which terminals obey too.
"$vancal" --snapshot "$dir/bad.png" --date "$(printf '\302\233?25l')" 2>"$dir/err"
grep -q '\\xc2\\x9b' "$dir/err" || fail "a C1 control was not shown escaped: $(cat "$dir/err")"

# A picture that cannot be written: status 1, the reason the system gives, no cut file.
cannot_write() {
    reason=$1
    "$vancal" --snapshot "$2" 2>"$dir/err"
    status=$?
    [ "$status" -eq 1 ] || fail "status $status for a picture in $2"
    grep -q "cannot write .*: $reason\$" "$dir/err" || fail "for $2, it said: $(cat "$dir/err")"
}
cannot_write "No such file or directory" "$dir/no/such/folder/card.png"
cannot_write "Is a directory" "$dir"
cannot_write "No space left on device" /dev/full
if [ "$(id -u)" -ne 0 ]; then  # root writes into a read-only folder all the same
    mkdir "$dir/read-only" && chmod 555 "$dir/read-only"
    cannot_write "Permission denied" "$dir/read-only/card.png"
fi

# --help and -h: the usage on standard output, status 0, nothing written.
for word in --help -h; do
    "$vancal" "$word" >"$dir/out" 2>"$dir/err" || fail "$word ended with status $?"
    head -n 1 "$dir/out" | grep -q "^usage: vancal" || fail "$word printed: $(cat "$dir/out")"
    grep -q -- "--root" "$dir/out" || fail "$word does not name the host's options"
    [ ! -s "$dir/err" ] || fail "$word wrote on its error output: $(cat "$dir/err")"
    [ ! -e "$dir/control.ini" ] || fail "$word wrote the settings"
done
# A Qt platform that does not exist: one line, status 1, no abort.
"$vancal" -platform bogus >/dev/null 2>"$dir/err"
status=$?
[ "$status" -eq 1 ] || fail "-platform bogus ended with status $status: $(cat "$dir/err")"
[ "$(grep -c . "$dir/err")" -eq 1 ] && grep -q 'no platform "bogus"' "$dir/err" ||
    fail "-platform bogus said: $(cat "$dir/err")"
echo "ok"

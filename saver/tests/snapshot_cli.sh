#!/bin/sh
# vancal --snapshot from the command line: a picture of the card for good arguments, one
# line and status 2 for bad ones, status 1 when the picture cannot be written.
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
bad "is not a date" --snapshot "$dir/bad.png" --date 2026-02-30
bad "is not a date" --snapshot "$dir/bad.png" --date 1582-10-10
bad "is not a date" --snapshot "$dir/bad.png" --date "$(printf '2026\n12-01')"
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

"$vancal" --snapshot "$dir/no/such/folder/card.png" 2>"$dir/err"
[ $? -eq 1 ] || fail "an unwritable picture did not end with status 1"
grep -q "cannot write" "$dir/err" || fail "it said: $(cat "$dir/err")"
echo "ok"

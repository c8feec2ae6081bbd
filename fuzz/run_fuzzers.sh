#!/bin/sh
# Runs each fuzz target of a VANCAL_FUZZ build for a set time over its seed corpus, a few at
# a time, and prints the executions and findings of each.
#   fuzz/run_fuzzers.sh BUILD_DIR SECONDS PARALLEL [TARGET...]
# What a target finds (crash-*, leak-*, timeout-*, oom-*) is kept in BUILD_DIR/findings/NAME/;
# a finding worth keeping goes into fuzz/corpus/NAME/ as a regression case. The inputs that
# grew coverage gather in BUILD_DIR/corpus/NAME/, apart from the tree's seeds.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if [ "$1" = --one ]; then
    build=$2 seconds=$3 name=$4
    mkdir -p "$build/corpus/$name" "$build/findings/$name"
    # Time per input is held to a bound that no reader of settings, zones or command lines
    # comes near, and so is memory: a single allocation past 1 GB, or the whole run past
    # 2.5 GB, is a finding. libFuzzer stops at its first.
    case $name in
        # cctz keeps every zone it has loaded until the process ends, and no call of its lets
        # one go: some 25 KB for each new file, 2.5 GB in five minutes of this target. It runs
        # in jobs of a fresh process each (libFuzzer's fork mode), stopping at a finding too.
        zone) jobs="-fork=1 -ignore_ooms=0 -ignore_crashes=0 -ignore_timeouts=0" ;;
        *) jobs= ;;
    esac
    # shellcheck disable=SC2086 # the job options are words of their own
    nice "$build/fuzz/fuzz-$name" $jobs -max_total_time="$seconds" -rss_limit_mb=2560 \
        -malloc_limit_mb=1024 -timeout=10 -print_final_stats=1 -artifact_prefix="$build/findings/$name/" \
        "$build/corpus/$name" "$here/corpus/$name" >"$build/findings/$name.log" 2>&1 || true
    exit 0
fi

build=$(cd "$1" && pwd) seconds=$2 parallel=$3
shift 3
if [ $# -eq 0 ]; then set -- $(cat "$build/fuzz_targets.txt"); fi
echo "running $# fuzz targets for ${seconds} s each, $parallel at a time"
printf '%s\n' "$@" | xargs -P "$parallel" -I{} "$0" --one "$build" "$seconds" {}

status=0
printf '%-18s %14s %9s  %s\n' target executions findings "kept in"
for name in "$@"; do
    log=$build/findings/$name.log
    # One process's count, or in fork mode the count of its last report.
    runs=$(sed -n -e 's/^stat::number_of_executed_units: *//p' -e 's/^#\([0-9]*\): cov:.*/\1/p' \
        "$log" | tail -n 1)
    found=$(find "$build/findings/$name" -type f | wc -l)
    printf '%-18s %14s %9s  %s\n' "$name" "${runs:-?}" "$found" \
        "$([ "$found" -gt 0 ] && echo "$build/findings/$name/" || echo -)"
    if [ "$found" -gt 0 ] || [ -z "$runs" ]; then status=1; fi
done
[ $status -eq 0 ] || echo "a target found something or did not run: see its log in $build/findings/"
exit $status

#!/bin/sh
# Runs a compiler on a file that must not build. Passes only when the build fails and the
# compiler's output carries the expected message.
#
#   build_must_fail.sh MESSAGE COMPILER ARGUMENTS...
message=$1
shift
if output=$("$@" 2>&1); then
    echo "FAIL: it built"
    exit 1
fi
if ! printf '%s\n' "$output" | grep -q -- "$message"; then
    printf 'FAIL: it failed without "%s":\n%s\n' "$message" "$output"
    exit 1
fi
echo "ok"

# Shared by the tests that drive the example on an X display; sourced, not run.

# Fails the test, ending the example if it still runs.
fail() {
    echo "FAIL: $*" >&2
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

# Runs the command every 0.1 s until it succeeds, for at most this many seconds. The limits
# are generous: on a loaded machine the sanitizer build starts slowly.
within() {
    tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Whether a window with exactly this name shows.
shows() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
hidden() { ! shows "$1"; }

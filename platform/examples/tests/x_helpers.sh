# Shared by the tests that drive a program on an X display; sourced, not run.
#
# A script starts the program it drives with `launch COMMAND...`, which keeps its process in
# `pid` and its output in the file `$log`; it sets `pid=` once it has waited for the program
# to end. `scratch` is a folder of the script's own, removed when the script ends, as the
# program is ended if it still runs.

scratch=$(mktemp -d "${TMPDIR:-/tmp}/x-test.XXXXXX") || exit 1
# Under with_xvfb.sh the output is kept in its folder, which it shows when the test fails
# without having shown it (a test ended on its deadline, a helper that fails first).
log="${VANCAL_TEST_OUTPUT:-$scratch}/program.log"
pid=
program=
status=
holder=
end_test() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$holder" ] && kill "$holder" 2>/dev/null
    rm -rf "$scratch"
}
trap end_test EXIT

# libfaketime's library, for the tests that set the program's clock; empty where it is not
# installed (Debian package libfaketime).
faketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
trap 'exit 143' TERM

# Starts the program in the background, its output going to $log afresh. The command may
# be `env NAME=VALUE... PROGRAM ...`.
launch() {
    for word in "$@"; do
        case $word in env | *=*) ;; *) program=$(basename "$word"); break ;; esac
    done
    status=
    "$@" >"$log" 2>&1 &
    pid=$!
}

ended() { ! kill -0 "$pid" 2>/dev/null; }
# Sets `status` to the ended program's exit status.
reap() { [ -n "$status" ] || { wait "$pid"; status=$?; }; }

# Fails the test at once, saying whether the program had died, with what status, and what
# it printed.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "$pid" ]; then
        if ended; then
            reap
            if [ "$status" -gt 128 ]; then
                echo "$program had been killed by signal $((status - 128))" >&2
            else
                echo "$program had ended, with status $status" >&2
            fi
        else
            echo "$program was still running" >&2
        fi
        echo "--- its output:" >&2
        cat "$log" >&2
        echo "---" >&2
        : >"$log"  # said once
    fi
    exit 1
}

# Runs the command every 0.1 s until it succeeds, for at most this many seconds; once the
# program has ended, the command has one last try, as the program may have ended in between.
# The limits are generous: on a loaded machine the sanitizer build starts slowly.
within() {
    tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        if [ -n "$pid" ] && ended; then
            "$@"
            return
        fi
        sleep 0.1
    done
    return 1
}

# Fails unless the program ends, with status 0, within 15 s.
ends_well() {
    within 15 ended || fail "$1"
    reap
    [ "$status" -eq 0 ] || fail "$1 with status 0"
    pid=
}

# Another program holds the keyboard, with `input-probe hold`, until `let_go`.
hold_keyboard() {
    "$1" hold >"$scratch/holding" &
    holder=$!
    within 10 holds_or_gave_up
    test -s "$scratch/holding" || fail "the input probe could not hold the keyboard"
}
holds_or_gave_up() { test -s "$scratch/holding" || ! kill -0 "$holder" 2>/dev/null; }
let_go() {
    kill "$holder"
    wait "$holder" 2>/dev/null
    holder=
}

# Whether a window with exactly this name shows, and whether it has the keyboard.
shows() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
hidden() { ! shows "$1"; }
focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = \
        "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)" ]
}

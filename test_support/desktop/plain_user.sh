# A throwaway plain user for tests of programs that refuse root or keep their own per-user
# state (XScreenSaver, MATE's saver, sway). Source it from a test run as root:
#
#   . test_support/desktop/plain_user.sh
#   make_plain_user PREFIX HOME_DIR || skip "…"    # sets $plain_user, creates HOME_DIR
#   ...
#   remove_plain_user                                # in the test's EXIT trap
#
# The user is named PREFIX-<pid> and owns HOME_DIR. Removing it ends every process it still
# has first: userdel refuses a user who is still running something, which left users behind.

make_plain_user() {
    plain_user="$1-$$"
    plain_home=$2
    useradd --home-dir "$plain_home" --no-create-home --shell /bin/sh --user-group \
        "$plain_user" 2>"$plain_home.err" || {
        plain_user_error=$(cat "$plain_home.err")
        rm -f "$plain_home.err"
        plain_user=
        return 1
    }
    rm -f "$plain_home.err"
    mkdir -p "$plain_home"
    chown "$plain_user:$plain_user" "$plain_home"
}

remove_plain_user() {
    [ -n "${plain_user:-}" ] || return 0
    pkill -KILL -u "$plain_user" 2>/dev/null
    # The processes are gone once pgrep finds none; userdel then succeeds.
    tries=0
    while pgrep -u "$plain_user" >/dev/null 2>&1 && [ "$tries" -lt 50 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    userdel "$plain_user" 2>/dev/null || echo "the user $plain_user could not be removed" >&2
    plain_user=
}

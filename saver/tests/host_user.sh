# Shared by the tests that run vancal under a desktop's screen saver or locker (XScreenSaver,
# MATE's saver, xsecurelock) as a person's session does; sourced after x_helpers.sh, by a
# script run as root through with_xvfb.sh. The hosts launch no hack for root, hence a
# throwaway user; the installed tree goes under /tmp, which that user can enter, unlike the
# build tree perhaps.
#
#   host_user_start NAME CMAKE BUILD_DIR   installs the build into $root/usr and makes the
#                                          user; with CMAKE empty, the vancal a package put
#                                          in /usr/bin is used and nothing is installed
#   as_user COMMAND...                     runs it as the user, in a clean environment with
#                                          the display, the PATH and $host_env (NAME=VALUE
#                                          words a test adds)
#   hack_runs, card_shows                  conditions for `within`
#   host_user_end                          in the test's EXIT trap, after its host has ended
#
# Sets root, home, bin (where vancal is), share (its data folder) and user.
. "$(dirname "$0")/../../test_support/desktop/plain_user.sh"

skip() { echo "SKIP: $*"; exit 77; }
host_env=
root=

host_user_start() {
    [ "$(id -u)" -eq 0 ] || skip "making a throwaway user needs root"
    [ -n "${XAUTHORITY:-}" ] && [ -r "$XAUTHORITY" ] || skip "no X authority file to hand on"
    root=$(mktemp -d "/tmp/vancal-$1.XXXXXX")
    home=$root/home
    chmod 755 "$root"
    if [ -n "$2" ]; then
        bin=$root/usr/bin
        share=$root/usr/share
        "$2" --install "$3" --prefix "$root/usr" >"$root/install.log" 2>&1 ||
            fail "the install failed: $(cat "$root/install.log")"
    else
        bin=/usr/bin
        share=/usr/share
    fi
    [ -x "$bin/vancal" ] || fail "no $bin/vancal"
    make_plain_user "vancal-$1" "$home" ||
        skip "this machine does not let a throwaway user be made: $plain_user_error"
    user=$plain_user
    xauth -f "$XAUTHORITY" extract - "$DISPLAY" | xauth -q -f "$home/.Xauthority" merge - ||
        fail "the X authority could not be handed on"
    chown "$user:$user" "$home/.Xauthority"
}

as_user() {
    # shellcheck disable=SC2086  # $host_env holds whole NAME=VALUE words, none with a space
    runuser -u "$user" -- env -i HOME="$home" DISPLAY="$DISPLAY" XAUTHORITY="$home/.Xauthority" \
        PATH="$bin:/usr/bin:/bin" $host_env "$@"
}

# A live hack of the user's: a process named vancal that is no zombie, run from $bin (the
# host may start it through a link elsewhere).
hack_runs() {
    for hack in $(ps -u "$user" -o pid=,stat=,comm= | awk '$2 !~ /^Z/ && $3 == "vancal" {print $1}'); do
        [ "$(readlink "/proc/$hack/exe")" = "$bin/vancal" ] && return 0
    done
    return 1
}

# The card on the screen: its white paper and its green panels.
lit() { "$screen_probe" count 0 0 10000 10000 "$1"; }
card_shows() { [ "$(lit FFFFFF)" -gt 20000 ] && [ "$(lit 008000)" -gt 1000 ]; }

host_user_end() {
    remove_plain_user
    [ -z "$root" ] || rm -rf "$root"
    end_test
}

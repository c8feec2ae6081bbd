# A sound server of a test's or a bench's own; sourced, not run.
#
# `start_sound_server FOLDER` starts PulseAudio with a null sink, its socket and runtime in
# FOLDER (made here), open to any client without a cookie, and points the session's clients
# at it (PULSE_SERVER); its process is `sound_server`. It fails, with the server's words in
# FOLDER/pulse.log, when the server does not answer within 10 s.
sound_server=
start_sound_server() {
    mkdir -m 700 "$1" || return 1
    PULSE_SERVER="unix:$1/native"
    export PULSE_SERVER
    HOME=$1 XDG_RUNTIME_DIR=$1 pulseaudio --daemonize=no -n \
        --load="module-null-sink sink_name=nothing" \
        --load="module-native-protocol-unix socket=$1/native auth-anonymous=1" \
        --exit-idle-time=-1 --log-target=stderr >"$1/pulse.log" 2>&1 &
    sound_server=$!
    tries=100
    until pactl info >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] && kill -0 "$sound_server" 2>/dev/null || return 1
        sleep 0.1
    done
}

#!/bin/sh
# Installs the Debian packages the project builds and tests with, when any is missing.
# Quick and silent when everything is there; safe to run any number of times.
set -eu

PACKAGES="
    g++
    make
    cmake
    pkg-config
    clang-format
    clang-tidy
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libicu-dev
    libcctz-dev
    libexpat1-dev
    gettext
    libgweather-4-common
    qt6-base-dev
    fonts-noto-ui-core
    fonts-dejavu-core
    fonts-liberation2
    fonts-sil-lateef
    qt6-wayland
    weston
    libfaketime
    xvfb
    xauth
    xdotool
    xscreensaver
    desktop-file-utils
    appstream
    x11-xkb-utils
    openbox
    x11-utils
    libxcb1-dev
    libsodium-dev
    dbus-daemon
    at-spi2-core
    python3-gi
    gir1.2-atspi-2.0
    python3-icalendar
    calcurse
    khal
    build-essential
    debhelper
    lintian
    libxml2-utils
    dunst
    trayer
    libfaketime
    python3-pyatspi
    sound-theme-freedesktop
    pulseaudio-utils
    libgstreamer1.0-dev
    gstreamer1.0-plugins-base
    gstreamer1.0-plugins-good
    gstreamer1.0-pulseaudio
    gstreamer1.0-tools
    gstreamer1.0-plugins-base-apps
    pulseaudio
    waybar
    sway
    swayidle
    grim
    wtype
    mate-screensaver
    xsecurelock
    libwayland-dev
    wayland-protocols
    libwayland-bin
    libxkbcommon-dev
    poppler-utils
    qt6-l10n-tools
    libclang-rt-14-dev
    clang
"

missing=""
for package in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
        *" installed") ;;
        *) missing="$missing $package" ;;
    esac
done

[ -z "$missing" ] && exit 0

command="apt-get install -y --no-install-recommends$missing"
if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these Debian packages are missing:$missing" >&2
    echo "setup: install them as root, then run make again:" >&2
    echo "    sudo apt-get update && sudo $command" >&2
    exit 1
fi

echo "setup: installing$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# shellcheck disable=SC2086
$command

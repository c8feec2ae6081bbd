// The name that one desktop session goes by in the file names of its single instances.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The session's display, spelt one way whatever way the environment spells it. Wayland's
// display wins where there is one: its programs' X windows show on that desktop too.
//
// An X display, [protocol/][host]:number[.screen], is its server: the screen is dropped, and
// ":0", "unix:0" and "unix/:0" are the one local server "x-0", while "localhost:10" (over
// TCP, as a forwarded display) is "x-localhost-10", another server than ":10". A Wayland
// display is its socket: a name below `runtimeDir` and the same socket's absolute path are
// one. Letters a file name should not hold are written as %XX, so that two displays never
// share a name. Pure: nothing is looked up.
std::string SessionName(std::string_view waylandDisplay, std::string_view xDisplay,
                        std::string_view runtimeDir);

}  // namespace platform

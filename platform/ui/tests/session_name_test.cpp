// The session's name: every spelling of one display gives one name, and two displays never
// share one.
#include "platform/ui/session_name.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Case {
    const char* wayland;
    const char* x;
    const char* runtime;
    const char* name;
};

// clang-format off
constexpr Case Cases[] = {
    // The local X server, however it is spelt.
    {"", ":0",               "", "x-0"},
    {"", ":0.0",             "", "x-0"},
    {"", ":0.1",             "", "x-0"},
    {"", "unix/:0",          "", "x-0"},
    {"", "unix:0",           "", "x-0"},
    {"", "unix:0.0",         "", "x-0"},
    {"", "UNIX/:0",          "", "x-0"},
    {"", "unix/anyhost:0",   "", "x-0"},
    {"", ":00",              "", "x-0"},
    {"", ":10",              "", "x-10"},
    // A server over the network is another, the local machine's one too.
    {"", "localhost:10",     "", "x-localhost-10"},
    {"", "localhost:10.0",   "", "x-localhost-10"},
    {"", "LocalHost:10",     "", "x-localhost-10"},
    {"", "tcp/localhost:10", "", "x-localhost-10"},
    {"", "tcp/:10",          "", "x-localhost-10"},
    {"", "far.example:2",    "", "x-far.example-2"},
    {"", "[::1]:3",          "", "x-%3A%3A1-3"},
    {"", "inet6/[::1]:3",    "", "x-%3A%3A1-3"},
    {"", "::1:3",            "", "x-%3A%3A1-3"},
    // A display of no known shape keeps its spelling, with no letter a file name should not hold.
    {"", "odd/../name",      "", "x-odd%2F..%2Fname"},
    {"", ":0x",              "", "x-%3A0x"},
    {"", ":0.x",             "", "x-%3A0.x"},
    // Wayland's socket, by its name in the runtime folder or its path.
    {"wayland-0",                 ":0", "/run/user/7",  "wayland-wayland-0"},
    {"/run/user/7/wayland-0",     ":1", "/run/user/7/", "wayland-wayland-0"},
    {"/run/user/7/./x/../wayland-0", "", "/run/user/7", "wayland-wayland-0"},
    {"wayland-1",                 "",   "/run/user/7",  "wayland-wayland-1"},
    {"/elsewhere/wayland-0",      "",   "/run/user/7",  "wayland-%2Felsewhere%2Fwayland-0"},
    {"../wayland-0",              "",   "/run/user/7",  "wayland-%2Frun%2Fuser%2Fwayland-0"},
    {"wayland-0",                 "",   "",             "wayland-wayland-0"},
    // No display at all.
    {"", "", "/run/user/7", "none"},
};
// clang-format on

TEST(SessionNameTest, EachSpellingOfADisplayNamesItsSession) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string("WAYLAND_DISPLAY=") + c.wayland + " DISPLAY=" + c.x +
                     " XDG_RUNTIME_DIR=" + c.runtime);
        EXPECT_EQ(platform::SessionName(c.wayland, c.x, c.runtime), c.name);
    }
}

// A name is a file name of its own: no two displays of different names meet in one, and none
// holds a slash.
TEST(SessionNameTest, NamesAreFileNames) {
    std::map<std::string, std::string> firstOfName;
    for (const Case& c : Cases) {
        const std::string name = platform::SessionName(c.wayland, c.x, c.runtime);
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
    }
    const char* distinct[] = {":1",    "localhost:1", "a-b:1", "a:1", "a/b:1",
                              "a_b:1", "x-1",         "%3A1",  ":1x", "::1"};
    for (const char* display : distinct) {
        const auto [at, fresh] =
            firstOfName.emplace(platform::SessionName("", display, ""), display);
        EXPECT_TRUE(fresh) << display << " and " << at->second << " share " << at->first;
    }
}

}  // namespace

// The program on the desktop: starting the connection, its data resources and sound, what
// wakes its loop, one instance per session, and drawing into a window of an X display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/handles.h"
#include "platform/base/resources.h"
#include "platform/ui/window.h"

struct xcb_connection_t;

namespace platform {

// The bytes of a data resource, which live for the run; empty when there is none.
struct ResourceBytes {
    const unsigned char* data;
    std::size_t size;
};
ResourceBytes LoadResourceData(HINSTANCE instance, ResourceId id);

// The multimedia service: a null sound stops whatever plays, which is all the programs ask
// of it; playing is not offered.
bool sndPlaySound(const char* sound, UINT flags);

// --- The program ---------------------------------------------------------------------------

// What a program needs of the desktop. Holding the keyboard and the pointer takes X (on a
// Wayland desktop, its X server); plain windows and dialogs run natively on Wayland as well.
enum class DesktopNeeds : std::uint8_t { InputHolding, PlainWindows };
// Starts the desktop connection once per program, before any window exists. Returns false,
// having written nothing, when no display can be reached or Qt has no platform of the name
// the command line or QT_QPA_PLATFORM asks for; the program then says why and ends. Unless
// the command line or QT_QPA_PLATFORM names a platform, a program of plain windows on a
// Wayland desktop whose compositor answers runs on it natively, any other on X.
bool StartDesktop(int& argc, char** argv, DesktopNeeds needs = DesktopNeeds::InputHolding);
// Whether the session is a Wayland desktop's (WAYLAND_DISPLAY is set), whatever platform the
// program runs on.
bool OnWaylandDesktop();
enum class DesktopProblem : std::uint8_t { None, NoDisplay, NoSuchPlatform };
// Why the last StartDesktop failed, and that as one line without the program's name.
DesktopProblem WhyDesktopDidNotStart();
std::string DesktopProblemText();

// Not calls of the old desktop: what wakes the message loop besides the desktop's own input
// and timers, so that a program waiting on a long timer still answers at once.
//
// Calls `ready` from the message loop's wait whenever the descriptor has something to read,
// until it is watched again with an empty function. Needs the desktop started.
void WatchDescriptor(int descriptor, std::function<void()> ready);
// From now on SIGTERM, SIGINT and SIGHUP post WM_QUIT with status 0, which ends the message
// loop within a moment of the signal. False when the desktop is not started.
bool QuitOnEndingSignals();

// One instance of a program per desktop session (per display, however the environment spells
// it). The first claim of `name` holds it until the program ends; `startedAgain` then runs
// from the message loop each time a later claim is made. The claims meet in a folder of the
// user's alone: the session's runtime folder, else one of the user's own in the temporary
// folder. Needs the desktop started.
enum class InstanceClaim : std::uint8_t {
    Held,              // this program holds it
    TheHolderWasTold,  // another holds it, and has answered that it has been told
    HolderSilent,      // another holds it, or is claiming it, and gave no answer in time
    Failed,            // no claim could be made: the program runs alone, as if it held it
};
struct InstanceClaimResult {
    InstanceClaim claim;
    std::string why;  // for HolderSilent and Failed, one line without the program's name
};
InstanceClaimResult ClaimSingleInstance(const char* name, std::function<void()> startedAgain);
// Tells the holder of `name` in this session, if one listens, without waiting for its answer:
// true when one took the call. Needs no desktop.
bool TellSingleInstance(const char* name);

// How many of the program's windows another program has destroyed on the display. Such a
// window is destroyed here too, as DestroyWindow does, so its procedure sees WM_DESTROY.
int WindowsDestroyedElsewhere();

// --- Drawing into a window of an X display -------------------------------------------------

// Has the window's client area drawn straight into a window of an X display, such as the one
// a host screen saver hands its saver; the connection must stay open while the window lives.
// That window takes the class's background. False, and the window as it was, when that
// window's colours are not 24-bit true colour. Not a call of the old desktop.
bool DrawIntoXWindow(HWND window, xcb_connection_t* connection, std::uint32_t xWindow);
// Puts back the parts of such an X window that one exposure of it gave, from what the window
// showed there, as for a window on the layer's own screen; where that cannot be done the
// window is erased and painted. Not a call of the old desktop.
void RepaintExposedParts(HWND window, const RECT* parts, int count);

}  // namespace platform

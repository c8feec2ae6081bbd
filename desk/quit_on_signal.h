// Ends the companion's loop on the signals a session sends at its end, so that what the
// companion changed on the desktop (the notifications it held) is given back on the way out.
#pragma once

namespace desk {

// Keeps SIGTERM, SIGINT and SIGHUP from ending the process at once: call it first, before
// any thread starts, so that every thread leaves them to the loop.
void HoldSessionSignals();

// From then on they quit the running application's loop.
void QuitOnSessionSignals();

}  // namespace desk

// Ends the companion's loop on the signals a session sends at its end, so that what the
// companion changed on the desktop (the notifications it held) is given back on the way out.
#pragma once

namespace desk {

// From now on SIGTERM, SIGINT and SIGHUP quit the running application's loop. The programs
// the companion starts take them as usual: a caught signal is the default again after exec.
void QuitOnSessionSignals();

}  // namespace desk

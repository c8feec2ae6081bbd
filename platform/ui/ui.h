// The desktop services the programs are written against: windows and their procedures,
// a message queue, timers, device contexts, bitmaps, brushes, fonts, text output and
// resources. They keep the shape of the old desktop's calls, so that a window procedure
// reads as it always did; underneath, Qt does the work.
//
// Texts cross this boundary as zero-terminated code page 1256 byte strings. Calls are for
// the user-interface thread only. A call that fails returns 0, null or false and changes
// nothing; callers may ignore it.
#pragma once

// The calls come in four headers by job; programs include this one and get them all.
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/drawing.h"
#include "platform/ui/window.h"

// What vancal hands the screen-saver library: its resources, procedures and title.
#pragma once

#include "platform/scrnsave/scrnsave.h"

namespace vancal {

extern const platform::ScreenSaverProgram Program;

}  // namespace vancal

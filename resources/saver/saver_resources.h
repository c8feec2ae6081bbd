// The screen saver's resources: its strings, the card bitmap, the wave and its icon.
#pragma once

#include "platform/ui/ui.h"

namespace vancal {

extern const platform::ResourceTable SaverResources;

}  // namespace vancal

// The layer-shell protocol's client calls. One of its arguments is named `namespace`, which
// C++ takes for its keyword: the name is changed for the generated header alone, after the
// headers it includes have been read.
#pragma once

#include <stddef.h>  // NOLINT(modernize-deprecated-headers): as the generated header has it
#include <stdint.h>  // NOLINT(modernize-deprecated-headers)
#include <wayland-client.h>

#define namespace layerNamespace  // NOLINT(clang-diagnostic-keyword-macro)
#include "platform/wayland/wlr-layer-shell-unstable-v1-client.h"
#undef namespace

#pragma once
#include "platform/core/script.h"

namespace tc {

// The frame's script classes, each binding its own operations.
void registerFrameScripts(ScriptRegistry& r);

}  // namespace tc

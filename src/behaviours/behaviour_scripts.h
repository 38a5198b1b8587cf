#pragma once
#include "platform/core/script.h"

namespace tc {

// The shared behaviours' script classes, each binding its own operations.
void registerBehaviourScripts(ScriptRegistry& r);

}  // namespace tc

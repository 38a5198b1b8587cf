#pragma once
#include "platform/core/script.h"

namespace tc {

// The shared behaviours' script classes, one registration function per folder.
void registerSmallBehaviours(ScriptRegistry& r);
void registerDragScripts(ScriptRegistry& r);
void registerEatingScripts(ScriptRegistry& r);

}  // namespace tc

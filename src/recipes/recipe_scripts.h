#pragma once
#include "platform/core/script.h"

namespace tc {

// The recipes' controllers and their drag and tap scripts.
void registerBurgerPrepScripts(ScriptRegistry& r);
void registerBurgerFinishScripts(ScriptRegistry& r);
void registerPizzaScripts(ScriptRegistry& r);
void registerHotdogScripts(ScriptRegistry& r);

}  // namespace tc

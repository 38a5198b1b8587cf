#pragma once
#include "platform/core/script.h"

namespace tc {

// The recipes' controllers and their tap scripts, each binding its own operations.
void registerRecipeScripts(ScriptRegistry& r);

}  // namespace tc

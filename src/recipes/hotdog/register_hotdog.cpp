#include "game/register_scripts.h"

namespace tc {

// Onion frying, bun cutting and toasting, sausage frying and decoration.
void registerHotdogScripts(ScriptRegistry& r) { (void)r; }

}  // namespace tc

#include "game/register_scripts.h"

namespace tc {

// Bun cutting and burger topping.
void registerBurgerFinishScripts(ScriptRegistry& r) { (void)r; }

}  // namespace tc

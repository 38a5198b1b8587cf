#include "game/register_scripts.h"

namespace tc {

// Burger mixing, patty shaping and frying.
void registerBurgerPrepScripts(ScriptRegistry& r) { (void)r; }

}  // namespace tc

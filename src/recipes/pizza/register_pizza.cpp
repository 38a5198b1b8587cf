#include "game/register_scripts.h"

namespace tc {

// Pizza dough mixing, rolling, oven baking and topping.
void registerPizzaScripts(ScriptRegistry& r) { (void)r; }

}  // namespace tc
